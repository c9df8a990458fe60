/*
 * Holds the state and the exits of a screen built on one letter, which the derived class supplies
 * through Letter(). ShowLetterHead clears the move and the state before it fills the head.
 */
#include "game/friends/MailLetterScreen.h"

#include "game/api/records/Social.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(MailLetterScreen) {
    BINDS(m_NormalObject, m_LabelNormalText, m_LabelNormalTitle);
    HANDLERS(OnClickReturnButton, OnClickCloseButton);
}

void MailLetterScreen::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
}

void MailLetterScreen::OnClickReturnButton() {
    // Ignored while the commander's detail, an error or the cover is up.
    if (m_State == eState::eMain) m_MoveState = MOVE_LIST;
}

void MailLetterScreen::ShowLetterHead() {
    m_MoveState = MOVE_NONE;
    m_State = eState::eMain;
    const RDHTypes::Mail& letter = Letter();
    ShowPlayer(letter, letter.playerId == ADMIN_ID);
    m_LabelTime->SetText(letter.createdAt.ToString("yyyy/MM/dd HH:mm:ss"));
}

bool MailLetterScreen::IsDetailAllowed() const {
    return m_State == eState::eMain && Letter().playerId != ADMIN_ID;
}

}  // namespace tw
