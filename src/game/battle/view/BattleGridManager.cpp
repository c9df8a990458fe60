// The geometry of the battle grid and its objects. The view's work is in BattleGridManager_View.cpp.
#include "game/battle/view/BattleGridManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/BoxCollider.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleLook.h"
#include "game/core/scene/GridableObject.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(BattleGridManager) {
    BINDS(m_RistrictPanel, m_zoomRoot, m_bgScaleRoot);
    SETTINGS(m_BGSprite, m_calibration, m_ScrollTime);
}

// A missing panel is tolerated here, and Setup looks the draggable panel up again.
void BattleGridManager::Awake() {
    if (m_RistrictPanel) m_DraggablePanel = m_RistrictPanel->GetComponent<UIDraggablePanel>();
}

void BattleGridManager::SetSize(float bgScale, float chipScale) {
    m_bgScaleRoot->SetLocalScale({bgScale, bgScale, 1});
    m_xAxis = BattleUtil::gridXAxis / bgScale * chipScale;
    m_yAxis = BattleUtil::gridYAxis / bgScale * chipScale;
    m_thickness = BattleUtil::gridThickness / bgScale * chipScale;
    m_gridSideSize = {glm::length(m_xAxis), glm::length(m_yAxis)};
    // Half the grid back along both axes puts the diamond's middle at the background's origin: 40
    // by 40 cells with steps (21, 11) and (-21, 11) start at (0, -440).
    m_posOrigin = -m_xAxis * (static_cast<float>(m_gridX) * 0.5f) - m_yAxis * (static_cast<float>(m_gridY) * 0.5f);
    UpdateBoundingBox();
}

// The screen's share is divided by the zoom, so the box goes stale when either changes.
// UpdateAutoScroll takes one screen off again, which leaves the view centre free to travel half
// the diamond each way.
void BattleGridManager::UpdateBoundingBox() {
    const float gx = static_cast<float>(m_gridX), gy = static_cast<float>(m_gridY);
    const Vector2 screen = ScreenSize() * m_projection.pixelSize / currentScale();
    m_boundingBoxW = std::abs(GridPosToBGPos({gx, 0}).x - GridPosToBGPos({0, gy}).x) + screen.x;
    m_boundingBoxH = std::abs(GridPosToBGPos({gx, gy}).y - GridPosToBGPos({0, 0}).y) + screen.y;
}

// Taking the zoom and clip as arguments lets Scaling compare one screen point under the old and
// the new zoom.
Vector2 BattleGridManager::ScreenPosToBGPos(Vector2 p, float s, Vector4 clipRange) const {
    return m_projection.ToMap(p, s, clipRange);
}

Vector2 BattleGridManager::ScreenPosToBGPos(Vector2 p) const {
    return ScreenPosToBGPos(p, currentScale(), ClipRange());
}

Vector2 BattleGridManager::BGPosToScreenPos(Vector2 b, float s, Vector4 clipRange) const {
    return m_projection.ToScreen(b, s, clipRange);
}

Vector2 BattleGridManager::BGPosToScreenPos(Vector2 b) const {
    return BGPosToScreenPos(b, currentScale(), ClipRange());
}

GridCell BattleGridManager::BGPosToGridPos(Vector2 b) const {
    // Cells are tested on the raised top faces, one thickness above GridPosToBGPos.
    const Vector2 v = b - m_posOrigin - m_thickness;
    const Vector2 x = m_xAxis, y = m_yAxis;
    // Solves v = gx * x + gy * y by determinants. The numerators rely on both steps having the
    // same y. With steps (21, 11) and (-21, 11), v = (0, 33) gives 693 / 462 = 1.5 for both, so
    // cell (1, 1).
    const float gx = (v.x * x.y - v.y * y.x) / (x.x * y.y - x.y * y.x);
    const float gy = (v.x * y.y - v.y * x.x) / (x.y * y.x - x.x * y.y);
    // Truncation alone would put the ring just below the map into its first row.
    const auto cell = [](float g) { return static_cast<float>(static_cast<int>(g < 0 ? g - 1 : g)); };
    return {cell(gx), cell(gy)};
}

// Fractions are dropped first, so all units within one cell share a depth. Normalizing removes the
// map's scale: each row adds about 0.464, and (2.7, 3.2) counts as (2, 3), about 2.32.
float BattleGridManager::CalcUnitDepth(GridCell g) const {
    const GridCell whole(static_cast<int>(g.x), static_cast<int>(g.y));
    return (glm::normalize(m_yAxis) * whole.y + glm::normalize(m_xAxis) * whole.x).y;
}

// Keeps the fraction, and the factor ten preserves some of it in the integer: (1.5, 2) gives 16.
int BattleGridManager::CalcUnitOffsetDepth(GridCell g) const {
    return static_cast<int>(10 * (glm::normalize(m_yAxis) * g.y + glm::normalize(m_xAxis) * g.x).y);
}

// The added half is slightly more than one row's 0.464.
float BattleGridManager::CalcMapDepth(GridCell g) const {
    return (glm::normalize(m_yAxis) * g.y + glm::normalize(m_xAxis) * g.x).y + 0.5f;
}

// ---- Objects ----

