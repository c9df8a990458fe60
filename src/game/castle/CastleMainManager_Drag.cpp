// Dragging on the town: a building being placed or moved snaps from cell to cell while its sprite follows the finger,
// a range of buildings moves as one block and re-chips its roads on the way, and the view scrolls by itself when the
// finger nears the edge during a move. Pinching is off from a press on a building to its release.
#include "engine/render/Screen.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "game/core/input/PinchEventListner.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

/// The edge scroll starts this far from the screen's centre, and speeds up by this much for each unit beyond.
constexpr float kEdgeScrollDistance = 180;
constexpr float kEdgeScrollGain = 0.04f;
constexpr float kEdgeScrollBase = 2;
/// An edge-scroll step at most this long is no step.
constexpr float kEdgeScrollMinStep = 1;
/// The depth of the sprites of a range being moved.
constexpr int kRangeMoveSpriteDepth = 65;

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

// With no tutorial running, dragging is free. While one exists, a single step lets a drag through,
// so in any other step OnDragBuilding returns before it changes anything.
bool IsDragTutorialStep() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return !tutorial ||
           tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::eMakeJointly_07_TouchDecision);
}

}  // namespace

// ---- positions

Vector2 CastleMainManager::ScreenOfCell(GridCell cell) const {
    return m_GridManager->BGPosToScreenPos(m_GridManager->GridPosToBGPos(cell));
}

// Taking the difference of two neighbouring cells cancels the offset both share on screen, so the
// result is a step, not a position.
Vector2 CastleMainManager::getGridCellSize() const {
    return ScreenOfCell({1, 1}) - ScreenOfCell({0, 0});
}

// Half the footprint, measured on screen from the corner of cell (0, 0). A building of 3 by 2
// cells asks for the point (1.5, 1), and with no building in hand the offset is zero.
Vector2 CastleMainManager::getBuildingSizeOffset() const {
    const Ref<BuildingObject> building = getBuildingObject();
    const Vector2 size = building ? building->GetSize() : Vector2(0);
    return ScreenOfCell(size / 2.0f) - ScreenOfCell({0, 0});
}

Vector2 CastleMainManager::getCommonBuildingPos(Vector2 buildingScreenPos) const {
    return buildingScreenPos + getBuildingSizeOffset();
}

Vector2 CastleMainManager::getBuildingPressPos() const {
    const Ref<BuildingObject> building = getBuildingObject();
    return ScreenOfCell(building ? building->GetGridPos() : GridCell(0)) + getBuildingSizeOffset();
}

// The anchor lies half a cell from the screen position of the building's cell, to the negative
// side in x and the positive side in y. getRevisionGridPos adds the finger's travel to this anchor
// and turns the sum back into a cell.
Vector2 CastleMainManager::getPressDragBuildingPos() const {
    const Ref<BuildingObject> building = getBuildingObject();
    const Vector2 cell = getGridCellSize();
    return ScreenOfCell(building ? building->GetGridPos() : GridCell(0)) + Vector2(-0.5f * cell.x, 0.5f * cell.y);
}

// The cell comes from the whole travel since the press, not from the last step, so rounding to
// cells does not add up during a long drag. It relies on m_vGridDragBasePos and m_vBeginTouchedPos
// having been taken at the same moment.
GridCell CastleMainManager::getRevisionGridPos() const {
    return m_GridManager->ScreenPosToGridPos(m_vGridDragBasePos +
                                             (getTouchedPos() - m_vBeginTouchedPos) * DRAG_BUILDING_RATE);
}

// Gates the placement tests, which need to run again only when the cell changes. The cell compared
// here is not clamped yet: past the town's edge this stays true on each call, although the clamped
// target no longer moves.
bool CastleMainManager::isEnableDragMove() const {
    const Ref<BuildingObject> building = getBuildingObject();
    return building && getRevisionGridPos() != building->GetGridPos();
}

// The offset from finger to building centre is kept so that IsOriginOffGrid can later rebuild the
// centre from the finger's position alone.
void CastleMainManager::updateBeginDragBuildingPos() {
    m_vBeginDragBuildingPos = getBuildingPressPos();
    m_vBuildingCenterOffset = m_vBeginDragBuildingPos - getTouchedPos();
}

void CastleMainManager::updateGridDragBasePos() {
    m_vGridDragBasePos = getPressDragBuildingPos();
}

