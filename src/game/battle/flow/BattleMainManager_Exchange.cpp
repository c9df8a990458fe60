// The turn exchange of a field battle with the server: the running turn, the histories of missed turns, the units
// made from the server's records, the re-asking while a turn advances, and the background poll during a turn.
#include <algorithm>

#include "base/Random.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/core/LocalClock.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/net/GameServer.h"
#include "game/rules/turn/UnitRecords.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadingIndicater.h"

namespace tw {
namespace {

using enum GameServer::eResult;

constexpr float kFirstRegetWait = 0.8f, kLastRegetWait = 2.0f;
/// The poll's wait when no reply has named one yet.
constexpr float kDefaultPollSeconds = 10;

void Loading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(false) : LoadingIndicater::Instance->Deactivate();
}

}  // namespace

void BattleMainManager::RequestTurnInfo() {
    const FieldBody field{.fieldId = BattleEntryInfo::battleFieldId()};
    const auto callback = Bind(this, &BattleMainManager::CallbackServerTurnInfo);
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Now(callback, field, GameServer::eRetry::DialogRetry,
                             {BATTLE_FIELD_CLOSED, BATTLE_FIELD_ABORT, BATTLE_FIELD_NOT_STARTED,
                              BATTLE_FIELD_TURN_ADVANCE_PROCESSING, PSBATTLE_ADVANCE_FAILED});
    } else {
        GameServer::Battle::Getturninfo(
            callback, field, GameServer::eRetry::DialogRetry,
            {BATTLE_FIELD_CLOSED, BATTLE_FIELD_ABORT, BATTLE_FIELD_NOT_STARTED, BATTLE_FIELD_TURN_ADVANCE_PROCESSING});
    }
    Loading(true);
}

void BattleMainManager::RequestHistory(int turn) {
    m_turnOfGetHistory = turn;
    const TurnBody body{.fieldId = BattleEntryInfo::battleFieldId(), .turn = turn};
    const auto callback = Bind(this, &BattleMainManager::CallbackGetHistory);
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Gethistory(callback, body, GameServer::eRetry::DialogRetryAll);
    } else {
        GameServer::Battle::Gethistory(callback, body, GameServer::eRetry::DialogRetryAll);
    }
}

int BattleMainManager::MissedTurnBelow(int turn) const {
    const auto& histories = m_battle->turnHistories;
    for (int below = std::min(turn, TURN_SLOTS) - 1; below >= 1; --below) {
        const bool stored = below < std::ssize(histories) && histories[below];
        if (!stored || histories[below]->actions.empty() || histories[below]->incomplete) return below;
    }
    return 0;
}

void BattleMainManager::CallbackServerTurnInfo(RDHBattleGetturninfo& reply) {
    if (m_mode == eMode::None) return;
    if (reply.IsErrorHappened()) return Loading(false);
    switch (reply.resultCode) {
        case BATTLE_FIELD_TURN_ADVANCE_PROCESSING:
        case PSBATTLE_ADVANCE_FAILED: return RegetTurnInfo();
        case BATTLE_FIELD_ABORT: Loading(false); return ReturnToCastle(true);
        case BATTLE_FIELD_NOT_STARTED:
            // Before the start the board shows who has entered, and the turn is asked for again after the wait.
            Loading(false);
            BattleEntryInfo::current()->localTurn = 0;
            m_turnCount = 0;
            m_turnInfo = reply;
            CreateUnits(reply.units);
            m_waitBackgroundTime = reply.wait_time > 0 ? static_cast<float>(reply.wait_time) : kDefaultPollSeconds;
            PushProc(std::make_shared<PROC_WaitTime>(m_waitBackgroundTime));
            PushCallback([this] { RequestTurnInfo(); });
            return;
        case SUCCESS:
        case BATTLE_FIELD_CLOSED: break;
        default: return Loading(false);
    }
    // A turn outside the store's slots is refused, so that no turn array is indexed outside.
    if (reply.turn < 1 || reply.turn >= TURN_SLOTS) return Loading(false);
    if (reply.wait_time > 0) m_waitBackgroundTime = static_cast<float>(reply.wait_time);
    CreateUnits(reply.initial_units.empty() ? reply.units : reply.initial_units);
    // Every turn before the running one is played from its history, so a missed one is fetched first.
    if (const int missed = MissedTurnBelow(reply.turn)) return RequestHistory(missed);
    Loading(false);
    // A one-to-one battle's turn ends when a side ends it, and a real-time one when all have acted, so the server
    // names its end.
    m_waitRealtimeChangeTurn = false;
    if (IsRealtimeBattle()) {
        TakeRealtimeTurnEnd(reply, LocalClock::GetNowTime(), m_turnCount < reply.turn);
    } else {
        m_turnChangeTime =
            BattleEntryInfo::isSingle() ? reply.next_turn_date : BattleEntryInfo::getTurnEndTime(reply.turn);
    }
    CallbackGetTurnInfo(reply);
    // A finished battle's last turn is stored complete; a running one may still grow.
    if (reply.turn < std::ssize(m_battle->turnHistories) && m_battle->turnHistories[reply.turn])
        m_battle->turnHistories[reply.turn]->incomplete = reply.resultCode != BATTLE_FIELD_CLOSED;
}

