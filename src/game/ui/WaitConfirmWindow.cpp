/*
 * Keeps the last yes or no press until GetAnswer takes it. Since reading clears it, a second
 * reader would get eNone.
 */
#include "game/ui/WaitConfirmWindow.h"

#include "widgets/CheckBox.h"

namespace tw {

DEFINE_COMPONENT(WaitConfirmWindow) {
    BINDS(m_CheckBox);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo);
}

void WaitConfirmWindow::Awake() {
    Instance = this;
}

WaitConfirmWindow::eAnswer WaitConfirmWindow::GetAnswer() {
    return std::exchange(m_Answer, eAnswer::eNone);
}

bool WaitConfirmWindow::IsChecked() const {
    return m_CheckBox->IsChecked();
}

void WaitConfirmWindow::OnButtonYes() {
    m_Answer = eAnswer::eYes;
}

void WaitConfirmWindow::OnButtonNo() {
    m_Answer = eAnswer::eNo;
}

void WaitConfirmWindow::BeforeOpen() {
    m_CheckBox->SetChecked(false);
    m_Answer = eAnswer::eNone;
    // The base raises the touch blocker, which would stay down without this call.
    Super::BeforeOpen();
}

// A press not read by now is lost.
void WaitConfirmWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

}  // namespace tw