Ref<BuildingObject> CastleMainManager::getBuildingObject() const {
    return m_BuildingObjectList.GetBuildingObject();
}

Ref<SceneObject> CastleMainManager::DragColliderObject() const {
    const Ref<BuildingObject> building = getBuildingObject();
    return building ? building->GetTouchObject() : Ref<SceneObject>();
}

// Both corners count as inside. The test needs the begin corner to be the lower one on both axes,
// which MoveRangeBlock ensures by sorting the two with min and max.
bool CastleMainManager::isInDragEndGridPos(GridCell gridPos) const {
    return gridPos.x >= m_BeginDragEndGridPos.x && gridPos.x <= m_EndDragEndGridPos.x &&
           gridPos.y >= m_BeginDragEndGridPos.y && gridPos.y <= m_EndDragEndGridPos.y;
}

// Travel in the sprites' own units, hence the division by the zoom. The panel's scroll since the
// press is taken off, because the sprites ride on the panel and would otherwise run ahead of the
// finger. With a zoom of 2 and the other factors at 1, a finger travel of 100 and a scroll of 40
// give 50 - 20 = 30.
Vector2 CastleMainManager::DragTravel() const {
    const float zoom = m_GridManager->GetBGScale();
    const Vector2 finger =
        (getTouchedPos() - m_vBeginTouchedPos) * DRAG_BUILDING_RATE / zoom * m_GridManager->GetPixelSizeAdjustment();
    const Ref<UIDraggablePanel> panel = m_GridManager->GetDraggablePanel();
    const Vector2 scrolled = panel ? (XY(panel->Object()->LocalPosition()) - m_vBeginBGPos) / zoom : Vector2(0);
    return finger - scrolled;
}

// ---- press, drag, release

void CastleMainManager::OnPressBuilding(Ref<SceneObject> go) {
    if (!m_GridManager) return;
    disablePinch();
    const eState state = GetState();
    const Ref<BuildingObject> building = getBuildingObject();
    const bool bSelected = state == eState::eMoveBuilding || state == eState::eBuildPosSelect;
    // Once a building is being placed or moved, its own position is the start of the drag,
    // whatever object reported the press.
    if (bSelected && building)
        m_vBeginBuildingPos = XY(building->Object()->LocalPosition());
    else if (go)
        m_vBeginBuildingPos = XY(go->LocalPosition());
    // The finger, the panel and the building are all recorded within this one press. DragTravel
    // and getRevisionGridPos measure from these values, so renewing just one of them during a drag
    // would make the sprite or the target cell jump.
    m_vBeginTouchedPos = getTouchedPos();
    const Ref<UIDraggablePanel> panel = m_GridManager->GetDraggablePanel();
    m_vBeginBGPos = panel ? XY(panel->Object()->LocalPosition()) : Vector2(0);
    updateBeginDragBuildingPos();
    m_vGridDragBasePos = getPressDragBuildingPos();
}

void CastleMainManager::OnDragBuilding(Ref<SceneObject> go) {
    const eState state = GetState();
    if (state != eState::eBuildPosSelect && state != eState::eMoveBuilding &&
        state != eState::eRangeSelectionMoveBuilding)
        return;
    if (!IsDragTutorialStep() || !m_GridManager) return;
    // ApplyEdgeScroll also calls this method, without a new touch event. Clearing the step once no
    // finger is down ends the scroll.
    if (UICamera::TouchCount() == 0) {
        m_BGMove = Vector2(0);
        return;
    }
    if (state == eState::eRangeSelectionMoveBuilding)
        dragBuildingRangeSelection(go);
    else
        dragBuildingNormal(go);
}

// Finger plus stored offset gives the building's centre, and taking off half its size gives its
// origin. Both drag methods stop the edge scroll when that origin has left the grid.
bool CastleMainManager::IsOriginOffGrid() const {
    return !m_GridManager->IsInBounds(
        m_GridManager->ScreenPosToGridPos(getTouchedPos() + m_vBuildingCenterOffset - getBuildingSizeOffset()));
}

