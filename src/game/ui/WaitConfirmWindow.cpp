#include "game/ui/WaitConfirmWindow.h"

#include "widgets/CheckBox.h"

namespace tw {

DEFINE_COMPONENT(WaitConfirmWindow) {
    BINDS(m_CheckBox);
    HANDLERS(OnClickButton);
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

void WaitConfirmWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    if (button->Name() == "ButtonYes") {
        m_Answer = eAnswer::eYes;
    } else if (button->Name() == "ButtonNo") {
        m_Answer = eAnswer::eNo;
    }
}

void WaitConfirmWindow::BeforeOpen() {
    m_CheckBox->SetChecked(false);
    m_Answer = eAnswer::eNone;
    Super::BeforeOpen();
}

void WaitConfirmWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

}  // namespace tw
