// United sieges.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/Endpoint.h"
#include "game/api/records/Siege.h"

namespace tw {

// ---- Finding and entering a siege ----

struct RDHWtbFields : RDHBase {
    std::vector<RDHTypes::WTBListData> list;
    int wait_time = 0;  ///< Seconds until the client should ask again.
    REPLY_FIELDS(list, wait_time);
};
ENDPOINT(212, Wtb, Fields, "wtb/fields", NoBody, RDHWtbFields);

struct RDHWtbInfo : RDHBase {
    std::string name;
    std::string desc;
    DateTime startTime;
    DateTime end_date;
    int map_id = 0;
    GameServer::eBattleRule rule{};
    GameServer::eWTBFriendSide friend_side{};
    int turn_time = 0;
    int contTime = 0;         ///< The seconds that the continue prompt allows; 0 for no continue.
    std::array<int, 2> lv{};  ///< The lowest and highest level.
    std::array<int, 2> unit_max{};
    RDHTypes::WTBEntries entries{};
    GameServer::eWTBattleStatus status{};
    GameServer::eWTBattleResult result{};
    GameServer::eWTBattleResultReason result_reason{};
    REPLY_FIELDS(name, desc, startTime, end_date, map_id, rule, friend_side, turn_time, contTime, lv, unit_max, entries,
                 status, result, result_reason);
};
ENDPOINT(219, Wtb, Info, "wtb/info", FieldBody, RDHWtbInfo);

struct SiegeEntryBody {
    int fieldId = 0;
    std::vector<int> deckIds;
    FIELDS(fieldId, deckIds);
};
ENDPOINT(210, Wtb, Enter, "wtb/enter", SiegeEntryBody, RDHBase);

ENDPOINT(207, Wtb, Map, "wtb/map", IdBody, RDHBattleGetmap);

// ---- Following it ----

struct RDHWtbNow : RDHBase {
    GameServer::eWTBattleStatus status{};
    int histId = 0;  ///< The latest entry that this state includes.
    std::vector<RDHTypes::BattlePlayerData> players;
    std::vector<RDHTypes::WTBUnitData> units;
    std::vector<int> turns;        ///< The acting order.
    std::vector<int> ejectLimits;  ///< In that order; 1 is a yellow card.
    std::optional<DateTime> turnEndTime;
    DateTime nextEnemyTime;
    std::vector<int> FPs;
    std::vector<RDHTypes::TreasureBoxLvData> boxLvs;
    std::vector<int> drops;  ///< The kinds of the boxes that the player has gained.

    // Of the acting unit.
    int hp = 0;
    int hpBefore = 0;
    int sp = 0;
    std::shared_ptr<RDHTypes::StatusChange> statusChange;
    std::vector<RDHTypes::StatusChangeRecord> statusChangeRecord;
    REPLY_FIELDS(status, histId, players, units, turns, ejectLimits, turnEndTime, nextEnemyTime, FPs, boxLvs, drops, hp,
                 hpBefore, sp, statusChange, statusChangeRecord);
};
ENDPOINT(214, Wtb, Now, "wtb/now", FieldBody, RDHWtbNow);

/// The state in which the siege began, for those who watch it.
ENDPOINT(217, Wtb, Beginning, "wtb/beginning", FieldBody, RDHWtbNow);

/// `historyId` is the latest entry that the client has taken in. The reply brings those after it, oldest first.
struct SiegeHistoryBody {
    int historyId = 0;
    int fieldId = 0;
    FIELDS(historyId, fieldId);
};
struct RDHWtbNext : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::WTBHistory>> histories;
    GameServer::eWTBattleStatus status{};
    std::optional<DateTime> turnEndTime;
    DateTime nextEnemyTime;
    std::vector<int> ejectLimits;
    REPLY_FIELDS(histories, status, turnEndTime, nextEnemyTime, ejectLimits);
};
ENDPOINT(220, Wtb, Next, "wtb/next", SiegeHistoryBody, RDHWtbNext);
ENDPOINT(216, Wtb, Replay_Next, "wtb/replay_next", SiegeHistoryBody, RDHWtbNext);

// ---- Taking part ----

struct SiegeActBody {
    int historyId = 0;
    int deckId = 0;
    int fieldId = 0;
    std::vector<RDHTypes::TrackData> tracks;
    RDHTypes::ActData act;
    FIELDS(historyId, deckId, fieldId, tracks, act);
};
struct RDHWtbAct : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::WTBHistory>> histories;
    GameServer::eWTBattleStatus status{};
    std::optional<DateTime> turnEndTime;
    DateTime nextEnemyTime;
    std::vector<int> ejectLimits;
    std::vector<int> turns;
    std::vector<RDHTypes::TrackData> tracks;
    std::vector<RDHTypes::ActResult> actResult;
    std::vector<RDHTypes::TreasureBoxDropData> drops;
    REPLY_FIELDS(histories, status, turnEndTime, nextEnemyTime, ejectLimits, turns, tracks, actResult, drops);
};
ENDPOINT(215, Wtb, Act, "wtb/act", SiegeActBody, RDHWtbAct);

struct SiegeMessageBody {
    int historyId = 0;
    int deckId = 0;
    int fieldId = 0;
    std::string message;
    FIELDS(historyId, deckId, fieldId, message);
};
ENDPOINT(218, Wtb, Message, "wtb/message", SiegeMessageBody, RDHWtbNext);

struct SiegeContinueBody {
    int historyId = 0;
    int deckId = 0;
    int fieldId = 0;
    FIELDS(historyId, deckId, fieldId);
};
struct RDHWtbCont : GemReply {
    std::vector<std::shared_ptr<RDHTypes::WTBHistory>> histories;
    GameServer::eWTBattleStatus status{};
    std::optional<DateTime> turnEndTime;
    DateTime nextEnemyTime;
    std::vector<int> turns;
    GEM_REPLY_FIELDS(histories, status, turnEndTime, nextEnemyTime, turns);
};
ENDPOINT(213, Wtb, Cont, "wtb/cont", SiegeContinueBody, RDHWtbCont);

ENDPOINT(208, Wtb, Extend, "wtb/extend", SiegeHistoryBody, RDHWtbCont);
ENDPOINT(209, Wtb, Retire, "wtb/retire", FieldBody, RDHBase);

struct RDHWtbResult : RDHBase {
    GameServer::eWTBattleResult result{};
    GameServer::eWTBattleResultReason reason{};
    std::vector<int> drops;  ///< Kinds of treasure boxes, as are the rewards.
    std::vector<int> rewards;
    REPLY_FIELDS(result, reason, drops, rewards);
};
ENDPOINT(211, Wtb, Result, "wtb/result", FieldBody, RDHWtbResult);

}  // namespace tw
