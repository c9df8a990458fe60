/*
 * Keeps the buildings of the town on screen in step with a boolean map of taken cells, which
 * decides whether a new footprint may stand. Setup must size the map first, since a map of size 0
 * reads as taken everywhere and refuses any placement that covers a cell. MappingCastle can then
 * reserve the undestroyable buildings' cells, and CreateFromSaveData turns the saved records into
 * objects a few per call, passing each through AddObject. Records that find no room wait in a
 * remove list until ClearRemoveList drops them. Range selection and the depth pass work on the
 * same object list.
 */
#include "game/castle/BuildingObjectManager.h"

#include <algorithm>

#include "game/castle/BuildingObjectBuilder.h"
#include "game/castle/CastleMainManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {

// The position of a panel in this bound list is the depth it draws, which is how UpdateDepth
// indexes it.
DEFINE_COMPONENT(BuildingObjectManager) {
    BINDS(m_PanelDrawing);
}

// ---- the cell map

void GridFilledArray::Setup(int gridNum) {
    // The clamp keeps every index that Contains accepts inside the fixed array: a request for 40
    // gives a map of 30, a negative one a map of 0.
    m_GridNum = std::clamp(gridNum, 0, kMax);
    Clear();
}

void GridFilledArray::Clear() {
    for (auto& column : m_Cells) column.fill(false);
}

// Cells outside the map read as taken, so this one test also refuses footprints over the edge. On
// a map of 30, a width of 2 at x = 29 reaches i = 30 and fails.
bool GridFilledArray::IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const {
    const int x0 = static_cast<int>(gridPos.x);
    const int y0 = static_cast<int>(gridPos.y);
    const int w = static_cast<int>(size.x);
    const int h = GridableObject::FootprintHeight(size, direction);
    for (int i = x0; i < x0 + w; ++i) {
        for (int j = y0; j < y0 + h; ++j) {
            if (Get(i, j)) return false;
        }
    }
    return true;
}

// A cell holds a plain flag, not an owner or a count. Clearing a rectangle therefore frees its
// cells even where something else had marked them too.
void GridFilledArray::Change(GridCell gridPos, Vector2 size, bool bPut) {
    const int x0 = static_cast<int>(gridPos.x);
    const int y0 = static_cast<int>(gridPos.y);
    for (int i = x0; i < x0 + static_cast<int>(size.x); ++i) {
        for (int j = y0; j < y0 + static_cast<int>(size.y); ++j) Set(i, j, bPut);
    }
}

// Takes the height from FootprintHeight, as IsPuttable does, so the cells marked are the same ones
// that were tested for this facing.
void GridFilledArray::Change(const GridableObject& object, bool bPut) {
    const Vector2 size = object.GetSize();
    Change(object.GetGridPos(),
           {size.x, static_cast<float>(GridableObject::FootprintHeight(size, object.GetDirection()))}, bPut);
}

bool GridFilledArray::Overlaps(const GridFilledArray& other) const {
    // Only the square that both maps share is compared, as a smaller map can have no taken cell
    // beyond its own size.
    const int n = std::min(m_GridNum, other.m_GridNum);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (m_Cells[i][j] && other.m_Cells[i][j]) return true;
        }
    }
    return false;
}

// ---- the list

namespace {

// Asked anew at each use, so the calls below act on whichever town is selected at that moment.
CastleDataManager& SelectedTown() {
    return UserDataManager::Instance().GetSelectedCastleDataManager();
}

BuildingLockManager& Locks() {
    return UserDataManager::Instance().GetBuildingLockManager();
}

// A building without a parameter row counts as destroyable here, so it is never forced into place.
bool IsUndestroyable(const BuildingObject& building) {
    const auto row = BuildingParam::Get(building.GetID());
    return row && !row->m_bDestruct;
}

}  // namespace

void BuildingObjectManager::Awake() {
    Instance = this;
}

