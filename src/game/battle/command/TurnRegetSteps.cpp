/*
 * Fetches the current turn from the server, brings the battle up to it and starts its playback; a
 * separate step marks a unit with an exclamation and tells that the other army moved first. In the
 * first, an answer either starts a countdown to another request or goes into the manager's turn
 * count, the entry's local turn and the turn histories, in that order, before playback begins. The
 * second hides the unit's icon while the mark shows, then restores it, drops the selection and
 * hands over to the waiting mode. Both keep their progress in m_localState, so a late answer is
 * ignored and the timed effect ends once.
 */
#include "game/battle/command/TurnRegetSteps.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/Time.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_commands.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;

// In single play a failed advance also counts as still advancing, so the step keeps asking.
// Elsewhere that code is not among the accepted ones and ends the step.
bool StillAdvancing(eResult code) {
    return code == eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING ||
           (BattleEntryInfo::isSingle() && code == eResult::PSBATTLE_ADVANCE_FAILED);
}

/// The answer's turn replaces what the battle held of it; a turn that is still being played is incomplete.
void StoreTurn(BattleMainManager& mgr, const RDHBattleGetturninfo& reply) {
    auto& histories = mgr.battle().turnHistories;
    // The turn number is the index: turn 3 in a list of two grows it to four, the new places null
    // until filled. The caller has already ruled out a negative turn.
    if (std::ssize(histories) <= reply.turn) histories.resize(reply.turn + 1);
    if (!histories[reply.turn]) histories[reply.turn] = std::make_shared<TurnHistory>();
    TurnHistory& history = *histories[reply.turn];
    history.actions = reply.history;
    history.east_hp.assign(reply.east_hp.begin(), reply.east_hp.end());
    history.west_hp.assign(reply.west_hp.begin(), reply.west_hp.end());
    history.initial_towers = reply.initial_towers;
    history.initial_units = reply.initial_units;
    // The callback sets isFinished before it comes here, so the turn of a closed or aborted battle
    // is stored as complete.
    history.incomplete = TutorialFlow::Instance ? false : !mgr.isFinished;
}

/// In the side's own turn, the acts already entered mark their units: their comments, their moves and acts, and
/// whether the player's own may still take a command.
void MarkEnteredActs(BattleMainManager& mgr, const RDHBattleGetturninfo& reply) {
    // Marks are only raised here, so several entries of one unit add up: one with tracks and a
    // later one with an act leave both set.
    for (const auto& entry : reply.history) {
        if (!entry) continue;
        BattleUnit* unit = mgr.GetUnit(entry->playerId, entry->deckId);
        if (!unit) continue;
        if (!entry->message.empty() && unit->corps == mgr.ownCorps()) unit->message = entry->message;
        if (entry->act && entry->act->act != GameServer::eAct::Wait) {
            unit->enteredAction = true;
            if (entry->act->act == GameServer::eAct::Avoid) unit->avoidState = 1;
        }
        if (!entry->tracks.empty()) unit->enteredMove = true;
        // Must follow the marks above. An entry with a Wait act and no tracks raises neither, so
        // it does not by itself take the command away.
        if (unit->userID == mgr.playerID()) mgr.SetPlayerCommandable(*unit, !unit->enteredMove && !unit->enteredAction);
    }
}

}  // namespace

void PROC_PlayActions_GetTurnInfo::Init() {
    Send();
    kit::ShowBusy(true, false);
}

