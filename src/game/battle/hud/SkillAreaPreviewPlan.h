// What a skill's area shows over the units in it while the player aims it: on each unit's badge the damage that it
// would take (its lowest and highest, or hit by hit for a skill of a random number of hits), the soldiers that it
// would get back, or that it cannot be healed; and, where scapegoats draw the skill on themselves, only they and the
// user's own side, with the share of the damage that the scapegoats take for the others.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/master/BattleSkillParam.h"
#include "game/rules/CellMap.h"

namespace tw {

class Battle;
class BattleUnit;

namespace SkillAreaPreview {

enum class eShow {
    HideIcon,          ///< The badge is hidden; nothing is previewed.
    Damage,            ///< `damage` holds the lowest and the highest damage.
    RandomHits,        ///< `damage` holds one hit's lowest and highest; the hits run from `atkCnt` to `atkCntMax`.
    Heal,              ///< `damage` holds one negative value: the soldiers that come back.
    RecoveryDisabled,  ///< The unit cannot be healed: "回復無効！" floats over it.
    Nothing,           ///< The badge shows, but the skill neither damages nor heals.
};

struct Entry {
    BattleUnit* unit = nullptr;
    eShow show = eShow::Nothing;
    std::vector<int> damage;
    int atkCnt = 0, atkCntMax = 0;
    /// For a skill of random hits on a commander's unit, the note of its hits over the badge.
    std::string hitText;
    /// The unit is a scapegoat that draws the skill on itself.
    bool scapegoat = false;
};

/// The units that the area of `user`'s skill previews, each once, in the order of the board's cells (rising x, then
/// rising y), with what each badge shows. `hits` is how often the area hits each cell, for the skills whose hits
/// follow the cell; `dispUnitIcon` false only hides the badges of the units in the area.
std::vector<Entry> Plan(const Battle& battle, BattleUnit& user, const BattleSkillParam::Element& skill,
                        const CellMap& area, const CellMap* hits, bool dispUnitIcon);

/// Whether the skill strikes a number of times left to chance, rather than a fixed number.
bool RandomHits(const BattleSkillParam::Element& skill);
/// The share of the scapegoats: how many of the hostile units each scapegoat stands for, or 1 without scapegoats.
float ScapegoatShare(int affected, int hostile, int scapegoats);
/// A damage `d` on a scapegoat with `hp` soldiers that takes the blows of `share` units: a skill that takes a share
/// of the soldiers left takes it again on what is left for each other unit, any other skill multiplies.
float ScapegoatDamage(float d, int hp, float share, float pDamageRate);

}  // namespace SkillAreaPreview
}  // namespace tw