// Empties the list without destroying the objects in it; DestroyAll is the call that does both.
// Resetting the index makes CreateFromSaveData start again from the first record.
void BuildingObjectManager::Setup(int gridNum) {
    m_ObjectList.clear();
    m_GridFilledArray.Setup(gridNum);
    BuildingObject::CreateConnectDictionary();
    m_CurrentBuildIndex = 0;
    m_bEndCreateBuilding = false;
}

bool BuildingObjectManager::IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const {
    return m_GridFilledArray.IsPuttable(gridPos, size, direction);
}

bool BuildingObjectManager::IsPuttable(const GridableObject& object) const {
    return IsPuttable(object.GetGridPos(), object.GetSize(), object.GetDirection());
}

// Compares object identity, not id or position, so two buildings of the same kind are told apart.
bool BuildingObjectManager::IsExistObject(const BuildingObject& building) const {
    return std::ranges::any_of(m_ObjectList, [&](const Ref<BuildingObject>& b) { return b.Get() == &building; });
}

// The footprint is tested before anything is changed, so a refusal leaves list, map, town and
// counts as they were. Buildings made from saved records pass false for bAddDataList, because
// their record is already in the town and must not be added or counted twice.
bool BuildingObjectManager::AddObject(BuildingObject& building, bool bAddDataList) {
    if (!IsPuttable(building)) return false;
    if (IsExistObject(building)) RemoveObject(building, false);
    m_ObjectList.emplace_back(&building);
    m_GridFilledArray.Change(building, true);
    if (bAddDataList) {
        SelectedTown().AddBuilding(building.GetBuildingData());
        if (!CastleMainManager::bBuildingStore) Locks().AddBuildCount(building.GetID(), 1);
    }
    return true;
}

// The cells to free are worked out from the building's current position and facing, so call this
// before either changes; otherwise the old cells stay taken. The record leaves the selected town
// in both cases, and bStore only decides whether the build count drops.
void BuildingObjectManager::RemoveObject(BuildingObject& building, bool bStore) {
    std::erase_if(m_ObjectList, [&](const Ref<BuildingObject>& b) { return b.Get() == &building; });
    m_GridFilledArray.Change(building, false);
    SelectedTown().RemoveBuilding(building.GetBuildingData());
    if (!bStore) Locks().AddBuildCount(building.GetID(), -1);
}

Ref<BuildingObject> BuildingObjectManager::GetObjectByGridPos(GridCell gridPos) const {
    const int n = m_GridFilledArray.Size();
    // This check has to come first, because the map reports cells outside it as taken and the
    // search would then run for them.
    if (gridPos.x < 0 || gridPos.y < 0 || gridPos.x >= n || gridPos.y >= n) return {};
    if (!m_GridFilledArray.Get(static_cast<int>(gridPos.x), static_cast<int>(gridPos.y))) return {};
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (!building) continue;
        const GridCell g = building->GetGridPos();
        const Vector2 size = building->GetSize();
        // Both ends are inclusive: a building at x = 4 with width 2 covers 4 and 5, since 4 + 2 -
        // 1 = 5. A cell that is only reserved, with no object on it yet, matches nothing and gives
        // an empty result.
        if (g.x <= gridPos.x && gridPos.x <= g.x + size.x - 1 && g.y <= gridPos.y && gridPos.y <= g.y + size.y - 1) {
            return building;
        }
    }
    return {};
}

// Forgets the objects and frees the cells, but keeps the map's size and the town's records.
void BuildingObjectManager::Clear() {
    m_ObjectList.clear();
    m_GridFilledArray.Clear();
}

void BuildingObjectManager::DestroyAll() {
    // Walks a copy, so the member list may change while the buildings are being destroyed without
    // upsetting the loop.
    for (const Ref<BuildingObject>& building : std::vector(m_ObjectList)) {
        if (building) building->DestroyForManager();
    }
    Clear();
}

// Unlike DestroyAll, this also empties the selected town's records, so the buildings can't be
// created again from them.
void BuildingObjectManager::DebugDestroyAll() {
    DestroyAll();
    SelectedTown().ClearBuilding();
}

