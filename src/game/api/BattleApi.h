// Field battles between East and West, whose turns the server resolves.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Cards.h"

namespace tw {

// ---- Finding and entering a field ----

struct RDHBattleGetlist : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::BattleRegulation>> fields;
    REPLY_FIELDS(fields);
};
ENDPOINT(63, Battle, Getlist, "battle/getlist", NoBody, RDHBattleGetlist);

struct BattleSearchBody {
    DateTime startAfter;
    DateTime startBefore;
    int offset = 0;
    int limit = 0;
    FIELDS(startAfter, startBefore, offset, limit);
};
ENDPOINT(75, Battle, Search, "battle/search", BattleSearchBody, RDHBattleGetlist);

struct FieldBody {
    int fieldId = 0;
    FIELDS(fieldId);
};
struct RDHBattleGetfieldinfo : RDHBase {
    std::shared_ptr<RDHTypes::BattleRegulation> info;
    REPLY_FIELDS(info);

    bool IsConsistent() const { return info != nullptr; }
};
ENDPOINT(68, Battle, Getfieldinfo, "battle/getfieldinfo", FieldBody, RDHBattleGetfieldinfo);

struct RDHBattleGetentrystatus : RDHBase {
    RDHTypes::EntryStatus entrystatus;
    std::vector<int> entries;
    REPLY_FIELDS(entrystatus, entries);
};
ENDPOINT(77, Battle, Getentrystatus, "battle/getentrystatus", NoBody, RDHBattleGetentrystatus);

struct BattleEntryBody {
    int fieldId = 0;
    std::vector<int> deckIds;
    GameServer::eSide entrySide{};
    FIELDS(fieldId, deckIds, entrySide);
};
ENDPOINT(66, Battle, Entryfield, "battle/entryfield", BattleEntryBody, RDHBase);

struct RDHBattleCancel : RDHBase {
    int fieldId = 0;  ///< The field that was left.
    REPLY_FIELDS(fieldId);
};
ENDPOINT(70, Battle, Cancel, "battle/cancel", NoBody, RDHBattleCancel);

// ---- Loading a battle ----

struct RDHBattleGetfieldcondition : RDHBase {
    int battle_id = 0;
    int map_id = 0;
    GameServer::eBattleStatus status{};
    int turn = 0;
    GameServer::eBattleWinSide result{};
    GameServer::eBattleResultReason result_reason{};
    int east_entries = 0;
    int west_entries = 0;
    int east_units = 0;
    int west_units = 0;
    int east_areas = 0;
    int west_areas = 0;
    REPLY_FIELDS(battle_id, map_id, status, turn, result, result_reason, east_entries, west_entries, east_units,
                 west_units, east_areas, west_areas);
};
ENDPOINT(69, Battle, Getfieldcondition, "battle/getfieldcondition", FieldBody, RDHBattleGetfieldcondition);

struct BattleMapBody {
    int battlemapId = 0;
    FIELDS(battlemapId);
};
struct RDHBattleGetmap : RDHBase {
    int w = 0;
    int h = 0;
    std::vector<int> mapdata;  ///< One chip for each cell.
    int backgroundId = 0;
    REPLY_FIELDS(w, h, mapdata, backgroundId);

    /// A map is stored for good, with its sizes cut to bytes, so one that would not survive that is no reply at all.
    bool IsConsistent() const { return w >= 1 && w <= 255 && h >= 1 && h <= 255 && std::ssize(mapdata) == w * h; }
};
ENDPOINT(67, Battle, Getmap, "battle/getmap", BattleMapBody, RDHBattleGetmap);

struct RDHBattleGetfieldunits : RDHBase {
    std::vector<RDHTypes::BattleUnitData> units;
    REPLY_FIELDS(units);
};
ENDPOINT(71, Battle, Getfieldunits, "battle/getfieldunits", FieldBody, RDHBattleGetfieldunits);

// ---- Turns ----

struct RDHBattleGetturninfo : RDHBase {
    int turn = 0;  ///< 0 before the battle starts.
    DateTime next_turn_date;
    int turn_change_time = 0;  ///< In real-time battles, the seconds left; 0 or less otherwise.
    int wait_time = 0;         ///< Seconds until the client should ask again.
    std::vector<RDHTypes::BattlePlayerData> players;

    // The turn so far.
    std::vector<RDHTypes::BattleUnitData> initial_units;
    std::vector<RDHTypes::TowerData> initial_towers;
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> history;

    // The field now.
    std::vector<RDHTypes::BattleUnitData> units;
    std::vector<RDHTypes::TowerData> towers;
    std::array<int, 2> east_hp{};  ///< The side's soldiers now, and at most.
    std::array<int, 2> west_hp{};
    REPLY_FIELDS(turn, next_turn_date, turn_change_time, wait_time, players, initial_units, initial_towers, history,
                 units, towers, east_hp, west_hp);
};
ENDPOINT(76, Battle, Getturninfo, "battle/getturninfo", FieldBody, RDHBattleGetturninfo);

struct TurnBody {
    int fieldId = 0;
    int turn = 0;
    FIELDS(fieldId, turn);
};
struct RDHBattleGethistory : RDHBase {
    std::vector<RDHTypes::BattleUnitData> initial_units;
    std::vector<RDHTypes::TowerData> initial_towers;
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> history;
    std::array<int, 2> east_hp{};
    std::array<int, 2> west_hp{};
    REPLY_FIELDS(initial_units, initial_towers, history, east_hp, west_hp);
};
ENDPOINT(74, Battle, Gethistory, "battle/gethistory", TurnBody, RDHBattleGethistory);

