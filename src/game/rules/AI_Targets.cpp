// Which enemies a unit goes for, and in which order.
#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>

#include "game/rules/AI.h"
#include "game/rules/AttackElement.h"
#include "game/rules/Battle.h"

namespace tw {
namespace {

// Draws up the enemies that a unit may go for and puts the best first. A tower, or a unit that
// patrols or holds its place, gets those inside its attack range; any other unit gets the whole
// filtered enemy list. One filter serves both ways, followed by at most one sort, by distance, by
// soldiers or by score. The sorts are stable, so equal targets keep the order of the battle's
// enemy list. Scoring leaves its result in each target's sortValue.
enum Targeting { kNearest = 1, kWeakest, kFavourable, kWary, kMostWary };

bool IsScored(int targeting) {
    return targeting >= kFavourable && targeting <= kMostWary;
}

bool IsMelee(const BattleUnit& unit) {
    return unit.jobType == CardParam::eJobType::eLancer || unit.jobType == CardParam::eJobType::eCavalry;
}

int LeastDamage(BattleUnit& attacker, const BattleUnit& defender) {
    return static_cast<int>(AttackElement(attacker, defender, defender.HP, nullptr, true).totalMinDamage());
}

void SortByHP(AI::Units& targets) {
    std::ranges::stable_sort(targets, {}, &BattleUnit::HP);
}

}  // namespace

AI::Units AI::FindTarget() const {
    if (m_unit.UnitType == eUnitType::Tower || AIType == eAIType::Patrol || AIType == eAIType::NoMove) {
        return FindAttackableTarget();
    }
    // Only an advancing unit follows its level; the other types that get this far take the
    // nearest.
    const int targeting = AIType == eAIType::Advance ? TargetingLevel() : kNearest;
    // Scores are reckoned against HPinAI, so they go with the expected deaths; the plain orders go
    // by real ones.
    Units targets = Candidates(IsScored(targeting));
    if (IsScored(targeting)) {
        SortByScore(targets, true);
    } else if (targeting == kWeakest) {
        SortByHP(targets);
    } else {
        SortByDistance(targets);
    }
    return targets;
}

AI::Units AI::FindAttackableTarget() const {
    const CellMapPtr reach = m_unit.GetAttackRange();
    if (!reach) return {};
    const auto inReach = [&](GridCell cell) { return reach->Covers(cell); };
    Units targets = Candidates(false);
    std::erase_if(targets, [&](const BattleUnit* target) {
        if (m_unit.UnitType == eUnitType::Tower && target->IsBuilding()) return true;
        // A target that holds several cells counts as soon as one of them is in reach.
        return !inReach(target->GetGridPos()) && std::ranges::none_of(target->multiGridPosList(), inReach);
    });
    // A targeting level outside 1 to 5 matches none of the three, and the list keeps its order.
    if (TargetingLevel() == kNearest) SortByDistance(targets);
    if (TargetingLevel() == kWeakest) SortByHP(targets);
    if (IsScored(TargetingLevel())) SortByScore(targets, false);
    return targets;
}

AI::Units AI::Candidates(bool byExpectedDeath) const {
    Units enemies = m_battle.GetEnemyList(m_unit.corps);
    std::erase_if(enemies, [&](const BattleUnit* enemy) {
        const bool dead = byExpectedDeath ? enemy->DeadinAI : enemy->isDeadTSafe();
        const bool unseen = m_TargetableVisibleEnemy && !m_battle.IsVisibleMap(enemy->GetGridPos(), m_unit.corps);
        // A unit that the server marks present, as a lord raised by a paid continue, is not struck before it acts.
        return dead || unseen || enemy->TowerWithGuard || enemy->IsHidden() || enemy->presenceState != 0;
    });
    return enemies;
}

void AI::SortByDistance(Units& targets) const {
    std::ranges::stable_sort(targets, {}, [&](const BattleUnit* target) {
        return glm::distance(target->GetGridPos(), m_unit.GetGridPos());
    });
}

void AI::SortByScore(Units& targets, bool halveShortfall) const {
    for (BattleUnit* target : targets) target->sortValue = Score(*target, halveShortfall);
    std::ranges::stable_sort(targets, std::greater(), &BattleUnit::sortValue);
}

/// A target that it can finish scores by the damage; any other below 0, by the soldiers that would be left.
int AI::Score(BattleUnit& target, bool halveShortfall) const {
    const int damage = LeastDamage(m_unit, target);
    if (damage >= target.HPinAI) return 2 * damage;
    // With 100 damage against 250 soldiers the score is -150, or -75 when halved. Halving a
    // shortfall of 1 gives 0, and then the counter-attack is not counted either.
    const int score = (damage - target.HPinAI) / (halveShortfall ? 2 : 1);
    // False only when a unit that is not melee hits one that is.
    const bool strikesBack = IsMelee(m_unit) || !IsMelee(target);
    return TargetingLevel() >= kWary && strikesBack && score < 0 ? score - LeastDamage(target, m_unit) / 2 : score;
}

}  // namespace tw
