#pragma once

#include <map>
#include <vector>

#include "game/rules/CellMap.h"

namespace tw {

class BattleUnit;

/// The area that a normal attack hits when the unit's gear widens it, and the units in that area.
class BattleRangeUtility {
public:
    /// Empty without such gear, or when `touchPos` is out of range from the unit's next cell. It never holds that cell.
    /// Rebuilds the unit's attack range.
    CellMapPtr CalcEquipGearAttackRangeMap(BattleUnit& unit, GridCell touchPos);

    /// `target` first, then the living, unhidden enemies in the last area. A building must lie in it whole. Units are
    /// judged at their cells in `unitPos`, by unique id, or without it at their next cells.
    std::vector<BattleUnit*> GetAttackTargetList(const BattleUnit& unit, BattleUnit* target,
                                                 const std::map<int, GridCell>* unitPos = nullptr) const;

    CellMapPtr GetRangeMap() const { return m_RangeMap; }
    CellMapPtr GetMultiHitMap() const { return m_MultiHitMap; }

private:
    bool IsHit(const BattleUnit& unit, const std::map<int, GridCell>* unitPos) const;

    CellMapPtr m_RangeMap = std::make_shared<CellMap>();
    CellMapPtr m_MultiHitMap = std::make_shared<CellMap>();
};

}  // namespace tw
