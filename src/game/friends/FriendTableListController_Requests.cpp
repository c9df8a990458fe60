// The ally page's own requests: relations, opening and deleting letters. Each is sent with the page in its wait state
// behind the blocker and the busy sign; its reply chooses the next state, and a failure changes nothing local.
#include <algorithm>

#include "game/api/BattleApi.h"
#include "game/api/FriendApi.h"
#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendErrors.h"
#include "game/friends/FriendTableListController.h"
#include "game/friends/MailReceiveManager.h"
#include "game/friends/MailSendInfoManager.h"
#include "game/net/GameServer.h"
#include "game/ui/CastleEstateDispController.h"

namespace tw {
namespace {

using eListState = CastleList::eState;
using eState = FriendTableListController::eState;

// Both tests are needed: a reply can come back without an error and still be a refusal, the case
// CallbackIncreaseCapacity treats apart.
bool Succeeded(const RDHBase& reply) {
    return !reply.IsErrorHappened() && reply.Succeeded();
}

// Wraps a page method as the callback for one reply type. The page is tested again when the reply
// arrives, so a reply that finds no page is dropped. The method sees only RDHBase, and the ones
// that cast back rely on Reply being named here as the type they cast to, as CallbackMailGet does
// with RDHMailGet.
template <class Reply>
auto Bound(FriendTableListController* page, void (FriendTableListController::*method)(RDHBase&)) {
    return [self = Ref<FriendTableListController>(page), method](Reply& reply) {
        if (self) (self.Get()->*method)(reply);
    };
}

}  // namespace

// Ends any wait except for the busy sign, which the callbacks lower themselves. It closes the
// modal and overwrites m_State, so a message or another state has to be set after this call.
void FriendTableListController::BackToMain() {
    m_Modal.End();
    m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

// Expects the busy sign to be down already. It lifts the blocker itself instead of going through
// BackToMain, because the state set here has to last while the message is open.
void FriendTableListController::ProcessFriendAPIError(RDHBase& reply) {
    m_TouchBlocker->SetActive(false);
    const GameServer::eResult result = FriendResult(reply);
    m_Modal.OpenMessage(FriendErrorText(result));
    // A refusal that says the ally or the letter is gone sends the player back to a list read again.
    m_State = IsFriendGone(result) ? eState::eErrorReturn : eState::eErrorNormal;
}

// ---- Relations

void FriendTableListController::SendRelation(eState wait) {
    using GameServer::eRetry;
    // Zero means that no one is selected. The check below then leaves before the blocker goes up,
    // since without a request no reply would come to lift it.
    int playerId = 0;
    // In the like history the selected row is a like and not a friendship, so the player id is
    // taken from there first.
    if (const LikePtr like = SelectedLike(); like && m_ParentState == eListState::eFriendIineHistory) {
        playerId = like->playerId;
    } else if (const FriendPtr row = SelectedFriend()) {
        playerId = row->playerId;
    }
    if (playerId <= 0) return;
    m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = wait;
    const PlayerBody body{.playerId = playerId};
    // Accept, decline, withdraw and cancel share one callback. The wait state travels with the
    // request by value, so the callback can still tell which of them was answered.
    const auto relation = [self = Ref<FriendTableListController>(this), wait](RDHBase& reply) {
        if (self) self->CallbackRelation(reply, wait);
    };
    // The wait state picks the request and has to be one of the five below: the blocker and the
    // busy sign are already up, and only a reply takes them down.
    switch (wait) {
        case eState::eWaitFriendPropose:
            return GameServer::Friend::Propose(Bound<RDHBase>(this, &FriendTableListController::CallbackFriendPropose),
                                               body, eRetry::None);
        case eState::eWaitFriendAccept:
            // The accept reply has its own type, so a small lambda passes it on as the RDHBase
            // that the shared callback takes; cancel does the same.
            return GameServer::Friend::Accept([relation](RDHFriendAccept& reply) { relation(reply); }, body,
                                              eRetry::None);
        case eState::eWaitFriendDecline: return GameServer::Friend::Decline(relation, body, eRetry::None);
        case eState::eWaitFriendWithDraw: return GameServer::Friend::Withdraw(relation, body, eRetry::None);
        case eState::eWaitFriendCancel:
            return GameServer::Friend::Cancel([relation](RDHFriendCancel& reply) { relation(reply); }, body,
                                              eRetry::None);
        default: return;
    }
}

// Takes the selected row out of the full list and the shown one, then redraws. The result speaks
// of the shown list alone: with a prefecture chosen it can be false while m_FriendDataArray still
// holds allies from elsewhere.
bool FriendTableListController::RemoveRow() {
    if (const FriendPtr row = SelectedFriend()) {
        std::erase(m_FriendDataArray, row);
        std::erase(m_FriendDispList, row);
        ShowList();
    }
    return !m_FriendDispList.empty();
}

// The common end of accept, decline, withdraw and cancel. The local state changes only after the
// server has agreed.
void FriendTableListController::CallbackRelation(RDHBase& reply, eState wait) {
    using GameServer::eFriendState;
    kit::ShowBusy(false);
    if (!Succeeded(reply)) return ProcessFriendAPIError(reply);
    const FriendPtr row = SelectedFriend();
    if (row) {
        // Withdraw and cancel both fall through to None: no relation is left after either.
        const eFriendState state = wait == eState::eWaitFriendAccept    ? eFriendState::Accepted
                                   : wait == eState::eWaitFriendDecline ? eFriendState::Declined
                                                                        : eFriendState::None;
        // The session's entry is found by player id and may be another object than this row, so
        // both are given the new state.
        GlobalData::GetInstance().UpdateFriendState(row->playerId, state);
        row->state = state;
        // When the last shown row has gone there is nothing left to choose, and the page answers
        // back. BackToMain below does not touch m_Answer.
        if (!RemoveRow()) m_Answer = eAnswer::eBack;
    }
    BackToMain();
    if (m_ObjectNumButton->IsActive()) UpdateFriendNumDisp();
}

void FriendTableListController::CallbackFriendPropose(RDHBase& reply) {
    using GameServer::eFriendState;
    kit::ShowBusy(false);
    if (!Succeeded(reply)) return ProcessFriendAPIError(reply);
    GlobalData& session = GlobalData::GetInstance();
    // Stays true for the like history, where a proposal takes no row away.
    bool rowsLeft = true;
    if (m_ParentState == eListState::eFriendIineHistory) {
        if (const LikePtr like = SelectedLike()) {
            if (const GlobalData::FriendPtr known = session.SearchFriendData(like->playerId)) {
                known->state = eFriendState::Proposing;
            } else {
                // A liked player the session does not know yet gets an entry built from the like,
                // so that a later search by his id finds him as proposed to.
                auto added = std::make_shared<RDHTypes::Friendship>();
                added->commanderId = like->commanderId;
                added->commanderLevel = like->commanderLevel;
                added->commanderBreakCount = like->commanderBreakCount;
                added->playerId = like->playerId;
                added->name = like->name;
                added->level = like->level;
                added->state = eFriendState::Proposing;
                session.friendList.push_back(added);
            }
        }
        UpdateCell();
    } else if (const FriendPtr row = SelectedFriend()) {
        // The search keeps a player from being listed twice. A new row joins the session before
        // its state is set by id.
        if (!session.SearchFriendData(row->playerId)) session.friendList.push_back(row);
        session.UpdateFriendState(row->playerId, eFriendState::Proposing);
        row->state = eFriendState::Proposing;
        rowsLeft = RemoveRow();
    }
    // Has to come before the message and the state below, as it would close the one and overwrite
    // the other.
    BackToMain();
    if (m_ObjectNumButton->IsActive()) UpdateFriendNumDisp();
    // A list that the proposal emptied is left once the lord has read that it went.
    m_Modal.OpenMessage(kProposalSentText);
    m_State = rowsLeft ? eState::eErrorNormal : eState::eErrorReturn;
}

// ---- Room for more allies

void FriendTableListController::KickIncreaseCapacity() {
    m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    // The callback takes the full reply type for its capacity and money fields, so Bound, made for
    // methods taking RDHBase, does not fit.
    GameServer::Player::Increase_Friend_Capacity(
        [self = Ref<FriendTableListController>(this)](RDHPlayerIncrease_Friend_Capacity& reply) {
            if (self) self->CallbackIncreaseCapacity(reply);
        },
        GameServer::eRetry::DialogCancel);
}

void FriendTableListController::CallbackIncreaseCapacity(RDHPlayerIncrease_Friend_Capacity& reply) {
    kit::ShowBusy(false);
    GlobalData& session = GlobalData::GetInstance();
    // The terms come back with every answer, also a refusal.
    if (!reply.IsErrorHappened()) session.UpdateFriendExtra(reply.friendExtra);
    if (Succeeded(reply)) {
        if (session.playerGet) session.playerGet->extraFriendCapacity = reply.extraFriendCapacity;
        // The money is taken over as the server states it, not reckoned here from a price.
        PlayerData().ryo = reply.Ryo();
        UpdateFriendNumDisp();
        if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    }
    BackToMain();
}

// ---- Letters

void FriendTableListController::MarkRead(RDHTypes::Mail& mail) {
    // Opening a letter again must not lower the count twice: with 3 unread, the first opening
    // leaves 2 and the second still 2.
    if (mail.isRead) return;
    mail.isRead = true;
    int& unread = GlobalData::GetInstance().mailUnReadNum;
    if (unread > 0) --unread;
}

void FriendTableListController::KickMailGet() {
    const MailPtr mail = SelectedMail();
    if (!mail) return;
    m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eWaitMailGet;
    GameServer::Mail::Get(Bound<RDHMailGet>(this, &FriendTableListController::CallbackMailGet),
                          MailIdBody{.mailId = mail->id}, GameServer::eRetry::None);
}

// The letter is stored before it is opened. A plain one opens at once; an invitation goes through
// KickBattleFieldInfo first, and both paths meet in OpenReceivedMail.
void FriendTableListController::CallbackMailGet(RDHBase& base) {
    kit::ShowBusy(false);
    if (!Succeeded(base)) return ProcessFriendAPIError(base);
    auto& reply = static_cast<RDHMailGet&>(base);
    const MailPtr mail = SelectedMail();
    MailReceiveManager::SetRDHMailGet(reply);
    if (mail) MailReceiveManager::SetMailData(*mail);
    // An invitation shows its battle as it stands now, so the field is asked for before the letter opens.
    if (MailReceiveManager::IsInvitation(reply)) return KickBattleFieldInfo(reply.battleFieldId);
    OpenReceivedMail();
}

void FriendTableListController::OpenReceivedMail() {
    if (const MailPtr mail = SelectedMail()) MarkRead(*mail);
    UpdateCell();
    BackToMain();
    m_Answer = eAnswer::eMailReceive;
}

// Carries on the wait begun by KickMailGet, whose blocker is still up; only the state changes.
void FriendTableListController::KickBattleFieldInfo(int fieldId) {
    m_State = eState::eWaitBattleGetFieldInfo;
    GameServer::Battle::Getfieldinfo(
        Bound<RDHBattleGetfieldinfo>(this, &FriendTableListController::CallbackBattleFieldInfo),
        FieldBody{.fieldId = fieldId}, GameServer::eRetry::DialogCancel);
}

void FriendTableListController::CallbackBattleFieldInfo(RDHBase& base) {
    auto& reply = static_cast<RDHBattleGetfieldinfo&>(base);
    // A reply without field info counts as a failure too, because info is dereferenced below.
    if (!Succeeded(base) || !reply.info) {
        // The queue has told the failure; the letter stays unread.
        kit::ShowBusy(false);
        return BackToMain();
    }
    MailReceiveManager::SetRegulation(*reply.info);
    kit::ShowBusy(false);
    OpenReceivedMail();
}

void FriendTableListController::KickMailSendInfo() {
    const MailPtr mail = SelectedMail();
    if (!mail) return;
    m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eWaitMailSendInfo;
    GameServer::Mail::Send_Info(Bound<RDHMailSend_Info>(this, &FriendTableListController::CallbackMailSendInfo),
                                SentMailBody{.playerId = mail->playerId, .mailId = mail->id}, GameServer::eRetry::None);
}

// Unlike a received letter, a sent one has no read mark or unread count to change.
void FriendTableListController::CallbackMailSendInfo(RDHBase& base) {
    kit::ShowBusy(false);
    if (!Succeeded(base)) return ProcessFriendAPIError(base);
    MailSendInfoManager::SetRDHMailSendInfo(static_cast<RDHMailSend_Info&>(base));
    if (const MailPtr mail = SelectedMail()) MailSendInfoManager::SetMailData(*mail);
    UpdateCell();
    BackToMain();
    m_Answer = eAnswer::eMailSendInfo;
}

void FriendTableListController::KickMailDelete() {
    const MailPtr mail = SelectedMail();
    if (!mail) return;
    EnterMailDeleteWait();
    GameServer::Mail::Delete(Bound<RDHBase>(this, &FriendTableListController::CallbackMailDelete),
                             IdListBody{.ids = {mail->id}}, GameServer::eRetry::DialogCancel);
}

void FriendTableListController::KickMailSendHistoryDelete() {
    const MailPtr mail = SelectedMail();
    if (!mail) return;
    EnterMailDeleteWait();
    GameServer::Mail::Send_Delete(Bound<RDHBase>(this, &FriendTableListController::CallbackMailSendHistoryDelete),
                                  SentMailBody{.playerId = mail->playerId, .mailId = mail->id},
                                  GameServer::eRetry::DialogCancel);
}

// Both kinds of deletion wait in the same state, as they also end in the same callback.
void FriendTableListController::EnterMailDeleteWait() {
    m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eWaitMailDelete;
}

// The page returns to its main state whatever the outcome; after a failure the list and the
// selection stay as they were.
void FriendTableListController::CallbackMailDelete(RDHBase& reply) {
    kit::ShowBusy(false);
    BackToMain();
    if (!Succeeded(reply)) return;
    if (const MailPtr mail = SelectedMail()) std::erase(m_MailArray, mail);
    // The index is dropped because the letters behind the deleted one move up: of three letters,
    // deleting the one at index 1 puts the third there, and it would count as selected.
    m_SelectedDataIndex = -1;
    ShowList();
}

// Sent letters are shown from the same m_MailArray, so removing one works as for received letters.
void FriendTableListController::CallbackMailSendHistoryDelete(RDHBase& reply) {
    CallbackMailDelete(reply);
}

}  // namespace tw
