/*
 * Drives the continue offer as a small state machine: Init opens the window or retires, ExecLocal
 * polls whichever wait is current, and the server's answers move the state on. Accepting runs
 * SendContinue, CallbackContinue, GetNow and CallbackGetNow, which hands the fetched state to the
 * siege flow; declining runs KickRetire and CallbackRetire. Requests go out through Answer, so a
 * reply reaches its handler only while the step is alive. m_localState ties the two halves
 * together: it is set before a request is sent, because ExecLocal and CallbackRetire decide by it
 * what to do.
 */
#include "game/battle/command/ContinueSteps.h"

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleConfirmContinueWindow.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ErrorWindow.h"
#include "messages/battle_commands.h"
#include "messages/battle_confirm.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;
using eAnswer = BattleConfirmContinueWindow::eAnswer;

/// A revival in the siege's history.
constexpr GameServer::eAct kRevive = GameServer::eAct::Revive;

BattleConfirmContinueWindow* Window(BattleMainManager& mgr) {
    return mgr.confirmContinueWindow().Get();
}

// False also when there is no window, so a caller that got true may use Window(mgr) without
// another null check.
bool IsWindowOpen(BattleMainManager& mgr) {
    const BattleConfirmContinueWindow* window = Window(mgr);
    return window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen;
}

}  // namespace

// The first matching revival wins, and entries without an act are skipped. With historyId 40 and a
// revival of `uid` stored as entry 43, the result is 42; with no such entry it is 39.
int HistoryBeforeRevival(int historyId, int uid, const std::vector<RDHTypes::WTBHistory>& histories) {
    int found = historyId;
    for (const RDHTypes::WTBHistory& entry : histories) {
        if (entry.uid == uid && entry.act && entry.act->act == kRevive) {
            found = entry.id;
            break;
        }
    }
    return found - 1;
}

// Only the first of the player's units is taken. With none, m_unit stays empty and SendContinue
// sends 0 as the deck.
PROC_ConfirmOneMore::PROC_ConfirmOneMore() {
    const std::vector<BattleUnit*> own = Manager().GetPlayerUnit();
    if (!own.empty()) m_unit = HandleOf(own.front());
}

// Wraps a member handler for the request queue. The weak pointer covers a step that has been
// destroyed, the flag behind it one that was aborted but is still held somewhere; `this` is not
// touched until both have been checked.
template <class Reply>
std::function<void(Reply&)> PROC_ConfirmOneMore::Answer(void (PROC_ConfirmOneMore::*handler)(const Reply&)) {
    // The answer may come after the queue has dropped the step, or after the battle was left: then it is dropped too.
    return [this, handler, alive = std::weak_ptr<bool>(m_alive)](Reply& reply) {
        const std::shared_ptr<bool> live = alive.lock();
        if (live && *live && BattleMainManager::Instance()) (this->*handler)(reply);
    };
}

void PROC_ConfirmOneMore::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideRemainEnemy();
    const BattleSiegeFlow* siege = mgr.siegeFlow();
    // A continue time of 0 retires at once, 1 or more opens the offer.
    if (!siege || siege->continueTime() < 1 || !Window(mgr)) return KickRetire();
    OpenWindow();
}

void PROC_ConfirmOneMore::OpenWindow() {
    BattleMainManager& mgr = Manager();
    BattleConfirmContinueWindow* window = Window(mgr);
    // Checked again because this is also reached after a failure message, long after Init made the
    // same test.
    if (!window || !mgr.siegeFlow()) return KickRetire();
    m_localState = eLocalState::WaitDialog;
    window->Setup(false, mgr.siegeFlow()->continueTime());
    window->Open();
}