// Adds up every listed building that has a parameter row, whatever its state; empty references and
// unknown ids add nothing.
int BuildingObjectManager::CalcGrossMeal() const {
    int sum = 0;
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr) sum += row->m_Meal;
    }
    return sum;
}

int BuildingObjectManager::CalcGrossCommerce() const {
    int sum = 0;
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr) sum += row->m_Commerce;
    }
    return sum;
}

// ---- building a town

Vector2 BuildingObjectManager::RecordSize(const BuildingData& data) {
    // An id without a row is treated as a single cell.
    const auto row = BuildingParam::Get(data.buildingID());
    const float side = row ? static_cast<float>(BuildingAtlasLoader::GetSpriteSize(*row)) : 1;
    return {side, side};
}

// Works from the record alone, so a bad position is found before an object is made for it. With a
// map of 30 and a side of 3, x = 27 still fits (27 + 3 = 30) and x = 28 does not.
bool BuildingObjectManager::IsInsideMap(const BuildingData& data, int gridNum) {
    const Vector2 size = RecordSize(data);
    return data.gridX() >= 0 && data.gridY() >= 0 && data.gridX() + size.x <= static_cast<float>(gridNum) &&
           data.gridY() + size.y <= static_cast<float>(gridNum);
}

// Run it after Setup, which wipes the map, and before CreateFromSaveData. The reserved cells then
// turn away destroyable buildings that come earlier in the records and overlap an undestroyable
// one.
void BuildingObjectManager::MappingCastle() {
    for (const BuildingDataPtr& data : SelectedTown().GetBuildingList()) {
        const auto row = BuildingParam::Get(data->buildingID());
        if (!row || row->m_bDestruct) continue;
        // A damaged record may lie off the map; only its cells on the map are marked.
        m_GridFilledArray.Change(data->GetPos(), RecordSize(*data), true);
    }
}

// The building is bound to its record but is not yet in the list or on the map. The caller must
// pass it to AddObject and delete it if that refuses. Empty when there is no builder or the
// created object has no BuildingObject.
Ref<BuildingObject> BuildingObjectManager::CreateBound(const BuildingDataPtr& data, bool bFriend) {
    if (!m_Builder) return {};
    const Ref<SceneObject> created = m_Builder->CreateObject(data->buildingID());
    const Ref<BuildingObject> building = ComponentOf<BuildingObject>(created);
    if (!building) return {};
    building->SetBuildingDataFromLocalSave(data, bFriend);
    building->EndMove(!IsUnderWork(data->state()));
    return building;
}

// Call it repeatedly until IsEndCreateBuilding. The end is noticed only when an index passes the
// last record: 12 records finish in the third call, at index 12, and 10 records also need a third
// call, which creates nothing.
void BuildingObjectManager::CreateFromSaveData() {
    CastleDataManager& town = SelectedTown();
    if (town.GetBuildingList().empty()) town.Initialize();
    // The list is read again on every call while m_CurrentBuildIndex carries on from the last one,
    // so records must not be removed between calls or the later ones would shift and be skipped.
    const std::vector<BuildingDataPtr> records = town.GetBuildingDataArray();
    for (int index = m_CurrentBuildIndex; index < m_CurrentBuildIndex + CREATE_NUM_PER_FRAME; ++index) {
        if (index >= std::ssize(records)) {
            m_bEndCreateBuilding = true;
            break;
        }
        const BuildingDataPtr& data = records[index];
        // A record without a row, or off the map, is left out of the display but kept in the save.
        if (!BuildingParam::Get(data->buildingID()) || !IsInsideMap(*data, m_GridFilledArray.Size())) continue;
        const Ref<BuildingObject> building = CreateBound(data, false);
        if (!building) continue;
        bool added = AddObject(*building, false);
        // With MappingCastle run before, the first try normally fails on the building's own
        // reserved cells. Clearing the footprint lifts that reservation, and the second AddObject
        // marks the cells for the object itself.
        if (!added && IsUndestroyable(*building)) {
            // An undestroyable building is forced in over whatever holds its cells.
            m_GridFilledArray.Change(*building, false);
            added = AddObject(*building, false);
        }
        if (added) {
            const auto row = BuildingParam::Get(building->GetID());
            if (!m_CastleObject && row && row->m_Item == BuildingParam::eBuildingItem::eCastle) {
                m_CastleObject = building;
            }
        } else {
            building->Delete();
            // The record is only noted here, because removing it now would shift the indexes that
            // later calls rely on.
            AddRemoveList(index, data);
        }
    }
    m_CurrentBuildIndex += CREATE_NUM_PER_FRAME;
    town.bNewCastle = false;
    if (m_Builder) m_Builder->HidePlacementOverlays();
}

