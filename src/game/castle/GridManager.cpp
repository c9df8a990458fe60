/*
 * Tracks which town cells are free, filled or disabled, and converts between cells, background
 * pixels and screen pixels. Setup derives the axes and empties the grid, ChangeGridSize then
 * disables the outer cells, and only after that can objects be added, since both steps overwrite
 * the cell states. Pinch and wheel go through Scaling, which ends in Move, and Move keeps the view
 * on the picture. UpdateMain has to be called regularly: it follows window resizes and runs the
 * automatic scroll and the zoom's fall back from its upper end.
 */
#include "game/castle/GridManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridLineController.h"
#include "game/core/input/PinchEventListner.h"
#include "game/core/scene/GridableObject.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/town/CastleDataManager.h"
#include "widgets/Panel.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(GridManager) {
    BINDS(m_RistrictPanel, m_DraggablePanel, m_ScalingPanel, m_BGSprite);
    SETTINGS(m_LineController, m_bCalibration, m_PosOrigin, m_PosLeftEnd, m_PosRightEnd, m_DebugGS);
    HANDLERS(OnPressBG, OnReleaseBG, OnPinchBG);
}

namespace {

// The stretch that turns the diamond's axes into a square.
constexpr float kDampFloor = GridManager::BG_MAX_SCALE * (1 - GridManager::BG_DAMP_SCALE);
constexpr float kDampStep = 0.033f;
// Makes the zoom run ahead of the pinch: a ratio of 2 scales by about 2.83.
constexpr float kPinchExponent = 1.5f;
// The visible area is kept on the picture within a 16:9 band.
constexpr int kWideWidth = 1920;
constexpr int kWideHeight = 1080;
// The view counts as touching an edge this many background pixels before it gets there.
constexpr float kTouchBoundMargin = 10;

}  // namespace

void GridManager::Awake() {
    Instance = this;
    if (!m_ObjectBuilder)
        m_ObjectBuilder = Object()->GetComponentInChildren<GridableObjectBuilder>(Search::IncludeInactive);
}

Vector2 GridManager::ScreenSize() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Vector4 GridManager::ClipRange() const {
    return m_RistrictPanel ? m_RistrictPanel->ClipRange() : Vector4(0);
}

float GridManager::GetBGScale() const {
    return m_ScalingPanel ? m_ScalingPanel->LocalScale().x : 1;
}

// The clip keeps the picture's full height, and its width follows the screen's shape up to the
// picture's width. A screen of 1280 × 960 gives about 853 × 640, while 2400 × 1080 would give 1422
// and is capped at 1138.
void GridManager::FitToScreen() {
    const Vector2 screen = ScreenSize();
    m_FittedScreen = screen;
    if (m_RistrictPanel) {
        // Only width and height are replaced; x and y hold the view's scroll offset and must
        // survive a resize.
        Vector4 clip = m_RistrictPanel->ClipRange();
        clip.z = std::min(screen.x * BG_HEIGHT / screen.y, BG_WIDTH);
        clip.w = BG_HEIGHT;
        m_RistrictPanel->SetClipRange(clip);
    }
    m_ScreenCenter = screen * 0.5f;
    m_projection.Fit(screen, UIRoot::PixelSizeAdjustment());
}

