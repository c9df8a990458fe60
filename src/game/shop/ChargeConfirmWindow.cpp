#include "game/shop/ChargeConfirmWindow.h"

#include "widgets/CheckBox.h"

namespace tw {

DEFINE_COMPONENT(ChargeConfirmWindow) {
    BINDS(m_TouchBlocker, m_CheckBox);
    HANDLERS(OnClickButton);
}

void ChargeConfirmWindow::Awake() {
    Instance = this;
}

ChargeConfirmWindow::eAnswerState ChargeConfirmWindow::GetAnswerState() const {
    return GetWindowState() == eWindowState::eOpen ? m_AnswerState : eAnswerState::eNone;
}

bool ChargeConfirmWindow::IsCheckedAdult() const {
    return m_CheckBox->IsChecked();
}

void ChargeConfirmWindow::OnClickButton(Ref<SceneObject> button) {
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

void ChargeConfirmWindow::BeforeOpen() {
    m_CheckBox->SetChecked(false);
    m_AnswerState = eAnswerState::eNone;
    m_TouchBlocker->SetActive(true);
}

void ChargeConfirmWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
}

void ChargeConfirmWindow::JustClose() {
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
