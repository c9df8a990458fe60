#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/master/CardParam.h"
#include "game/rules/BattleMapObject.h"
#include "game/rules/CellMap.h"

namespace tw {

/// The ground of a battle: its chips, where the sides start, and what each chip costs each job to enter.
///
/// A map record is bytes: width, height, the chips row by row, the number of position sets, and the sets. A set is
/// six counted lists: east and west units, east and west towers (x, y), east and west headquarters (x, y, two unused
/// bytes, facing). A map file is one unused byte followed by a record.
class BattleMapData {
public:
    static constexpr int CHIP_KIND_MAX = BattleMapObject::eMax;

    struct InitPosData {
        std::vector<GridCell> posEast, posWest, posEastTower, posWestTower, posEastHead, posWestHead;
        std::vector<eDirection> dirEastHead, dirWestHead;
    };

    /// The record of a map that the server sent as numbers. Empty, which Init refuses, when the sizes do not fit.
    static std::string MakeRecord(int width, int height, std::span<const int> chips);

    /// Takes the cost table, six bytes for each chip in the order of the jobs, and a map record. Returns false, and
    /// keeps the previous map, when the record is shorter than its sizes and counts claim.
    [[nodiscard]] bool Init(std::string_view battlemap_objectparam, std::string_view data);
    /// The same from a map file.
    [[nodiscard]] bool InitFromFile(std::string_view battlemap_objectparam, std::string_view file);

    int mapWidth() const { return Size().x; }
    int mapHeight() const { return Size().y; }
    glm::ivec2 Size() const { return m_mapData.Size(); }
    bool HasCell(glm::ivec2 cell) const { return m_mapData.HasCell(cell); }

    /// The chip of a cell; 0 off the map.
    int getMapData(glm::ivec2 cell) const { return HasCell(cell) ? m_mapData.At(cell) : 0; }
    bool IsWaterChip(glm::ivec2 cell) const { return BattleMapObject::IsWater(getMapData(cell)); }
    /// How far above the ground a unit on this cell is drawn, at the view's scales.
    float getMapDataHeight(glm::ivec2 cell, float mapScale, float mapChipScale) const;

    /// 0 means that the job cannot enter the chip. For anything but troops every chip costs 1.
    int GetChipCost(CardParam::eJobType job, int chip) const;

    /// A set of empty lists for a number that the map lacks.
    const InitPosData& GetInitPos(int posID) const;
    const std::vector<GridCell>& GetInitPosEast(int posID) const { return GetInitPos(posID).posEast; }
    const std::vector<GridCell>& GetInitPosWest(int posID) const { return GetInitPos(posID).posWest; }

    /// The last cell of ground on the shortest straight walk from `grid` off the map or into a hole.
    GridCell SearchEdgePos(GridCell grid) const;

private:
    static constexpr int kJobs = static_cast<int>(CardParam::eJobType::eMax);

    CellMap m_mapData;
    std::vector<InitPosData> m_InitPos;
    std::array<uint8_t, CHIP_KIND_MAX * kJobs> m_chipCostAP{};
};

}  // namespace tw
