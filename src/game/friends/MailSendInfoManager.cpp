#include "game/friends/MailSendInfoManager.h"
#include "game/master/GameMessage.h"

#include "messages/castle_hints.h"
#include "messages/friends.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(MailSendInfoManager) {
    BINDS(m_NormalObject, m_LabelNormalText, m_LabelNormalTitle);
    HANDLERS(OnClickReturnButton, OnClickCloseButton);
}

void MailSendInfoManager::Awake() {
    Instance = this;
    Super::Awake();
}

void MailSendInfoManager::ForgetInstance() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MailSendInfoManager::Setup() {
    m_MoveState = MOVE_NONE;
    m_State = eState::eMain;
    ShowPlayer(s_MailData, s_MailData.playerId == ADMIN_ID);
    m_LabelTime->SetText(s_MailData.createdAt.ToString("yyyy/MM/dd HH:mm:ss"));
    m_NormalObject->SetActive(true);
    m_LabelNormalText->SetPlainText(s_RDHMailSend_Info.body);
    m_LabelNormalTitle->SetPlainText(
        GameMessage::Get(Msg::MailSendHistory_NormalTitle, GameMessage::eKeyword::STR1, s_MailData.name));
    ShowHint(GameMessage::Get(Msg::BottomText_MailSendInfo));
    FadeOutCover();
}

void MailSendInfoManager::UpdateMain() {
    if (UpdateCommanderDetail()) m_State = eState::eCommanderDetail;
}

void MailSendInfoManager::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
}

bool MailSendInfoManager::IsDetailAllowed() const {
    return m_State == eState::eMain && s_MailData.playerId != ADMIN_ID;
}

void MailSendInfoManager::OnClickReturnButton() {
    if (m_State == eState::eMain) m_MoveState = MOVE_LIST;
}

}  // namespace tw
