/*
 * Turns button presses into an answer that the owner polls while the window is open. A press stays
 * until a later one replaces it or until BeforeOpen or BeforeClose resets it, so the answer must
 * be read before the window closes. BeforeOpen raises the touch blocker and JustClose takes it
 * down.
 */
#include "game/ui/TickConfirmWindow.h"

#include "widgets/CheckBox.h"

namespace tw {

DEFINE_COMPONENT(TickConfirmWindow) {
    BINDS(m_TouchBlocker, m_CheckBox);
    HANDLERS(OnClickButton);
}

TickConfirmWindow::eAnswerState TickConfirmWindow::GetAnswerState() const {
    return GetWindowState() == eWindowState::eOpen ? m_AnswerState : eAnswerState::eNone;
}

bool TickConfirmWindow::IsChecked() const {
    return m_CheckBox->IsChecked();
}

// A button with any other name leaves the earlier answer as it was.
void TickConfirmWindow::OnClickButton(Ref<SceneObject> button) {
    if (GetWindowState() != eWindowState::eOpen || !button) return;
    const std::string& name = button->Name();
    if (name == "ButtonYes") {
        m_AnswerState = eAnswerState::eYes;
    } else if (name == "ButtonNo") {
        m_AnswerState = eAnswerState::eNo;
    } else if (name == "ButtonBack") {
        m_AnswerState = eAnswerState::eClose;
    }
}

void TickConfirmWindow::BeforeOpen() {
    m_CheckBox->SetChecked(false);
    m_AnswerState = eAnswerState::eNone;
    m_TouchBlocker->SetActive(true);
}

void TickConfirmWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
}

void TickConfirmWindow::JustClose() {
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
