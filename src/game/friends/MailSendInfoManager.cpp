/*
 * Shows a sent letter from two static records, which must be set before Setup. It has no reply and
 * no covered exit, so each update only follows the commander's detail.
 */
#include "game/friends/MailSendInfoManager.h"
#include "game/master/GameMessage.h"

#include "messages/castle_hints.h"
#include "messages/friends.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(MailSendInfoManager) {}

void MailSendInfoManager::Awake() {
    Instance = this;
    Super::Awake();
}

void MailSendInfoManager::ForgetInstance() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MailSendInfoManager::Setup() {
    ShowLetterHead();
    m_NormalObject->SetActive(true);
    m_LabelNormalText->SetPlainText(s_RDHMailSend_Info.body);
    m_LabelNormalTitle->SetPlainText(
        GameMessage::Get(Msg::MailSendHistory_NormalTitle, GameMessage::eKeyword::STR1, s_MailData.name));
    ShowHint(GameMessage::Get(Msg::BottomText_MailSendInfo));
    FadeOutCover();
}

void MailSendInfoManager::UpdateMain() {
    // While the detail is open the state is not eMain, which holds back the return button and the
    // return to the title.
    if (UpdateCommanderDetail()) m_State = eState::eCommanderDetail;
}

}  // namespace tw
