// The frame-by-frame animations of the buildings in a battle. Each row is one frame, made of several sprites.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

struct BuildingFrameEntry {
    int m_Depth = 0;  ///< Above the unit's own sprite. 0 or less fades the entry out.
    /// A sprite, or one of the actions "arrow", "gun_L", "gun_R", "thunder" and "meteo".
    std::string m_SpriteName;
    int m_TexID = 0;  ///< Which of the unit atlases holds the sprite.
    glm::vec2 m_DispPos{};
};

struct BuildingFrameRow {
    int m_AnimID = 0;
    float m_DispTime = 0;  ///< Seconds.
    int m_SpriteNum = 0;   ///< The entries that take a sprite: all but the shots and the thunder.
    std::vector<BuildingFrameEntry> m_Entries;
};

struct BattleBuildingAnimeParam : MasterTable<BuildingFrameRow> {
    /// The frames of an animation in order. The keys must run 1, 2, 3 and so on; rows after a gap are not found.
    static std::vector<Ptr> GetAnimList(int id);
};

}  // namespace tw