// Forgets the placed objects without destroying them and empties the disabled cells too, while the
// usable limits keep their old values. A smaller town therefore needs ChangeGridSize afterwards.
void GridManager::Setup() {
    FitToScreen();
    // With the default points v is (388, 205). Stretching y by the aspect ratio makes it (388,
    // 388), so a cell's side is about 548.7 / 30 = 18.3.
    const Vector2 v = m_PosRightEnd - m_PosOrigin;
    m_GridAspectRatio = v.x / v.y;
    m_GridSize = glm::length(Vector2(v.x, v.y * m_GridAspectRatio)) / GRID_NUM_MAX;
    // With the default points one cell along V is about (-12.9, 6.8), and along W (12.9, 6.8).
    m_VAxis = (m_PosLeftEnd - m_PosOrigin) / static_cast<float>(GRID_NUM_MAX);
    m_WAxis = (m_PosRightEnd - m_PosOrigin) / static_cast<float>(GRID_NUM_MAX);
    m_MatrixGrid = glm::mat4(1);
    m_MatrixGrid[0] = {m_VAxis, 0, 0};
    m_MatrixGrid[1] = {m_WAxis, 0, 0};
    m_ObjectList.clear();
    for (auto& column : m_GridFilledArray) column.fill(eGridState::eEmpty);
    m_bPinchGesture = false;
    m_InitialScale = 1;
    m_bDamping = false;
    KeepViewOnPicture();
    if (m_ObjectBuilder) m_ObjectBuilder->Setup(GRID_NUM_MAX);
    if (m_LineController) {
        m_LineController->Setup(GRID_NUM_MAX, GRID_NUM_MAX, GRID_NUM_MAX, GRID_NUM_MAX, {m_VAxis, 0}, {m_WAxis, 0},
                                {m_PosOrigin, 0});
    }
    m_State = eState::eMain;
}

void GridManager::ChangeGridSize(int gridSize) {
    m_CurrentGridNum = gridSize;
    if (m_LineController) m_LineController->ChangeCurrentGridNum(gridSize, gridSize);
    // The limits are the nearest disabled cells on either side. For 20, a is 5, the limits are 4
    // and 25, and cells 5 to 24 are usable; for 25 they are 1 and 28, which leaves 26 cells.
    const int a = (GRID_NUM_MAX - gridSize) / 2;
    m_DisableGridMax = GRID_NUM_MAX - a;
    m_DisableGridMin = a - 1;
    // Filled cells are overwritten as well, though m_ObjectList keeps its entries, so change the
    // size before adding objects.
    for (int x = 0; x < GRID_NUM_MAX; ++x) {
        for (int y = 0; y < GRID_NUM_MAX; ++y) {
            const bool usable =
                m_DisableGridMin < x && x < m_DisableGridMax && m_DisableGridMin < y && y < m_DisableGridMax;
            m_GridFilledArray[x][y] = usable ? eGridState::eEmpty : eGridState::eDisable;
        }
    }
}

// ---- conversions

Vector2 GridManager::GridPosToBGPos(GridCell g) const {
    // The result is measured from the picture's centre: with the default points cell (0, 0) lies
    // at (570, 116) - (569, 320) = (1, -204).
    return m_VAxis * g.x + m_WAxis * g.y + m_PosOrigin - BG_CENTRE;
}

// A default-constructed manager supplies the reference points from its member initialisers, so
// settings of the live grid have no influence.
Vector2 GridManager::DefaultGridPosToBGPos(GridCell g) {
    const GridManager defaults;
    return (defaults.m_PosLeftEnd - defaults.m_PosOrigin) / static_cast<float>(GRID_NUM_MAX) * g.x +
           (defaults.m_PosRightEnd - defaults.m_PosOrigin) / static_cast<float>(GRID_NUM_MAX) * g.y +
           defaults.m_PosOrigin - BG_CENTRE;
}

Vector2 GridManager::GridPosToScreenPos(GridCell g) const {
    return BGPosToScreenPos(m_VAxis * g.x + m_WAxis * g.y + m_PosOrigin);
}

Vector2 GridManager::ScreenPosToBGPos(Vector2 p, float s, Vector4 clipRange) const {
    return m_projection.ToMap(p, s, clipRange);
}

Vector2 GridManager::ScreenPosToBGPos(Vector2 p) const {
    return ScreenPosToBGPos(p, GetBGScale(), ClipRange());
}

Vector2 GridManager::BGPosToScreenPos(Vector2 b, float s, Vector4 clipRange) const {
    return m_projection.ToScreen(b, s, clipRange);
}

Vector2 GridManager::BGPosToScreenPos(Vector2 b) const {
    return BGPosToScreenPos(b, GetBGScale(), ClipRange());
}

