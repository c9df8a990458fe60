#pragma once

#include <string>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

struct BuildingAnimRow {
    std::vector<std::string> m_BuildingAnimationTextureNameArray;
    /// For how many game frames each sprite is held. Never longer than the list of names.
    std::vector<int> m_BuildingAnimationFrameArray;
    /// Each building starts somewhere else in the loop; otherwise all of them keep in step.
    bool m_bRandamAnim = false;
};

struct BuildingAnimParam : MasterTable<BuildingAnimRow> {};

}  // namespace tw
