/*
 * Chooses a move and an attack for a computer's unit by rolling its damage from the cells it can
 * reach. ThinkStart records both sides; each Think then scores the enemies, picks one, plans a
 * path and strikes. The lists carry over from unit to unit: currentPos holds the cells that allies
 * will occupy, and currentHp the strength that enemies should have left, so the order of thinking
 * matters. The rolls come from the battle's own generator, so a change in their number or order
 * changes the battle that a seed gives.
 */
#include "game/rules/BattleStrongAI.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "game/rules/AI.h"
#include "game/rules/AttackElement.h"
#include "game/rules/Battle.h"

namespace tw {

using eAIType = BattleUnit::eAIType;

// The lists hold plain pointers, so the units must stay alive until the last Think of this side's
// turn.
void BattleStrongAI::ThinkStart(BattleUtil::eCorps corps) {
    m_PlayerUnitInfoList.clear();
    m_EnemyUnitInfoList.clear();
    for (const BattleUnit* unit : m_battle.units.CorpsList(corps))
        m_PlayerUnitInfoList.push_back({unit, unit->GetGridPos()});
    for (const BattleUnit* enemy : m_battle.GetEnemyList(corps)) {
        // Nor does it aim at a unit marked present, which may not be struck before it acts.
        if (!enemy->IsHidden() && enemy->presenceState == 0) m_EnemyUnitInfoList.push_back({enemy, enemy->HP});
    }
}

void BattleStrongAI::Think(BattleUnit& unit) {
    // A reference to the pointer inside currentAction, so the act that Decide requests shows up
    // here. Decide may replace the act but not currentAction itself, or this reference could
    // dangle.
    auto& act = unit.currentAction->act;
    act = std::make_shared<RDHTypes::ActData>();
    Decide(unit);
    if (!unit.IsBuilding()) return;
    // The attack is moved, not copied: a keep posts its current act as well and would strike twice.
    const bool attacks = act->act == GameServer::eAct::Attack;
    unit.InitCurrentTowerAction(attacks ? 1 : 0);
    // After the swap the current action holds the blank act that InitCurrentTowerAction made.
    if (attacks) std::swap(unit.currentTowerAction[0]->act, act);
}

void BattleStrongAI::Decide(BattleUnit& unit) {
    // Damage and attackPos start afresh for this unit, while the expected HP keeps what earlier
    // attackers have taken.
    for (EnemyUnitInfo& enemy : m_EnemyUnitInfoList) enemy = {enemy.battleUnit, enemy.currentHp};
    const CellMap moveArea = unit.AIType() == eAIType::NoMove ? CellMap() : CalcMoveArea(unit);
    for (glm::ivec2 cell : moveArea.CoveredCells()) CalcDamage(unit, cell);
    // The unit's own cell is not in moveArea and needs its own try. For a NoMove unit it is the
    // only one.
    CalcDamage(unit, unit.GetGridPos());

    EnemyUnitInfo* target = FindKillUnit();
    if (!target) target = FindMaxDamageUnit();
    if (target) {
        CreateMovePath(unit, target->attackPos, moveArea);
        Strike(unit, *target);
    } else if (unit.AIType() != eAIType::NoMove && unit.AIType() != eAIType::Patrol) {
        // Nobody can be hurt this turn, so the unit only advances; NoMove and Patrol units stay
        // where they are.
        if (const EnemyUnitInfo* nearest = FindNearUnit(unit))
            CreateMovePath(unit, nearest->battleUnit->GetGridPos(), moveArea);
    }
}

/// The cells that the unit can move to, which leaves out its own.
CellMap BattleStrongAI::CalcMoveArea(BattleUnit& unit) const {
    // A copy, so that striking out cells below leaves the unit's own map as it is.
    CellMap area = *unit.GetPassibleArea();
    for (const PlayerUnitInfo& ally : m_PlayerUnitInfoList) {
        // Allies count at the cell where they will stand, so two units do not plan to end on the
        // same one.
        if (ally.battleUnit->HP >= 1) area.Set(ally.currentPos, CellMap::kOutside);
    }
    for (const EnemyUnitInfo& enemy : m_EnemyUnitInfoList) {
        // The present HP decides here, not currentHp: an enemy that is merely expected to fall
        // still blocks its cell.
        if (enemy.battleUnit->HP >= 1) area.Set(enemy.battleUnit->GetGridPos(), CellMap::kOutside);
    }
    return area;
}

void BattleStrongAI::CalcDamage(BattleUnit& unit, GridCell from) {
    const CellMapPtr range = unit.GetAttackRange(true, from);
    for (EnemyUnitInfo& enemy : m_EnemyUnitInfoList) {
        if (enemy.currentHp < 1 || !range->Covers(enemy.battleUnit->GetGridPos())) continue;
        const AttackElement attack(unit, *enemy.battleUnit, enemy.battleUnit->HP, nullptr, false, {.from = from});
        const int damage = attack.DamageAt(m_battle.RandomFloatTSafe());
        // Only a higher roll replaces the best one. With rolls of 40, 55 and 55 from three cells
        // the second cell stays. An attack that does 0 damage leaves the enemy without an
        // attackPos.
        if (damage <= enemy.damage) continue;
        enemy.damage = damage;
        enemy.attackPos = from;
    }
}

BattleStrongAI::EnemyUnitInfo* BattleStrongAI::FindKillUnit() {
    const auto found = std::ranges::find_if(m_EnemyUnitInfoList, [](const EnemyUnitInfo& enemy) {
        // The first kill in list order is taken, not the largest. Damage of 30 against 30 expected
        // HP is already a kill.
        return enemy.currentHp >= 1 && enemy.damage >= enemy.currentHp;
    });
    return found == m_EnemyUnitInfoList.end() ? nullptr : &*found;
}

BattleStrongAI::EnemyUnitInfo* BattleStrongAI::FindMaxDamageUnit() {
    // Among equals the first wins. A best of 0 means that no enemy can be hurt from any cell
    // tried.
    const auto found = std::ranges::max_element(m_EnemyUnitInfoList, {}, &EnemyUnitInfo::damage);
    return found == m_EnemyUnitInfoList.end() || found->damage < 1 ? nullptr : &*found;
}

const BattleStrongAI::EnemyUnitInfo* BattleStrongAI::FindNearUnit(const BattleUnit& unit) const {
    const auto distance = [&](const EnemyUnitInfo& enemy) {
        return glm::distance(enemy.battleUnit->GetGridPos(), unit.GetGridPos());
    };
    const EnemyUnitInfo* nearest = nullptr;
    for (const EnemyUnitInfo& enemy : m_EnemyUnitInfoList) {
        if (enemy.currentHp >= 1 && (!nearest || distance(enemy) < distance(*nearest))) nearest = &enemy;
    }
    return nearest;
}

void BattleStrongAI::CreateMovePath(BattleUnit& unit, GridCell goal, const CellMap& moveArea) {
    // Without a valid goal, or when the unit attacks from where it stands, the tracks stay as they
    // are.
    if (goal.x < 0 || goal.y < 0 || goal == unit.GetGridPos()) return;
    PathFindingBattle& finder = unit.GetAI().PathFinding();
    finder.PrepareFinding({.AI = true, .moveArea = &moveArea});
    const AStar::Path path = finder.Find(unit.GetNextGridPos(), goal);
    if (path.empty()) return;
    unit.currentAction->tracks = ToTracks(path);
    const auto info = std::ranges::find(m_PlayerUnitInfoList, &unit, &PlayerUnitInfo::battleUnit);
    // Reserves the end of the path, which CalcMoveArea then closes to the units that think later.
    if (info != m_PlayerUnitInfoList.end()) info->currentPos = path.back();
}

void BattleStrongAI::Strike(BattleUnit& unit, EnemyUnitInfo& target) {
    const std::optional<int> skillDamage = TrySkill(unit, *target.battleUnit);
    if (!skillDamage) unit.RequestAttack(target.battleUnit->GetGridPos());
    // The expected loss is booked at once, from the skill's estimate if one is used and otherwise
    // from the best roll of CalcDamage. At 0 the enemy is no longer scored, and later units turn
    // to others.
    target.currentHp =
        std::max(ExpectedHPAfter(target.currentHp, skillDamage.value_or(target.damage), *target.battleUnit), 0);
}

/// If it settles on a skill, the damage that this is expected to do to the target.
std::optional<int> BattleStrongAI::TrySkill(BattleUnit& unit, const BattleUnit& target) {
    const AI& ai = unit.GetAI();
    const int skillID = ai.ChooseSkill();
    const auto skill = ai.UsableSkill(skillID);
    // A patrol draws even when it has no skill to use.
    if (!skill && unit.AIType() != eAIType::Patrol) return std::nullopt;
    // The draw must stay left of the test for a missing skill. The other way round, a patrol
    // without a skill would not draw, and the chances after it would shift. With a SkillChance of
    // 0.3, a draw of 0.3 or more means a normal attack.
    if (m_battle.RandomFloatTSafe() >= ai.SkillChance() || !skill) return std::nullopt;
    const std::optional<GridCell> aim = ai.IsUseSkill(skill);
    if (!aim) return std::nullopt;

    unit.RequestSkill(skillID, *aim);
    AttackContext context{.aim = target.GetGridPos()};
    // The dead of the unit's side are counted only for a skill with a retreat rate; for others the
    // context keeps its default.
    if (skill->m_RetreatRate > 0)
        context.deadFriends = std::ssize(m_battle.GetDeadUnitList(unit.corps, m_battle.turnCount, 0));
    const AttackElement attack(unit, target, target.HP, skill, false, context);
    return attack.DamageAt(m_battle.RandomFloatTSafe());
}

}  // namespace tw
