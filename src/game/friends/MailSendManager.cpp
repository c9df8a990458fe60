/*
 * Writes a letter to an ally or to the other player of a letter, and sends it. The addressee and
 * the sortie flag are static and are set before Setup. Sending runs through the states:
 * eWaitMailSend until the reply, then eSent, an error or eMain again, with UpdateMain moving on
 * when the message is closed. The way out depends on whether the screen was opened from a friend's
 * castle.
 */
#include "game/friends/MailSendManager.h"
#include "game/master/GameMessage.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "game/data/BattleEntryInfo.h"
#include "game/friends/FriendTime.h"
#include "game/net/GameServer.h"
#include "messages/castle_hints.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

constexpr const char* kLoginCaption = "最終ログイン : ";
constexpr const char* kEmptyText = "本文が空の手紙は\n送信できません";
constexpr const char* kSendFailedText = "送信に失敗しました。\n回線に不具合がないか\n確認してください。\n";
// Lies below 1, the lowest field id that MailReceiveManager takes for an invitation.
constexpr int kPlainLetter = -1;

}  // namespace

DEFINE_COMPONENT(MailSendManager) {
    BINDS(m_LabelText);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickSendButton);
}

void MailSendManager::Awake() {
    Instance = this;
    Super::Awake();
}

void MailSendManager::ForgetInstance() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MailSendManager::SetFriendData(std::shared_ptr<RDHTypes::Friendship> friendship) {
    s_FriendData = std::move(friendship);
    // Only one source is held at a time. Addressee looks at the friendship first, so a friendship
    // left over would hide a newer letter; hence both setters clear the other.
    s_MailData.reset();
}

void MailSendManager::SetMailData(const RDHTypes::Mail& mail) {
    s_MailData = mail;
    s_FriendData.reset();
    s_bSortie = false;
}

const RDHTypes::PlayerProfile* MailSendManager::Addressee() {
    if (s_FriendData) return s_FriendData.get();
    // Points into the static data, so it holds only until the next setter or Delete.
    return s_MailData ? &*s_MailData : nullptr;
}

std::string MailSendManager::CreateTimeText(const std::optional<DateTime>& time) {
    // A letter carries no login time; it reads "--" as an ally row without one does.
    return FriendTime::Elapsed(time);
}

MailSendBody MailSendManager::BodyOf(const std::string& text) {
    const RDHTypes::PlayerProfile* addressee = Addressee();
    // Without an addressee the player id is 0. Side and field start as those of a plain letter.
    MailSendBody body{.playerId = addressee ? addressee->playerId : 0,
                      .body = text,
                      .side = GameServer::eSide{},
                      .battleFieldId = kPlainLetter};
    const BattleEntryInfo::BattleInfo& battle = BattleEntryInfo::normal();
    // An invitation needs both the flag and a regulation in the player's entry. With side 2 and
    // field 7 the body carries 2 and 7; otherwise the field stays -1.
    if (s_bSortie && battle.regulation) {
        body.side = static_cast<GameServer::eSide>(battle.battleEntrySide);
        body.battleFieldId = battle.battleFieldId();
    }
    return body;
}

void MailSendManager::Setup() {
    m_MoveState = MOVE_NONE;
    m_State = eState::eMain;
    if (const RDHTypes::PlayerProfile* addressee = Addressee()) {
        ShowPlayer(*addressee, false);
        m_LabelTime->SetText(fmt::format("{}{}", kLoginCaption, CreateTimeText(addressee->lastLoginAt)));
    }
    // An invitation starts with a ready text, another letter with an empty field.
    m_LabelText->SetText(s_bSortie ? kInvitationText : "");
    ShowHint(GameMessage::Get(Msg::BottomText_MailCreate));
    FadeOutCover();
}

void MailSendManager::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
    // The addressee goes with the screen, so it has to be set again before the next opening.
    s_FriendData.reset();
    s_MailData.reset();
}

void MailSendManager::UpdateMain() {
    switch (m_State) {
        case eState::eErrorBodyEmpty:
        case eState::eErrorMailSend:
            if (m_Modal.MessageDone()) m_State = eState::eMain;
            // Returns even when the message has just closed, so the detail is not stepped until
            // the next update.
            return;
        case eState::eSent:
            if (m_Modal.MessageDone()) LeaveAfterSending();
            return;
        // Covers eWaitMailSend as well: the reply callback, not this update, ends that state.
        default: break;
    }
    if (UpdateCommanderDetail()) m_State = eState::eCommanderDetail;
}

void MailSendManager::Leave(int move) {
    m_MoveState = move;
    // Cleared on leaving, so the next opening does not go back to the friend's castle by mistake.
    // Callers pick the move from the flag before this runs, as the argument is evaluated first.
    s_bFriendCastle = false;
}

void MailSendManager::LeaveAfterSending() {
    m_State = eState::eMain;
    Leave(s_bFriendCastle ? MOVE_FRIEND_MAIN : MOVE_LIST);
}

void MailSendManager::OnClickReturnButton() {
    if (m_State != eState::eMain) return;
    Leave(s_bFriendCastle ? MOVE_FRIEND_MAIN : MOVE_LIST);
}

void MailSendManager::OnClickCloseButton() {
    // Differs from return only outside a friend's castle, where it leads to the town instead of
    // the list.
    Leave(s_bFriendCastle ? MOVE_FRIEND_MAIN : MOVE_MAIN);
}

void MailSendManager::OnClickSendButton() {
    if (m_State != eState::eMain) return;
    if (Text::Length(m_LabelText->Text()) < 1) {
        m_Modal.OpenMessage(kEmptyText, clsCommonDefine::eLayer::UiFrontGame);
        m_State = eState::eErrorBodyEmpty;
        return;
    }
    KickMailSend();
}

void MailSendManager::KickMailSend() {
    // The blocker, the busy sign and the state go up before the request, and CallbackMailSend
    // takes them down.
    m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eWaitMailSend;
    GameServer::Mail::Send(
        [self = Ref<MailSendManager>(this)](RDHBase& reply) {
            // The reply may come after the screen has gone; it is then dropped.
            if (self) self->CallbackMailSend(reply);
        },
        BodyOf(m_LabelText->Text()), GameServer::eRetry::DialogCancel);
}

void MailSendManager::CallbackMailSend(RDHBase& reply) {
    // Undone before the result is looked at, so no outcome leaves the screen blocked.
    kit::ShowBusy(false);
    m_TouchBlocker->SetActive(false);
    if (reply.IsErrorHappened()) {
        m_Modal.OpenMessage(kSendFailedText, clsCommonDefine::eLayer::UiFrontGame);
        m_State = eState::eErrorMailSend;
        return;
    }
    // Set before the refusal check, so that after a refusal the player can edit and send again.
    m_State = eState::eMain;
    // Any other refusal has been told by the request queue; the text stays for another try.
    if (reply.resultCode != GameServer::eResult::SUCCESS) return;
    // The player is told that the letter went before the screen gives way to the one it came from.
    m_Modal.OpenMessage(kSentText, clsCommonDefine::eLayer::UiFrontGame);
    // UpdateMain leaves once the message is closed.
    m_State = eState::eSent;
}

}  // namespace tw