// Undoes GridPosToBGPos: the centre is added back and the origin taken off before solving for the
// two axes. These must not be parallel, or the determinant is zero.
GridCell GridManager::ScreenPosToGridPos(Vector2 p) const {
    const Vector2 b = ScreenPosToBGPos(p) - m_PosOrigin + BG_CENTRE;
    // The inverse of the matrix with columns V and W.
    const float det = m_VAxis.x * m_WAxis.y - m_WAxis.x * m_VAxis.y;
    const float gx = (b.x * m_WAxis.y - m_WAxis.x * b.y) / det;
    const float gy = (m_VAxis.x * b.y - b.x * m_VAxis.y) / det;
    // Rounding down rather than towards zero matters left of the grid: -0.3 becomes cell -1, which
    // IsInBounds rejects, and not cell 0.
    return {std::floor(gx), std::floor(gy)};
}

eDirection GridManager::GetDirection(Vector2 v) {
    return GetScreenDirection(v);
}

// ---- cells

bool GridManager::IsInBounds(GridCell gridPos, Vector2 size, eDirection direction) const {
    // Checked before the casts, which would turn -0.5 into cell 0.
    if (gridPos.x < 0 || gridPos.y < 0) return false;
    const int x0 = static_cast<int>(gridPos.x);
    const int x1 = x0 + static_cast<int>(size.x);
    const int y0 = static_cast<int>(gridPos.y);
    const int y1 = y0 + GridableObject::FootprintHeight(size, direction);
    // Must precede the array access below. Three cells from x = 27 end at 30 and fit, from 28 they
    // don't; a footprint without cells is refused too.
    if (x1 > GRID_NUM_MAX || y1 > GRID_NUM_MAX || x1 <= x0 || y1 <= y0) return false;
    // The corners are enough for the area that ChangeGridSize leaves usable, because it is a
    // single square.
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}}) {
        if (m_GridFilledArray[x][y] == eGridState::eDisable) return false;
    }
    return true;
}

bool GridManager::IsInBounds(const GridableObject& object) const {
    return IsInBounds(object.GetGridPos(), object.GetSize(), object.GetDirection());
}

// IsInBounds comes first because it keeps the loops' indices inside the array. An object already
// on the grid blocks itself, so take it off before testing a new place for it.
bool GridManager::IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const {
    if (!IsInBounds(gridPos, size, direction)) return false;
    const int x0 = static_cast<int>(gridPos.x);
    const int y0 = static_cast<int>(gridPos.y);
    const int h = GridableObject::FootprintHeight(size, direction);
    for (int x = x0; x < x0 + static_cast<int>(size.x); ++x) {
        for (int y = y0; y < y0 + h; ++y) {
            if (m_GridFilledArray[x][y] != eGridState::eEmpty) return false;
        }
    }
    return true;
}

bool GridManager::IsPuttable(const GridableObject& object) const {
    return IsPuttable(object.GetGridPos(), object.GetSize(), object.GetDirection());
}

// The direction is ignored. With limits 4 and 25, an extent of 3 at 2 moves to 5, and at 23 to 22,
// where it covers 22 to 24.
GridCell GridManager::ClampObjectPos(GridCell gridPos, Vector2 size, eDirection) const {
    const auto clamp = [this](float at, float extent) {
        if (at <= m_DisableGridMin) return static_cast<float>(m_DisableGridMin + 1);
        if (at + extent >= m_DisableGridMax) return m_DisableGridMax - extent;
        return at;
    };
    return {clamp(gridPos.x, size.x), clamp(gridPos.y, size.y)};
}

GridCell GridManager::ClampObjectPos(const GridableObject& object) const {
    return ClampObjectPos(object.GetGridPos(), object.GetSize(), object.GetDirection());
}