struct BattleActBody {
    int deckId = 0;
    int fieldId = 0;
    std::vector<RDHTypes::TrackData> tracks;
    RDHTypes::ActData act;
    int turn = 0;
    FIELDS(deckId, fieldId, tracks, act, turn);
};
struct RDHBattleSetact : RDHBase {
    std::vector<RDHTypes::TrackData> tracks;
    std::vector<RDHTypes::ActResult> actResult;
    std::vector<RDHTypes::DropData> drops;
    REPLY_FIELDS(tracks, actResult, drops);
};
ENDPOINT(65, Battle, Setact, "battle/setact", BattleActBody, RDHBattleSetact);

struct BattleMessageBody {
    std::string message;
    int deckId = 0;
    FIELDS(message, deckId);
};
ENDPOINT(78, Battle, Setmessage, "battle/setmessage", BattleMessageBody, RDHBase);

struct HitEnemyBody {
    int deckID = 0;
    int fieldId = 0;
    int userID = 0;
    FIELDS(deckID, fieldId, userID);
};
ENDPOINT(64, Battle, Hitenemy, "battle/hitenemy", HitEnemyBody, RDHBase);

struct ReviveBody {
    int deckId = 0;
    FIELDS(deckId);
};
ENDPOINT(61, Battle, Revive, "battle/revive", ReviveBody, RDHBase);

// ---- Results and settings ----

/// The result of the player's last battle.
struct RDHBattleGetresult : RDHBase {
    int fieldId = 0;
    GameServer::eBattleResult result{};
    GameServer::eBattleResultReason reason{};
    DateTime end_date;
    int receipt = 0;  ///< Not 0 once it has been booked, so that nothing is added twice.
    RDHTypes::BattleRecord record;
    RDHTypes::BattleRecord total_record;
    std::vector<RDHTypes::BattleRanking> ranking;

    // The score.
    int specialMyRate = 0;
    int specialEnemyRate = 0;
    int bonusRate = 0;
    int retPointBase = 0;
    int specialRateBase = 0;
    int specialRate = 0;
    int rate = 0;

    // Dropped by the enemy.
    int dropZeni = 0;
    int dropKome = 0;
    std::vector<RDHTypes::DeckCard> dropCommanders;
    std::vector<RDHTypes::DeckGear> dropGears;

    // Awarded by the field.
    int rewardExp = 0;
    int rewardBonusExp = 0;
    int rewardZeni = 0;
    int rewardKome = 0;
    int rewardRyo = 0;
    int rewardBattlePoint = 0;
    std::vector<RDHTypes::DeckCard> rewardCommanders;
    int rewardBuildingId = 0;
    int rewardSpecialitiesId = 0;
    int rewardGachaTicketId = 0;
    int treasureBoxId = 0;

    // The player afterwards.
    int lv = 0;  ///< 0 or less when unchanged.
    int exp = 0;
    int lvupRyo = 0;  ///< Gems for levels gained.
    int battlePointTotal = 0;
    REPLY_FIELDS(fieldId, result, reason, end_date, receipt, record, total_record, ranking, specialMyRate,
                 specialEnemyRate, bonusRate, retPointBase, specialRateBase, specialRate, rate, dropZeni, dropKome,
                 dropCommanders, dropGears, rewardExp, rewardBonusExp, rewardZeni, rewardKome, rewardRyo,
                 rewardBattlePoint, rewardCommanders, rewardBuildingId, rewardSpecialitiesId, rewardGachaTicketId,
                 treasureBoxId, lv, exp, lvupRyo, battlePointTotal);
};
ENDPOINT(73, Battle, Getresult, "battle/getresult", NoBody, RDHBattleGetresult);

struct RDHBattleGetrecord : RDHBase {
    RDHTypes::BattleRecord record;
    REPLY_FIELDS(record);
};
ENDPOINT(79, Battle, Getrecord, "battle/getrecord", NoBody, RDHBattleGetrecord);

struct RDHBattleGetconfig : RDHBase {
    int notification = 0;
    int autoplay = 0;         ///< 1 lets the player's units act by themselves.
    int dummy_candidate = 0;  ///< 1 lets the server put the player in as a substitute.
    REPLY_FIELDS(notification, autoplay, dummy_candidate);
};
/// While a one-to-one battle runs it has an automatic play of its own, beside the one of the field battles. A device
/// says which of the two it reads or writes; a request that says nothing means the one that plays now, which is the
/// one-to-one's while it runs.
inline constexpr int kFieldBattlesAutoplay = 0;
inline constexpr int kSingleBattleAutoplay = 1;
struct BattleConfigOfBody {
    std::optional<int> singlebattle;  ///< kSingleBattleAutoplay or kFieldBattlesAutoplay.
    FIELDS(singlebattle);
};
ENDPOINT(72, Battle, Getconfig, "battle/getconfig", BattleConfigOfBody, RDHBattleGetconfig);

struct BattleConfigBody {
    int notification = 0;
    int autoplay = 0;
    int dummy_candidate = 0;
    std::optional<int> singlebattle;  ///< As for reading: which battles' switch `autoplay` is.
    FIELDS(notification, autoplay, dummy_candidate, singlebattle);
};
ENDPOINT(62, Battle, Config, "battle/config", BattleConfigBody, RDHBattleGetconfig);

}  // namespace tw
