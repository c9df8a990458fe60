/*
 * Asks for a text and keeps the decide button unavailable while the text is too short. UpdateMain
 * reads the field afresh on each call, so no edit has to be reported to it, and a button press
 * only stores its answer in m_Answer.
 */
#include "game/castle/select/CastleSelectInputWindow.h"

#include "base/Text.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"

namespace tw {

DEFINE_COMPONENT(CastleSelectInputWindow) {
    BINDS(m_LabelInput, m_ButtonDecide, m_LabelExplain);
    BUTTONS(OnClickButton, ButtonDecide, ButtonClose);
}

void CastleSelectInputWindow::OnButtonDecide() {
    m_Answer = eAnswer::eComplete;
}

void CastleSelectInputWindow::OnButtonClose() {
    m_Answer = eAnswer::eClose;
}

void CastleSelectInputWindow::SetExplain(const std::string& text) {
    if (m_LabelExplain) m_LabelExplain->SetText(text);
}

void CastleSelectInputWindow::SetInitialString(const std::string& text) {
    if (m_LabelInput) m_LabelInput->SetText(text);
}

std::string CastleSelectInputWindow::GetInputText() const {
    // Without the input field the text counts as empty, so UpdateMain then allows a decision only
    // if no length is needed.
    return m_LabelInput ? m_LabelInput->Text() : std::string();
}

void CastleSelectInputWindow::UpdateMain() {
    // The needed length itself is enough: with 2, a length of 1 keeps the button off and 2 turns
    // it on.
    if (m_ButtonDecide) m_ButtonDecide->SetAvailable(Text::Length(GetInputText()) >= m_NeedStringLength);
}

}  // namespace tw
