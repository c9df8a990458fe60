/*
 * Builds two maps for one unit and searches over them: the costs say where its way may run, and
 * the movable area says where it may end. PrepareFinding fills both from the battle and hands the
 * costs and the budget to the A* search. Find then runs that search and, if the way ends on a cell
 * where the unit may not stop, picks another end from the nodes that the search left behind. Units
 * that move or fall after the preparation are not seen until the next one.
 */
#include "game/rules/PathFindingBattle.h"

#include <utility>

#include "game/rules/Battle.h"

namespace tw {
namespace {

// The same value as a cell outside an area, so a blocked cell of the movable area also fails
// IsMovable.
constexpr int kBlocked = CellMap::kOutside;
constexpr int kFordingPenalty = 10;

// For the computer a unit blocks the cell it is heading for, otherwise the one it stands on; the
// further cells of a large unit are blocked in both cases.
void BlockUnit(CellMap& map, const BattleUnit& unit, bool forAI) {
    map.Set(forAI ? unit.GetNextGridPos() : unit.GetGridPos(), kBlocked);
    for (GridCell cell : unit.multiGridPosList()) map.Set(cell, kBlocked);
}

}  // namespace

void PathFindingBattle::PrepareFinding(const Options& options) {
    CellMap costs = BuildCosts(options);
    m_movableArea = CellMap(costs.Size());
    // The stops are taken from the costs, so the cells of enemies blocked there are no stops
    // either.
    costs.ForEachCell([&](glm::ivec2 cell) {
        if (costs.At(cell) >= 1) m_movableArea.Set(cell, 1);
    });

    const CellMap* area = options.moveArea ? options.moveArea : m_unit.GetMovableArea(false, false).get();
    const bool staysNear =
        m_unit.AIType() == BattleUnit::eAIType::Patrol || m_unit.AIType() == BattleUnit::eAIType::NoMove;
    if (area && (staysNear || options.onlyMovableArea)) KeepToArea(*area, options.onlyMovableArea, costs);
    if (!options.incubationMove) MarkOccupiedCells(options.AI);

    // The costs are given away here, so every step that reads or changes them has to come before.
    m_search.SetData(std::move(costs));
    m_search.usableCost = options.move != 0 ? options.move : m_unit.MovePower();
}

CellMap PathFindingBattle::BuildCosts(const Options& options) const {
    const Battle& battle = m_unit.GetBattle();
    const bool shunsRivers = options.AI && options.moveArea && m_unit.jobType != CardParam::eJobType::eNinja;
    CellMap costs(battle.map.Size());
    costs.ForEachCell([&](glm::ivec2 cell) {
        const int chip = battle.map.getMapData(cell);
        // A river cell of cost 2 outside the given area costs 20, so the way crosses it only where
        // going round is dearer.
        const bool fords = shunsRivers && BattleMapObject::IsRiver(chip) && !options.moveArea->Covers(cell);
        costs.Set(cell, battle.map.GetChipCost(m_unit.jobType, chip) * (fords ? kFordingPenalty : 1));
    });
    if (options.incubationMove) return costs;

    for (const BattleUnit* other : battle.units.unitList()) {
        if (!m_unit.IsEnemyUnit(*other) || other->IsHidden() || other->isDeadTSafe()) continue;
        if (options.AI || battle.IsVisibleMap(other->GetGridPos(), m_unit.corps)) BlockUnit(costs, *other, options.AI);
    }
    return costs;
}

void PathFindingBattle::KeepToArea(const CellMap& area, bool routeToo, CellMap& costs) {
    costs.ForEachCell([&](glm::ivec2 cell) {
        if (area.Covers(cell)) return;
        m_movableArea.Set(cell, kBlocked);
        if (!routeToo) return;
        const BattleUnit* there = m_unit.GetBattle().units.GetUnitByGridPos(cell);
        // A living unit that is no enemy leaves its cell open to the route, though the cell is
        // already struck out as a stop.
        if (!there || there->IsEnemyUnit() || there->isDead()) costs.Set(cell, kBlocked);
    });
}

void PathFindingBattle::MarkOccupiedCells(bool forAI) {
    const Battle& battle = m_unit.GetBattle();
    for (const BattleUnit* other : battle.units.unitList()) {
        const bool ownTower = other->UnitType == eUnitType::Tower && other->corps == m_unit.corps;
        // The unit itself is left out so that it may stay where it is, and a tower of its own
        // corps doesn't keep it from stopping there.
        if (other->IsSameUnit(m_unit) || other->isDeadTSafe() || ownTower) continue;
        const bool known = forAI ? !other->IsHidden() || m_unit.IsAllyUnit(*other)
                                 : !other->IsHidden() && battle.IsVisibleMap(other->GetGridPos(), m_unit.corps);
        if (known) BlockUnit(m_movableArea, *other, forAI);
    }
}

AStar::Path PathFindingBattle::Find(GridCell fromPos, GridCell endPos) {
    // To the plain search a budget of 0 would mean no limit.
    if (m_search.usableCost == 0) return {fromPos};
    const AStar::Path& path = m_search.Find(fromPos, endPos);
    return path.empty() || IsMovable(path.back()) ? path : PathToClosestStop(path.back(), endPos);
}

AStar::Path PathFindingBattle::PathToClosestStop(glm::ivec2 wanted, glm::ivec2 goal) const {
    // Of the stops as near to the end that the budget reached, the one nearest the goal: the unit's own cell is among
    // them, and a unit whose way runs over its friends' cells kept it turn after turn, and never came on.
    const auto distance = [&](const AStar::ANode* node) {
        // Pairs compare by their first part, so the distance to the goal only breaks ties: (1, 9)
        // goes before (2, 3).
        return std::pair(m_search.CalcHeuristicCost(node->pos, wanted), m_search.CalcHeuristicCost(node->pos, goal));
    };
    const AStar::ANode* closest = nullptr;
    for (const AStar::Nodes* nodes : {&m_search.openList(), &m_search.closeList()}) {
        for (const AStar::ANode* node : *nodes) {
            // The open list can hold nodes dearer than the budget, so each cost is checked again;
            // a budget below 1 sets no limit here.
            const bool affordable = m_search.usableCost < 1 || node->G_cost <= m_search.usableCost;
            if (affordable && IsMovable(node->pos) && (!closest || distance(node) < distance(closest))) closest = node;
        }
    }
    return closest ? closest->GetPath() : AStar::Path{};
}

}  // namespace tw
