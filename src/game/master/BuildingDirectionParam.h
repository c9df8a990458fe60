#pragma once

#include <array>

#include "game/master/ConnectChip.h"
#include "game/master/MasterTable.h"

namespace tw {

struct BuildingDirectionRow {
    /// The building that shows a chip or facing, at level 1; -1 for a number that is no chip.
    int BuildingID(eConnectChipItem chip) const;

    /// Indexed by chip.
    std::array<int, static_cast<size_t>(eConnectChipItem::eMax)> m_BuildingIDDictionary{};
};

/// For each kind that turns or joins, the building ids of its chips.
struct BuildingDirectionParam : MasterTable<BuildingDirectionRow> {
    /// The first row that holds the id, or null.
    static Ptr GetByBuildingID(int buildingID);
    /// `chipID` with the level of `buildingID`. The level of a building that turns is the last digit of its id.
    static constexpr int AtLevelOf(int chipID, int buildingID) { return chipID - chipID % 10 + buildingID % 10; }
};

}  // namespace tw