// Returns the shift and not the new position: with limits 4 and 25, a width of 3 at 23 gives -1,
// and a rectangle already inside gives 0.
Vector2 GridManager::ClampObjectRect(Vector4 gridRect) const {
    const auto clamp = [this](float at, float extent) {
        if (at <= m_DisableGridMin) return static_cast<float>(m_DisableGridMin + 1);
        if (at + extent > m_DisableGridMax) return m_DisableGridMax - extent;
        return at;
    };
    return {clamp(gridRect.x, gridRect.z) - gridRect.x, clamp(gridRect.y, gridRect.w) - gridRect.y};
}

// The edge lies at 569 - 10 = 559 on either side of the centre; reaching it on one side is enough.
bool GridManager::IsTouchBoundX() const {
    const float edge = BG_WIDTH / 2 - kTouchBoundMargin;
    return ScreenPosToBGPos({0, 0}).x <= -edge || ScreenPosToBGPos({ScreenSize().x, 0}).x >= edge;
}

bool GridManager::IsTouchBoundY() const {
    const float edge = BG_HEIGHT / 2 - kTouchBoundMargin;
    return ScreenPosToBGPos({0, 0}).y <= -edge || ScreenPosToBGPos({0, ScreenSize().y}).y >= edge;
}

// The loops are cut to the array, so a footprint that hangs over the grid's border changes only
// the cells inside.
void GridManager::ChangeGridFilledArray(const GridableObject& object, bool bPut) {
    const int x0 = static_cast<int>(object.GetGridPos().x);
    const int y0 = static_cast<int>(object.GetGridPos().y);
    const int h = GridableObject::FootprintHeight(object.GetSize(), object.GetDirection());
    for (int x = std::max(x0, 0); x < std::min(x0 + static_cast<int>(object.GetSize().x), GRID_NUM_MAX); ++x) {
        for (int y = std::max(y0, 0); y < std::min(y0 + h, GRID_NUM_MAX); ++y) {
            m_GridFilledArray[x][y] = bPut ? eGridState::eFilled : eGridState::eEmpty;
        }
    }
}

void GridManager::AddObject(GridableObject& object) {
    // An object that doesn't fit is dropped silently. One that is already here finds its own cells
    // filled and returns too, still listed.
    if (!IsPuttable(object)) return;
    RemoveObject(object);
    m_ObjectList.emplace_back(&object);
    ChangeGridFilledArray(object, true);
}

void GridManager::RemoveObject(GridableObject& object) {
    std::erase_if(m_ObjectList, [&](const Ref<GridableObject>& entry) { return entry.Get() == &object; });
    // Clears the cells under the object's present position, size and direction, so remove it
    // before changing these; otherwise its old cells stay filled.
    ChangeGridFilledArray(object, false);
}

bool GridManager::IsExistObject(const GridableObject& object) const {
    return std::ranges::any_of(m_ObjectList, [&](const Ref<GridableObject>& entry) { return entry.Get() == &object; });
}

std::vector<Ref<GridableObject>> GridManager::GetObjectsByGridPos(GridCell g) const {
    std::vector<Ref<GridableObject>> found;
    if (g.x < 0 || g.y < 0 || g.x >= GRID_NUM_MAX || g.y >= GRID_NUM_MAX) return found;
    // A free or disabled cell ends the search early; the range check above has to come first, as
    // it guards this index.
    if (m_GridFilledArray[static_cast<int>(g.x)][static_cast<int>(g.y)] != eGridState::eFilled) return found;
    for (const Ref<GridableObject>& object : m_ObjectList) {
        if (!object) continue;
        const GridCell at = object->GetGridPos();
        const Vector2 size = object->GetSize();
        // Expects whole cell numbers. The last covered cell is included: at.x of 5 with a width of
        // 3 matches 5 to 7.
        if (at.x <= g.x && g.x <= at.x + size.x - 1 && at.y <= g.y && g.y <= at.y + size.y - 1) {
            found.push_back(object);
        }
    }
    return found;
}

// If several objects cover the cell, the one added first is returned.
Ref<GridableObject> GridManager::GetObjectByGridPos(GridCell g) const {
    const auto found = GetObjectsByGridPos(g);
    return found.empty() ? Ref<GridableObject>() : found.front();
}

