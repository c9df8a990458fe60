// The siege's history as the flow follows it: asked for again and again, each batch played in order, the turn passed
// on once it has played, and the result asked for and shown once the siege is over.
#include <algorithm>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/siege/BattleSiegeFlowSupport.h"
#include "game/battle/siege/SiegeActSteps.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {
namespace {

/// The drums of the battle's start.
constexpr auto kStartSound = static_cast<SoundManager::eSE>(16);

/// The modes in which the screen shows why it leaves the siege and then goes home.
bool IsLeaving(BattleMode mode) {
    using enum BattleMode;
    return mode == ErrorBattleDeleted || mode == ErrorForceReboot || mode == WaitRebootForceLeavePlayer ||
           mode == WaitClose;
}

}  // namespace

// ---- The history

void BattleSiegeFlow::GetNext() {
    // While the player decides on a continue nothing else is asked. Nor once the screen is going home on an error: the
    // lord's turn running out behind the message, or a retry still on its way, would put the board back to waiting for
    // the history, and the message and the curtain that the going home waits on would then stand for ever.
    if (m_waitingForNext || m_continuing || IsLeaving(m_screen.mode())) return;
    // Dropping every request would drop the reboot's too: it is asked again in place of the history.
    if (m_status == siegeflow::eWTBattleStatus::BATTLE && m_rebootRequestInFlight &&
        m_screen.rebootState() == BattleRebootState::FadeWait) {
        return RequestRebootForce();
    }
    m_waitingForNext = true;
    if (m_status == siegeflow::eWTBattleStatus::BATTLE) GameServer::ClearAllRequest();
    if (m_screen.mode() != BattleMode::BattleNotStartedYet) m_screen.SetMode(BattleMode::WaitNext, true);
    if (m_watching) {
        return GameServer::Wtb::Replay_Next(
            siegeflow::ToFlow(&BattleSiegeFlow::CallbackReplayNext), {.historyId = m_historyID, .fieldId = m_fieldId},
            GameServer::eRetry::None,
            {siegeflow::eResult::BATTLE_FIELD_CLOSED, siegeflow::eResult::BATTLE_FIELD_ABORT,
             siegeflow::eResult::BATTLE_FIELD_NOT_STARTED, siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
             siegeflow::eResult::BATTLE_FIELD_NOT_EXIST, siegeflow::eResult::ERROR});
    }
    GameServer::Wtb::Next(
        siegeflow::ToFlow(&BattleSiegeFlow::CallbackGetNext), {.historyId = m_historyID, .fieldId = m_fieldId},
        GameServer::eRetry::None,
        {siegeflow::eResult::BATTLE_FIELD_CLOSED, siegeflow::eResult::BATTLE_FIELD_ABORT,
         siegeflow::eResult::BATTLE_FIELD_NOT_STARTED, siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
         siegeflow::eResult::BATTLE_NOT_ENTRY, siegeflow::eResult::ERROR});
}

void BattleSiegeFlow::AskAgain() {
    m_waitingForNext = false;
    GetNext();
}

void BattleSiegeFlow::CallbackGetNext(RDHWtbNext& reply) {
    m_waitingForNext = false;
    m_screen.m_modeTime = 0;
    using enum siegeflow::eResult;
    if (reply.resultCode == BATTLE_NOT_ENTRY) {
        // The server has sent the player away: his turns ran out, or he left on another device.
        siegeflow::ShowError(siegeflow::kSentAway);
        m_screen.SetMode(BattleMode::ErrorBattleDeleted, true);
        return;
    }
    const bool closed = reply.resultCode == BATTLE_FIELD_CLOSED || reply.resultCode == BATTLE_FIELD_ABORT;
    if (!reply.Succeeded() && !closed) return NextFailed();
    m_nextPacing.Succeeded();
    m_successConti = false;
    m_ejectLimits = reply.ejectLimits;
    SetEnemyTimeLater(reply.nextEnemyTime);
    const siegeflow::eWTBattleStatus status = closed ? siegeflow::eWTBattleStatus::END : reply.status;
    if (m_screen.mode() == BattleMode::BattleNotStartedYet && status >= siegeflow::eWTBattleStatus::BATTLE)
        BeginBattle();
    AddWtbHistory(reply.histories, reply.turnEndTime, status);
}

