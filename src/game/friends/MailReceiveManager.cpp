#include "game/friends/MailReceiveManager.h"
#include "game/master/GameMessage.h"

#include "game/friends/MailSendManager.h"
#include "messages/castle_hints.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(MailReceiveManager) {
    BINDS(m_NormalObject, m_LabelNormalText, m_LabelNormalTitle, m_ButtonReturn);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickReplyButton);
}

void MailReceiveManager::Awake() {
    Instance = this;
    Super::Awake();
}

void MailReceiveManager::ForgetInstance() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MailReceiveManager::Setup() {
    m_MoveState = MOVE_NONE;
    m_State = eState::eMain;
    const bool fromAdmin = s_MailData.playerId == ADMIN_ID;
    ShowPlayer(s_MailData, fromAdmin);
    m_ButtonReturn->SetActive(!fromAdmin);
    m_LabelTime->SetText(s_MailData.createdAt.ToString("yyyy/MM/dd HH:mm:ss"));
    m_NormalObject->SetActive(true);
    // What another player wrote is shown as it stands, never as markup.
    m_LabelNormalText->SetPlainText(s_RDHMailGet.body);
    m_LabelNormalTitle->SetPlainText(s_MailData.name + "さんから手紙が届きました。");
    ShowHint(GameMessage::Get(Msg::BottomText_MailReceiveBody));
    FadeOutCover();
}

void MailReceiveManager::UpdateMain() {
    if (UpdateWaitCover()) return;
    if (m_State == eState::eWaitLoadAnim) m_State = eState::eMain;
    if (UpdateCommanderDetail()) m_State = eState::eCommanderDetail;
}

void MailReceiveManager::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
}

bool MailReceiveManager::IsDetailAllowed() const {
    return m_State == eState::eMain && s_MailData.playerId != ADMIN_ID;
}

void MailReceiveManager::OnClickReturnButton() {
    if (m_State == eState::eMain) m_MoveState = MOVE_LIST;
}

void MailReceiveManager::OnClickReplyButton() {
    if (m_State != eState::eMain) return;
    MailSendManager::SetMailData(s_MailData);
    m_State = eState::eWaitLoadAnim;
    LeaveWithCover(MOVE_INIT_MAIL_SEND);
}

}  // namespace tw