void GridManager::SetObjectSelectionEnable(bool flag) {
    for (const Ref<GridableObject>& object : m_ObjectList) {
        if (!object) continue;
        for (const Ref<BoxCollider>& collider :
             object->Object()->GetComponentsInChildren<BoxCollider>(Search::IncludeInactive)) {
            collider->SetEnabled(flag);
        }
    }
}

void GridManager::DebugAllErase() {
    // Loops over a copy, so the loop stays valid even if destroying an object takes it off the
    // list.
    for (const Ref<GridableObject>& object : std::vector(m_ObjectList)) {
        if (object) object->Object()->Destroy();
    }
    m_ObjectList.clear();
    for (auto& column : m_GridFilledArray) column.fill(eGridState::eEmpty);
}

// The erase and Setup leave a fully empty grid, onto which the chosen shape only adds disabled
// cells. The argument is not used.
void GridManager::DebugChangeGridSize(bool) {
    DebugAllErase();
    Setup();
    const auto disabled = [this](int x, int y) {
        // The distance from the diagonal and the sum of the coordinates cut the corners off. For
        // e20Octangle, (10, 10) has 0 and 20 and stays usable, (16, 2) has 14 and is disabled, and
        // so is (0, 0) with its sum below 6.
        const int d = x > y ? x - y : y - x;
        const int sum = x + y;
        switch (m_DebugGS) {
            case eGridSize::eDefault: return x >= 16;
            case eGridSize::e20Octangle: return !(d <= 13 && sum >= 6 && sum <= 32);
            case eGridSize::e25Octangle: return !(d <= 16 && sum >= 8 && sum <= 40);
            case eGridSize::e30Octangle: return !(d <= 19 && sum >= 10 && sum <= 48);
            case eGridSize::e40Octangle: return !(d <= 26 && sum >= 13 && sum <= 65);
            case eGridSize::eRectangle: return y < 4 || y > 23;
            default: return false;
        }
    };
    for (int x = 0; x < GRID_NUM_MAX; ++x) {
        for (int y = 0; y < GRID_NUM_MAX; ++y) {
            if (disabled(x, y)) m_GridFilledArray[x][y] = eGridState::eDisable;
        }
    }
}

// ---- background and lines

Ref<CastleBGManager> GridManager::GetBGManager() const {
    return ComponentOf<CastleBGManager>(m_BGSprite);
}

void GridManager::SetupBGManager(int bgID) {
    if (const Ref<CastleBGManager> bg = GetBGManager()) bg->Setup(bgID);
    SetCastleLineColor(bgID);
}

void GridManager::SetupBGManager(const CastleDataManager& dataManager) {
    if (const Ref<CastleBGManager> bg = GetBGManager()) bg->Setup(dataManager);
    SetCastleLineColor(dataManager.bgID);
}

void GridManager::SetCastleLineColor(int bgID) {
    if (m_LineController) m_LineController->SetCastleLineColor(bgID);
}

void GridManager::DispLine() {
    if (m_LineController) m_LineController->Disp();
}

void GridManager::HideLine() {
    if (m_LineController) m_LineController->Hide();
}

// ---- the view

void GridManager::Scaling(float nextScale, Vector2 focusScreenPos) {
    // A scale out of range is ignored and not clamped, so a pinch that overshoots leaves the last
    // accepted zoom.
    if (nextScale < BG_MIN_SCALE || nextScale > BG_MAX_SCALE || !m_ScalingPanel) return;
    const float oldScale = GetBGScale();
    m_ScalingPanel->SetLocalScale(Vector3(nextScale));
    // The panel's bounds must match the new scale before Move shifts the view.
    KeepViewOnPicture();
    const Vector4 clip = ClipRange();
    // Compares the background points under the focus at both scales with the same clip, so only
    // the zoom counts. Multiplying by the new scale turns the difference into panel units, and
    // moving by it brings the old point back under the focus.
    const Vector2 d =
        (ScreenPosToBGPos(focusScreenPos, nextScale, clip) - ScreenPosToBGPos(focusScreenPos, oldScale, clip)) *
        nextScale;
    Move(d);
}