void BattleSiegeFlow::BeginBattle() {
    m_screen.SetDispNotStartedYet(true);
    m_screen.DeactiveWaitEffect();
    m_screen.EndUnitDisp_waitStartBattle();
    // The log, put away while the siege was waited for, is at hand again.
    if (m_screen.logWindow()) m_screen.logWindow()->DispOn();
    m_screen.SetMode(BattleMode::PlayingAllyAction, true);
    // The bar counted no time while the siege was waited for, and the start itself brings no entry with an order:
    // it takes the first lord's deadline now, or his turn would show 0秒 and its bar slide away at once.
    m_turnsChanged = !m_turns.empty();
    if (!m_screen.isFinished && m_screen.m_animEffectManager) {
        m_screen.m_animEffectManager->ActivateStartEffect();
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(kStartSound);
    }
}

void BattleSiegeFlow::NextFailed() {
    if (const std::optional<float> pause = m_nextPacing.Failed()) return RetryAfter(*pause, [this] { GetNext(); });
    OfferRetry([this] { GetNext(); }, siegeflow::kRetryToTown);
}

void BattleSiegeFlow::CallbackReplayNext(RDHWtbNext& reply) {
    m_waitingForNext = false;
    m_screen.m_modeTime = 0;
    if (!reply.Succeeded()) return NextFailed();
    m_nextPacing.Succeeded();
    siegeflow::ShowLoading(false);
    m_screen.ClearProc();
    m_turnEnd.reset();
    m_steps->backgroundCreateTurnProcReplayAct(reply.histories,
                                               [this](const siegeflow::WTBHistory& entry) -> BattleUnit* {
                                                   BattleUnit* unit = CreateUnitUS_Entrant(*entry.unit);
                                                   if (unit && entry.player) AddPlayer(*entry.player);
                                                   return unit;
                                               });
    m_wtbHistory = reply.histories;
    // A siege still running goes on from the last entry played, once its result says it has not ended.
    for (const auto& entry : reply.histories) {
        if (entry) m_historyID = std::max(m_historyID, entry->id);
    }
    m_status = reply.status;
    m_screen.SetMode(BattleMode::PlayingReplayAction, true);
    m_screen.isFinished = true;
    PushBackgroundCallback(siegeflow::Later(&BattleSiegeFlow::FinishSiege));
}

SiegeScanContext BattleSiegeFlow::ScanContext() const {
    const BattleUnit* own = UnitOf(m_ownUid);
    return {.ownUid = m_ownUid,
            .ownPlayerId = m_screen.battle().settings.playerID,
            .ownDeckId = own ? own->deckID : 0,
            .ownSide = m_screen.ownCorps() == BattleUtil::eCorps::West ? SiegeSide::West : SiegeSide::East,
            .activeUid = m_activeUid,
            .sideOf = [this](int uid) -> std::optional<SiegeSide> {
                const BattleUnit* unit = UnitOf(uid);
                if (!unit) return std::nullopt;
                return unit->corps == BattleUtil::eCorps::Enemy  ? SiegeSide::Enemy
                       : unit->corps == BattleUtil::eCorps::West ? SiegeSide::West
                                                                 : SiegeSide::East;
            }};
}