void BattleMainManager::CallbackGetHistory(RDHBattleGethistory& reply) {
    if (m_mode == eMode::None) return;
    if (reply.IsErrorHappened()) return Loading(false);
    auto& histories = m_battle->turnHistories;
    const int turn = m_turnOfGetHistory;
    if (turn < 1 || turn >= TURN_SLOTS) return Loading(false);
    if (std::ssize(histories) <= turn) histories.resize(turn + 1);
    if (!histories[turn]) histories[turn] = std::make_shared<TurnHistory>();
    TurnHistory& history = *histories[turn];
    // A turn without a history is an empty list, which still counts as fetched.
    history.actions = reply.history;
    history.east_hp.assign(reply.east_hp.begin(), reply.east_hp.end());
    history.west_hp.assign(reply.west_hp.begin(), reply.west_hp.end());
    history.initial_towers = reply.initial_towers;
    if (history.initial_units.empty()) history.initial_units = reply.initial_units;
    history.incomplete = false;
    if (history.actions.empty()) history.actions.push_back(std::make_shared<RDHTypes::BattleHistory>());
    if (const int next = MissedTurnBelow(turn)) return RequestHistory(next);
    if (ResumePlaylist()) return;
    RequestTurnInfo();
}

void BattleMainManager::RegetTurnInfo() {
    const float wait = Random::Shared().Range(kFirstRegetWait, kLastRegetWait);
    // Steps are dropped when the battle is left, and the request with them.
    PushProc(std::make_shared<PROC_WaitTime>(wait));
    PushCallback([this] { GetTurnInfo(); });
}

void BattleMainManager::CreateUnits(const std::vector<RDHTypes::BattleUnitData>& units) {
    const int self = LocalSaveDataManager::GetSystemData().playerID;
    const bool first = m_battle->units.unitList().empty();
    if (first) {
        const auto own = std::ranges::find(units, self, &RDHTypes::BattleUnitData::playerId);
        if (own != units.end()) {
            m_ownCorps = own->side == GameServer::eSide::East ? BattleUtil::eCorps::East : BattleUtil::eCorps::West;
            m_battle->settings.ownCorps = m_ownCorps;
        }
        m_battle->settings.playerID = self;
    }
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    for (const RDHTypes::BattleUnitData& record : units) {
        if (BattleUnit* known = m_battle->units.GetUnit(record.playerId, record.deck_id)) {
            // A unit already on the board shows its icon again once the turn is known.
            if (icons && replayMode == eReplayMode::None && (hiddenUIMode == ehiddenUIType::None || known->isSelf))
                icons->SetAlpha(*known, 1);
            continue;
        }
        std::shared_ptr<BattleUnit> made = UnitFromRecord(*m_battle, record);
        made->isSelf = record.playerId == self;
        made->direction = made->corps == BattleUtil::eCorps::East ? eDirection::eLT : eDirection::eRB;
        BattleUnit& unit = m_battle->units.Add(std::move(made));
        OnUnitCreated(unit, false, kNoCell);
    }
    m_battle->units.UpdateTowerGuards();
}

