#pragma once

#include <utility>

#include "game/master/BuildingParam.h"

namespace tw {

struct StoreRow {
    int m_Lv = 0;
    int m_StoreMax = 0;
};

/// How much the coin storehouse and the rice storehouse hold at each level.
struct StoreParam : MasterTable<StoreRow, std::pair<int, BuildingParam::eBuildingClass>> {
    static Ptr Get(int level, BuildingParam::eBuildingClass storehouse) {
        return MasterTable::Get({level, storehouse});
    }
};

}  // namespace tw
