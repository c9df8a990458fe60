/*
 * Checks the field's text at each UpdateMain and switches the decide button to match.
 */
#include "game/ui/NameInputWindow.h"

#include "base/Text.h"
#include "widgets/Button.h"
#include "widgets/TextInput.h"

namespace tw {

DEFINE_COMPONENT(NameInputWindow) {
    BINDS(m_LabelInput, m_ButtonDecide);
}

void NameInputWindow::SetInputText(const std::string& text) {
    m_LabelInput->SetText(text);
}

std::string NameInputWindow::GetInputText() const {
    return m_LabelInput->Text();
}

void NameInputWindow::UpdateMain() {
    // A length of 1 leaves the button off, 2 turns it on.
    m_ButtonDecide->SetAvailable(Text::Length(GetInputText()) > 1);
}

}  // namespace tw
