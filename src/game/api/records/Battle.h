// Battles as they travel between the server and the client. The on-device resolver builds the same records. A unit is
// named by its owner's player id and its deck id.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/api/records/Codes.h"
#include "game/api/records/Gear.h"
#include "game/api/records/StatusChange.h"

namespace tw::GameServer {

/// A player sends only Wait, Attack, RangeAttack, Skill, Tower and Avoid.
enum class eAct {
    Wait,
    Attack,
    Skill,
    Tower,
    Revive,
    Transfer,
    DoomCancel,
    CollideEnemy,
    Poison,
    Enter,
    Retire,
    Regenerate,
    RangeAttack,
    Avoid
};
enum class eSideFirst { Random, East, West };
enum class eBattleType { Unknown, Normal, Event };
enum class eBattleRule { Unknown, Extermination, Occupy, BossBattle, TurnElapsed };
enum class eBattleEnvironment { Normal, Night, Rain, Snow, Fog };
/// Not the encoding of a regulation's job masks.
enum class eBattleUnitTypeFlags { Lancer = 2, Cavalry = 4, Archer = 8, Gunner = 16 };
/// From the player's point of view.
enum class eBattleResult { Win, Lose, Draw };
enum class eBattleWinSide { None, East, West, Draw };
enum class eBattleResultReason { Abort, Timeup, Destroy, Fall };
enum class eBattleEntryStatus { UNDECIDED, IN_BATTLE, WIN, LOSE, DRAW };
enum class eBattleStatus { NONE, ENTRY, WAIT, BATTLE, JUDGE, END, ABORT, DELETED };
enum class eBattleRetireReason { NONE, ATTACK, SKILL, UNFORCED, FORCED };
enum class eBattleUnitPresenceFlags { NOREACTION = 2, INVISIBLE = 4 };

}  // namespace tw::GameServer

namespace tw::RDHTypes {

/// One cell of a path. The row comes first on the wire, so initialise it by name.
struct TrackData {
    int y = 0;
    int x = 0;
    FIELDS(y, x);

    bool operator==(const TrackData&) const = default;
};

/// What a unit does after its move. `x` and `y` are the cell that it aims at.
struct ActData {
    int deckCardId = 0;                              ///< For a skill, the card that owns it.
    int actParam = 0;                                ///< The skill id of a Skill; the new corps of a Transfer.
    std::optional<std::vector<TrackData>> actTrack;  ///< The path of a charge. Players never send one.
    int y = 0;
    int invSG = 0;
    GameServer::eAct act{};
    int x = 0;
    FIELDS(deckCardId, actParam, actTrack, y, invSG, act, x);
};

/// What an act did to one unit.
struct ActResult {
    int playerId = 0;
    int deckId = 0;
    int damage = 0;    ///< -1 for a revival; the soldiers regained for a regeneration.
    int remainHp = 0;  ///< 0 or less when defeated.
    int hp = 0;        ///< The maximum.
    std::shared_ptr<StatusChange> statusChange;
    std::shared_ptr<StatusChangeTurn> statusChangeTurn;
    /// The chances that took hold. Absent means that none was rolled, which differs from none having succeeded.
    std::optional<std::vector<StatusChangeRecord>> statusChangeRecord;
    FIELDS(playerId, deckId, damage, remainHp, hp, statusChange, statusChangeTurn, statusChangeRecord);
};

/// What a defeated unit dropped. Values of 0 or less mean none.
struct DropData {
    int playerId = 0;
    int deckId = 0;
    int cardId = 0;
    int gearId = 0;
    int zeni = 0;
    int kome = 0;
    FIELDS(playerId, deckId, cardId, gearId, zeni, kome);
};

/// One action of a turn.
struct BattleHistory {
    int playerId = 0;
    int deckId = 0;
    std::vector<TrackData> tracks;  ///< The move before the act.
    std::shared_ptr<ActData> act;   ///< May be null when the action only carries a comment.
    /// Absent until the act is resolved, and for a move alone. Absent, empty and one empty result differ.
    std::optional<std::vector<ActResult>> results;
    std::vector<DropData> drops;
    std::string message;
    DateTime date;
    FIELDS(playerId, deckId, tracks, act, results, drops, message, date);
};

struct BattleUnitCard {
    int cardId = 0;
    int lv = 0;
    int arousal = 0;
    int breakcnt = 0;
    int p_breakcnt = 0;
    int sp_breakcnt = 0;
    FIELDS(cardId, lv, arousal, breakcnt, p_breakcnt, sp_breakcnt);
};

/// A fortification that fights as a unit.
struct BattleBuildingData {
    int typeID = 0;  ///< Its unit type plus 1.
    std::string name;
    int lv = 0;
    int soldier = 0;
    int attack = 0;
    int defence = 0;
    int intelligence = 0;
    int attackType = 0;
    int range = 0;
    int scoutArea = 0;
    std::vector<int> skills;  ///< At most five are used.
    int gridScale = 0;        ///< The footprint code, 0 to 7.
    int dir = 0;
    std::vector<int> anim;
    FIELDS(typeID, name, lv, soldier, attack, defence, intelligence, attackType, range, scoutArea, skills, gridScale,
           dir, anim);
};

struct BattleUnitData {
    int playerId = 0;
    int deck_id = 0;
    std::string name;  ///< The owner's.
    int playerLv = 0;
    GameServer::eSide side{};
    bool dummy_player_unit = false;  ///< Belongs to a substitute that the server put in.