void BattleSiegeFlow::AddWtbHistory(const Histories& batch, const std::optional<DateTime>& turnEnd,
                                    siegeflow::eWTBattleStatus status) {
    m_status = status;
    m_turnEnd = turnEnd ? std::optional(*turnEnd - siegeflow::kTurnEndMargin) : std::nullopt;
    const SiegeBatchScan scan = ScanSiegeBatch(batch, m_historyID, ScanContext());
    if (scan.isNew) {
        for (const auto& entry : batch) {
            if (entry && (m_wtbHistory.empty() || entry->id > m_wtbHistory.back()->id)) m_wtbHistory.push_back(entry);
        }
        CreateEntrants(batch, scan);
        // The garrison's run is played up to the next lord's entry; what follows it comes again.
        const int end =
            scan.first >= 0 && scan.removeNextActCount > 0 ? scan.removeNextActCount : static_cast<int>(batch.size());
        LogWords(batch, end);
        const bool ownFalls = OwnUnitFalls(batch, end);
        // The acts play in the background. Once they no longer concern the player the flow goes on (his turn, or
        // the next request) while the rest plays behind; a batch with the garrison's acts or his fall plays whole.
        bool started = false;
        if (scan.first >= 0) {
            m_steps->backgroundCreateTurnProc_US(batch, scan.first, scan.removeNextActCount);
        } else if (ownFalls || m_status == siegeflow::eWTBattleStatus::END) {
            m_steps->backgroundCreateTurnProcAllyAct(batch);
        } else {
            m_steps->backgroundCreateTurnProcAllyAct(batch, siegeflow::Later(&BattleSiegeFlow::AfterPlayback),
                                                     &started);
        }
        m_screen.PushProcBackground(1, std::make_shared<PROC_WaitTime>(siegeflow::kEntryPause), 0);
        if (ownFalls) PushBackgroundCallback(siegeflow::Later(&BattleSiegeFlow::OwnUnitFell));
        m_historyID = SiegeHistoryIdAfter(m_historyID, batch, scan);
        TakeTurnOrder(batch, end);
        if (m_status == siegeflow::eWTBattleStatus::END)
            return PushBackgroundCallback(siegeflow::Later(&BattleSiegeFlow::FinishSiege));
        if (started) return;
        if (scan.first >= 0 || ownFalls)
            return PushBackgroundCallback(siegeflow::Later(&BattleSiegeFlow::AfterPlayback));
    }
    if (m_status == siegeflow::eWTBattleStatus::END) {
        m_screen.PushCallback(siegeflow::Later(&BattleSiegeFlow::FinishSiege));
        return;
    }
    m_screen.PushCallback(siegeflow::Later(&BattleSiegeFlow::AfterPlayback));
}

void BattleSiegeFlow::CreateEntrants(const Histories& batch, const SiegeBatchScan& scan) {
    for (const auto& entrant : scan.entrants) {
        if (entrant->unit && !UnitOf(entrant->unit->uid)) CreateUnitUS_Entrant(*entrant->unit);
    }
    // A tower is made at once, since later acts of the batch may strike it; its build's step shows it.
    for (const auto& entry : batch) {
        if (entry && entry->act && entry->act->act == siegeflow::eAct::Tower && entry->unit &&
            !UnitOf(entry->unit->uid))
            CreateUnitUS_Entrant(*entry->unit);
    }
}

void BattleSiegeFlow::LogWords(const Histories& batch, int end) {
    for (int i = 0; i < end; ++i) {
        if (batch[i] && !batch[i]->message.empty())
            if (BattleUnit* speaker = UnitOf(batch[i]->uid))
                m_screen.LogComment(m_screen.m_turnCount, speaker, batch[i]->message, false);
    }
}

void BattleSiegeFlow::TakeTurnOrder(const Histories& batch, int end) {
    for (int i = end - 1; i >= 0; --i) {
        if (batch[i] && !batch[i]->turns.empty()) {
            m_activeUid = SiegeNextActor(batch[i]->turns);
            m_turns = batch[i]->turns;
            m_turnsChanged = true;
            return;
        }
    }
}

void BattleSiegeFlow::PushBackgroundCallback(std::function<void()> callback) {
    m_screen.PushProcBackground(1, std::make_shared<PROC_Callback>(std::move(callback)), 0);
}

bool BattleSiegeFlow::OwnUnitFalls(const Histories& batch, int end) const {
    const BattleUnit* own = UnitOf(m_ownUid);
    return own && SiegeOwnUnitFalls(batch, end, m_ownUid, own->userID, own->deckID);
}

