// The view onto the battle map: its set-up, zoom, pinch, scrolling and the frame's corrections.
#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/view/BattleGridManager.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

/// How far the view may stray beyond each corner of the diamond before it is brought back.
constexpr float kEdgeMargin = 200;
/// Each notch of the wheel stands for a pinch that spreads the fingers by a tenth.
constexpr float kWheelPinchRatio = 1.1f;
/// The pinch's ratio counts one and a half times in the zoom.
constexpr float kPinchExponent = 1.5f;
/// How fast a zoom beyond its range eases back in each frame.
constexpr float kEaseUp = 0.01f;
constexpr float kEaseDown = 0.06f;

/// The foot of the perpendicular from `c` on the line y = m x + k.
Vector2 FootOnLine(Vector2 c, float m, float k) {
    const float x = (c.x + m * (c.y - k)) / (m * m + 1);
    return {x, k + m * x};
}

}  // namespace

void BattleGridManager::Setup(int gridX, int gridY, float bgScale, float chipScale) {
    m_gridX = gridX;
    m_gridY = gridY;
    SetSize(bgScale, chipScale);
    FitToScreen();
    m_ObjectList.emplace();
    m_bPinchGesture = false;
    m_InitialScale = 1;
    m_DraggablePanel = m_RistrictPanel->GetComponent<UIDraggablePanel>();
    m_bDamping = false;
    m_zoomRoot->SetLocalScale({1, 1, 1});
    ResetPos();
    m_State = eState::Main;
}

void BattleGridManager::FitToScreen() {
    const Vector2 screen = ScreenSize();
    m_FittedScreen = screen;
    m_ScreenCenter = screen * 0.5f;
    Vector4 clip = m_RistrictPanel->ClipRange();
    clip.z = std::min(screen.x * BG_HEIGHT / screen.y, BG_WIDTH);
    clip.w = BG_HEIGHT;
    m_RistrictPanel->SetClipRange(clip);
    m_projection.Fit(screen, UIRoot::PixelSizeAdjustment());
}

void BattleGridManager::ResetPos() {
    m_RistrictPanel->Object()->SetLocalPosition({0, 0, m_RistrictPanel->Object()->LocalPosition().z});
    Vector4 clip = m_RistrictPanel->ClipRange();
    m_RistrictPanel->SetClipRange({0, 0, clip.z, clip.w});
}

float BattleGridManager::currentScale() const {
    if (!m_zoomRoot || !m_bgScaleRoot) return 1;
    return m_zoomRoot->LocalScale().x * m_bgScaleRoot->LocalScale().x;
}

Vector2 BattleGridManager::ViewCenter() const {
    return Vector2(ClipRange());
}

Vector4 BattleGridManager::ClipRange() const {
    return m_RistrictPanel ? m_RistrictPanel->ClipRange() : Vector4(0);
}

Vector2 BattleGridManager::ScreenSize() const {
    return Screen::Size();
}

void BattleGridManager::Scaling(float nextScale, Vector2 focusScreenPos) {
    if (nextScale < BG_MIN_SCALE || nextScale > BG_MAX_SCALE) return;
    const float oldScale = currentScale();
    const float rootScale = nextScale / m_bgScaleRoot->LocalScale().x;
    m_zoomRoot->SetLocalScale({rootScale, rootScale, 1});
    UpdateBoundingBox();
    const Vector4 clip = ClipRange();
    const Vector2 d =
        (ScreenPosToBGPos(focusScreenPos, nextScale, clip) - ScreenPosToBGPos(focusScreenPos, oldScale, clip)) *
        currentScale();
    Move(d);
}

bool BattleGridManager::Move(Vector2 move) {
    if (move == Vector2(0)) return false;
    const Ref<SceneObject> view = m_RistrictPanel->Object();
    view->SetLocalPosition(view->LocalPosition() + Vector3(move, 0));
    Vector4 clip = m_RistrictPanel->ClipRange();
    m_RistrictPanel->SetClipRange({clip.x - move.x, clip.y - move.y, clip.z, clip.w});
    return true;
}

void BattleGridManager::SetScroll(Vector2 screenVec) {
    m_TotalScroll = screenVec / currentScale();
    m_CurrentScrollTime = 0;
    m_State = eState::AutoScroll;
}

void BattleGridManager::OnPinchBG(const PinchListener& pinch) {
    if (m_bDamping || m_noClipAdjust || pinch.initialDistance <= 0) return;
    if (pinch.ratio < 0) {
        m_bPinchGesture = false;
        return;
    }
    if (!m_bPinchGesture) {
        m_bPinchGesture = true;
        m_InitialScale = currentScale();
    }
    Scaling(m_InitialScale * std::pow(pinch.ratio, kPinchExponent), pinch.focusScreenPos);
}