void BuildingObjectManager::AddRemoveList(int index, BuildingDataPtr data) {
    m_RemoveList.push_back({index, std::move(data)});
}

// Call it once creation has ended. Records are dropped last first, by the record itself and not by
// the stored index.
void BuildingObjectManager::ClearRemoveList() {
    CastleDataManager& town = SelectedTown();
    for (auto entry = m_RemoveList.rbegin(); entry != m_RemoveList.rend(); ++entry) {
        town.RemoveBuilding(entry->buildingData);
    }
    m_RemoveList.clear();
}

BuildingParam::eID BuildingObjectManager::CreateFromFriendCastleData(std::string_view gridData,
                                                                     std::shared_ptr<CastleDataManager>& town) {
    // Another player's record is decoded into a town of its own first, and a broken one shows nothing.
    auto visited = std::make_shared<CastleDataManager>();
    // Only std::invalid_argument is taken as a broken record; another exception reaches the
    // caller. On failure no building has been created yet and `town` is reset.
    try {
        visited->ImportBinary(gridData);
    } catch (const std::invalid_argument&) {
        town = nullptr;
        return BuildingParam::eInvalid;
    }
    town = visited;
    BuildingParam::eID castle = BuildingParam::eInvalid;
    for (const BuildingDataPtr& data : visited->GetBuildingList()) {
        const auto row = BuildingParam::Get(data->buildingID());
        if (!row || !IsInsideMap(*data, m_GridFilledArray.Size())) continue;
        const Ref<BuildingObject> building = CreateBound(data, true);
        if (!building) continue;
        // Passing false keeps the visited town's records out of the selected town and leaves the
        // build counts alone.
        if (!AddObject(*building, false)) {
            building->Delete();
            continue;
        }
        if (row->m_Item == BuildingParam::eBuildingItem::eCastle) castle = row->m_ID;
    }
    if (m_Builder) m_Builder->HidePlacementOverlays(false);
    return castle;
}

// Nothing is caught here, so a record that ImportBinary rejects by throwing ends the call before
// any building is made.
void BuildingObjectManager::CreateFromAdminToolData(std::string_view gridData) {
    CastleDataManager fixed;
    fixed.ImportBinary(gridData);
    for (const BuildingDataPtr& data : fixed.GetBuildingList()) {
        if (!BuildingParam::Get(data->buildingID()) || !IsInsideMap(*data, m_GridFilledArray.Size())) continue;
        const Ref<BuildingObject> building = CreateBound(data, false);
        if (!building) continue;
        building->EndMove(true);
        if (!AddObject(*building, false)) building->Delete();
    }
    if (m_Builder) m_Builder->HidePlacementOverlays();
}

std::vector<Ref<BuildingObject>> BuildingObjectManager::GetObjectByItem(BuildingParam::eBuildingItem item) const {
    std::vector<Ref<BuildingObject>> found;
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr;
        if (row && row->m_Item == item) found.push_back(building);
    }
    return found;
}

void BuildingObjectManager::CorrectAllAnimFrame() {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (building) building->CorrectAnimationFrame();
    }
}