bool GridManager::Move(Vector2 move) {
    if (!m_DraggablePanel) return true;
    // The move is made in full first; what then lies beyond the picture is measured and taken back
    // below.
    m_DraggablePanel->MoveRelative({move, 0});
    const float s = GetBGScale();
    const Vector2 screen = ScreenSize();
    const int height = static_cast<int>(screen.y);
    // On screens wider than 16:9 only a centred band must stay on the picture: 2400 × 1080 gives a
    // band of 1920 with 240 left out on each side. Narrower screens count in full.
    const float c = std::min(static_cast<float>(height * kWideWidth / kWideHeight), screen.x);
    const float d = (screen.x - c) * 0.5f;
    const Vector2 lowerLeft = ScreenPosToBGPos({d, 0});
    const Vector2 upperRight = ScreenPosToBGPos({screen.x - d, screen.y});
    Vector2 k{0};
    const Vector2 half = BG_CENTRE;
    // A left edge at -600 lies 31 beyond the picture's -569, so k.x is -31 and the view is pulled
    // back by that, times the scale. If both sides stick out, the right and upper ones decide.
    if (lowerLeft.x < -half.x) k.x = lowerLeft.x + half.x;
    if (lowerLeft.y < -half.y) k.y = lowerLeft.y + half.y;
    if (upperRight.x > half.x) k.x = upperRight.x - half.x;
    if (upperRight.y > half.y) k.y = upperRight.y - half.y;
    m_DraggablePanel->MoveRelative({k * s, 0});
    return glm::length(k * s) < 1;
}

// The picture is what must cover the view, rather than whatever the town holds over it, which the panel would measure
// from its children.
void GridManager::KeepViewOnPicture() {
    if (!m_DraggablePanel || !m_ScalingPanel) return;
    // Remembered so that UpdateMain can tell when the zoom was changed elsewhere and the bounds
    // need setting again.
    m_PictureScale = GetBGScale();
    const Vector2 centre{m_ScalingPanel->LocalPosition()};
    const Vector2 half = BG_CENTRE * m_PictureScale;
    m_DraggablePanel->SetContentBounds(Rect::FromCorners(centre - half, centre + half));
}

// Replaces a scroll still in progress. UpdateAutoScroll spreads the distance over m_ScrollTime.
void GridManager::SetScroll(Vector2 screenVec) {
    m_TotalScroll = screenVec / GetBGScale();
    m_CurrentScrollTime = 0;
    m_State = eState::eAutoScroll;
}

void GridManager::OnPressBG() {
    if (CastleMainManager::Instance) CastleMainManager::Instance->OnPressBG();
}

void GridManager::OnReleaseBG(Ref<SceneObject> background) {
    if (CastleMainManager::Instance) CastleMainManager::Instance->OnReleaseBG(std::move(background));
}

void GridManager::OnPinchBG(Ref<PinchEventListner> listener) {
    if (!listener || listener->GetInitialPinchDist() <= 0) return;
    OnPinch(listener->GetPinchRatio(), listener->GetFocusPos());
}

void GridManager::OnPinch(float ratio, Vector2 focus) {
    // A pinch is refused during the tutorial, and while UpdateDamping is bringing the zoom back.
    if (TutorialFlow::Instance || m_bDamping) return;
    // A negative ratio marks the end of the gesture.
    if (ratio < 0) {
        m_bPinchGesture = false;
        return;
    }
    // Ratios count from the start of the gesture, so its first scale is kept. Begun at 1.7, a
    // ratio of 1.2 gives about 2.23, however many steps lead there.
    if (!m_bPinchGesture) {
        m_bPinchGesture = true;
        m_InitialScale = GetBGScale();
    }
    Scaling(m_InitialScale * std::pow(ratio, kPinchExponent), focus);
}