void CastleMainManager::dragBuildingNormal(Ref<SceneObject> go) {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building || !go || go != building->GetTouchObject()) return;
    const eState state = GetState();
    // The scroll step is worked out first and then cancelled if the origin is off the grid; in the
    // other order the cancelled step would be set again at once.
    if (state == eState::eMoveBuilding) checkBGMove();
    if (IsOriginOffGrid()) m_BGMove = Vector2(0);
    if (isEnableDragMove()) {
        // Clamping takes the size into account, so the target is a cell where the whole footprint
        // stays in the town.
        const GridCell target =
            m_GridManager->ClampObjectPos(getRevisionGridPos(), building->GetSize(), eDirection::eLB);
        if (state == eState::eBuildPosSelect && !isCastleBuilding() && !bBuildingStore)
            dragBuild(target);
        else
            building->SetGridPosWithBeginAnimationOff(target);
        // Tested after the new cell is set, since both checks receive the building itself and not
        // the target. The town and the list of buildings in hand must both accept it.
        const bool bFits =
            m_ObjectManager && m_ObjectManager->IsPuttable(*building) && m_BuildingObjectList.IsPuttable(*building);
        if (state == eState::eBuildPosSelect) {
            const BuildingParam::eID id = building->GetID();
            // A kind without a build limit is always allowed; a limited one needs a remaining
            // count of at least 1. A spot that does not fit disables the decision before the limit
            // matters.
            const bool bAllowed = !BuildingUtil::IsBuildLimit(id) ||
                                  UserDataManager::Instance().GetBuildingLockManager().GetBuildLimit(id) >= 1;
            if (!bFits)
                DisablePlacementDecision();
            else if (bAllowed)
                EnablePlacementDecision();
        } else {
            SetMoveDecision(bFits);
        }
    }
    // Runs even when the cell has not changed, so the sprite glides with the finger between two
    // snaps.
    dragMove();
}

void CastleMainManager::dragMove() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building) return;
    const Vector2 p = m_vBeginBuildingPos + DragTravel();
    building->SetSpritePos({p, 0}, GetState() != eState::eBuildPosSelect);
}

// The vector points from the finger to the screen's centre, so the town moves against the finger
// and uncovers what lies beyond that edge. At a distance of 280 the step is (280 - 180) × 0.04 + 2
// = 6. Normalizing happens only beyond 180, where the vector cannot be zero.
void CastleMainManager::checkBGMove() {
    const Vector2 v = Vector2(Screen::Width(), Screen::Height()) * 0.5f - getTouchedPos();
    const float d = glm::length(v) * m_GridManager->GetPixelSizeAdjustment();
    if (d > kEdgeScrollDistance)
        m_BGMove = glm::normalize(v) * ((d - kEdgeScrollDistance) * kEdgeScrollGain + kEdgeScrollBase);
    else
        m_BGMove = Vector2(0);
}

void CastleMainManager::ApplyEdgeScroll() {
    if (glm::length(m_BGMove) > kEdgeScrollMinStep && m_GridManager) {
        m_GridManager->Move(m_BGMove);
        // The finger may be resting while the town moves beneath it, so the drag is repeated here
        // to bring the cell and the sprite up to date. That call also works out the next scroll
        // step or clears it.
        OnDragBuilding(DragColliderObject());
    } else {
        m_BGMove = Vector2(0);
    }
}

void CastleMainManager::dragBuildingRangeSelection(Ref<SceneObject> go) {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building || !go || !isRangeSelectionBuilding(go)) return;
    // A range drag does not call checkBGMove, so it can clear a scroll step but not start one.
    if (IsOriginOffGrid()) m_BGMove = Vector2(0);
    if (isEnableDragMove()) MoveRangeBlock(*building);
    dragMoveRangeSelection();
}