    // The deck.
    std::string deck_name;
    std::vector<BattleUnitCard> deck_cards;  ///< The leader first.
    int deck_gearId = 0;
    int deck_gearLv = 0;
    std::vector<ExtraAbility> deck_gearExtraAbilities;
    int job_type = 0;  ///< -1 keeps the leader's job.

    // The state.
    int x = 0;
    int y = 0;
    int hp = 0;
    int hp_beforeRecovery = 0;
    int sp = 0;
    int avoid_state = 0;
    int presence = 0;         ///< Bits of eBattleUnitPresenceFlags.
    int revive_turn = 0;      ///< When a defeated unit comes back; 0 for never.
    int revive_gear_flg = 0;  ///< 1 while the gear's revival is unspent.
    std::shared_ptr<StatusChange> statusChange;
    std::shared_ptr<StatusChangeTurn> statusChangeTurn;
    std::vector<StatusChangeRecord> statusChangeRecord;

    // The computer's units.
    int party_id = 0;
    int ai_type = 0;
    int ai_level = 0;      ///< 100 is added for a unit that does not move.
    int buildingType = 0;  ///< The on-device resolver writes the unit type, or -1 for a commander's unit.
    std::shared_ptr<BattleBuildingData> buildingData;
    FIELDS(playerId, deck_id, name, playerLv, side, dummy_player_unit, deck_name, deck_cards, deck_gearId, deck_gearLv,
           deck_gearExtraAbilities, job_type, x, y, hp, hp_beforeRecovery, sp, avoid_state, presence, revive_turn,
           revive_gear_flg, statusChange, statusChangeTurn, statusChangeRecord, party_id, ai_type, ai_level,
           buildingType, buildingData);
};

/// A field of -1 leaves the tower's own value as it is.
struct TowerData {
    int x = 0;
    int y = 0;
    int kind = 0;
    int hp = 0;
    int maxhp = 0;
    int buildRemain = 0;  ///< Turns until it stands.
    int playerId = 0;
    int belonging = 0;  ///< The owning corps.
    FIELDS(x, y, kind, hp, maxhp, buildRemain, playerId, belonging);
};

struct BattlePlayerData {
    int playerId = 0;
    std::vector<int> townCommander;
    bool dummy_player = false;
    FIELDS(playerId, townCommander, dummy_player);
};

/// The terms of one battle field. The client also builds these for one-to-one battles and those against the computer.
struct BattleRegulation {
    int id = 0;         ///< The field id.
    int battle_id = 0;  ///< The regulation's own id.
    int type = 0;       ///< 1 normal, 2 event, 3 to 9 against the computer, 10 with a cost limit, 11 one-to-one.
    std::string name;
    std::string description;
    std::string saletext;
    int sort_param = 0;
    int clan1 = 0;  ///< The battle tables put a sort key of their own here.
    int clan2 = 0;  ///< Against the computer, steers the placing of units.

    // Times.
    DateTime start_date;
    DateTime end_date;
    DateTime battle_start_date;  ///< The beginning of turn 1.
    DateTime battle_end_date;
    int turn_time = 0;  ///< In seconds.
    int turn_max = 0;
    int realtime = 0;

    // Rules.
    int map_id = 0;
    int initPosID = 0;
    GameServer::eBattleRule rule{};
    GameServer::eBattleEnvironment environment{};
    GameServer::eSideFirst side_first{};
    int rand_matching = 0;      ///< 1 when the server draws the sides.
    float change_strength = 0;  ///< A rate on the players' soldiers, encoded as in StatusChange.
    int city_skill_ID = 0;
    bool is30 = false;  ///< Every card counts as level 30.
    bool isLimited = false;
    bool isSpecified = false;  ///< The player names the opponent.

