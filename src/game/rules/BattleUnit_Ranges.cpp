// Where a unit can move, attack, aim and see.
#include <algorithm>

#include "game/rules/AreaShapes.h"
#include "game/rules/Battle.h"

namespace tw {
namespace {

// Builds cell maps for one unit and keeps the latest of each kind in the unit. With `reset` false
// a getter hands back the kept map and ignores its other arguments, so a call with `reset` true
// has to come first. Movement floods the unit's power over a map of terrain costs, while attack,
// skill and sight mostly stamp shapes around a cell. GetAttackRange and GetAllAttackRange share
// m_AttackRangeMap, so whichever was rebuilt last decides what both return. Cells that must not be
// chosen are cut out after the marking, since a later mark could bring them back.
constexpr int kBuildingRangeMax = 10;
constexpr int kFirstDiamondScoutArea = 400;

void SetUnitCells(CellMap& map, const BattleUnit& unit, int value) {
    map.Set(unit.GetGridPos(), value);
    for (GridCell cell : unit.multiGridPosList()) map.Set(cell, value);
}

/// Leaves in each cell the most power that any path from `cell` can have left there. A cost below 1 cannot be entered.
void Spread(CellMap& powers, const CellMap& costs, glm::ivec2 cell, int power) {
    if (!powers.HasCell(cell)) return;
    powers.Set(cell, power);
    for (glm::ivec2 step : kStraightSteps) {
        const int cost = costs.At(cell + step);
        // Strictly more power is needed to enter a cell again. A cell first reached with 1 left is
        // spread anew when a cheaper path leaves 2, but not for another 1. As a step costs at
        // least 1, the recursion ends.
        if (cost > 0 && power - cost > powers.At(cell + step)) Spread(powers, costs, cell + step, power - cost);
    }
}

/// As MarkDiamond, but the reach must go round holes in the ground.
void SpreadOverGround(CellMap& reaches, const BattleMapData& map, glm::ivec2 start, int reach) {
    CellMap costs(map.Size());
    // The comparison serves as the cost: ground costs 1 and a hole 0, which Spread cannot enter.
    // The reach therefore counts steps.
    costs.ForEachCell([&](glm::ivec2 cell) { costs.Set(cell, map.getMapData(cell) != BattleMapObject::eEmpty); });
    // Spread marks its first cell without looking at the cost, so a start on a hole or a negative
    // reach has to be stopped here.
    if (costs.At(start) > 0 && reach >= 0) Spread(reaches, costs, start, reach);
}

/// Shapes that run away from their user cannot be aimed at the user's own cell.
bool NeedsDirection(int areaID) {
    using enum BattleSkillParam::eArea;
    const auto type = BattleSkillParam::AreaType(areaID);
    return type == Line || type == Cannon || type == BoldLine || type == Blast || type == Hammer;
}

}  // namespace

CellMapPtr BattleUnit::GetMovableArea(bool reset, bool movable) {
    if (!reset) return m_MovePowerMap;
    m_MovePowerMap = std::make_shared<CellMap>(m_battle.map.Size());
    Spread(*m_MovePowerMap, BuildCostMap(), m_GridPos, MovePower());
    // The copy must precede MarkOccupiedCells. It keeps the cells of friends, which a unit may
    // pass through but not stop on, while m_MovePowerMap loses them.
    m_PassibleMap = std::make_shared<CellMap>(*m_MovePowerMap);
    if (!IsBuilding()) MarkOccupiedCells(movable);
    return m_MovePowerMap;
}

CellMapPtr BattleUnit::GetMovableArea() {
    return GetMovableArea(!m_MovePowerMap, true);
}

CellMapPtr BattleUnit::GetPassibleArea() {
    // Called for its side effect: m_PassibleMap is filled together with the movement map.
    GetMovableArea();
    return m_PassibleMap;
}

CellMap BattleUnit::BuildCostMap() const {
    const BattleMapData& map = m_battle.map;
    CellMap costs(map.Size());
    costs.ForEachCell([&](glm::ivec2 cell) { costs.Set(cell, map.GetChipCost(jobType, map.getMapData(cell))); });
    for (const BattleUnit* other : m_battle.units.unitList()) {
        // A cost of 0 bars the cell. An enemy that the unit's corps cannot see keeps its terrain
        // cost, so the shape of the map does not betray it.
        if (IsEnemyUnit(*other) && !other->isDead() && !other->IsHidden() &&
            m_battle.IsVisibleMap(other->m_GridPos, corps)) {
            SetUnitCells(costs, *other, 0);
        }
    }
    return costs;
}

void BattleUnit::MarkOccupiedCells(bool movable) {
    // With `movable` the sight of the unit's own corps decides which occupied cells drop out,
    // otherwise that of settings.ownCorps.
    const eCorps viewer = movable ? corps : m_battle.settings.ownCorps;
    for (const BattleUnit* other : m_battle.units.unitList()) {
        // A tower of the same corps does not occupy its cell, so a unit can move in.
        const bool ownTower = other->UnitType == eUnitType::Tower && other->corps == corps;
        if (other == this || ownTower || other->isDead() || other->IsHidden()) continue;
        // This goes by corps, where BuildCostMap asks IsEnemyUnit. The flood is over by now, so
        // cells beyond the removed ones keep their power.
        if (other->corps != corps && m_battle.IsVisibleMap(other->m_GridPos, corps)) {
            SetUnitCells(*m_PassibleMap, *other, CellMap::kOutside);
        }
        const auto occupy = [&](GridCell cell) {
            if (m_battle.IsVisibleMap(cell, viewer)) m_MovePowerMap->Set(cell, CellMap::kOutside);
        };
        occupy(other->m_GridPos);
        std::ranges::for_each(other->m_MultiGridPosList, occupy);
    }
}

/// Negative for a unit that cannot attack. Unlike attackRange, it gives a unit in a tower no bonus for its gear.
int BattleUnit::StandingAttackRange() const {
    if (const auto job = JobRow(jobType)) {
        if (IsInTower()) return WithRangeStatus(job->m_attackRangeInTower);
        if (BuildingElem) return WithRangeStatus(BuildingElem->m_Range);
        return WithRangeStatus(CalcEquipGearAttackDistance(job->m_normalAttackRange, maxAttackRange()));
    }
    if (!BuildingElem || BuildingElem->m_Range < 1) return -1;
    if (m_statusChange.range == 0) return BuildingElem->m_Range;
    // A building without a job row has no maximum from a job, so the constant caps it: range 9
    // with a status of +3 gives 12, cut to 10.
    return std::clamp(BuildingElem->m_Range + static_cast<int>(m_statusChange.range), BattleUtil::ATTACK_RANGE_MIN,
                      kBuildingRangeMax);
}

CellMapPtr BattleUnit::GetAttackRange(bool reset, GridCell basePos) {
    if (!reset) return m_AttackRangeMap;
    m_AttackRangeMap = std::make_shared<CellMap>(m_battle.map.Size());
    MarkDiamond(*m_AttackRangeMap, basePos, StandingAttackRange());
    m_AttackRangeMap->Set(basePos, CellMap::kOutside);
    SetExceptionAttackRange();
    return m_AttackRangeMap;
}

CellMapPtr BattleUnit::GetAllAttackRange(const CellMap& moveArea, bool reset) {
    if (!reset) return m_AttackRangeMap;
    // The cells are copied out before the member is replaced, so `moveArea` may even be the map
    // that m_AttackRangeMap holds.
    const std::vector<glm::ivec2> starts = moveArea.CoveredCells();
    const int range = WithRangeStatus(BuildingElem ? BuildingElem->m_Range : RangeBeforeStatus());
    m_AttackRangeMap = std::make_shared<CellMap>(m_battle.map.Size());
    for (glm::ivec2 start : starts) MarkDiamond(*m_AttackRangeMap, start, range);
    m_AttackRangeMap->Set(m_GridPos, CellMap::kOutside);
    SetExceptionAttackRange();
    return m_AttackRangeMap;
}

void BattleUnit::SetExceptionAttackRange() {
    for (const BattleUnit* other : m_battle.units.unitList()) {
        // Dead units and enemies leave the range as it is; what follows cuts out the cells of
        // units on the same side, which are no targets.
        if (other->isDeadTSafe() || IsEnemyUnit(*other)) continue;
        // A gap in an enemy's range would give away where its unseen friends stand.
        const bool unseen = other->IsHidden() || !m_battle.IsVisibleMap(other->m_GridPos, m_battle.settings.ownCorps);
        if (other->corps != corps || !unseen) SetUnitCells(*m_AttackRangeMap, *other, CellMap::kOutside);
    }
}

CellMapPtr BattleUnit::GetSkillRange(bool reset, const Skill* skill, int range, int areaID) {
    if (!reset) return m_SkillRangeMap;
    m_SkillRangeMap = std::make_shared<CellMap>(m_battle.map.Size());
    const glm::ivec2 start = GetNextGridPos();

    if (skill && skill->m_SkillRange >= BattleSkillParam::kLineRange) {
        // From kLineRange upwards the value means straight lines, and the remainder is their
        // length: kLineRange + 3 marks 3, 2, 1 outwards in each straight direction when no status
        // changes it. A remainder of 0 counts as 1. The `range` argument plays no part here.
        const int base = std::max(skill->m_SkillRange % BattleSkillParam::kLineRange, 1);
        const int length = std::clamp(base + m_statusChange.skill_range, 1, UINT8_MAX);
        for (glm::ivec2 step : kStraightSteps) {
            for (int i = 1; i <= length; ++i) m_SkillRangeMap->Set(start + step * i, length - i + 1);
        }
        return m_SkillRangeMap;
    }

    // This reads the skill that GetSkillArea stored last, not the `skill` argument.
    if (battleSkillParam && battleSkillParam->m_EffectID == BattleSkillParam::eAttackSkillEffectID::PenetrateCharge) {
        SpreadOverGround(*m_SkillRangeMap, m_battle.map, start, range);
    } else {
        MarkDiamond(*m_SkillRangeMap, start, range);
    }
    if (NeedsDirection(areaID)) m_SkillRangeMap->Set(start, CellMap::kOutside);
    return m_SkillRangeMap;
}

CellMapPtr BattleUnit::GetVisibleRange(glm::ivec2 cell, int range, bool reset) {
    if (!reset) return m_VisibleRangeMap;
    using BattleSkillParam::eArea;
    m_VisibleRangeMap = std::make_shared<CellMap>(m_battle.map.Size());
    if (BattleSkillParam::AreaType(range) == eArea::Range) {
        // `range` is an area ID here, and the diamond's reach is its distance from the constant: a
        // Range area of 403 reaches 3 cells.
        MarkDiamond(*m_VisibleRangeMap, cell, range - kFirstDiamondScoutArea);
    } else {
        CellMap unusedHits;
        // A Rect ID below 1 is raised to 1, and any other type that gets here falls back to area
        // 1.
        const int square = BattleSkillParam::AreaType(range) == eArea::Rect ? std::max(range, 1) : 1;
        AreaShapes(*m_VisibleRangeMap, unusedHits, {}).Mark(cell, square);
    }
    return m_VisibleRangeMap;
}

}  // namespace tw