void BattleGridManager::OnWheelBG(float notches, Vector2 pointerScreenPos) {
    // Notch by notch, as fingers spread step by step, so that a long turn stops at the zoom's limit.
    OnPinchBG({1, 1, pointerScreenPos});
    const int steps = static_cast<int>(std::ceil(std::abs(notches)));
    for (int step = 1; step <= steps; ++step) {
        const float turned = std::copysign(std::min(static_cast<float>(step), std::abs(notches)), notches);
        OnPinchBG({1, std::pow(kWheelPinchRatio, turned), pointerScreenPos});
    }
    OnPinchBG({1, -1, pointerScreenPos});
}

// ---- Each frame ----

void BattleGridManager::UpdateMain() {
    // A desktop window can be resized in the middle of a battle.
    if (m_RistrictPanel && ScreenSize() != m_FittedScreen) {
        FitToScreen();
        UpdateBoundingBox();
    }
    m_bDamping = false;
    if (m_noClipAdjust) return;
    switch (m_State) {
        case eState::Setup: break;
        case eState::Main: UpdateMainState(); break;
        case eState::AutoScroll: UpdateAutoScroll(); break;
    }
}

void BattleGridManager::UpdateAutoScroll() {
    float frame = Time::Delta();
    m_CurrentScrollTime += frame;
    if (m_CurrentScrollTime > m_ScrollTime) {
        frame -= m_CurrentScrollTime - m_ScrollTime;
        m_CurrentScrollTime = m_ScrollTime;
        m_State = eState::Main;
    }
    Vector2 step = m_TotalScroll * (frame / m_ScrollTime);
    const float s = currentScale();
    const Vector2 screen = ScreenSize() * m_projection.pixelSize;
    const float mx = std::max(0.0f, (m_boundingBoxW * s - screen.x) * 0.5f - m_boundingBoxW * BG_DAMP_SCALE * 0.5f);
    const float my = std::max(0.0f, (m_boundingBoxH * s - screen.y) * 0.5f - m_boundingBoxH * BG_DAMP_SCALE * 0.5f);
    const Vector2 c = ViewCenter();
    if (c.x - step.x > mx) step.x = c.x - mx;
    if (c.x - step.x < -mx) step.x = c.x + mx;
    if (c.y - step.y > my) step.y = c.y - my;
    if (c.y - step.y < -my) step.y = c.y + my;
    Move(step);
}

void BattleGridManager::UpdateMainState() {
    if (m_calibration) return;
    if (!m_bPinchGesture) {
        const float s = currentScale();
        if (s < BG_MIN_SCALE) {
            Scaling(std::min(s + kEaseUp, BG_MIN_SCALE), m_ScreenCenter);
            m_bDamping = true;
        } else if (s > BG_MAX_SCALE) {
            Scaling(std::max(s - kEaseDown, BG_MAX_SCALE), m_ScreenCenter);
            m_bDamping = true;
        }
    }
    if (m_bDragGesture || m_bPinchGesture) return;
    KeepViewOverMap();
}

void BattleGridManager::KeepViewOverMap() {
    const float s = currentScale();
    const float gx = static_cast<float>(m_gridX), gy = static_cast<float>(m_gridY);
    const Vector2 R = GridPosToBGPos({gx, 0}) * s + Vector2(kEdgeMargin, 0);
    const Vector2 L = GridPosToBGPos({0, gy}) * s + Vector2(-kEdgeMargin, 0);
    const Vector2 D = GridPosToBGPos({0, 0}) * s + Vector2(0, -kEdgeMargin);
    const Vector2 U = GridPosToBGPos({gx, gy}) * s + Vector2(0, kEdgeMargin);
    const Vector2 c = ViewCenter();
    // The edges of the diamond in turn: the corner on the edge's side, the other end, which side of the view centre
    // the edge must lie on, and which quarter of the view the edge guards. The first quarter that holds c decides.
    struct Edge {
        Vector2 side, end;
        bool right, above;
        bool holds;
    } const edges[] = {
        {R, U, true, true, c.x >= U.x && c.y >= R.y},
        {R, D, true, false, c.x >= D.x && c.y <= R.y},
        {L, U, false, true, c.x <= U.x && c.y >= L.y},
        {L, D, false, false, c.x <= D.x && c.y <= L.y},
    };
    const auto edge = std::ranges::find_if(edges, &Edge::holds);
    if (edge == std::end(edges)) return;
    const float m = (edge->end.y - edge->side.y) / (edge->end.x - edge->side.x);
    const Vector2 f = FootOnLine(c, m, edge->side.y - edge->side.x * m);
    const bool outside = (edge->right ? c.x > f.x : c.x < f.x) || (edge->above ? c.y > f.y : c.y < f.y);
    if (!outside) return;
    const Vector2 d = c - f;
    if (d == Vector2(0)) return;
    if (m_DraggablePanel) m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    Move(d);
}

}  // namespace tw