void CastleMainManager::MoveRangeBlock(BuildingObject& building) {
    auto& registrations = m_BuildingObjectList.GetRegisterGridList();
    // The displacement is counted from the corner where the selection began, not from the previous
    // drag step, to match the registered start cells that MoveRangeChips adds it to.
    GridCell move =
        m_GridManager->ClampObjectPos(getRevisionGridPos(), building.GetSize(), eDirection::eLB) - m_BeginGridPos;
    GridCell lo = glm::min(m_BeginGridPos, m_EndGridPos) + move;
    GridCell hi = glm::max(m_BeginGridPos, m_EndGridPos) + move;
    GridCell extendedLo = lo, extendedHi = hi;
    for (const auto& entry : registrations) {
        if (!entry.m_BuildingObject) continue;
        const GridCell cell = entry.m_BuildingObject->GetGridPos();
        extendedLo = glm::min(extendedLo, cell);
        // A building's last cell is its origin plus its size minus 1: one of width 3 at x = 4
        // covers 4 to 6.
        extendedHi = glm::max(extendedHi, cell + entry.m_BuildingObject->GetSize() - Vector2(1));
    }
    // The same correction goes to both corners and to the displacement, so frame and buildings
    // stay together and the block keeps its shape. A move of 5 with a correction of -2 becomes 3.
    const Vector2 correction = m_GridManager->ClampObjectRect(getGridRect(extendedLo, extendedHi, move));
    m_BeginDragEndGridPos = lo + correction;
    m_EndDragEndGridPos = hi + correction;
    move += correction;
    MoveRangeChips(move);
    // The footprints are rebuilt only after the buildings have reached their new cells; the
    // selection frame and the placement test below both read this result.
    m_BuildingObjectList.UpdateFilledArray();
    const GridFilledArray& footprints = m_BuildingObjectList.GetGridFilledArray();
    building.SetRangeSelect(m_BeginDragEndGridPos, m_EndDragEndGridPos, footprints);
    if (m_ObjectManager && m_ObjectManager->IsPuttableRangeSelection(footprints)) {
        DispRangeMoveMenu();
        building.SetEnableGridColor();
    } else {
        DisableRangeMoveDecision();
        building.SetDisableGridColor();
    }
}

// Works in separate passes because each needs the one before it finished for the whole block: take
// the pieces out of the connections, refresh the neighbours left behind, move everything, enter
// the pieces at their new cells, then choose their chips. With manualConnect on, only the move
// itself takes place.
void CastleMainManager::MoveRangeChips(GridCell move) {
    auto& registrations = m_BuildingObjectList.GetRegisterGridList();
    const bool bChips = !SystemDataManager::Instance().manualConnect;
    BuildingObject::ConnectMap& connections = BuildingObject::GetConnectDictionary();
    // This must be a copy: the passes below change the shared map through the reference, and the
    // last lines rebuild it from here.
    const BuildingObject::ConnectMap saved = connections;
    auto connecting = [&](const BuildingObjectList::RegistBuilding& entry) {
        return bChips && entry.m_BuildingObject && entry.m_BuildingObject->IsConnect();
    };
    for (const auto& entry : registrations) {
        if (!connecting(entry)) continue;
        BuildingObject& piece = *entry.m_BuildingObject;
        // The piece is looked up at its registered start cell, where the map still holds it
        // because each call restores the map. Comparing the object keeps another piece entered at
        // that cell from being erased.
        const auto it = connections.find(ConnectCell::Of(entry.m_vGridPos));
        if (it != connections.end() && it->second.Get() == &piece) connections.erase(it);
        if (piece.GetState() == eBuildingState::eMove) piece.SetDirection(piece.GetDirection(), true);
    }
    for (const auto& entry : registrations)
        if (connecting(entry)) entry.m_BuildingObject->UpdateSurroundChip(false, false, nullptr);
    // Start cell plus total displacement, for roads and other buildings alike. From x = 4, a move
    // of 3 gives 7 and a later move of 5 gives 9, not 12.
    for (const auto& entry : registrations)
        if (entry.m_BuildingObject) entry.m_BuildingObject->SetGridPosForRangeSelection(entry.m_vGridPos + move);
    // A moved piece that lands on a cell already taken does not replace the entry there. It is
    // noted in this map instead, which the chip updates below receive; the map is emptied first so
    // that clashes of the previous step do not linger.
    putErrorDictionary.clear();
    for (const auto& entry : registrations) {
        if (!connecting(entry)) continue;
        const ConnectCell cell = ConnectCell::Of(entry.m_BuildingObject->GetGridPos());
        if (connections.contains(cell))
            putErrorDictionary[cell] = entry.m_BuildingObject;
        else
            connections[cell] = entry.m_BuildingObject;
    }
    for (const auto& entry : registrations) {
        if (!connecting(entry)) continue;
        BuildingObject& piece = *entry.m_BuildingObject;
        piece.SetUpdateChip(false);
        piece.UpdateSurroundChip(true, false, &putErrorDictionary);
        piece.SetUpdateChip(false);
        piece.UpdateConectingChip(true, false, &putErrorDictionary);
    }
    // The moved block's chips are only shown; the town's connections stay as they were.
    connections.clear();
    for (const auto& [cell, piece] : saved) connections[cell] = piece;
}

