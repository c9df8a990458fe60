// The scenery that a lord can buy for a town: backgrounds, and effects such as falling petals.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "game/master/MasterTable.h"

namespace tw {

/// What the shop knows of either.
struct SceneryRow {
    std::string m_Name;
    std::string m_Kana;
    /// Negative when no lord level opens it.
    int m_OpenLordLv = 0;
    /// Listed in the shop; with m_LateDispFlag, only once it is opened.
    bool m_DispFlag = false;
    bool m_LateDispFlag = false;
    int m_Cost = 0;
    std::string m_IconName;
    std::string m_Explanation;
    std::string m_OpenExplanation;
};

struct BGRow : SceneryRow {
    /// The bundle that holds both the day's and the night's picture.
    int m_AtlasABID_Day = 0;
    glm::vec4 m_GridColorDay{};
    glm::vec4 m_GridColorNight{};
};

struct CastleEffectRow : SceneryRow {
    /// The effect scrolls and zooms with the town; otherwise it lies over the screen.
    bool m_TownFlag = false;
    int m_ABID = 0;
};

struct BGParam : MasterTable<BGRow> {
    using eID = int;
    static constexpr eID eInvalid = -1;
    /// The background of a new town.
    static constexpr eID kDefault = 1;
};

struct CastleEffectParam : MasterTable<CastleEffectRow> {
    using eID = int;
    static constexpr eID eInvalid = -1;
    static constexpr eID kCherryBlossoms = 1001;
};

}  // namespace tw