void GridManager::OnScroll(float notches) {
    // A pinch that begins with ratio 1, takes one step and ends with -1, about the pointer.
    const Vector2 focus = UICamera::LastTouchPosition();
    OnPinch(1, focus);
    // Dividing by the exponent cancels the power in OnPinch, so one notch scales by exactly
    // WHEEL_PINCH_RATIO: 1.7 becomes 1.836. Negative notches zoom out.
    OnPinch(std::pow(WHEEL_PINCH_RATIO, notches / kPinchExponent), focus);
    OnPinch(-1, focus);
}

void GridManager::UpdateMain() {
    // A desktop window can be resized while the town is on screen: the view takes the new width, and a view that now
    // reaches past the picture's edge comes back onto it.
    if (ScreenSize() != m_FittedScreen) {
        FitToScreen();
        // A zero move is enough, since Move always ends by pulling the view back.
        Move({0, 0});
    }
    // The tutorial sets its zooms on the panel itself.
    if (GetBGScale() != m_PictureScale) KeepViewOnPicture();
    // Stops the automatic scroll and the damping, but not the refit and the bounds above.
    if (NoClipAdjust) return;
    // Cleared on each pass and set again only if UpdateDamping still had to act, which lets
    // pinches through once the zoom has settled.
    m_bDamping = false;
    if (m_State == eState::eAutoScroll) return UpdateAutoScroll();
    // Damping waits for the fingers to lift, so a pinch may hold a zoom between 2.97 and 3.3.
    if (m_bCalibration || m_bPinchGesture) return;
    UpdateDamping();
}

void GridManager::UpdateAutoScroll() {
    float delta = Time::Delta();
    m_CurrentScrollTime += delta;
    if (m_CurrentScrollTime >= m_ScrollTime) {
        // Cuts the last step so that the steps add up to the whole scroll: with 0.1 s to fill and
        // frames of 0.04 s, they count 0.04, 0.04 and 0.02.
        delta -= m_CurrentScrollTime - m_ScrollTime;
        m_State = eState::eMain;
    }
    Vector2 step = m_TotalScroll * (delta / m_ScrollTime);
    const float s = GetBGScale();
    const Vector2 screen = ScreenSize();
    // The farthest offset from the centre, kept a little short of the picture's edge. At scale 1.7
    // with 1138 visible it is 398.3 - 56.9 = 341.4; at scale 1 it would be negative, so 0 forbids
    // scrolling.
    const float mx =
        std::max(0.0f, (s * BG_WIDTH - screen.x * m_projection.pixelSize) * 0.5f - BG_WIDTH * 0.5f * BG_DAMP_SCALE);
    const float my =
        std::max(0.0f, (s * BG_HEIGHT - screen.y * m_projection.pixelSize) * 0.5f - BG_HEIGHT * 0.5f * BG_DAMP_SCALE);
    const Vector4 c = ClipRange();
    // A step lowers the clip's offset by its own size. From 330 with a limit of 341.4, a step of
    // -30 would reach 360 and is cut to -11.4.
    if (c.x - step.x > mx) step.x = c.x - mx;
    if (c.x - step.x < -mx) step.x = c.x + mx;
    if (c.y - step.y > my) step.y = c.y - my;
    if (c.y - step.y < -my) step.y = c.y + my;
    Move(step);
}

void GridManager::UpdateDamping() {
    const float s = GetBGScale();
    if (s <= kDampFloor) return;
    // The maximum keeps the last step from passing the floor: 3.0 goes to 2.97 and not to 2.967.
    Scaling(std::max(s - kDampStep, kDampFloor), m_ScreenCenter);
    m_bDamping = true;
}

DEFINE_COMPONENT(GridWheelPinch) {
    HANDLERS(OnScroll);
}

// Hands the notches to the current grid, and drops them while there is none.
void GridWheelPinch::OnScroll(float notches) {
    if (GridManager::Instance) GridManager::Instance->OnScroll(notches);
}

}  // namespace tw