void BattleMainManager::GetTurnInfoBackground() {
    if (BattleEntryInfo::vsCPU()) {
        m_waitBackgroundTime = kDefaultPollSeconds;
        return;
    }
    if (GameServer::IsCalcRequest() || BattleEntryInfo::isUnitedSiege()) return;
    const FieldBody field{.fieldId = BattleEntryInfo::battleFieldId()};
    const auto callback = Bind(this, &BattleMainManager::CallbackGetTurnInfoBackground);
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Now(callback, field, GameServer::eRetry::None, {GameServer::eResult::ERROR});
    } else {
        GameServer::Battle::Getturninfo(callback, field, GameServer::eRetry::None, {GameServer::eResult::ERROR});
    }
}

void BattleMainManager::RequestTurnAdvance() {
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) ConfirmWindow::Instance->Close();
    GameServer::Psb::Turnadvancenext(
        Bind(this, &BattleMainManager::CallbackTurnAdvance),
        {.fieldId = BattleEntryInfo::battleFieldId(), .turn = m_turnCount}, GameServer::eRetry::DialogRetry,
        {BATTLE_FIELD_CLOSED, BATTLE_FIELD_ABORT, BATTLE_FIELD_NOT_STARTED, BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
         BATTLE_NOT_MY_TURN, PSBATTLE_ADVANCE_FAILED});
}

void BattleMainManager::CallbackTurnAdvance(TurnAdvanceReply& reply) {
    if (m_mode == eMode::None || reply.IsErrorHappened()) return;
    switch (reply.resultCode) {
        case SUCCESS:
            if (reply.turn == m_turnCount) {
                // The server kept the turn open: it is still the player's.
                const bool east = m_battle->GetTurnCorps(m_turnCount) == BattleUtil::eCorps::East;
                return SetMode(east ? eMode::EastTurn : eMode::WestTurn, true);
            }
            m_turnChangeTime = reply.next_turn_date;
            PushProc(std::make_shared<PROC_WaitTime>(1));
            return ChangeTurn();
        case BATTLE_FIELD_CLOSED:
            isFinished = true;
            PushProc(std::make_shared<PROC_WaitTime>(1));
            return ChangeTurn();
        case BATTLE_NOT_MY_TURN: return RegetTurnInfo();
        case BATTLE_FIELD_ABORT: return ReturnToCastle(true);
        default:
            // The main loop's timer has run out and asks again once the queue is idle.
            return;
    }
}

void BattleMainManager::CallbackGetTurnInfoBackground(RDHBattleGetturninfo& reply) {
    // The last good wait stands until a reply brings a new one.
    m_waitBackgroundTime = m_turnInfo.wait_time > 0 ? static_cast<float>(m_turnInfo.wait_time) : kDefaultPollSeconds;
    if (reply.IsErrorHappened() || m_mode == eMode::None) return;
    const bool closed = reply.resultCode == BATTLE_FIELD_CLOSED || reply.resultCode == BATTLE_FIELD_ABORT;
    if (!reply.Succeeded() && !closed) return;
    m_turnInfo = reply;
    if (reply.wait_time > 0) m_waitBackgroundTime = static_cast<float>(reply.wait_time);
    // The server has moved on, or the battle is over: the turn closes at once.
    if (closed) {
        isFinished = true;
        m_turnChangeTime = reply.serverTime;
    } else if (m_turnCount < reply.turn) {
        m_turnChangeTime = reply.serverTime;
    } else if (IsRealtimeBattle() && !isFinished) {
        TakeRealtimeTurnEnd(reply, reply.serverTime, false);
    }
    // TODO(battlehud): the other players' act markers, acted counts and comment balloons from the reply's history
}

}  // namespace tw
