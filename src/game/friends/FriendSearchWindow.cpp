/*
 * Shows the player's own id over an emptied input at each opening, and lets the decide button work
 * only while something is typed.
 */
#include "game/friends/FriendSearchWindow.h"

#include "game/data/SystemDataManager.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"

namespace tw {

DEFINE_COMPONENT(FriendSearchWindow) {
    BINDS(m_LabelOwnID, m_Input, m_ButtonDecide);
    SETTINGS(m_LabelOwnIDShadow);
    BUTTONS(OnClickButton, ButtonClose, ButtonDecide);
}

std::string FriendSearchWindow::GetInputText() const {
    return m_Input->Text();
}

void FriendSearchWindow::BeforeOpen() {
    const std::string own = std::to_string(SystemDataManager::Instance().getScrambledPlayerID());
    m_LabelOwnID->SetText(own);
    if (m_LabelOwnIDShadow) m_LabelOwnIDShadow->SetText(own);
    m_Input->SetText("");
    m_Answer = eAnswer::eNone;
}

void FriendSearchWindow::UpdateMain() {
    // Only emptiness matters here; FriendSearchListController::ParseID judges whether the text is
    // a number.
    m_ButtonDecide->SetAvailable(!GetInputText().empty());
}

}  // namespace tw
