/*
 * Plain functions over constants and two lookup tables, with no state, so they can be called in
 * any order. JobRate picks a status's rate against the attacker's job, and ShownTolerance turns
 * such a rate into a tolerance of the kind that DamageNumberLook weighs against the skill to
 * choose colour and size. ShotOf decides what flies, and ShotSoundsItself builds on its answer.
 */
#include "game/battle/units/BattleHitLook.h"

#include <algorithm>
#include <iterator>

#include "game/api/records/StatusChange.h"
#include "game/master/BattleTypes.h"

namespace tw::BattleHitLook {
namespace {

using RDHTypes::StatusChange;
using eJobType = CardParam::eJobType;

constexpr float kPlainSize = 0.1f, kBrokenSize = 0.125f, kDefenceIgnoredSize = 0.15f, kCutSize = 0.085f;

/// The status's rate against each job, in the order of the job types.
constexpr float StatusChange::*kRateOfJob[] = {
    &StatusChange::archer,         &StatusChange::spear,     &StatusChange::horse,   &StatusChange::gun,
    &StatusChange::ninja,          &StatusChange::gun_horse, &StatusChange::head,    &StatusChange::tower,
    &StatusChange::food_warehouse, &StatusChange::gate,      &StatusChange::turrent, &StatusChange::Yagura,
    &StatusChange::Reinforce,      &StatusChange::Tenshu,
};

/// The muzzle of a foot gunner and of a mounted one, by facing eLT, eRT, eRB, eLB.
constexpr Vector2 kMuzzle[2][4] = {
    {{-30, 74}, {30, 74}, {30, 48}, {-30, 48}},
    {{-18, 103.6f}, {30, 92.5f}, {18, 72}, {-30, 76.8f}},
};

}  // namespace

Color NumberColor(eNumColor color) {
    switch (color) {
        case eNumColor::Damage: return Color::White();
        case eNumColor::Heal: return {0, 1, 0.5f, 1};
        case eNumColor::OverHeal: return {0, 1, 0.75f, 1};
        case eNumColor::UP: return {1, 0.5f, 0, 1};
        case eNumColor::DOWN: return {0, 0.75f, 1, 1};
        case eNumColor::Fixed: return {1, 0.9f, 0.25f, 1};
        case eNumColor::Percent: return {1, 0.35f, 1, 1};
        case eNumColor::Red: return {1, 0.1f, 0.1f, 1};
        case eNumColor::DAMAGE_CUT: return {0.76f, 0.76f, 0.76f, 1};
    }
    return Color::White();
}

// The first chain picks one look, then the later checks override it in order, so their order is
// their precedence: a cut beats everything, even a reflected hit.
NumberLook DamageNumberLook(const NumberFacts& facts) {
    const BattleSkillParam::Element* skill = facts.skill;
    const float t = facts.tolerance;
    NumberLook look;
    if (skill && skill->m_PDamageRate > 0) {
        look = {eNumColor::Percent, kPlainSize};
    } else if (skill && (skill->m_diffDamage == 1 || skill->m_DamageRate >= 100)) {
        look = {eNumColor::Fixed, kPlainSize};
    } else if (t > 1) {
        look = {eNumColor::UP, kPlainSize};
    } else if (t >= 0) {
        look = {eNumColor::Damage, kPlainSize};
    } else if (!facts.skillDamage || !skill || skill->m_ResistReductionRate >= 0) {
        look = {eNumColor::DOWN, kPlainSize};
    } else if (t - skill->m_ResistReductionRate >= 0) {
        // Both values are negative here, so the subtraction lifts the tolerance: -0.5 with a rate
        // of -0.6 gives 0.1 and a plain number, while a rate of -0.3 gives -0.2 and falls through
        // to red.
        look = {eNumColor::Damage, kPlainSize};
    } else {
        look = {eNumColor::Red, kBrokenSize};
    }
    if (facts.skillDamage && skill && skill->m_DefenceReductionRate < 0) look = {eNumColor::Red, kBrokenSize};
    if (!facts.skillDamage && !skill && facts.defenceBroken) look = {eNumColor::Red, kDefenceIgnoredSize};
    if (facts.targetCutsDamage) return {eNumColor::DAMAGE_CUT, kCutSize};
    // Only the colour changes; a broken number keeps its 0.125. In ShowNumber this colour also
    // makes values above 10 count up.
    if (facts.reflected) look.color = eNumColor::Damage;
    return look;
}

float JobRate(const StatusChange& status, eJobType attackerJob) {
    // A negative job becomes a huge unsigned index, so one comparison covers both ends. A job
    // outside the table rates 0, which ShownTolerance shows as 1.
    const auto job = static_cast<size_t>(attackerJob);
    return job < std::size(kRateOfJob) ? status.*kRateOfJob[job] : 0;
}

float ShownTolerance(float rate) {
    return rate < 0 || rate > 1 ? rate : 1;
}

eShot ShotOf(eJobType job, bool nextToTarget) {
    switch (job) {
        case eJobType::eArcher: return eShot::Arrow;
        case eJobType::eNinja: return nextToTarget ? eShot::None : eShot::Kunai;
        case eJobType::eArtillery: return eShot::Shell;
        case eJobType::eGunCavalry: return nextToTarget ? eShot::None : eShot::Shell;
        default: return eShot::None;
    }
}

bool HitsOnLanding(eJobType job) {
    return job == eJobType::eArcher;
}

bool ShotSoundsItself(eJobType job, bool nextToTarget) {
    return ShotOf(job, nextToTarget) == eShot::Shell;
}

Vector2 MuzzleOffset(eDirection facing, bool mounted) {
    // No facing takes the first column; the other facings index the table directly and must lie
    // within 0 to 3.
    const int d = facing == eDirection::eNone ? 0 : static_cast<int>(facing);
    return kMuzzle[mounted ? 1 : 0][d];
}

int HPAfterHit(int hp, int damage) {
    // The inner max turns negative damage into 0: 5 soldiers stay 5 after -1, and become 0 after
    // 8.
    return std::max(hp - std::max(damage, 0), 0);
}

}  // namespace tw::BattleHitLook
