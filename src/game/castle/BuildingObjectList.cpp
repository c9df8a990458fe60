/*
 * Keeps the selected building, which is the front of m_BuildingObjectList, apart from the
 * registered entries, which pair a building with a cell. The filled array mirrors the footprints
 * of the registered buildings, so adding and clearing entries change both together. Once
 * registered buildings have moved or turned, UpdateFilledArray must run before the array is relied
 * on again.
 */
#include "game/castle/BuildingObjectList.h"

#include "widgets/Sprite.h"

namespace tw {

Ref<BuildingObject> BuildingObjectList::GetBuildingObject() const {
    return m_BuildingObjectList.empty() ? Ref<BuildingObject>() : m_BuildingObjectList.front();
}

// Only a dragged entry records where its building and sprite started. The footprint is marked from
// the building itself, not from gridPos; an entry without a building keeps its cell but marks
// nothing.
void BuildingObjectList::AddRegistGrid(const Ref<BuildingObject>& building, GridCell gridPos, bool bDrag) {
    RegistBuilding entry{building, gridPos, bDrag};
    if (bDrag && building) {
        entry.m_vBeginBuildingPos = building->Object()->LocalPosition();
        entry.m_vBeginSpriteScreenPos = building->GetSpritePos();
    }
    m_RegistGridList.push_back(entry);
    if (building) m_GridFilledArray.Change(*building, true);
}

void BuildingObjectList::ClearRegistGrid() {
    m_RegistGridList.clear();
    m_GridFilledArray.Clear();
}

void BuildingObjectList::UpdateFilledArray() {
    m_GridFilledArray.Clear();
    for (const RegistBuilding& entry : m_RegistGridList) {
        if (entry.m_BuildingObject) m_GridFilledArray.Change(*entry.m_BuildingObject, true);
    }
}

bool BuildingObjectList::IsPuttable(const BuildingObject& building) const {
    return IsPuttable(building.GetGridPos(), building.GetSize(), building.GetDirection());
}

// Without a cell, tests the selected building's own. The match is on recorded cells, not
// footprints: a two-by-two building registered at (4, 4) does not match (5, 4).
bool BuildingObjectList::IsFitBuilding(std::optional<GridCell> gridPos) const {
    if (!gridPos) {
        const Ref<BuildingObject> selected = GetBuildingObject();
        if (!selected) return false;
        gridPos = selected->GetGridPos();
    }
    for (const RegistBuilding& entry : m_RegistGridList) {
        if (entry.m_vGridPos == *gridPos) return true;
    }
    return false;
}

// Falls back from the newest entry to the selected building, then to cell 0.
GridCell BuildingObjectList::GetLastGridPos() const {
    if (!m_RegistGridList.empty()) return m_RegistGridList.back().m_vGridPos;
    const Ref<BuildingObject> selected = GetBuildingObject();
    return selected ? selected->GetGridPos() : GridCell(0);
}

void BuildingObjectList::ResetTweenColor() {
    if (const Ref<BuildingObject> selected = GetBuildingObject()) selected->ResetSelectTween();
    for (const RegistBuilding& entry : m_RegistGridList) {
        if (entry.m_BuildingObject) entry.m_BuildingObject->ResetSelectTween();
    }
}

bool BuildingObjectList::IsFindInvalidDestroyBuilding() const {
    for (const RegistBuilding& entry : m_RegistGridList) {
        // Entries not being dragged have no say here, nor in the cost below.
        if (!entry.m_bDrag || !entry.m_BuildingObject) continue;
        const auto row = BuildingParam::Get(entry.m_BuildingObject->GetID());
        if (row && !row->m_bDestruct) return true;
    }
    return false;
}

// Adds up only what can be destroyed: dragged buildings costing 100 and 50, plus one of 30 whose
// row forbids destruction, give 150.
int BuildingObjectList::GetDestroyCost() const {
    int cost = 0;
    for (const RegistBuilding& entry : m_RegistGridList) {
        if (!entry.m_bDrag || !entry.m_BuildingObject) continue;
        const auto row = BuildingParam::Get(entry.m_BuildingObject->GetID());
        if (row && row->m_bDestruct) cost += row->m_DestroyCost;
    }
    return cost;
}

}  // namespace tw