void BuildingObjectManager::SetupAllProductTimeForPayStore(BuildingParam::eBuildingClass storeClass,
                                                           CastleDataManager* town) {
    // With a town given, its records are updated whether or not they have an object on screen;
    // without one, only the records behind the listed buildings are.
    if (town) {
        for (const BuildingDataPtr& data : town->GetBuildingList()) data->SetupProductTimeForPayStore(storeClass);
        return;
    }
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (building) building->GetBuildingData()->SetupProductTimeForPayStore(storeClass);
    }
}

void BuildingObjectManager::SetupSelectedCastleAllProductTime() {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (building && building->NeedResetProduct()) building->ResetProductTime();
    }
}

// ---- range selection

bool BuildingObjectManager::IsInsideRange(const BuildingObject& building, GridCell begin, GridCell end) {
    const GridCell g = building.GetGridPos();
    const Vector2 size = building.GetSize();
    return begin.x < g.x + size.x && g.x <= end.x && begin.y < g.y + size.y && g.y <= end.y;
}

void BuildingObjectManager::SetupRangeSelect(GridCell start, GridCell end) {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (!building || !building->IsEnableRangeSelectMove()) continue;
        if (IsInsideRange(*building, start, end)) {
            building->StopHilichted();
            building->SetHilighted(true);
            building->ResetSelectTween();
        } else {
            building->SetHilighted(false);
        }
    }
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (!building || !building->IsEnableRangeSelectMove()) continue;
        // The normal depth is restored first, so a building that has left the range sinks back,
        // and only those still inside are raised to the selecting depth.
        building->SetupDepth();
        const Ref<Sprite>& sprite = building->GetSprite();
        if (IsInsideRange(*building, start, end) && sprite && sprite->Depth() != DEPTH_SELECTING_OBJECT) {
            sprite->SetDepth(DEPTH_SELECTING_OBJECT);
        }
    }
}

void BuildingObjectManager::RevertRangeSelect() {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (!building) continue;
        const auto state = building->GetState();
        // Buildings waiting to be built or destructed keep their highlight, depth and range state.
        if (state == eBuildingState::eWaitBuild || state == eBuildingState::eWaitDestruct) continue;
        building->EndRangeSelect();
        building->EndRangeSelectMove();
        building->SetHilighted(false);
        building->SetupDepth();
    }
}

void BuildingObjectManager::StartRangeSelectMove(GridCell, GridCell) {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (building) building->StartRangeSelectMove(false);
    }
}

void BuildingObjectManager::EndRangeSelectMove() {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (building) building->EndRangeSelectMove();
    }
}

void BuildingObjectManager::SetAtlasNormal(int size) {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        // Only the width is compared, so a call replaces the atlas for buildings of one size and
        // leaves the others.
        if (!building || static_cast<int>(building->GetSize().x) != size) continue;
        if (const auto row = BuildingParam::Get(building->GetID())) {
            building->SetAtlasNormal(
                BuildingAtlasLoader::GetInstance().GetAtlas(*row, BuildingAtlasLoader::Usage::eCastle));
        }
    }
}

// ---- the depth pass

void BuildingObjectManager::UpdateDepth() {
    for (const Ref<BuildingObject>& building : m_ObjectList) {
        if (!building || !building->IsChangeDepth()) continue;
        const Ref<Sprite>& sprite = building->GetSprite();
        if (!sprite) continue;
        // Depths near 1000 are set by flows that do not mark the change, and never index the panels.
        const int depth = std::clamp(sprite->Depth(), 0, DRAWING_PANEL_COUNT - 1);
        // Leaving here keeps the change mark set, so the building is tried again in the next pass.
        if (depth >= std::ssize(m_PanelDrawing) || !m_PanelDrawing[depth]) continue;
        SceneObject& node = *sprite->Object();
        if (node.Parent().Get() != m_PanelDrawing[depth]->Object()) {
            // It keeps its place on screen.
            node.SetParentKeepingPlace(m_PanelDrawing[depth]->Object());
            node.SetLocalPosZ(0);
        }
        building->ResetChangeDepth();
    }
}

}  // namespace tw
