// All building objects of the town on screen, the map of taken cells, and the placement tests.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/castle/BuildingObject.h"

namespace tw {

class BuildingObjectBuilder;
class CastleDataManager;
class GridableObject;
class Panel;

namespace RDHTypes {
struct TownVisit;
}

/// A map of cells, [x][y], true where a cell is taken.
class GridFilledArray {
public:
    static constexpr int kMax = 30;

    void Setup(int gridNum);
    int Size() const { return m_GridNum; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_GridNum && y < m_GridNum; }
    /// A cell outside the map reads as taken.
    bool Get(int x, int y) const { return !Contains(x, y) || m_Cells[x][y]; }
    /// Cells outside the map are left alone.
    void Set(int x, int y, bool filled) {
        if (Contains(x, y)) m_Cells[x][y] = filled;
    }
    void Clear();
    /// Whether a footprint lies inside the map on free cells; facing eLT or eLB squares it.
    bool IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const;
    /// Marks a rectangle of width × height cells.
    void Change(GridCell gridPos, Vector2 size, bool bPut);
    void Change(const GridableObject& object, bool bPut);
    /// Whether any cell is taken in both.
    bool Overlaps(const GridFilledArray& other) const;

private:
    int m_GridNum = 0;
    std::array<std::array<bool, kMax>, kMax> m_Cells{};
};

class BuildingObjectManager : public Component {
    COMPONENT(BuildingObjectManager, Component);

public:
    static inline Ref<BuildingObjectManager> Instance;

    static constexpr int CREATE_NUM_PER_FRAME = 5;
    static constexpr int DEPTH_SELECTING_OBJECT = 65;
    /// One drawing panel for each depth from 0 to DEPTH_SELECTING_OBJECT.
    static constexpr int DRAWING_PANEL_COUNT = DEPTH_SELECTING_OBJECT + 1;

    struct RemoveBuilding {
        int index = 0;
        BuildingDataPtr buildingData;
    };

    void Setup(int gridNum);
    /// False, changing nothing, when the footprint is not free. With bAddDataList the record joins the selected town.
    bool AddObject(BuildingObject& building, bool bAddDataList = true);
    /// Frees the cells and drops the record; without bStore the kind counts one building less.
    void RemoveObject(BuildingObject& building, bool bStore);
    bool IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const;
    bool IsPuttable(const GridableObject& object) const;
    void ChangeGridFilledArray(const GridableObject& object, bool bPut) { m_GridFilledArray.Change(object, bPut); }
    void ChangeGridFilledArray(GridCell gridPos, Vector2 size, bool bPut) {
        m_GridFilledArray.Change(gridPos, size, bPut);
    }
    /// The building covering a cell, or none.
    Ref<BuildingObject> GetObjectByGridPos(GridCell gridPos) const;
    std::vector<Ref<BuildingObject>> GetObjectArray() const { return m_ObjectList; }
    int GetObjectCount() const { return static_cast<int>(m_ObjectList.size()); }
    bool IsExistObject(const BuildingObject& building) const;
    bool IsPuttableRangeSelection(const GridFilledArray& map) const { return !m_GridFilledArray.Overlaps(map); }
    const GridFilledArray& GetGridFilledArray() const { return m_GridFilledArray; }
    void Clear();
    void ClearGridFilledArray() { m_GridFilledArray.Clear(); }
    void DestroyAll();
    int CalcGrossMeal() const;
    int CalcGrossCommerce() const;

    // ---- building a town

    /// Marks the cells of the selected town's undestroyable buildings before their objects exist.
    void MappingCastle();
    /// Creates the next five buildings of the selected town.
    void CreateFromSaveData();
    bool IsEndCreateBuilding() const { return m_bEndCreateBuilding; }
    void AddRemoveList(int index, BuildingDataPtr data);
    /// Drops from the selected town the records whose buildings could not stand.
    void ClearRemoveList();
    const std::vector<RemoveBuilding>& GetRemoveList() const { return m_RemoveList; }
    /// An ally's town from its record; `town` receives it. The castle's id, or -1.
    BuildingParam::eID CreateFromFriendCastleData(std::string_view gridData, std::shared_ptr<CastleDataManager>& town);
    /// A fixed town from its record, as the tutorial shows.
    void CreateFromAdminToolData(std::string_view gridData);

    std::vector<Ref<BuildingObject>> GetObjectByItem(BuildingParam::eBuildingItem item) const;
    void CorrectAllAnimFrame();
    void SetupAllProductTimeForPayStore(BuildingParam::eBuildingClass storeClass, CastleDataManager* town = nullptr);
    void SetupSelectedCastleAllProductTime();

    // ---- range selection

    void SetupRangeSelect(GridCell start, GridCell end);
    void RevertRangeSelect();
    void StartRangeSelectMove(GridCell begin, GridCell end);
    void EndRangeSelectMove();
    static bool IsInsideRange(const BuildingObject& building, GridCell begin, GridCell end);

    void SetAtlasNormal(int size);
    void RefreshPanel() {}
    const std::vector<Ref<Panel>>& GetDrawingPanel() const { return m_PanelDrawing; }
    /// Moves the sprites whose depth changed onto the panel of that depth.
    void UpdateDepth();
    void DebugDestroyAll();

    void SetCastleObject(Ref<BuildingObject> building) { m_CastleObject = std::move(building); }
    const Ref<BuildingObject>& GetCastleObject() const { return m_CastleObject; }
    void SetNextCastleObject(Ref<BuildingObject> building) { m_NextCastleObject = std::move(building); }
    const Ref<BuildingObject>& GetNextCastleObject() const { return m_NextCastleObject; }
    void SetBuilder(Ref<BuildingObjectBuilder> builder) { m_Builder = std::move(builder); }

    /// The footprint of a record alone: a square of the side of its cell count.
    static Vector2 RecordSize(const BuildingData& data);

protected:
    void Awake() override;
    void LateUpdate() override { UpdateDepth(); }

private:
    Ref<BuildingObject> CreateBound(const BuildingDataPtr& data, bool bFriend);
    static bool IsInsideMap(const BuildingData& data, int gridNum);

    GridFilledArray m_GridFilledArray;
    std::vector<Ref<BuildingObject>> m_ObjectList;
    std::vector<Ref<Panel>> m_PanelDrawing;
    int m_CurrentBuildIndex = 0;
    bool m_bEndCreateBuilding = false;
    std::vector<RemoveBuilding> m_RemoveList;
    Ref<BuildingObject> m_CastleObject;
    Ref<BuildingObject> m_NextCastleObject;
    Ref<BuildingObjectBuilder> m_Builder;
};

}  // namespace tw