void BattleGridManager::AddObject(const Ref<GridableObject>& gridableObj) {
    // An object already registered that no longer fits is turned away before the removal, so it
    // keeps its old place.
    if (!m_ObjectList || !gridableObj || !IsPuttable(*gridableObj)) return;
    // Prevents duplicates; adding again moves the object to the end, which matters because lookups
    // take the first match.
    RemoveObject(gridableObj);
    m_ObjectList->push_back(gridableObj);
}

void BattleGridManager::RemoveObject(const Ref<GridableObject>& gridableObj) {
    if (m_ObjectList) std::erase(*m_ObjectList, gridableObj);
}

bool BattleGridManager::IsExistObject(const Ref<GridableObject>& obj) const {
    return m_ObjectList && std::ranges::find(*m_ObjectList, obj) != m_ObjectList->end();
}

bool BattleGridManager::IsInBounds(const GridableObject& obj) const {
    return IsInBounds(obj.GetGridPos(), obj.GetSize(), obj.GetDirection());
}

bool BattleGridManager::IsInBounds(GridCell gridPos, GridCell size, eDirection direction) const {
    if (direction == eDirection::eLB || direction == eDirection::eLT) size.y = size.x;
    // Must precede the casts, which would turn -0.5 into 0.
    if (gridPos.x < 0 || gridPos.y < 0) return false;
    // The far edge may touch the limit: on 40 cells, a size of 3 fits at 37 but not at 38.
    return static_cast<int>(gridPos.x) + static_cast<int>(size.x) <= m_gridX &&
           static_cast<int>(gridPos.y) + static_cast<int>(size.y) <= m_gridY;
}

namespace {

// Both ends are inclusive, so position 4 with size 3 covers 4 to 6. Direction is ignored here,
// unlike in IsInBounds.
bool Covers(const GridableObject& obj, GridCell g) {
    const GridCell p = obj.GetGridPos(), z = obj.GetSize();
    return p.x <= g.x && g.x <= p.x + z.x - 1 && p.y <= g.y && g.y <= p.y + z.y - 1;
}

}  // namespace

Ref<GridableObject> BattleGridManager::GetObjectByGridPos(GridCell g) const {
    if (g.x < 0 || g.y < 0 || !m_ObjectList) return {};
    for (const Ref<GridableObject>& obj : *m_ObjectList) {
        if (obj && Covers(*obj, g)) return obj;
    }
    return {};
}

std::optional<std::vector<Ref<GridableObject>>> BattleGridManager::GetObjectsByGridPos(GridCell g) const {
    if (g.x < 0 || g.y < 0 || !m_ObjectList) return std::nullopt;
    std::vector<Ref<GridableObject>> found;
    for (const Ref<GridableObject>& obj : *m_ObjectList) {
        if (obj && Covers(*obj, g)) found.push_back(obj);
    }
    if (found.empty()) return std::nullopt;
    return found;
}

bool BattleGridManager::IsInTower(GridCell g) const {
    if (g.x < 0 || g.y < 0) return false;
    for (const Ref<BattleBuildingObject>& building : GetBuildingObjects()) {
        if (!Covers(*building, g)) continue;
        if (building->hidden()) return false;
        // An unfinished building is passed over, so a later one on the same cell can still answer.
        if (building->IsBuildingFinished()) return true;
    }
    return false;
}

// Searches everything on the cell, so another kind of object earlier in the list does not mask a
// building.
Ref<BattleBuildingObject> BattleGridManager::GetBuildingObject(GridCell g) const {
    if (const auto objects = GetObjectsByGridPos(g)) {
        for (const Ref<GridableObject>& object : *objects) {
            if (const Ref<BattleBuildingObject> building = object.As<BattleBuildingObject>()) return building;
        }
    }
    return {};
}

std::vector<Ref<BattleBuildingObject>> BattleGridManager::GetBuildingObjects() const {
    std::vector<Ref<BattleBuildingObject>> buildings;
    if (!m_ObjectList) return buildings;
    for (const Ref<GridableObject>& obj : *m_ObjectList) {
        if (auto* building = obj ? dynamic_cast<BattleBuildingObject*>(obj.Get()) : nullptr)
            buildings.emplace_back(building);
    }
    return buildings;
}

// Hidden buildings stay registered: GetObjectByGridPos still finds them, while IsInTower stops at
// them with false.
void BattleGridManager::HideBuildingObjects() {
    for (const Ref<BattleBuildingObject>& building : GetBuildingObjects()) building->setHidden(true);
}

// Affects only objects registered now; ones added later keep their collider's own state.
void BattleGridManager::SetObjectSelectionEnable(bool flag) {
    if (!m_ObjectList) return;
    for (const Ref<GridableObject>& obj : *m_ObjectList) {
        if (!obj) continue;
        if (const Ref<BoxCollider> box = obj->GetComponent<BoxCollider>()) box->SetEnabled(flag);
    }
}

void BattleGridManager::DebugAllErase() {
    if (!m_ObjectList) return;
    for (const Ref<GridableObject>& obj : *m_ObjectList) {
        if (obj) obj->Object()->Destroy();
    }
    // The list is emptied but still exists, so AddObject works on without another Setup.
    m_ObjectList->clear();
}

void BattleGridManager::SetBGTextureName(const std::string& name) {
    if (m_BGSprite) m_BGSprite->SetSpriteName(name);
}

}  // namespace tw
