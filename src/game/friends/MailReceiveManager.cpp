/*
 * Shows a received letter either as plain text or as an invitation with its battle, and offers a
 * reply or a sortie. Setup reads static data, so the setters must have run before it. Both exits
 * store what the next screen needs, then leave through LeaveWithCover, and UpdateMain finishes the
 * move once the cover is down.
 */
#include "game/friends/MailReceiveManager.h"
#include "game/master/GameMessage.h"

#include <fmt/format.h>

#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/friends/MailSendManager.h"
#include "game/lobby/BattleTableList.h"
#include "messages/castle_hints.h"
#include "widgets/Label.h"

namespace tw {

namespace {

constexpr Color kEastColor = Color::FromBytes(255, 0, 0);
constexpr Color kWestColor = Color::FromBytes(0, 0, 255);

}  // namespace

DEFINE_COMPONENT(MailReceiveManager) {
    BINDS(m_ButtonReturn, m_InviteObject, m_LabelSide, m_LabelInviteText, m_LabelInviteTitle, m_BattleInfo,
          m_LabelWestNum, m_LabelEastNum);
    HANDLERS(OnClickReplyButton, OnClickSortieButton);
}

void MailReceiveManager::Awake() {
    Instance = this;
    Super::Awake();
}

void MailReceiveManager::ForgetInstance() {
    // Clears the entry only if it is still this screen's own, so another screen registered since
    // is kept.
    if (Instance.Get() == this) Instance = nullptr;
}

void MailReceiveManager::Setup() {
    ShowLetterHead();
    m_ButtonReturn->SetActive(s_MailData.playerId != ADMIN_ID);
    // Decided by the field id alone: -1, which MailSendManager puts in a plain letter, picks the
    // normal paper, and 1 or more the invitation.
    const bool invitation = IsInvitation(s_RDHMailGet);
    m_NormalObject->SetActive(!invitation);
    m_InviteObject->SetActive(invitation);
    if (invitation) {
        ShowInvitation();
    } else {
        // What another player wrote is shown as it stands, never as markup.
        m_LabelNormalText->SetPlainText(s_RDHMailGet.body);
        m_LabelNormalTitle->SetPlainText(s_MailData.name + "さんから手紙が届きました。");
    }
    ShowHint(GameMessage::Get(Msg::BottomText_MailReceiveBody));
    FadeOutCover();
}

void MailReceiveManager::ShowInvitation() {
    m_LabelInviteText->SetPlainText(s_RDHMailGet.body);
    m_LabelInviteTitle->SetPlainText(s_MailData.name + "さんから合戦参加のお誘い。");
    // Another side keeps the label as the scene has it.
    if (s_RDHMailGet.side == GameServer::eSide{1}) {
        m_LabelSide->SetText("東軍に参加中");
        m_LabelSide->SetColor(kEastColor);
    } else if (s_RDHMailGet.side == GameServer::eSide{2}) {
        m_LabelSide->SetText("西軍に参加中");
        m_LabelSide->SetColor(kWestColor);
    }
    m_BattleInfo->Setup();
    // The regulation comes from SetRegulation, not from the letter, so it must be set before an
    // invitation is shown.
    m_BattleInfo->UpdateData(s_Regulation, 1, false);
    m_BattleInfo->SetSelected(true);
    m_LabelWestNum->SetText(fmt::format("{}/{}", s_Regulation.west_entries, s_Regulation.west_entries_max));
    m_LabelEastNum->SetText(fmt::format("{}/{}", s_Regulation.east_entries, s_Regulation.east_entries_max));
}

void MailReceiveManager::UpdateMain() {
    // Nothing below runs while the cover comes down. When it is down, this call publishes the move
    // and returns false, and the next line frees the state in the same step.
    if (UpdateWaitCover()) return;
    if (m_State == eState::eWaitLoadAnim) m_State = eState::eMain;
    if (m_State == eState::eCommonError && m_Modal.MessageDone()) m_State = eState::eMain;
    // The state is set again on each step while the detail is open. Closing it puts eMain back
    // through OnDetailClosed.
    if (UpdateCommanderDetail()) m_State = eState::eCommanderDetail;
}

void MailReceiveManager::OnClickSortieButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain || !button) return;
    // A player who already holds an entry gets a message instead, and nothing is prepared.
    if (BattleEntryInfo::isEntry()) {
        m_Modal.OpenMessage(kHeldEntryText);
        m_State = eState::eCommonError;
        return;
    }
    // The sortie selection prepares the battle that the letter calls to, on the side chosen.
    auto entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
    // The entry gets its own copy, so a later SetRegulation does not change the battle prepared
    // here.
    entry->regulation = std::make_shared<RDHTypes::BattleRegulation>(s_Regulation);
    // 1 is east and 2 west, as in ShowInvitation. A button of another name counts as west.
    entry->battleEntrySide = button->Name() == "ButtonEast" ? 1 : 2;
    GlobalData::GetInstance().tempBattleEntryInfo = std::move(entry);
    GlobalData::GetInstance().friendUnitArray.reset();
    m_State = eState::eWaitLoadAnim;
    LeaveWithCover(MOVE_SORTIE);
}

void MailReceiveManager::OnClickReplyButton() {
    if (m_State != eState::eMain) return;
    // Hands over the letter as the source of the addressee. This also turns off the sortie flag
    // there, so the reply goes out as a plain letter.
    MailSendManager::SetMailData(s_MailData);
    // Leaving eMain blocks a second press of reply, sortie or return while the cover falls.
    m_State = eState::eWaitLoadAnim;
    LeaveWithCover(MOVE_INIT_MAIL_SEND);
}

}  // namespace tw