void PROC_PlayActions_GetTurnInfo::Send() {
    const FieldBody field{.fieldId = BattleEntryInfo::battleFieldId()};
    // The request can outlive this step, so the answer holds only a weak reference to m_alive and
    // tests it before touching the step: it has expired once the step is destroyed, and reads
    // false after Abort.
    const auto answer = [this, alive = std::weak_ptr<bool>(m_alive)](RDHBattleGetturninfo& reply) {
        const std::shared_ptr<bool> live = alive.lock();
        const Ref<BattleMainManager> screen = BattleMainManager::Instance();
        // The battle was left, or the step taken away: nothing is left to play the turn on.
        if (!live || !*live || !screen || screen->mode() == BattleMode::None) return;
        CallbackGetTurnInfo(reply);
    };
    // The single-play list has one code more, PSBATTLE_ADVANCE_FAILED, which StillAdvancing turns
    // into another try.
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Now(
            answer, field, GameServer::eRetry::DialogRetry,
            {eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_FIELD_ABORT, eResult::BATTLE_FIELD_NOT_STARTED,
             eResult::PSBATTLE_ADVANCE_FAILED, eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING});
    } else {
        GameServer::Battle::Getturninfo(
            answer, field, GameServer::eRetry::DialogRetry,
            {eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_FIELD_ABORT, eResult::BATTLE_FIELD_NOT_STARTED,
             eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING});
    }
}

void PROC_PlayActions_GetTurnInfo::ExecLocal() {
    // Negative means that no retry is due. The countdown drops below zero once, sends, and stays
    // there until another still-advancing answer sets it again, so one wait gives one request.
    if (m_regetIn < 0) return;
    m_regetIn -= Time::UnscaledDelta();
    if (m_regetIn < 0) Send();
}

void PROC_PlayActions_GetTurnInfo::Finish() {
    kit::ShowBusy(false);
    m_localState = eLocalState::FinishedProcess;
}

void PROC_PlayActions_GetTurnInfo::CallbackGetTurnInfo(const RDHBattleGetturninfo& reply) {
    if (m_localState != eLocalState::WaitCallGetTurnInfo) return;
    if (reply.IsErrorHappened()) return Finish();
    BattleMainManager& mgr = Manager();
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const eResult code = reply.resultCode;
    if (StillAdvancing(code)) {
        // The wait is drawn at random between the two bounds. The busy sign stays up meanwhile, as
        // neither Finish nor the code below is reached.
        m_regetIn = Random::Shared().Range(kRegetFrom, kRegetTo);
        return;
    }
    const bool accepted = code == eResult::SUCCESS || code == eResult::BATTLE_FIELD_NOT_STARTED ||
                          code == eResult::BATTLE_FIELD_CLOSED || code == eResult::BATTLE_FIELD_ABORT;
    // A refused answer, or one whose turn the store has no slot for, leaves the turn information as it was.
    if (!accepted || reply.turn < 0 || reply.turn >= BattleMainManager::TURN_SLOTS) return Finish();
    mgr.m_turnInfo = reply;
    // Zeroing the count first lets the maximum below fall back: with 5 held and 3 answered, this
    // code gives 3, while a success keeps 5.
    if (code == eResult::BATTLE_FIELD_NOT_STARTED) {
        if (slot) slot->localTurn = 0;
        mgr.m_turnCount = 0;
    } else if (code != eResult::SUCCESS) {
        mgr.isFinished = true;
    }
    kit::ShowBusy(false);
    // -1 stands for not yet set, so the first accepted turn is kept as the start; a spectator
    // never sets it.
    if (mgr.m_startTurnCount == -1 && !mgr.watchingMode) mgr.m_startTurnCount = reply.turn;
    mgr.m_turnCount = std::max(mgr.m_turnCount, reply.turn);
    if (slot) {
        // The local turn is where playback starts, so it may not lie past the count: 7 with a
        // count of 4 becomes 4. A 0 becomes 1 once a turn has been reached.
        if (slot->localTurn > mgr.m_turnCount) slot->localTurn = mgr.m_turnCount;
        if (slot->localTurn == 0 && reply.turn > 0) slot->localTurn = 1;
    }
    const auto regulation = BattleEntryInfo::regulation();
    if (regulation && regulation->realtime == 1) mgr.m_turnChangeTime = reply.next_turn_date;
    if (!reply.history.empty()) StoreTurn(mgr, reply);
    mgr.m_noChangeTurnEff = true;
    mgr.m_confirmUpdate = false;
    mgr.m_waitConfirmProc = false;
    mgr.DeactiveWaitEffect();
    mgr.battle().units.ClearTurnHistory();
    if (mgr.battle().isMyTurn()) {
        MarkEnteredActs(mgr, reply);
    } else {
        mgr.SetPlayerCommandable(false, true);
    }
    mgr.Save();
    mgr.m_updateLocalTurn = false;
    mgr.m_focusBeforeUnitMove = m_focus;
    // Plays from the local turn through the count, such as 1 to 3 for a player who has seen
    // nothing of turn 3. Without an entry slot only the latest turn is played.
    mgr.PlayTurnHistories(slot ? slot->localTurn : mgr.m_turnCount, mgr.m_turnCount, BattleReplayMode::Current);
    m_localState = eLocalState::FinishedProcess;
}