void PROC_ConfirmOneMore::ExecLocal() {
    BattleMainManager& mgr = Manager();
    switch (m_localState) {
        case eLocalState::WaitDialog: {
            // An answer counts only while the window is fully open; in any other window state the
            // step keeps waiting.
            const eAnswer answer = IsWindowOpen(mgr) ? Window(mgr)->GetAnswer() : eAnswer::eNone;
            if (answer == eAnswer::eNone) return;
            Window(mgr)->Close();
            if (answer == eAnswer::eNo) return KickRetire();
            // Cleared before the continue is sent, so that the new request is not among those
            // removed.
            GameServer::ClearAllRequest();
            SendContinue();
            return;
        }
        case eLocalState::WaitNetworkConnection:
            // A negative m_askAgainIn means that no repeat is due: a request is out and its
            // callback will act. CallbackGetNow sets it to 1.0; with frames of 0.25 s it reaches 0
            // on the fourth, which is not yet below zero, and GetNow runs on the fifth.
            if (m_askAgainIn < 0) return;
            m_askAgainIn -= Time::UnscaledDelta();
            if (m_askAgainIn < 0) GetNow();
            return;
        case eLocalState::WaitMessage:
            if (m_modal.MessageDone()) OpenWindow();
            return;
        // WaitRetire is left by CallbackRetire, not by polling.
        default: return;
    }
}

// The state is set before sending, since CallbackRetire ignores a reply that finds any other
// state. No retry is requested here: a failed retire comes back to the player through ShowFailure.
void PROC_ConfirmOneMore::KickRetire() {
    m_localState = eLocalState::WaitRetire;
    kit::ShowBusy(true);
    GameServer::Wtb::Retire(Answer<RDHBase>(&PROC_ConfirmOneMore::CallbackRetire),
                            {.fieldId = BattleEntryInfo::battleFieldId()}, GameServer::eRetry::None, {});
}

void PROC_ConfirmOneMore::SendContinue() {
    BattleMainManager& mgr = Manager();
    m_localState = eLocalState::WaitNetworkConnection;
    m_successConti = false;
    const auto unit = m_unit.lock();
    kit::ShowBusy(true);
    GameServer::Wtb::Cont(Answer<RDHWtbCont>(&PROC_ConfirmOneMore::CallbackContinue),
                          {.historyId = mgr.siegeFlow() ? mgr.siegeFlow()->historyId() : 0,
                           .deckId = unit ? unit->deckID : 0,
                           .fieldId = BattleEntryInfo::battleFieldId()},
                          GameServer::eRetry::DialogRetry,
                          {eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_CONTINUE_NOT_RETIRED});
}

void PROC_ConfirmOneMore::CallbackContinue(const RDHWtbCont& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return;
    BattleMainManager& mgr = Manager();
    // Set ahead of the switch, so the end of the battle is noted even when the result leads to a
    // retire.
    if (reply.status == GameServer::eWTBattleStatus::END) mgr.isFinished = true;
    // These four results leave nothing to continue. Others, BATTLE_CONTINUE_NOT_RETIRED among
    // them, fall through to GetNow and take up the server's state without a revival.
    switch (reply.resultCode) {
        case eResult::BATTLE_FIELD_CLOSED:
        case eResult::RYO_SHORTAGE:
        case eResult::WTBATTLE_CONTINUE_FAILED:
        case eResult::WTBATTLE_CONTINUE_CLOSED: return KickRetire();
        default: break;
    }
    // Only a continue that the server took has spent gems and raised the unit; any other answer changes neither, and
    // the siege is taken over as the server has it.
    m_successConti = reply.resultCode == eResult::SUCCESS;
    const auto unit = m_unit.lock();
    BattleSiegeFlow* siege = mgr.siegeFlow();
    if (m_successConti) {
        if (unit) unit->HP = unit->maxHP;
        // The balance is taken from the reply rather than reckoned here, and is updated even if
        // the unit is gone.
        UserDataManager::Instance().GetPlayerDataManager().ryo = reply.Ryo();
        if (siege && unit) {
            // The reply holds pointers that may be null; the search takes plain values, so the
            // filled entries are copied out first.
            std::vector<RDHTypes::WTBHistory> histories;
            for (const auto& entry : reply.histories) {
                if (entry) histories.push_back(*entry);
            }
            siege->setHistoryId(HistoryBeforeRevival(siege->historyId(), unit->serialID, histories));
        }
    }
    mgr.FadeOut();
    GetNow();
}

