#include "game/castle/profile/CastleProfileNameInputWindow.h"

#include "base/Text.h"
#include "widgets/Button.h"
#include "widgets/TextInput.h"

namespace tw {

DEFINE_COMPONENT(CastleProfileNameInputWindow) {
    BINDS(m_LabelInput, m_ButtonDecide);
    BUTTONS(OnClickButton, ButtonDecide, ButtonClose);
}

void CastleProfileNameInputWindow::OnButtonDecide() {
    m_Answer = eAnswer::eComplete;
}

void CastleProfileNameInputWindow::OnButtonClose() {
    m_Answer = eAnswer::eClose;
}

void CastleProfileNameInputWindow::SetInitialString(const std::string& text) {
    m_LabelInput->SetText(text);
}

std::string CastleProfileNameInputWindow::GetInputText() const {
    return m_LabelInput->Text();
}

void CastleProfileNameInputWindow::UpdateMain() {
    // Counted in UTF-16 units, as the server counts.
    m_ButtonDecide->SetAvailable(Text::Length(GetInputText()) > 1);
}

}  // namespace tw