// Clearing the shared flag makes an answer still under way return before it changes the battle.
void PROC_PlayActions_GetTurnInfo::Abort() {
    ProcessBase::Abort();
    *m_alive = false;
    kit::ShowBusy(false);
}

// ---- PROC_UnitHistoryChangedEff

void PROC_UnitHistoryChangedEff::Init() {
    BattleMainManager& mgr = Manager();
    const auto unit = m_unit.lock();
    // With the unit gone there is nothing to mark, but Finish must still run to reset the
    // selection and move the mode on.
    if (!unit) return Finish();
    mgr.HideWaitPlayer(false);
    if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->SetAlpha(*unit, 0);
    mgr.ActiveExclamationEffect(*unit);
}

void PROC_UnitHistoryChangedEff::ExecLocal() {
    // Also keeps Finish from running again when Init has already ended the effect.
    if (m_localState != eLocalState::DispExclamation) return;
    m_stateCnt += Time::Delta();
    if (m_stateCnt <= kShowSeconds) return;
    m_stateCnt = 0;
    Finish();
}

void PROC_UnitHistoryChangedEff::Finish() {
    m_localState = eLocalState::FinishedEffect;
    BattleMainManager& mgr = Manager();
    mgr.DeactiveExclamationEffect();
    kit::Undim();
    if (ErrorWindow::Instance && ErrorWindow::Instance->isOpen()) ErrorWindow::Instance->Close();
    const auto unit = m_unit.lock();
    const Ref<BattleUnitIconManager> icons = mgr.GetIconManager();
    if (unit && icons) icons->SetAlpha(*unit, 1);
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    // Everything above applies with or without the unit; what follows needs it, so a lost unit
    // skips the message but still reaches the waiting mode.
    if (!unit) return mgr.SetMode(BattleMode::WaitNext, true);
    if (icons) icons->StopTweenAnime(unit.get(), false);
    CancelMoving(mgr, *unit);
    // The other army moved first.
    const char* other = mgr.ownCorps() == BattleUtil::eCorps::East ? "西軍" : "東軍";
    const std::string text =
        GameMessage::Get(Msg::BattleMessageUSUnitHistoryChanged, GameMessage::eKeyword::STR1, other);
    // The message is placed at the skill name window, so without that window or the effect manager
    // it is left out and the mode still changes.
    if (mgr.m_animEffectManager && mgr.skillNameWindow()) {
        mgr.m_animEffectManager->ActivateUnitMessageEffect(
            mgr.skillNameWindow()->Object()->Position(), {}, text, {1, 1, 1, 1}, 0, true, {0, 176, 0}, nullptr,
            clsCommonDefine::UiMiddleGame, BattleUnitMessage::eMoveType::FromUnder_ToUp, false, 2,
            UITweener::Style::Once, 1, 1, true);
    }
    // The siege's own answer has already asked for the other lords' acts, which the next mode waits for.
    mgr.SetMode(BattleMode::WaitNext, true);
}

}  // namespace tw
