// The form in which the player record keeps a battle, so that it survives a restart. Stored files fix the members'
// names and order, and they hold less than the wire records do. Where a saved record derives from its wire record, only
// the fields that it lists belong to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/api/records/TurnHistory.h"

namespace tw {

struct BattleRegulationStructure : RDHTypes::BattleRegulation {
    /// The wire record's `cost`.
    int cost_max = 0;
    FIELDS(card_id, east_units, side_first, west_entries_min, battle_end_date, cost_max, lv_max, description,
           west_areas, end_date, turn_time, west_entries_max, rule, east_type, ryo, battle_start_date, name, count_min,
           zeni, kome, clan1, realtime, battle_id, west_type, specialities_id, building_id, id, count_max, east_entries,
           type, east_areas, west_entries, east_entries_max, west_units, east_entries_min, turn_max, east_unit_max,
           west_unit_max, lv_min, gacha_ticket_id, exp, clan2, initPosID, environment, rand_matching, rb_id,
           rb_reward_battle_point, rb_lv_min, rb_lv_max, rb_limit_time, rb_reference, rb_boss_index, special_busho_type,
           consecutive_battle_id, next_battle_id, isLimited, is30, city_skill_ID, change_strength, turn, map_id,
           start_date);
};

struct StatusChangeStructure : RDHTypes::StatusChange {
    // The wire record spells these with capitals.
    float yagura = 0;
    float reinforce = 0;
    float tenshu = 0;
    FIELDS(str, range, tower_def_build, tower_damage, def, gun, tower_atk_build, mobility, spear, horse, tower_build,
           intll, archer, recovery, over_recovery, atk, skill, ninja, gun_horse, head, tower, food_warehouse, gate,
           turrent, yagura, reinforce, tenshu, seal_skill, disable_counter, deadly_blow, disable_attack, incubation,
           disable_recovery, seal_avoid, scoutArea, doomCnt, skill_range, skill_area, prevent_seal_skill,
           prevent_disable_counter, prevent_disable_attack, prevent_deadly_blow, prevent_poison, drop_card_rate,
           drop_zeni_rate, drop_kome_rate, reflect_skill, reflect_attack, reflect_num, poison, poison_decrease_rate,
           revive, defence_invalid, amplitude_low, amplitude_high, probab_pursuit_rate, survive_rate, survive,
           scapegoat, skill_damage, penetrate, skill_fix_damage, avoid_rate_change, update);
};

/// Always zero: the status-change records do the counting.
struct StatusChangeTurnStructure : RDHTypes::StatusChangeTurn {
    FIELDS(str, range, tower_def_build, tower_damage, def, gun, tower_atk_build, mobility, spear, horse, tower_build,
           intll, archer, recovery, atk, skill, ninja, gun_horse, head, tower, food_warehouse, seal_skill,
           disable_counter);
};

struct StatusChangeRecordStructure : RDHTypes::StatusChangeRecord {
    FIELDS(turn, user_id, deck_id, changeType, skill_index, skill_id, gear_id, pt);
};

using TrackDataStructure = RDHTypes::TrackData;

struct ActDataStructure : RDHTypes::ActData {
    FIELDS(deckCardId, actParam, y, act, x, invSG, actTrack);
};

struct DropDataStructure : RDHTypes::DropData {
    FIELDS(kome, cardId, zeni);
};

struct TowerDataStructure : RDHTypes::TowerData {
    FIELDS(y, maxhp, buildRemain, kind, x, hp, playerId, belonging);
};

struct BattleUnitCardStructure : RDHTypes::BattleUnitCard {
    FIELDS(lv, cardId, breakcnt, p_breakcnt, arousal);
};

struct ActResultStructure {
    int playerId = 0;
    int remainHp = 0;
    int deckId = 0;
    int damage = 0;
    int hp = 0;
    StatusChangeStructure statusChange;
    StatusChangeTurnStructure statusChangeTurn;
    FIELDS(playerId, remainHp, deckId, damage, hp, statusChange, statusChangeTurn);
};

struct BattleHistoryStructure {
    int deckId = 0;
    int playerId = 0;
    DateTime date;
    std::string message;
    std::vector<ActResultStructure> results;
    std::vector<DropDataStructure> drops;
    ActDataStructure act;
    std::vector<TrackDataStructure> tracks;
    FIELDS(deckId, playerId, date, message, results, drops, act, tracks);
};

struct BattleUnitDataStructure {
    int y = 0;
    std::string deck_name;
    int x = 0;
    GameServer::eSide side{};
    std::string name;
    int playerLv = 0;
    int revive_turn = 0;
    int sp = 0;
    int hp = 0;
    int playerId = 0;
    int deck_id = 0;
    int hp_beforeRecovery = 0;
    int job_type = 0;
    int party_id = 0;
    int ai_level = 0;
    int ai_type = 0;
    int presence = 0;
    int revive_gear_flg = 0;
    int deck_gearId = 0;
    int deck_gearLv = 0;
    std::vector<RDHTypes::ExtraAbility> deck_gearExtraAbilities;
    int avoid_state = 0;
    StatusChangeStructure statusChange;
    std::vector<BattleUnitCardStructure> deck_cards;
    StatusChangeTurnStructure statusChangeTurn;
    std::vector<StatusChangeRecordStructure> statusChangeRecord;
    FIELDS(y, deck_name, x, side, name, playerLv, revive_turn, sp, hp, playerId, deck_id, hp_beforeRecovery, job_type,
           party_id, ai_level, ai_type, presence, revive_gear_flg, deck_gearId, deck_gearLv, deck_gearExtraAbilities,
           avoid_state, statusChange, deck_cards, statusChangeTurn, statusChangeRecord);
};

struct TurnHistoryStructure {
    int playedActionLengh = 0;
    bool incomplete = false;
    std::vector<int> west_hp;
    std::vector<int> east_hp;
    std::vector<BattleHistoryStructure> actions;
    std::vector<TowerDataStructure> initial_towers;
    /// Absent for a turn that was never fetched.
    std::optional<std::vector<BattleUnitDataStructure>> initial_units;
    FIELDS(playedActionLengh, incomplete, west_hp, east_hp, actions, initial_towers, initial_units);
};

namespace SavedBattle {

/// Leaves out `exp`, and the raid's fields unless it is a raid.
BattleRegulationStructure SaveRegulation(const RDHTypes::BattleRegulation& regulation);
/// Whatever was not saved keeps the value that it has in `regulation`.
void RestoreRegulation(const BattleRegulationStructure& saved, RDHTypes::BattleRegulation& regulation);

TurnHistoryStructure SaveTurn(const TurnHistory& turn);
/// An action, result, tower or unit without a player, and a card without an id, comes back as an empty record.
TurnHistory RestoreTurn(const TurnHistoryStructure& saved);

}  // namespace SavedBattle
}  // namespace tw
