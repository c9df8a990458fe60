// The turn exchange of a field battle with the server: the running turn, the histories of missed turns, the units
// made from the server's records, the re-asking while a turn advances, and the background poll during a turn.
#include <algorithm>

#include "base/Lists.h"
#include "base/Random.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/core/LocalClock.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/rules/turn/UnitRecords.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadingIndicater.h"

namespace tw {
namespace {

constexpr float kFirstRegetWait = 0.8f, kLastRegetWait = 2.0f;
/// About ten seconds of asking again: a turn is resolved well within it.
constexpr int kMostBusyFieldLoads = 8;
/// The poll's wait when no reply has named one yet.
constexpr float kDefaultPollSeconds = 10;
/// A comment that has just come stands out until the battle colours the balloons white again.
constexpr Color kNewCommentColour{0, 1, 0, 1};

void Loading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(false) : LoadingIndicater::Instance->Deactivate();
}

}  // namespace

void BattleMainManager::RequestTurnInfo() {
    using enum GameServer::eResult;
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

void BattleMainManager::WaitForTheStart(const RDHBattleGetturninfo& reply) {
    // A randomly matched battle keeps its rivals to itself until the start.
    SetMode(eMode::BattleNotStartedYet);
    if (!BattleEntryInfo::regulation()->rand_matching) {
        CreateUnits(reply.units);
        CreateTowers(&reply.towers);
    }
    PushProc(std::make_shared<PROC_CardABLoading>());
    PushProc(std::make_shared<PROC_FadeIn>());
    const std::vector<BattleUnit*> own = GetPlayerUnit();
    if (!watchingMode && !own.empty()) PushProc(MakeGridFocus(own.front()->GetGridPos()));
}

void BattleMainManager::EndWaitForTheStart() {
    m_timeToStart = false;
    DeactiveWaitEffect();
    // The aim that the wait showed stays only in a battle against the computer, which opens with it.
    if (m_rightButtons2) m_rightButtons2->SetActive(true);
    if (!BattleEntryInfo::vsCPU() && m_aimWindow) m_aimWindow->Object()->SetActive(false);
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
    using enum GameServer::eResult;
    if (m_mode == eMode::None) return;
    if (reply.IsErrorHappened()) return Loading(false);
    // The entrants and their town lords, whose skills the units' statuses and the squad detail name, are the server's.
    if (BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current(); slot && !reply.players.empty()) {
        slot->SetPlayerData(reply.players);
        m_battle->settings.playerData = reply.players;
    }
    switch (reply.resultCode) {
        case BATTLE_FIELD_TURN_ADVANCE_PROCESSING:
        case PSBATTLE_ADVANCE_FAILED: return RegetTurnInfo();
        case BATTLE_FIELD_ABORT: Loading(false); return ReturnToCastle(true);
        case BATTLE_FIELD_NOT_STARTED:
            Loading(false);
            BattleEntryInfo::current()->localTurn = 0;
            m_turnCount = 0;
            m_turnInfo = reply;
            if (m_mode == eMode::WaitFirstLoadTurnInfo) return WaitForTheStart(reply);
            // Asked again before the start: the board shows who has entered, and the turn is asked for after the wait.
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
    AskAgainShortly([this] { GetTurnInfo(); });
}

void BattleMainManager::RegetBattleInfo() {
    // The lord waits behind the closed doors with no way out, so not for ever.
    if (++m_busyFieldLoads > kMostBusyFieldLoads) {
        m_busyFieldLoads = 0;
        return ShowLeavingError(
            eResultExtension::ToMessageString(GameServer::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING));
    }
    AskAgainShortly([this] { LoadBattleInfo(); });
}

void BattleMainManager::AskAgainShortly(Callback ask) {
    const float wait = Random::Shared().Range(kFirstRegetWait, kLastRegetWait);
    // Steps are dropped when the battle is left, and the request with them.
    PushProc(std::make_shared<PROC_WaitTime>(wait));
    PushCallback(std::move(ask));
}

void BattleMainManager::CreateUnits(const std::vector<RDHTypes::BattleUnitData>& units) {
    const int self = LocalSaveDataManager::GetSystemData().playerID;
    const bool first = m_battle->units.unitList().empty();
    if (first) {
        const auto own = std::ranges::find(units, self, &RDHTypes::BattleUnitData::playerId);
        if (own != units.end()) {
            m_ownCorps = own->side == GameServer::eSide::East ? BattleUtil::eCorps::East : BattleUtil::eCorps::West;
            m_battle->settings.ownCorps = m_ownCorps;
            // A one-to-one's entry names the lord's allegiance, but the server sides the two lords itself: the side
            // that it gave him is the one that his turns and his result go by, here and in the town.
            if (BattleEntryInfo::isSingle()) {
                BattleEntryInfo::SetBattleEntrySide(static_cast<int>(m_ownCorps == BattleUtil::eCorps::East
                                                                         ? BattleEntryInfo::eSide::East
                                                                         : BattleEntryInfo::eSide::West));
            }
        }
        m_battle->settings.playerID = self;
    }
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    std::vector<int> others;
    for (const RDHTypes::BattleUnitData& record : units) {
        if (BattleUnit* known = m_battle->units.GetUnit(record.playerId, record.deck_id)) {
            // A unit already on the board shows its icon again once the turn is known.
            if (icons && replayMode == eReplayMode::None && (hiddenUIMode == ehiddenUIType::None || known->isSelf))
                icons->SetAlpha(*known, 1);
            continue;
        }
        std::shared_ptr<BattleUnit> made = UnitFromRecord(*m_battle, record);
        made->isSelf = record.playerId == self;
        if (!made->isSelf) AddOnce(others, record.playerId);
        made->direction = made->corps == BattleUtil::eCorps::East ? eDirection::eLT : eDirection::eRB;
        BattleUnit& unit = m_battle->units.Add(std::move(made));
        OnUnitCreated(unit, false, kNoCell);
    }
    m_battle->units.UpdateTowerGuards();
    if (!BattleEntryInfo::vsCPU()) AddNameNumber_withoutMine(others);
    if (m_mode == eMode::BattleNotStartedYet) {
        // No badge shows before the start; the figures of the other side stay away.
        SetUnitDisp_waitStartBattle();
        if (icons) icons->SetAllUnitIconAlpha(0);
    }
}

void BattleMainManager::AddNameNumber_withoutMine(const std::vector<int>& players) {
    // Every unit of another player bears his name: a number, in the order of his decks, tells them apart.
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    for (const int player : players) {
        BattleUnitManager::List owned = m_battle->units.GetUnitList(player);
        std::ranges::stable_sort(owned, {}, &BattleUnit::deckID);
        for (size_t i = 0; i < owned.size(); ++i) {
            BattleUnit& unit = *owned[i];
            unit.userName = unit.user_name + " " + std::to_string(i + 1);
            if (icons) icons->SetName(unit, unit.userName);
        }
    }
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
    using enum GameServer::eResult;
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) ConfirmWindow::Instance->Close();
    GameServer::Psb::Turnadvancenext(
        Bind(this, &BattleMainManager::CallbackTurnAdvance),
        {.fieldId = BattleEntryInfo::battleFieldId(), .turn = m_turnCount}, GameServer::eRetry::DialogRetry,
        {BATTLE_FIELD_CLOSED, BATTLE_FIELD_ABORT, BATTLE_FIELD_NOT_STARTED, BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
         BATTLE_NOT_MY_TURN, PSBATTLE_ADVANCE_FAILED});
}

void BattleMainManager::CallbackTurnAdvance(TurnAdvanceReply& reply) {
    using enum GameServer::eResult;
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
    using enum GameServer::eResult;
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
    if (const Ref<BattleUnitIconManager> icons = GetIconManager()) icons->SetAllMessageColor({1, 1, 1, 1});
    const bool realtime = IsRealtimeBattle();
    if (reply.history.empty()) {
        if (realtime && reply.turn_change_time >= 1 && !m_battle->isMyTurn()) MarkActingCorpsWaited();
        return;
    }
    if (realtime) MarkActs(reply.history, reply.turn_change_time);
    ShowNewComments(reply.history);
}

namespace {

/// The first entry of a unit that acted or moved; a move alone counts as a wait, written into the entry.
RDHTypes::BattleHistory* TurnEntryOf(const BattleUnit& unit, const BattleMainManager::Actions& history) {
    for (const auto& entry : history) {
        if (!entry || entry->playerId != unit.userID || entry->deckId != unit.deckID) continue;
        if (!entry->act && entry->tracks.empty()) continue;
        if (!entry->act) entry->act = std::make_shared<RDHTypes::ActData>();
        return entry.get();
    }
    return nullptr;
}

}  // namespace

void BattleMainManager::MarkActs(const Actions& history, int closingSeconds) {
    const BattleUnitManager::List& acting = m_battle->units.EastOrWestList(m_battle->GetTurnCorps(m_turnCount));
    const BattleUnit* selected = GetCurrentUnit();
    const bool myTurn = m_battle->isMyTurn();
    int acted = 0, seen = 0;
    for (BattleUnit* unit : acting) {
        if (!unit) continue;
        const bool held = selected && selected->uniqueID == unit->uniqueID && unit->isSelf;
        if (!held) unit->setActData(nullptr, {});
        if (const RDHTypes::BattleHistory* entry = TurnEntryOf(*unit, history)) {
            unit->setActData(entry->act.get(), entry->tracks);
            ++acted;
            ++seen;
        } else if (closingSeconds >= 1 && unit->corps != m_ownCorps && !myTurn && !unit->isDead()) {
            // The turn is closing: those who have not acted will not.
            ++seen;
        }
    }
    if (acted == 0 && !myTurn) acted = closingSeconds >= 1 ? seen : 0;
    if (!m_playerListWindow) return;
    m_playerListWindow->UpdateList();
    if (acted >= m_playerListWindow->actionedNum()) m_playerListWindow->UpdateActionedCnt(acted);
}

void BattleMainManager::MarkActingCorpsWaited() {
    int count = 0;
    static const RDHTypes::ActData wait{};
    for (BattleUnit* unit : m_battle->units.EastOrWestList(m_battle->GetTurnCorps(m_turnCount))) {
        if (!unit || unit->isDead()) continue;
        unit->setActData(&wait, {});
        ++count;
    }
    if (!m_playerListWindow) return;
    m_playerListWindow->UpdateList();
    m_playerListWindow->UpdateActionedCnt(count);
}

void BattleMainManager::ShowNewComments(const Actions& history) {
    if (m_turnCount < 0 || m_turnCount >= TURN_SLOTS) return;
    // Comments are counted in the order of the history; those shown already are passed over.
    const int shown = m_dispedLogLengh[m_turnCount];
    int comments = 0;
    size_t index = 0;
    for (size_t i = 0; i < history.size(); ++i) {
        if (!history[i] || history[i]->message.empty()) continue;
        if (++comments == shown) index = i + 1;
    }
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const int localTurn = slot ? slot->localTurn : 0;
    if (m_turnCount >= 1 && m_turnCount == localTurn && shown < comments) {
        if (watchingMode && continuationWatch) {
            const Ref<BattleUnitIconManager> icons = GetIconManager();
            for (size_t i = index; icons && i < history.size(); ++i) {
                BattleUnit* unit = history[i] && !history[i]->message.empty()
                                       ? GetUnit(history[i]->playerId, history[i]->deckId)
                                       : nullptr;
                if (unit && !unit->isSelf && unit->corps == m_ownCorps)
                    icons->SetMessage(*unit, history[i]->message, m_updateMessageInGetTurnInfo);
            }
        } else {
            backgroundCreateTurnProc(history, m_turnCount, index);
        }
    }
    m_dispedLogLengh[m_turnCount] = comments;
}

bool BattleMainManager::HearsCommentOf(const BattleUnit& unit) const {
    return unit.corps == m_ownCorps || (BattleEntryInfo::isSingle() && SystemDataManager::Instance().singleChatOn);
}

void BattleMainManager::backgroundCreateTurnProc(const Actions& history, int currentTurn, size_t index) {
    if (m_battle->HasFogOfWar()) UpdateVisibleMap(m_ownCorps, false, {}, 1);
    if (history.empty()) return;
    const auto nothing = [] { return MakeCallback("Nothing", [](BattleMainManager&) {}); };
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    // The comment's balloon rises over the unit's icon, green while it is new.
    const auto comment = [&](BattleUnit& unit, const std::string& message) {
        if (icons) icons->SetMessageColor(unit, kNewCommentColour);
        return std::make_shared<PROC_Comment>(&unit, message, true);
    };
    PushProcBackground(currentTurn, nothing(), 0);
    for (size_t i = index; i < history.size(); ++i) {
        if (!history[i] || history[i]->message.empty()) continue;
        BattleUnit* unit = GetUnit(history[i]->playerId, history[i]->deckId);
        if (unit && HearsCommentOf(*unit))
            PushProcBackgroundParallel(currentTurn, comment(*unit, history[i]->message), 0);
    }
    if (!m_updateMessageInGetTurnInfo) return;
    // Every comment of the turn stands again, the first as a step of its own and the others beside it.
    bool first = true;
    for (const auto& entry : history) {
        if (!entry || entry->message.empty()) continue;
        BattleUnit* unit = GetUnit(entry->playerId, entry->deckId);
        const bool heard = unit && HearsCommentOf(*unit);
        if (first) {
            heard ? PushProcBackground(currentTurn, comment(*unit, entry->message), 0)
                  : PushProcBackground(currentTurn, nothing(), 0);
            first = false;
        } else if (heard) {
            PushProcBackgroundParallel(currentTurn, comment(*unit, entry->message), 0);
        }
    }
}

}  // namespace tw
