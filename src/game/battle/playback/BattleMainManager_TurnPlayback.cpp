// The turn playback builder: the stored turns of the playlist become, in one go, the steps that play them, with the
// steps that bracket each turn and those that end the playlist.
#include <algorithm>
#include <optional>

#include "base/Log.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/ReinforceSteps.h"
#include "game/battle/playback/TurnSorter.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/rules/turn/HistoryReading.h"
#include "game/rules/turn/LocalBattle.h"
#include "messages/battle_flow.h"

namespace tw {
namespace {

using eReplayMode = BattleReplayMode;

bool AnimatesAttacks(eReplayMode mode) {
    return mode == eReplayMode::Normal || mode == eReplayMode::Continuation;
}

}  // namespace

void BattleMainManager::CreateTurnProc() {
    const eReplayMode entryMode = replayMode;
    SetCurrentUnit(nullptr);
    m_targetObject = nullptr;
    ChangeSelectionMode(eSelectionMode::Object, true);
    PlayerMarkDeactivate();
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (icons) icons->SetAllMessageColor({1, 1, 1, 1});
    if (replayMode != eReplayMode::OnlyLog) {
        // The own corps' figures stand plain and idle again by themselves once their units may act; their icons
        // show in the side's colours, and lose the comments that the turn's information will bring again.
        for (BattleUnit* unit : m_battle->units.unitList()) {
            if (!icons || !unit || unit->corps != m_ownCorps || unit->isDead() || unit->IsHidden() ||
                unit->UnitType != eUnitType::Normal)
                continue;
            icons->SetAlpha(*unit, 1);
            icons->SetActionColor(*unit, true);
            if (m_updateMessageInGetTurnInfo) icons->SetMessage(*unit, std::nullopt, false);
        }
        SetDispTurnComment(turnCount());
    }
    if (m_battle->HasFogOfWar()) UpdateVisibleMap(m_ownCorps, false, {}, 1);
    if (replayMode != eReplayMode::OnlyLog && hiddenUIMode == ehiddenUIType::None) DispTurnUI();
    const TimeSpan timeLeft = LocalClock::CalcTimeDiff(m_turnChangeTime);
    if (m_pauseStartInWatching) {
        if (watchingMode && !pauseProc()) pauseProc(true);
        m_pauseStartInWatching = false;
    }
    // A turn that is only logged pushes nothing but tidying steps that end as they begin. Run one after another, two
    // frames each, they held the board still for seconds where many turns went by without the player; a run of such
    // turns makes one step instead, its processes in the same order.
    std::optional<int> logOnlyFrom;
    for (int turn = 1; turn <= m_playlistTurnEnd; ++turn) {
        const int first = static_cast<int>(m_steps.procList().size());
        if (!PushTurnProc(turn, timeLeft)) {
            logOnlyFrom.reset();
            continue;
        }
        if (!logOnlyFrom) logOnlyFrom = first;
        m_steps.JoinSteps(*logOnlyFrom);
    }
    PushPlaylistEnd(entryMode);
    SetMode(eMode::TurnActionsPlaying, true);
}

bool BattleMainManager::PushTurnProc(int turn, TimeSpan timeLeft) {
    const bool east = m_battle->GetTurnCorps(turn) == BattleUtil::eCorps::East;
    eReplayMode mode = replayMode;
    if (turn < m_playlistTurn) {
        if (m_loggedTurns.contains(turn)) return true;
        mode = eReplayMode::OnlyLog;
    } else if (mode == eReplayMode::Continuation) {
        // Only the first replayed turn continues one that is already on screen.
        replayMode = eReplayMode::Normal;
    } else if (mode == eReplayMode::Normal) {
        PushProc(turn, std::make_shared<PROC_StartTurn>());
        if (!m_battle->settings.vsCPU) {
            PushProc(turnCount(), std::make_shared<PROC_WholeRecovery>(m_battle->GetTurnCorps(turn)));
            PushProcParallel(turnCount(), std::make_shared<PROC_ChangeCorpsSoldier>(turn, false));
        }
    }
    if (TutorialFlow::Instance) m_battle->units.ClearTurnHistory();
    if (mode == eReplayMode::OnlyLog || mode == eReplayMode::Continuation || mode == eReplayMode::Current) {
        const auto id = east ? Msg::BattleLog_StartEastTurn : Msg::BattleLog_StartWestTurn;
        LogSystem(turn, GameMessage::Get(id, GameMessage::eKeyword::NUM1, std::to_string(turn)));
    }
    if (mode != eReplayMode::OnlyLog) {
        PushProc(turnCount(), MakeCallback("TurnMode", [east](BattleMainManager& m) {
                     m.SetMode(east ? eMode::EastTurn : eMode::WestTurn, true);
                 }));
        // The newest turn of a replay shows only its start.
        if (mode == eReplayMode::Normal && turn == m_playlistTurnEnd && !isFinished) return false;
    }

    const auto& histories = m_battle->turnHistories;
    const TurnHistory* history = turn < std::ssize(histories) ? histories[turn].get() : nullptr;
    if (history && !history->actions.empty()) PushTurnActs(mode, turn, timeLeft, history->actions);

    if (mode == eReplayMode::Normal || mode == eReplayMode::Continuation) {
        PushProc(turn, std::make_shared<PROC_WholeIncubationCancel>(false, std::vector<BattleUnit*>{}));
        if (turn + 1 < std::ssize(histories) && histories[turn + 1])
            PushProc(turn, std::make_shared<PROC_ChangeCorpsSoldier>(turn + 1, true));
        PushProc(turn,
                 MakeCallback("FinishContinuationReplay", [](BattleMainManager& m) { m.FinishContinuationReplay(); }));
        PushProc(turn, MakeCallback("HideUnitStatus", [](BattleMainManager& m) { m.HideUnitStatus(); }));
        PushProc(turn, MakeCallback("HideTargetUnitStatus", [](BattleMainManager& m) { m.HideTargetUnitStatus(); }));
    }
    PushProc(turnCount(), MakeCallback("ClearTargetList", [](BattleMainManager& m) {
                 m.GetUnitManager().SetTransparentBuildingUnit();
                 for (BattleUnit* unit : m.GetUnitManager().unitList()) unit->ClearTargetList();
             }));
    return mode == eReplayMode::OnlyLog;
}

void BattleMainManager::PushTurnActs(eReplayMode mode, int turn, TimeSpan timeLeft, const Actions& actions) {
    // Every turn that the screen plays passes here, resolved on this device or by the server: a unit that its turn's
    // record shows acting after it fell is a fault of the rules that resolved it, and is played as it stands.
    for (const size_t index : HistoryReading::ActsAfterFall(actions)) {
        const RDHTypes::BattleHistory& action = *actions[index];
        Log::Error("Turn {}: the unit {} of player {} acts ({}) after it fell", turn, action.deckId, action.playerId,
                   static_cast<int>(HistoryReading::ActOf(action)));
    }
    const SortedActions sorted = SortActions(*m_battle, turn, actions, AnimatesAttacks(mode));
    // Revivals come last; a pause before the turn's first steps announces them.
    if (AnimatesAttacks(mode) && !sorted.sortedReviveActions.empty())
        PushProc(turn, std::make_shared<PROC_WaitTime>(0.3f));
    if (m_updateMessageInGetTurnInfo) {
        bool first = true;
        for (const auto& history : sorted.sortedEtcActions) {
            BattleUnit* unit = GetUnit(history->playerId, history->deckId);
            if (!unit || !HearsCommentOf(*unit)) continue;
            if (mode == eReplayMode::OnlyLog) {
                LogComment(turn, unit, history->message, false);
            } else if (mode != eReplayMode::None) {
                // All comments of a turn show together.
                auto comment = std::make_shared<PROC_Comment>(unit, history->message, false);
                first ? PushProc(turn, std::move(comment)) : PushProcParallel(turn, std::move(comment));
                first = false;
            }
        }
        if (m_turnCount >= 0 && m_turnCount < TURN_SLOTS) m_dispedLogLengh[m_turnCount] = 0;
    }

    MovePushProc(mode, turn, timeLeft, sorted.sortedMoveActions, sorted.sortedIncubationMoveActions);
    SkillPushProc(mode, turn, timeLeft, sorted.sortedSkillActions);
    rangeAttackPushProc(turn, mode, timeLeft, sorted.sortedRangeAttackActions, sorted.sortedTranferActions);
    AttackPushProc(turn, mode, timeLeft, sorted.sortedEnemyAttackActions, sorted.sortedAttackParallelActions,
                   sorted.sortedTranferActions);
    DoomCancelPushProc(turn, mode, sorted.sortedDoomCancelActions);
    PoisonPushProc(turn, mode, sorted.sortedPoisonActions);
    if (mode != eReplayMode::OnlyLog) {
        if (!sorted.sortedMoveActions.empty()) {
            PushProc(turn, std::make_shared<PROC_WaitTime>(0.2f));
            PushProcParallel(turn,
                             MakeCallback("CallUpMembersAll", [](BattleMainManager& m) { m.CallUpMembersAll(); }));
        }
        PushProc(turn, std::make_shared<PROC_WaitTime>(0.2f));
    }
    RevivePushProc(turn, mode, sorted.sortedReviveActions);
}

void BattleMainManager::PushPlaylistEnd(eReplayMode entryMode) {
    m_updateMessageInGetTurnInfo = true;
    if (watchingMode) return PushWatchEnd();
    PushProc(m_playlistTurnEnd, MakeCallback("FinishReplay", [](BattleMainManager& m) { m.FinishReplay(); }));
    if (isFinished)
        PushBattleEnd(entryMode);
    else
        PushPlayOn(entryMode);
    // The map of unit positions that the store clears is the resolver's too: a wave's pass that still resolves on the
    // worker writes it, so the store waits for the pass.
    PushProc(turnCount(), std::make_shared<PROC_WaitForResolver>());
    PushProc(turnCount(), MakeCallback("SaveTurn", [](BattleMainManager& m) {
                 if (m.isFinished) return;
                 m.m_updateLocalTurn = true;
                 m.battle().unitPos.clear();
                 m.Save();
             }));
}

void BattleMainManager::PushWatchEnd() {
    const int end = m_playlistTurnEnd;
    if (isFinished) {
        if (auto* slot = BattleEntryInfo::current()) slot->localTurn = m_turnCount;
        PushProc(end, std::make_shared<PROC_WholeIncubationCancel>(true, std::vector<BattleUnit*>{}));
        PushProc(end, MakeCallback("WatchFinished", [](BattleMainManager& m) {
                     m.replayMode = eReplayMode::Normal;
                     m.FinishBattle();
                 }));
    } else if (continuationWatch) {
        PushProc(turnCount(), MakeCallback("KeepLocalTurn", [](BattleMainManager& m) {
                     if (auto* slot = BattleEntryInfo::current()) slot->localTurn = m.m_turnCount;
                 }));
        PushProc(end, std::make_shared<PROC_StartTurn>());
    } else {
        for (BattleUnit* unit : m_battle->units.unitList())
            SetOffsetBattleIcon_TargetPos(*unit, unit->GetGridPos(), BATTLEICON_OFFSET_X);
        if (const Ref<BattleUnitIconManager> icons = GetIconManager()) icons->SetAllUnitIconAlpha(1);
        PushProc(turnCount(), MakeCallback("StartLiveWatch", [](BattleMainManager& m) { m.StartLiveWatch(); }));
    }
}

void BattleMainManager::PushBattleEnd(eReplayMode entryMode) {
    const int end = m_playlistTurnEnd;
    // Caught up by the log alone, the last turn's acts were never drawn; its end stands on the board instead.
    if (entryMode == eReplayMode::OnlyLog) {
        PushProc(end, MakeCallback("ShowTheEnd", [end](BattleMainManager& m) { m.ShowTheEnd(end); }));
    } else {
        // No next turn's start counts the soldiers again: the bar takes those whom the last blows left.
        PushProc(end, MakeCallback("SoldiersAtTheEnd", [end](BattleMainManager& m) {
                     const auto& histories = m.battle().turnHistories;
                     if (end >= 1 && end < std::ssize(histories) && histories[end])
                         m.ShowSoldiersAtTheEnd(*histories[end]);
                 }));
    }
    PushProc(end, std::make_shared<PROC_WholeIncubationCancel>(true, std::vector<BattleUnit*>{}));
    PushProc(end, std::make_shared<PROC_FinishBattle>());
    // The end of the battle's presentation follows the result. Against the computer the result is in only once the
    // server has granted what the battle brought, and a refused claim waits on the lord's answer: the finish would
    // otherwise play on under the question and leave for the town with no result, the win's coin and rice unpaid.
    // Until then the screen waits, and the result's arrival begins the finish itself.
    PushProc(end, MakeCallback("BattleFinish", [](BattleMainManager& m) {
                 const bool resultDue = BattleEntryInfo::vsCPU() && !m.watchingMode && !m.m_resultStored;
                 m.SetMode(resultDue ? eMode::WaitProcess : eMode::BattleFinish, true);
             }));
}

void BattleMainManager::PushPlayOn(eReplayMode entryMode) {
    auto& histories = m_battle->turnHistories;
    if (entryMode == eReplayMode::Current && m_turnCount >= 0 && m_turnCount < std::ssize(histories) &&
        histories[m_turnCount])
        histories[m_turnCount]->playedActionLengh = static_cast<int>(histories[m_turnCount]->actions.size());
    const bool caughtUp = entryMode == eReplayMode::OnlyLog || entryMode == eReplayMode::Continuation ||
                          entryMode == eReplayMode::Current;
    if (!caughtUp) {
        PushProc(m_playlistTurnEnd, MakeCallback("ReturnToBattle", [](BattleMainManager& m) { m.ReturnToBattle(); }));
    } else if (m_waitedBattleStart) {
        if (m_battle->settings.vsCPU) PushProc(m_turnCount, std::make_shared<PROC_WholeMapViewing>());
        if (m_battle->settings.regulation->rand_matching == 1)
            PushProc(m_turnCount, std::make_shared<PROC_RandBattleStart>());
        PushProc(m_turnCount, std::make_shared<PROC_FirstmoveRoulette>());
        m_waitedBattleStart = false;
        PushProc(turnCount(),
                 MakeCallback("BattleStarted", [](BattleMainManager& m) { m.m_waitedBattleStart = false; }));
    } else {
        PushProc(m_playlistTurnEnd, std::make_shared<PROC_StartTurn>());
    }
}

void BattleMainManager::PlayTurnHistories(int startTurn, int endTurn, eReplayMode mode) {
    const int turnMax = m_battle->settings.regulation->turn_max;
    if (turnMax > 0 && endTurn > turnMax) endTurn = turnMax;
    if (startTurn >= 1 && endTurn >= 1) replayMode = mode;
    if (mode == eReplayMode::Normal) {
        if (!watchingMode) m_battle->units.StashCurrentInfo();
        ResetSituation(*m_battle, startTurn);
    }
    if (startTurn < 1 || endTurn < 1) return;
    StartPlaylist(startTurn, endTurn, mode);
}

int BattleMainManager::UnplayableTurn(int startTurn, int endTurn) const {
    const auto& histories = m_battle->turnHistories;
    const auto stored = [&](int turn) { return turn >= 0 && turn < std::ssize(histories) && histories[turn]; };
    for (int turn = std::min(endTurn, TURN_SLOTS - 1); turn >= startTurn; --turn) {
        if (stored(turn) && !histories[turn]->actions.empty() && (turn == endTurn || !histories[turn]->incomplete))
            continue;
        // The running turn may have no acts yet, and it grows by the turn's own exchange.
        if (turn == endTurn && !stored(endTurn + 1)) continue;
        return turn;
    }
    return 0;
}

void BattleMainManager::StartPlaylist(int startTurn, int endTurn, eReplayMode mode) {
    // A turn that a server battle misses is fetched first, the highest first; the playlist starts once all are in.
    // The device keeps the only record of a battle that it resolves, so nothing can be fetched for it.
    if (!m_localBattle) {
        if (const int missing = UnplayableTurn(startTurn, endTurn)) {
            m_playlistAfterHistory = Playlist{.startTurn = startTurn, .endTurn = endTurn, .mode = mode};
            ShowLoading(true);
            return RequestHistory(missing);
        }
    }
    m_playlistTurn = startTurn;
    m_playlistTurnEnd = endTurn;
    PlayBGM();
    SetMode(eMode::TurnActionsPlayRequest, true);
    // A catch-up on turns that the player missed clears the sides of the board and offers only the way back to the
    // running turn. A battle followed live, or only logged, keeps its screen, and the replay of the player's choice
    // cleared it when its list opened.
    const bool catchUp = mode == eReplayMode::Continuation || mode == eReplayMode::Current;
    if (!catchUp || (watchingMode && continuationWatch)) return;
    HideTurnUI(false, true, true);
    // Also on the device, where the way back leaves the computer's turn to the turn's own start.
    if (m_replayWindow) {
        m_replayWindow->minimumMode(true);
        m_replayWindow->Open();
    }
}

bool BattleMainManager::ResumePlaylist() {
    const std::optional<Playlist> playlist = std::exchange(m_playlistAfterHistory, std::nullopt);
    if (!playlist) return false;
    ShowLoading(false);
    StartPlaylist(playlist->startTurn, playlist->endTurn, playlist->mode);
    return true;
}

void BattleMainManager::FinishReplay() {
    replayMode = eReplayMode::None;
    if (const Ref<BattleUnitIconManager> icons = GetIconManager()) {
        for (BattleUnit* unit : m_battle->units.unitList()) {
            const bool hiddenByMode = (hiddenUIMode == ehiddenUIType::EnemyIcon && unit->corps != m_ownCorps) ||
                                      hiddenUIMode == ehiddenUIType::PlayerIcon;
            const bool all = hiddenUIMode == ehiddenUIType::None || hiddenUIMode == ehiddenUIType::ThreeWayDL;
            if (all || !hiddenByMode || unit->isSelf) icons->SetAlpha(*unit, 1);
        }
    }
    for (BattleUnit* unit : m_battle->units.unitList()) unit->executedAI = false;
    m_playlistTurn = 0;
    m_playlistTurnEnd = 0;
    SetMode(eMode::TurnActionsFinished, true);
    PlayBGM();
    if (m_replayWindow && m_replayWindow->GetWindowState() == CommonWindowController::eWindowState::eOpen)
        m_replayWindow->Close();
}

void BattleMainManager::FinishContinuationReplay() {
    ++m_playlistTurn;
    if (const Ref<BattleUnitIconManager> icons = GetIconManager(); icons && (!watchingMode || continuationWatch)) {
        icons->SetAllUnitIconAlpha(0);
        for (BattleUnit* unit : m_battle->units.unitList())
            SetOffsetBattleIcon(*unit, unit->GetGridPos(), BATTLEICON_OFFSET_X);
    }
    SetMode(eMode::TurnChange, true);
}

void BattleMainManager::StartLiveWatch() {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (slot) slot->localTurn = m_turnCount;
    m_playlistTurn = m_turnCount;
    const bool west = GlobalData::GetInstance().GetBattleCorps() == PrefParam::eCorps::e_West;
    if (slot) slot->battleEntrySide = static_cast<int>(west ? GameServer::eSide::West : GameServer::eSide::East);
    m_ownCorps = west ? BattleUtil::eCorps::West : BattleUtil::eCorps::East;
    m_battle->settings.ownCorps = m_ownCorps;
    // The acts that the turn has registered so far mark their units as done.
    const auto& histories = m_battle->turnHistories;
    if (m_turnCount >= 0 && m_turnCount < std::ssize(histories) && histories[m_turnCount]) {
        for (const auto& action : histories[m_turnCount]->actions) {
            BattleUnit* unit = GetUnit(action->playerId, action->deckId);
            if (!unit) continue;
            if (action->act && action->act->act != GameServer::eAct::Wait) {
                unit->enteredAction = true;
                // The figure takes the look of its state in its next frame.
                if (action->act->act == GameServer::eAct::Avoid) unit->avoidState = 1;
            }
            if (!action->tracks.empty()) unit->enteredMove = true;
            if (const Ref<BattleUnitIconManager> icons = GetIconManager();
                icons && unit->UnitType == eUnitType::Normal && (unit->enteredAction || unit->enteredMove))
                icons->SetActionColor(*unit, false);
        }
    }
    continuationWatch = true;
    m_WaitSkipTouch = false;
    SetMode(m_battle->GetTurnCorps(m_turnCount) == BattleUtil::eCorps::East ? eMode::EastTurn : eMode::WestTurn, true);
}

}  // namespace tw
