// The building that the town screen has selected or is placing, and the buildings registered with it for a
// multi-build or a range move, with the cells they cover.
#pragma once

#include <vector>

#include "game/castle/BuildingObjectManager.h"

namespace tw {

class BuildingObjectList {
public:
    struct RegistBuilding {
        Ref<BuildingObject> m_BuildingObject;
        GridCell m_vGridPos{0};
        /// It moves with the drag, and its begin positions were taken.
        bool m_bDrag = false;
        Vector3 m_vBeginBuildingPos{0};
        Vector3 m_vBeginSpriteScreenPos{0};
    };

    void Setup(int gridNum) { m_GridFilledArray.Setup(gridNum); }

    std::vector<Ref<BuildingObject>>& GetBuildingObjectList() { return m_BuildingObjectList; }
    bool IsBuildingListEmpty() const { return m_BuildingObjectList.empty(); }
    void AddBuildingList(Ref<BuildingObject> building) { m_BuildingObjectList.push_back(std::move(building)); }
    void ClearBuildingList() { m_BuildingObjectList.clear(); }
    /// The selected building; none while nothing is selected.
    Ref<BuildingObject> GetBuildingObject() const;

    std::vector<RegistBuilding>& GetRegisterGridList() { return m_RegistGridList; }
    void AddRegistGrid(const Ref<BuildingObject>& building, GridCell gridPos, bool bDrag);
    void ClearRegistGrid();
    /// Marks the current footprints of the registered buildings again, after they moved.
    void UpdateFilledArray();
    const GridFilledArray& GetGridFilledArray() const { return m_GridFilledArray; }
    bool IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const {
        return m_GridFilledArray.IsPuttable(gridPos, size, direction);
    }
    bool IsPuttable(const BuildingObject& building) const;
    /// Whether a registration stands at the cell, by default the selected building's.
    bool IsFitBuilding(std::optional<GridCell> gridPos = std::nullopt) const;
    bool IsRegistGrid(std::optional<GridCell> gridPos = std::nullopt) const { return IsFitBuilding(gridPos); }
    GridCell GetLastGridPos() const;
    void ResetTweenColor();
    bool IsFindInvalidDestroyBuilding() const;
    int GetDestroyCost() const;

private:
    std::vector<Ref<BuildingObject>> m_BuildingObjectList;
    std::vector<RegistBuilding> m_RegistGridList;
    GridFilledArray m_GridFilledArray;
};

}  // namespace tw