void PROC_ConfirmOneMore::GetNow() {
    // Back to "no repeat due", so that ExecLocal does not send a second request while this one is
    // out.
    m_askAgainIn = -1;
    kit::ShowBusy(true, false);
    GameServer::Wtb::Now(Answer<RDHWtbNow>(&PROC_ConfirmOneMore::CallbackGetNow),
                         {.fieldId = BattleEntryInfo::battleFieldId()}, GameServer::eRetry::DialogRetry,
                         {eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_FIELD_ABORT, eResult::BATTLE_FIELD_NOT_STARTED,
                          eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING});
}

void PROC_ConfirmOneMore::CallbackGetNow(const RDHWtbNow& reply) {
    if (reply.IsErrorHappened()) {
        kit::ShowBusy(false);
        return;
    }
    BattleMainManager& mgr = Manager();
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    // The player list is replaced only when the reply names more players than are held: with 3
    // held, a reply of 3 changes nothing and one of 4 is taken over. This comes before the result
    // is looked at, so it also happens on replies that lead to another request.
    if (slot && reply.players.size() > slot->playerData.size()) slot->SetPlayerData(reply.players);
    if (reply.resultCode == eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING) {
        // The server is still moving the siege on: asked again shortly, with the busy sign kept up.
        m_askAgainIn = kAskAgainSeconds;
        return;
    }
    kit::ShowBusy(false);
    if (reply.resultCode != eResult::SUCCESS) {
        // Nothing to go on from: the battle is left rather than waited on for ever.
        m_localState = eLocalState::FinishedNetworkConnection;
        mgr.ReturnToCastle(true);
        return;
    }
    m_localState = eLocalState::FinishedNetworkConnection;
    // Copied to a local because ClearProc may drop this very step; after that call no member is
    // read.
    const bool revived = m_successConti;
    mgr.ClearProc();
    if (BattleSiegeFlow* siege = mgr.siegeFlow()) siege->ContinueFrom(reply, revived);
}

void PROC_ConfirmOneMore::CallbackRetire(const RDHBase& reply) {
    kit::ShowBusy(false);
    BattleMainManager& mgr = Manager();
    // A late reply is ignored once the battle has been left or the step has moved on from
    // WaitRetire.
    if (mgr.mode() == BattleMode::None || m_localState != eLocalState::WaitRetire) return;
    // Besides success, a field that is closed, aborted or not started counts as left, since there
    // is nothing there to retire from. A transport error never does, whatever its result code.
    const bool left =
        !reply.IsErrorHappened() &&
        (reply.resultCode == eResult::SUCCESS || reply.resultCode == eResult::BATTLE_FIELD_NOT_STARTED ||
         reply.resultCode == eResult::BATTLE_FIELD_CLOSED || reply.resultCode == eResult::BATTLE_FIELD_ABORT);
    if (left) {
        m_localState = eLocalState::FinishedNetworkConnection;
        mgr.ReturnToCastle(true);
        LocalSaveDataManager::Instance().Save(0);
        mgr.m_waitConfirmProc = false;
        return;
    }
    // The server did not take the retire: the player hears so and is offered the choice again.
    ShowFailure(GameMessage::Get(Msg::UnitedSiegeExitFailed));
}

void PROC_ConfirmOneMore::ShowFailure(const std::string& text) {
    // In this state ExecLocal waits for the message to be dismissed and then calls OpenWindow,
    // which sets the state back to WaitDialog.
    m_localState = eLocalState::WaitMessage;
    // Without the message window the offer opens again at once.
    if (!ErrorWindow::Instance) return OpenWindow();
    m_modal.OpenMessage(text);
}

// Clearing the flag makes Answer's wrapper drop replies still on their way, even if the object
// lives on. The message and the offer window are taken down here because ExecLocal will no longer
// do it.
void PROC_ConfirmOneMore::Abort() {
    ProcessBase::Abort();
    *m_alive = false;
    m_modal.Dismiss();
    BattleMainManager& mgr = Manager();
    if (BattleConfirmContinueWindow* window = Window(mgr); window && IsWindowOpen(mgr)) window->Close();
}

}  // namespace tw
