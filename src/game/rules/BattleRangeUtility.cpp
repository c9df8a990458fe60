/*
 * Works out the cells that a normal attack covers when gear widens it, and the units in them.
 * CalcEquipGearAttackRangeMap paints a fresh area around the touched cell and keeps it;
 * GetAttackTargetList then tests units against that last area, so it must follow the calculation
 * for the same attack.
 */
#include "game/rules/BattleRangeUtility.h"

#include <algorithm>

#include "game/rules/AreaShapes.h"
#include "game/rules/Battle.h"

namespace tw {

CellMapPtr BattleRangeUtility::CalcEquipGearAttackRangeMap(BattleUnit& unit, GridCell touchPos) {
    const GridCell next = unit.GetNextGridPos();
    const CellMapPtr inRange = unit.GetAttackRange(true, next);
    m_RangeMap = std::make_shared<CellMap>(inRange->Size());
    m_MultiHitMap = std::make_shared<CellMap>(inRange->Size(), 0);
    if (unit.IsEquipAttackRangeGear() && inRange->Covers(touchPos)) {
        m_RangeMap->Set(touchPos, 1);
        AreaShapes shapes(*m_RangeMap, *m_MultiHitMap,
                          {.origin = next, .own = unit.GetGridPos(), .facing = unit.direction, .isGear = true});
        shapes.Mark(touchPos, unit.GetEquipGearAttackRangeAreaID());
        // This comes last, because the shape marked around touchPos may have spread over the
        // attacker's next cell.
        m_RangeMap->Set(next, CellMap::kOutside);
    }
    return m_RangeMap;
}

std::vector<BattleUnit*> BattleRangeUtility::GetAttackTargetList(const BattleUnit& unit, BattleUnit* target,
                                                                 const std::map<int, GridCell>* unitPos) const {
    std::vector<BattleUnit*> hit;
    // The chosen target skips the tests for death and hiding that the loop applies to the others,
    // and the loop passes over it so that it is not listed twice.
    if (target && target != &unit && IsHit(*target, unitPos)) hit.push_back(target);
    for (BattleUnit* enemy : unit.GetBattle().GetEnemyList(unit.corps)) {
        if (enemy != target && !enemy->isDeadTSafe() && !enemy->IsHidden() && IsHit(*enemy, unitPos))
            hit.push_back(enemy);
    }
    return hit;
}

bool BattleRangeUtility::IsHit(const BattleUnit& unit, const std::map<int, GridCell>* unitPos) const {
    // A unit without an entry in `unitPos` has no cell to be hit on, and at() below would throw
    // for it.
    if (unitPos && !unitPos->contains(unit.uniqueID)) return false;
    const auto inArea = [&](GridCell cell) { return m_RangeMap->Covers(cell); };
    return inArea(unitPos ? unitPos->at(unit.uniqueID) : unit.GetNextGridPos()) &&
           std::ranges::all_of(unit.multiGridPosList(), inArea);
}

}  // namespace tw
