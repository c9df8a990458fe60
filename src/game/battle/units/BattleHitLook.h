// What a hit looks like on the battle board, decided without a scene: the colour and size of its number, the
// tolerance that a target shows against an attacker, and what each job throws at its target.
#pragma once

#include "engine/Math.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardParam.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnit;
namespace RDHTypes {
struct StatusChange;
}

namespace BattleHitLook {

/// The colours of the damage numbers, by index: plain, two greens of recovery, raised, lowered, fixed, percentage,
/// defence broken and cut by gear.
enum class eNumColor { Damage, Heal, OverHeal, UP, DOWN, Fixed, Percent, Red, DAMAGE_CUT };

/// The colour of an index; the raised and lowered ones are those of the status texts.
Color NumberColor(eNumColor color);

/// A number's colour and its height as a share of the chip's width.
struct NumberLook {
    eNumColor color = eNumColor::Damage;
    float size = 0.1f;
    bool operator==(const NumberLook&) const = default;
};

/// What decides the look of one hit's number.
struct NumberFacts {
    /// The attacker's skill, for a skill's hit or a skill attack; null for a plain attack.
    const BattleSkillParam::Element* skill = nullptr;
    /// The number is a skill's damage rather than a plain attack's.
    bool skillDamage = false;
    /// The target's tolerance of this hit: 1 none, above 1 weak to it, below 0 resisting it, -1 immune.
    float tolerance = 1;
    bool targetCutsDamage = false;
    /// The damage came back from a target that reflects.
    bool reflected = false;
    /// A plain attack that ignores defence: the attacker's status has `defence_invalid` and neither side reflects.
    bool defenceBroken = false;
};

NumberLook DamageNumberLook(const NumberFacts& facts);

/// The target's rate against hits of a job (its per-job value of its status), and the tolerance that it shows: the
/// rate when it lies below 0 or above 1, else 1.
float JobRate(const RDHTypes::StatusChange& status, CardParam::eJobType attackerJob);
float ShownTolerance(float rate);

/// What a unit throws at its target: arrows, knives and shells fly; lances, horses and close work do not.
enum class eShot { None, Arrow, Kunai, Shell };
eShot ShotOf(CardParam::eJobType job, bool nextToTarget);
/// Whether the hit waits for the shot to land (an archer's arrows), rather than coming at the blow of the strike.
bool HitsOnLanding(CardParam::eJobType job);
/// Whether the shot's own report stands for the hit's sound (a gun's shell).
bool ShotSoundsItself(CardParam::eJobType job, bool nextToTarget);

/// The muzzle of a gun in chip pixels from the gunner's feet, by the facing towards its target and whether it rides.
Vector2 MuzzleOffset(eDirection facing, bool mounted);

/// The soldiers that a hit leaves: never below 0, and a mark (a miss, an avoided or unshown hit) takes none.
int HPAfterHit(int hp, int damage);

}  // namespace BattleHitLook
}  // namespace tw