// Each sprite adds the shared travel to its own start position, so the distances within the block
// stay the same.
void CastleMainManager::dragMoveRangeSelection() {
    const Vector2 travel = DragTravel();
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList()) {
        if (!entry.m_bDrag || !entry.m_BuildingObject) continue;
        entry.m_BuildingObject->SetSpriteDepth(kRangeMoveSpriteDepth);
        entry.m_BuildingObject->SetSpritePos(entry.m_vBeginBuildingPos + Vector3(travel, 0), true);
    }
}

void CastleMainManager::OnReleaseBuilding(Ref<SceneObject>) {
    // Comes before the state checks, so pinching returns whatever state the release finds.
    enablePinch();
    m_vBeginBuildingPos = m_vBeginTouchedPos = m_vBeginBGPos = Vector2(0);
    const eState state = GetState();
    if (state == eState::eBuildPosSelect || state == eState::eMoveBuilding) {
        // The cell is the one the building already has. It is set again because dragMove left the
        // sprite where the finger was, which is rarely exactly on a cell.
        if (const Ref<BuildingObject> building = getBuildingObject())
            building->SetGridPosWithBeginAnimationOff(building->GetGridPos());
        return;
    }
    if (state != eState::eRangeSelectionMoveBuilding) return;
    auto& registrations = m_BuildingObjectList.GetRegisterGridList();
    for (const auto& entry : registrations) {
        if (!entry.m_bDrag || !entry.m_BuildingObject) continue;
        entry.m_BuildingObject->SetGridPosForRangeSelection(entry.m_BuildingObject->GetGridPos());
        entry.m_BuildingObject->SetSpriteDepth(kRangeMoveSpriteDepth);
    }
    // Registering again takes each building's current positions as the start of the next drag.
    const std::vector<BuildingObjectList::RegistBuilding> entries = registrations;
    // The entries were copied beforehand because this empties the very list that the reference
    // points to. Each goes back with its old m_vGridPos, so the displacement in MoveRangeBlock
    // still counts from the original cells.
    m_BuildingObjectList.ClearRegistGrid();
    for (const auto& entry : entries)
        m_BuildingObjectList.AddRegistGrid(entry.m_BuildingObject, entry.m_vGridPos, true);
}

// ---- pinch and scroll

void CastleMainManager::SetPinch(bool enable) {
    auto apply = [enable](const Ref<BuildingObject>& building) {
        if (!building) return;
        if (enable)
            building->EnablePinch();
        else
            building->DisablePinch();
    };
    apply(getBuildingObject());
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList()) apply(entry.m_BuildingObject);
    if (m_BGPinchMessage) m_BGPinchMessage->SetEnabled(enable);
    if (m_ObjectManager)
        for (const Ref<BuildingObject>& building : m_ObjectManager->GetObjectArray()) apply(building);
}

void CastleMainManager::enablePinch() {
    SetPinch(true);
}

void CastleMainManager::disablePinch() {
    SetPinch(false);
}

void CastleMainManager::enableBGScroll() {
    if (const Ref<UIDraggablePanel> panel = ScrollPanel()) panel->SetEnabled(true);
}

void CastleMainManager::disableBGScroll() {
    if (const Ref<UIDraggablePanel> panel = ScrollPanel()) panel->SetEnabled(false);
}

// The manager's own panel takes precedence over the grid's. The result can be null, which both
// callers test.
Ref<UIDraggablePanel> CastleMainManager::ScrollPanel() const {
    if (m_ScrollBGDraggablePanel) return m_ScrollBGDraggablePanel;
    return m_GridManager ? m_GridManager->GetDraggablePanel() : Ref<UIDraggablePanel>();
}

void CastleMainManager::SetBGScrollToCenteringBuilding() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (building) SetBGScrollToCentering_Proc(building->GetGridPos());
}

void CastleMainManager::SetBGScrollToCentering_Proc(GridCell cell) {
    if (!m_GridManager) return;
    // The point brought to the centre is one cell beyond the given one on both axes, whatever the
    // building's size: for cell (10, 4) it is (11, 5).
    const Vector2 v = Vector2(Screen::Width(), Screen::Height()) * 0.5f - ScreenOfCell(cell + Vector2(1));
    m_GridManager->SetScroll(v * m_GridManager->GetPixelSizeAdjustment() * m_GridManager->GetBGScale());
}

}  // namespace tw
