// The status changes that skills and gear put on a battle unit.
#pragma once

#include <vector>

#include "base/Fields.h"

namespace tw::RDHTypes {

/// The modifiers on one unit. In a rate, 0 changes nothing, a value above 1 is a factor, and a negative value v gives
/// the factor 1 + v. Chances and shares are plain fractions, and flags are 1 when set.
struct StatusChange {
    // Rates on the unit's own values.
    float atk = 0;
    float def = 0;
    float str = 0;
    float intll = 0;
    float range = 0;
    float recovery = 0;
    float skill_damage = 0;  ///< On the skill damage that it deals.
    float skill_fix_damage = 0;
    float amplitude_low = 0;
    float amplitude_high = 0;  ///< When not 0, this bound of the damage spread is 1 + value.

    // Amounts added to them.
    float mobility = 0;
    int skill_range = 0;
    int skill_area = 0;
    int scoutArea = 0;
    int avoid_rate_change = 0;  ///< In percent.
    float over_recovery = 0;

    // Rates on the damage that it takes: from skills, then by the attacker's job.
    float skill = 0;
    float archer = 0;
    float spear = 0;
    float horse = 0;
    float gun = 0;
    float ninja = 0;
    float gun_horse = 0;
    float head = 0;
    float tower = 0;
    float food_warehouse = 0;
    float gate = 0;
    float turrent = 0;
    float Yagura = 0;
    float Reinforce = 0;
    float Tenshu = 0;

    // Ailments.
    int poison = 0;
    float poison_decrease_rate = 0;  ///< The share of the maximum HP lost each turn.
    int seal_skill = 0;
    int seal_avoid = 0;
    int disable_attack = 0;
    int disable_counter = 0;
    int disable_recovery = 0;
    int deadly_blow = 0;
    int doomCnt = 0;

    // Protection from them.
    int prevent_poison = 0;
    int prevent_seal_skill = 0;
    int prevent_disable_attack = 0;
    int prevent_disable_counter = 0;
    int prevent_deadly_blow = 0;

    // Abilities.
    int revive = 0;
    float survive_rate = 0;
    float probab_pursuit_rate = 0;
    int incubation = 0;       ///< Hidden from the other side.
    int scapegoat = 0;        ///< Draws the other side's skills.
    int penetrate = 0;        ///< Its skills pass through `reflect_skill`.
    int defence_invalid = 0;  ///< Its plain attacks ignore defence.
    int reflect_attack = 0;
    int reflect_skill = 0;

    // Added to the chances of drops.
    float drop_zeni_rate = 0;
    float drop_kome_rate = 0;
    std::vector<float> drop_card_rate;  ///< By rarity.

    // Towers.
    float tower_damage = 0;
    int tower_build = 0;
    int tower_atk_build = 0;
    int tower_def_build = 0;

    // Only in the result of an act.
    int update = 0;       ///< 1 when this status is to be applied to the unit.
    int survive = 0;      ///< The unit outlived a defeating blow.
    int reflect_num = 0;  ///< Above 0, the damage was reflected onto the attacker.
    FIELDS(atk, def, str, intll, range, recovery, skill_damage, skill_fix_damage, amplitude_low, amplitude_high,
           mobility, skill_range, skill_area, scoutArea, avoid_rate_change, over_recovery, skill, archer, spear, horse,
           gun, ninja, gun_horse, head, tower, food_warehouse, gate, turrent, Yagura, Reinforce, Tenshu, poison,
           poison_decrease_rate, seal_skill, seal_avoid, disable_attack, disable_counter, disable_recovery, deadly_blow,
           doomCnt, prevent_poison, prevent_seal_skill, prevent_disable_attack, prevent_disable_counter,
           prevent_deadly_blow, revive, survive_rate, probab_pursuit_rate, incubation, scapegoat, penetrate,
           defence_invalid, reflect_attack, reflect_skill, drop_zeni_rate, drop_kome_rate, drop_card_rate, tower_damage,
           tower_build, tower_atk_build, tower_def_build, update, survive, reflect_num);
};

/// For each StatusChange field of the same name, how many more turns it lasts.
struct StatusChangeTurn {
    int atk = 0;
    int def = 0;
    int str = 0;
    int intll = 0;
    int range = 0;
    int recovery = 0;
    int mobility = 0;
    int disable_counter = 0;
    int seal_skill = 0;
    int skill = 0;
    int archer = 0;
    int spear = 0;
    int horse = 0;
    int gun = 0;
    int ninja = 0;
    int gun_horse = 0;
    int head = 0;
    int tower = 0;
    int food_warehouse = 0;
    int gate = 0;
    int turrent = 0;
    int Yagura = 0;
    int Reinforce = 0;
    int Tenshu = 0;
    int tower_damage = 0;
    int tower_build = 0;
    int tower_atk_build = 0;
    int tower_def_build = 0;
    FIELDS(atk, def, str, intll, range, recovery, mobility, disable_counter, seal_skill, skill, archer, spear, horse,
           gun, ninja, gun_horse, head, tower, food_warehouse, gate, turrent, Yagura, Reinforce, Tenshu, tower_damage,
           tower_build, tower_atk_build, tower_def_build);
};

/// One change put on a unit, and where it came from.
struct StatusChangeRecord {
    int turn = 0;
    int changeType = 0;  ///< A BattleSkillParam::eValueType; -1 for none.
    float pt = 0;        ///< The size of the change.
    int skill_id = 0;
    int skill_index = 0;  ///< Among the caster's skills.
    int gear_id = 0;
    int user_id = 0;  ///< With `deck_id`, the caster.
    int deck_id = 0;
    FIELDS(turn, changeType, pt, skill_id, skill_index, gear_id, user_id, deck_id);
};

}  // namespace tw::RDHTypes