    // Who may enter.
    int lv_min = 0;
    int lv_max = 0;
    int count_min = 0;
    int count_max = 0;
    int cost = 0;
    int east_type = 0;  ///< Bit n allows job n; 0 allows all.
    int west_type = 0;
    int east_unit_max = 0;
    int west_unit_max = 0;
    int entries_max = 0;
    int east_entries_min = 0;
    int east_entries_max = 0;
    int west_entries_min = 0;
    int west_entries_max = 0;

    // The state of the field.
    GameServer::eBattleStatus status{};
    int turn = 0;
    int entries = 0;
    int east_entries = 0;
    int west_entries = 0;
    int east_units = 0;
    int west_units = 0;
    int east_areas = 0;
    int west_areas = 0;
    int result = 0;
    int result_reason = 0;

    // Rewards.
    int exp = 0;
    int zeni = 0;
    int kome = 0;
    int ryo = 0;
    int battle_point = 0;
    int card_id = 0;
    int building_id = 0;
    int specialities_id = 0;
    int gacha_ticket_id = 0;
    int treasureBox_lot_id = 0;

    // Series.
    int consecutive_battle_id = 0;
    int next_battle_id = 0;

    // Raids.
    int rb_id = 0;  ///< Above 0 for a united siege or a local raid.
    std::vector<int> rb_reference;
    int rb_boss_index = 0;
    int rb_lv_min = 0;
    int rb_lv_max = 0;
    int rb_reward_battle_point = 0;
    DateTime rb_limit_time;
    TimeSpan rb_limit_span;  ///< Read nowhere.
    int special_busho_type = 0;
    FIELDS(id, battle_id, type, name, description, saletext, sort_param, clan1, clan2, start_date, end_date,
           battle_start_date, battle_end_date, turn_time, turn_max, realtime, map_id, initPosID, rule, environment,
           side_first, rand_matching, change_strength, city_skill_ID, is30, isLimited, isSpecified, lv_min, lv_max,
           count_min, count_max, cost, east_type, west_type, east_unit_max, west_unit_max, entries_max,
           east_entries_min, east_entries_max, west_entries_min, west_entries_max, status, turn, entries, east_entries,
           west_entries, east_units, west_units, east_areas, west_areas, result, result_reason, exp, zeni, kome, ryo,
           battle_point, card_id, building_id, specialities_id, gacha_ticket_id, treasureBox_lot_id,
           consecutive_battle_id, next_battle_id, rb_id, rb_reference, rb_boss_index, rb_lv_min, rb_lv_max,
           rb_reward_battle_point, rb_limit_time, rb_limit_span, special_busho_type);
};

/// One kind of one-to-one battle on offer.
struct Regulation {
    int regulation_id = 0;
    std::string name;
    std::string desc;
    DateTime startTime;
    DateTime end_date;
    int map_id = 0;
    GameServer::eBattleRule rule{};
    GameServer::eSideFirst side_first{};
    int rand_matching = 0;
    int turn_time = 0;
    int turn_max = 0;
    std::array<int, 2> lv{};        ///< The lowest and highest level; two zeros mean any.
    std::array<int, 2> unit_max{};  ///< East, west.
    int east_type = 0;
    int west_type = 0;
    bool is30 = false;
    bool isLimited = false;
    bool isSpecified = false;
    int exp = 0;
    int zeni = 0;
    int kome = 0;
    int ryo = 0;
    int battle_point = 0;
    int status = 0;
    int result = 0;
    int result_reason = 0;
    std::vector<std::vector<int>> entries;
    FIELDS(regulation_id, name, desc, startTime, end_date, map_id, rule, side_first, rand_matching, turn_time, turn_max,
           lv, unit_max, east_type, west_type, is30, isLimited, isSpecified, exp, zeni, kome, ryo, battle_point, status,
           result, result_reason, entries);
};

/// A player's counts, for one battle or for all.
struct BattleRecord {
    int count = 0;
    int win = 0;
    int lose = 0;
    int kill = 0;
    int archerKill = 0;
    int spearKill = 0;
    int horseKill = 0;
    int gunKill = 0;
    int ninjaKill = 0;
    int gunhorseKill = 0;
    int towerKill = 0;
    int towerBuild = 0;
    int skill = 0;
    FIELDS(count, win, lose, kill, archerKill, spearKill, horseKill, gunKill, ninjaKill, gunhorseKill, towerKill,
           towerBuild, skill);
};

struct BattleRanking {
    int id = 0;
    int playerId = 0;
    int score = 0;
    FIELDS(id, playerId, score);
};

/// The player's entry in a field battle.
struct EntryStatus {
    int id = 0;  ///< The field; 0 for none.
    bool rewarded = false;
    GameServer::eBattleEntryStatus result_status{};
    FIELDS(id, rewarded, result_status);
};

}  // namespace tw::RDHTypes