void BattleSiegeFlow::AfterPlayback() {
    m_screen.battle().units.SetTransparentBuildingUnit();
    if (m_status == siegeflow::eWTBattleStatus::END) return FinishSiege();
    if (m_status == siegeflow::eWTBattleStatus::BATTLE || m_status == siegeflow::eWTBattleStatus::BATTLE_EXTEND)
        m_screen.DispRemainEnemy();
    if (m_turnsChanged) {
        m_turnsChanged = false;
        m_screen.ForwardWaitPlayer(m_turns, m_ejectLimits);
        m_ejectLimits.clear();
    }
    const BattleUnit* own = UnitOf(m_ownUid);
    if (m_activeUid != 0 && m_activeUid == m_ownUid && own && !own->isDead() && m_turnEnd &&
        LocalClock::GetNowTime() < *m_turnEnd) {
        return SetPlayerCommandable_US();
    }
    m_ownTimeRanOut = false;
    m_refusedTurnEnd.reset();
    if (m_ownTurn) EndOwnTurn();
    GetNext();
}

// ---- The end

void BattleSiegeFlow::FinishSiege() {
    m_ownTurn = false;
    m_screen.HideRemainEnemy();
    m_screen.DeactivateWaitEnemy();
    m_screen.isFinished = true;
    GameServer::Wtb::Result(
        siegeflow::ToFlow(&BattleSiegeFlow::CallbackWtbResult), {.fieldId = m_fieldId}, GameServer::eRetry::DialogRetry,
        {siegeflow::eResult::BATTLE_REWARD_ALREADY_COLLECTED, siegeflow::eResult::BATTLE_NOT_FINISHED,
         siegeflow::eResult::BATTLE_FIELD_NOT_EXIST, siegeflow::eResult::BATTLE_FIELD_ABORT});
    siegeflow::ShowLoading(true);
}

void BattleSiegeFlow::CallbackWtbResult(RDHWtbResult& reply) {
    siegeflow::ShowLoading(false);
    m_wtbHistory.clear();
    switch (m_result.Offer(reply)) {
        case SiegeResultKeeper::Outcome::Ignored:
        case SiegeResultKeeper::Outcome::Failed: return;
        case SiegeResultKeeper::Outcome::NotFinished:
            // The siege goes on after all.
            m_screen.isFinished = false;
            m_status = siegeflow::eWTBattleStatus::BATTLE;
            // A spectator's history is not held open by the server: what follows is asked for after a pause, or the
            // device would ask again and again as fast as the answers come.
            if (m_watching) return RetryAfter(siegeflow::kBusyPause, [this] { GetNext(); });
            return GetNext();
        case SiegeResultKeeper::Outcome::Gone: return m_screen.SetMode(BattleMode::WaitClose, true);
        case SiegeResultKeeper::Outcome::Show: break;
    }
    const RDHWtbResult& result = *m_result.Kept();
    m_screen.m_wtbResultData = result;
    m_screen.m_winSideUS = result.result;
    m_screen.m_resultReasonUS = result.reason;
    // The boxes found on the way, then those the end has given.
    std::vector<int> boxes = result.drops;
    boxes.insert(boxes.end(), result.rewards.begin(), result.rewards.end());
    if (BattleEstateDispController* estate = m_screen.estateDisp()) estate->UpdateAllDisp(boxes);
    if (BattleResultWindow::Instance) {
        std::vector<std::string> sprites;
        for (const int kind : boxes) sprites.push_back(BattleStatus::GetTreasureboxSpriteName(kind));
        BattleResultWindow::Instance->SetResult(result, sprites);
    }
    m_screen.SetMode(BattleMode::WaitProcess, true);
    m_screen.PushCallback([&screen = m_screen] { screen.SetMode(BattleMode::BattleFinish, true); });
    m_screen.m_bPressFF = false;
    if (result.resultCode != siegeflow::eResult::SUCCESS) return;
    // The siege is over for this player: the next sortie starts from no regulation.
    UserDataManager::Instance().GetPlayerDataManager().battleRegulation_siege = {};
    LocalSaveDataManager::Instance().Save(0);
    m_screen.Save();
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::Result);
}

}  // namespace tw
