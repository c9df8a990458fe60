#include "widgets/UIDraggablePanel.h"

#include "widgets/ScrollBar.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"
#include "widgets/Widget.h"

namespace tw {

DEFINE_COMPONENT(UIDraggablePanel) {
    SETTINGS(restrictWithinPanel, dragEffect, momentumAmount, wheelStep, relativePositionOnReset, m_horizontalScrollBar,
             m_verticalScrollBar, m_touchArea, m_bEnableFit, m_clip);
    type.AddFields(*this, "drag", {scale}, false);
}

DEFINE_COMPONENT(DragPanelContents) {
    SETTINGS(draggablePanel);
}

DEFINE_COMPONENT(DragObject) {
    SETTINGS(target, scale);
    HANDLERS(OnDrag);
}

namespace {

/// Below this a movement counts as still, in units per frame.
constexpr float kStill = 0.0001f;
/// The share of its speed that a fling keeps from frame to frame is 1 - kFriction / momentumAmount.
constexpr float kFriction = 3.5f;
/// How strongly content beyond its bounds resists the finger.
constexpr float kOverdragResistance = 0.5f;
/// A spring that is this close has arrived.
constexpr float kArrived = 0.05f;
/// The vertical scroll bar's thumb is at most this share of the track.
constexpr float kLargestVerticalThumb = 0.5f;
/// Content no more than this longer than its clip has nothing worth scrolling to.
constexpr float kFits = 1;

Vector3 Masked(Vector3 move, Vector3 scale) {
    return {scale.x != 0 ? move.x : 0, scale.y != 0 ? move.y : 0, 0};
}

/// The share of the way along an axis at which the clip stands: 0 at the left or top.
float AmountAlong(float clipMin, float clipLength, float boundsMin, float boundsLength, bool fromTop) {
    const float room = boundsLength - clipLength;
    if (room <= 0) return 0;
    const float share = (clipMin - boundsMin) / room;
    return Clamp01(fromTop ? 1 - share : share);
}

}  // namespace

// ---- Bounds ----

Rect UIDraggablePanel::Bounds() {
    if (m_fixedBounds) return *m_fixedBounds;
    if (!m_measuredBounds) m_measuredBounds = WithRestingMargin(BoundsOfWidgets(*Object()));
    return *m_measuredBounds;
}

// Content that its layout sets below the clip's top, or right of its left edge, has a margin there. Counted as
// content, the margin stays when the content is brought back inside the clip, rather than going at the first touch,
// and a text that fits only without it scrolls to its end.
Rect UIDraggablePanel::WithRestingMargin(std::optional<Rect> measured) const {
    if (!measured || !m_restingCorner) return measured.value_or(Rect{});
    Vector2 low = measured->Min(), high = measured->Max();
    if (scale.x != 0) low.x = std::min(low.x, m_restingCorner->x);
    if (scale.y != 0) high.y = std::max(high.y, m_restingCorner->y);
    return Rect::FromCorners(low, high);
}

void UIDraggablePanel::RememberRestingCorner() {
    if (m_restingCorner) return;
    if (const Ref<Panel> panel = GetPanel()) {
        const Rect clip = panel->ClipRect();
        m_restingCorner = Vector2(clip.x, clip.y + clip.height);
        m_measuredBounds.reset();
    }
}

void UIDraggablePanel::InvalidateBounds() {
    m_measuredBounds.reset();
    UpdateScrollBars();
}

void UIDraggablePanel::DecideScrollBars(std::optional<bool> needed) {
    m_barsNeeded = needed;
    UpdateScrollBars();
}

void UIDraggablePanel::SetContentBounds(std::optional<Rect> bounds) {
    m_fixedBounds = bounds;
    m_measuredBounds.reset();
    UpdateScrollBars();
}

Vector3 UIDraggablePanel::Overshoot() {
    const Ref<Panel> panel = GetPanel();
    if (!panel) return Vector3(0);
    const Rect clip = panel->ClipRect();
    const Rect bounds = Bounds();
    Vector3 move(0);
    // Content smaller than the clip keeps to its top and left.
    if (bounds.width <= clip.width) {
        move.x = clip.x - bounds.x;
    } else if (bounds.x > clip.x) {
        move.x = clip.x - bounds.x;
    } else if (bounds.x + bounds.width < clip.x + clip.width) {
        move.x = clip.x + clip.width - bounds.x - bounds.width;
    }
    const float clipTop = clip.y + clip.height, boundsTop = bounds.y + bounds.height;
    if (bounds.height <= clip.height) {
        move.y = clipTop - boundsTop;
    } else if (boundsTop < clipTop) {
        move.y = clipTop - boundsTop;
    } else if (bounds.y > clip.y) {
        move.y = clip.y - bounds.y;
    }
    // Moving the content by d moves it by d against the clip too.
    return Masked(move, scale);
}

// ---- Moving ----

void UIDraggablePanel::MoveRelative(Vector3 distance) {
    SceneObject& object = *Object();
    object.SetLocalPosition(object.LocalPosition() + distance);
    if (const Ref<Panel> panel = GetPanel()) {
        Vector4 clip = panel->ClipRange();
        clip.x -= distance.x;
        clip.y -= distance.y;
        panel->SetClipRange(clip);
    }
    UpdateScrollBars();
}

void UIDraggablePanel::SetPos(Vector3 localPosition) {
    MoveRelative(localPosition - Object()->LocalPosition());
}

void UIDraggablePanel::SetDragAmount(float x, float y, bool updateScrollBars) {
    const Ref<Panel> panel = GetPanel();
    if (!panel) return;
    const Rect clip = panel->ClipRect();
    const Rect bounds = Bounds();
    Vector2 target = clip.Min();
    if (scale.x != 0) target.x = bounds.x + Clamp01(x) * (bounds.width - clip.width);
    if (scale.y != 0) target.y = bounds.y + bounds.height - clip.height - Clamp01(y) * (bounds.height - clip.height);
    const Vector2 clipMove = target - clip.Min();
    SceneObject& object = *Object();
    object.SetLocalPosition(object.LocalPosition() - Vector3(clipMove, 0));
    Vector4 range = panel->ClipRange();
    range.x += clipMove.x;
    range.y += clipMove.y;
    panel->SetClipRange(range);
    if (updateScrollBars) UpdateScrollBars();
}

void UIDraggablePanel::ResetPosition() {
    m_measuredBounds.reset();
    SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, false);
    UpdateScrollBars();
    m_DragFit.Initialize(Object()->LocalPosition());
    if (const Ref<Panel> panel = GetPanel()) m_restingClipCentre = Vector2(panel->ClipRange());
    ++m_resetCount;
}

bool UIDraggablePanel::RestrictWithinBounds(bool instant) {
    const Vector3 move = Overshoot();
    if (glm::length(move) < kStill) return false;
    if (instant) {
        MoveRelative(move);
        m_springTarget.reset();
    } else {
        SpringTo(Object()->LocalPosition() + move);
    }
    return true;
}

void UIDraggablePanel::SpringTo(Vector3 localPosition, float strength) {
    m_springTarget = localPosition;
    m_springStrength = strength;
    m_momentum = Vector3(0);
}

void UIDraggablePanel::SetCurrentMomentum(Vector3 momentum) {
    m_momentum = momentum;
    m_unsettled = true;
}

// ---- The finger and the wheel ----

void UIDraggablePanel::Press(bool pressed) {
    if (!IsEnabled() && pressed) return;
    const Ref<Panel> panel = GetPanel();
    if (pressed) {
        m_pressed = true;
        m_touchId = UICamera::CurrentTouchID();
        m_measuredBounds.reset();
        m_momentum = Vector3(0);
        m_draggedThisFrame = Vector3(0);
        DisableSpring();
        if (m_hardClipWhileDragging && panel && panel->GetClipping() == Clipping::Soft) {
            panel->SetClipping(Clipping::Hard);
            m_softClipSuspended = true;
        }
        return;
    }
    if (!m_pressed) return;
    m_pressed = false;
    m_unsettled = true;
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && RestrictWithinBounds(false)) {
        m_momentum = Vector3(0);
    }
    if (dragEffect == DragEffect::None) m_momentum = Vector3(0);
    if (onDragFinished) onDragFinished();
}

void UIDraggablePanel::Drag() {
    if (!m_pressed || !IsEnabled()) return;
    const UITouch* touch = UICamera::CurrentTouch();
    if (!touch || touch->id != m_touchId) return;

    // The finger's movement, carried into the space in which the panel's object moves.
    const Vector3 world = UIRoot::ScreenToWorld(touch->pos) - UIRoot::ScreenToWorld(touch->pos - touch->delta);
    const Ref<SceneObject> parent = Object()->Parent();
    const Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    Vector3 move = local * Vector3(scale.x, scale.y, 0);
    if (restrictWithinPanel) {
        const Vector3 before = Overshoot();
        // Beyond its bounds the content follows only part of the way, or not at all without a spring.
        for (int axis = 0; axis < 2; ++axis) {
            const bool outward = before[axis] != 0 && (move[axis] * before[axis] < 0);
            if (outward) move[axis] *= dragEffect == DragEffect::MomentumAndSpring ? kOverdragResistance : 0;
        }
    }
    MoveRelative(move);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    m_draggedThisFrame += move;
    m_momentum = m_momentum * 0.5f + move * 0.5f;
}

void UIDraggablePanel::Scroll(float notches) {
    if (!IsEnabled() || wheelStep == 0 || notches == 0) return;
    m_measuredBounds.reset();
    // Away from the player shows what lies above, or to the left.
    const float distance = notches * wheelStep;
    const Vector3 move = scale.y != 0 ? Vector3(0, -distance, 0) : Vector3(distance, 0, 0);
    DisableSpring();
    m_momentum = Vector3(0);
    MoveRelative(Masked(move, scale == Vector3(0) ? Vector3(0, 1, 0) : scale));
    if (restrictWithinPanel) RestrictWithinBounds(true);
    // As after a release: a list that lets its content pass an end only while it is far from it springs back then.
    m_unsettled = true;
}

// ---- Each frame ----

void UIDraggablePanel::Start() {
    // A panel made in code gets its clip after loading.
    RememberRestingCorner();
    m_DragFit.SetDraggablePanel(*this);
    m_DragFit.Initialize(Object()->LocalPosition());
    for (const auto& [bar, axis] : {std::pair{m_horizontalScrollBar, 0}, {m_verticalScrollBar, 1}}) {
        if (!bar) continue;
        bar->onScroll = [self = Ref<UIDraggablePanel>(this), axis = axis](float value) {
            if (self) self->OnScrollBar(axis, value);
        };
    }
    UpdateScrollBars();
}

bool UIDraggablePanel::IsMoving() const {
    return !m_pressed && (IsSpringing() || glm::length(m_momentum) > kStill || m_unsettled || m_DragFit.IsStart());
}

void UIDraggablePanel::LateUpdate() {
    if (m_pressed) {
        // A finger that rests loses its fling.
        if (m_draggedThisFrame == Vector3(0)) m_momentum *= 0.5f;
        m_draggedThisFrame = Vector3(0);
        return;
    }
    if (m_springTarget) {
        StepSpring();
    } else if (glm::length(m_momentum) > kStill) {
        Coast();
    } else if (m_unsettled) {
        Settle();
    }
    if (m_bEnableFit && glm::length(m_momentum) <= kStill) {
        m_DragFit.UpdateMain();
        if (isShouldFit()) {
            m_DragFit.Start(Object()->LocalPosition());
        } else {
            m_momentum = Vector3(0);
        }
    }
}

bool UIDraggablePanel::isShouldFit() const {
    return m_bEnableFit && !m_DragFit.IsStart() && !IsSpringing() &&
           std::abs(m_DragFit.Remainder(Object()->LocalPosition())) > DragFit::START_FIT_DIFF;
}

void UIDraggablePanel::Coast() {
    if (dragEffect == DragEffect::None) {
        m_momentum = Vector3(0);
        return;
    }
    MoveRelative(m_momentum);
    const float keep = momentumAmount > kFriction ? 1 - kFriction / momentumAmount : 0;
    m_momentum *= keep;
    if (!restrictWithinPanel) return;
    if (dragEffect == DragEffect::MomentumAndSpring) {
        // Past the end the fling dies quickly, and then the spring brings the content back.
        if (glm::length(Overshoot()) > kStill) {
            m_momentum *= kOverdragResistance;
            if (glm::length(m_momentum) < 1) RestrictWithinBounds(false);
        }
    } else if (RestrictWithinBounds(true)) {
        m_momentum = Vector3(0);
    }
}

void UIDraggablePanel::StepSpring() {
    const Vector3 position = Object()->LocalPosition();
    const Vector3 gap = *m_springTarget - position;
    if (glm::length(gap) < kArrived) {
        MoveRelative(gap);
        m_springTarget.reset();
        Settle();
        return;
    }
    const float pull = 1 - std::exp(-m_springStrength * Time::UnscaledDelta());
    MoveRelative(gap * pull);
}

void UIDraggablePanel::Settle() {
    m_unsettled = false;
    m_momentum = Vector3(0);
    if (restrictWithinPanel && !m_springTarget && RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring)) {
        m_unsettled = true;
        return;
    }
    const Ref<Panel> panel = GetPanel();
    if (m_softClipSuspended && panel) panel->SetClipping(Clipping::Soft);
    m_softClipSuspended = false;
}

void UIDraggablePanel::OnDisable() {
    if (m_pressed) m_pressed = false;
    m_momentum = Vector3(0);
    m_springTarget.reset();
}

// ---- Scroll bars ----

void UIDraggablePanel::UpdateScrollBars() {
    const Ref<Panel> panel = GetPanel();
    if (!panel || (!m_horizontalScrollBar && !m_verticalScrollBar)) return;
    const Rect clip = panel->ClipRect();
    const Rect bounds = Bounds();
    // A bar shows only where the content is longer than the clip: an empty list, or one that fits, has no thumb to
    // suggest that there is more.
    if (m_horizontalScrollBar) {
        const bool needed = m_barsNeeded.value_or(bounds.width > clip.width + kFits);
        m_horizontalScrollBar->SetNeeded(needed);
        if (needed && bounds.width > 0) {
            const float left = Clamp01((clip.x - bounds.x) / bounds.width);
            const float right = Clamp01((bounds.x + bounds.width - clip.x - clip.width) / bounds.width);
            m_horizontalScrollBar->SetBarSize(1 - left - right);
            m_horizontalScrollBar->SetValue(AmountAlong(clip.x, clip.width, bounds.x, bounds.width, false));
        }
    }
    if (m_verticalScrollBar) {
        const bool needed = m_barsNeeded.value_or(bounds.height > clip.height + kFits);
        m_verticalScrollBar->SetNeeded(needed);
        if (needed && bounds.height > 0) {
            const float above = Clamp01((bounds.y + bounds.height - clip.y - clip.height) / bounds.height);
            const float below = Clamp01((clip.y - bounds.y) / bounds.height);
            m_verticalScrollBar->SetBarSize(std::min(kLargestVerticalThumb, 1 - above - below));
            m_verticalScrollBar->SetValue(AmountAlong(clip.y, clip.height, bounds.y, bounds.height, true));
        }
    }
}

void UIDraggablePanel::OnScrollBar(int axis, float value) {
    const Ref<Panel> panel = GetPanel();
    if (!panel) return;
    const Rect clip = panel->ClipRect();
    const Rect bounds = Bounds();
    const float x = AmountAlong(clip.x, clip.width, bounds.x, bounds.width, false);
    const float y = AmountAlong(clip.y, clip.height, bounds.y, bounds.height, true);
    DisableSpring();
    m_momentum = Vector3(0);
    SetDragAmount(axis == 0 ? value : x, axis == 1 ? value : y, false);
}

// ---- Remembering a place ----

void UIDraggablePanel::backupPanel() {
    const Ref<Panel> panel = GetPanel();
    m_backup = Backup{Object()->LocalPosition(), panel ? panel->ClipRange() : Vector4(0)};
}

void UIDraggablePanel::resumePanel() {
    // A place at the origin counts as nothing remembered.
    if (!m_backup || m_backup->position == Vector3(0) || m_backup->clip == Vector4(0)) return;
    Object()->SetLocalPosition(m_backup->position);
    if (const Ref<Panel> panel = GetPanel()) panel->SetClipRange(m_backup->clip);
    resetPanel();
    UpdateScrollBars();
}

void UIDraggablePanel::resetPanel() {
    m_backup.reset();
}

// ---- Snapping to cells ----

void UIDraggablePanel::InitializeFit(float cellHeight) {
    m_DragFit.SetDraggablePanel(*this);
    m_DragFit.SetCellHeight(cellHeight);
}

void UIDraggablePanel::ResetFinishedFit() {
    m_DragFit.ResetFinished();
    const Vector3 position = Object()->LocalPosition();
    Object()->SetLocalPosition({m_DragFit.GetBasePos().x, position.y, position.z});
}

// ---- Loading ----

void UIDraggablePanel::FinishLoading() {
    const Ref<Panel> panel = GetPanel();
    if (m_clip && panel) {
        panel->SetClipRange(*m_clip);
        if (panel->GetClipping() == Clipping::None) panel->SetClipping(Clipping::Hard);
    }
    RememberRestingCorner();
}

void UIDraggablePanel::Validate(std::vector<std::string>& problems) const {
    if (!GetPanel()) problems.push_back("a UIDraggablePanel needs a Panel on its object, whose clip it scrolls");
}

// ---- Who scrolls what ----

Ref<UIDraggablePanel> DragPanelContents::PanelFor(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent().Get()) {
        if (const Ref<DragPanelContents> contents = above->GetComponent<DragPanelContents>()) {
            if (!contents->IsEnabled()) return nullptr;
            if (contents->draggablePanel) return contents->draggablePanel;
            const Ref<SceneObject> parent = above->Parent();
            return parent ? parent->GetComponentInParent<UIDraggablePanel>() : nullptr;
        }
        if (const Ref<UIDraggablePanel> panel = above->GetComponent<UIDraggablePanel>()) return panel;
    }
    return nullptr;
}

Ref<DragPanelContents> DragPanelContents::Of(const Ref<SceneObject>& object) {
    Ref<DragPanelContents> contents = object->GetComponent<DragPanelContents>();
    return contents ? contents : object->AddComponent<DragPanelContents>();
}

void DragObject::OnDrag(Vector2 pixels) {
    const UITouch* touch = UICamera::CurrentTouch();
    const Vector2 at = touch ? touch->pos : UICamera::LastTouchPosition();
    SceneObject& moved = target ? *target : *Object();
    const Vector3 world = UIRoot::ScreenToWorld(at) - UIRoot::ScreenToWorld(at - pixels);
    const Ref<SceneObject> parent = moved.Parent();
    const Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    moved.SetLocalPosition(moved.LocalPosition() + local * scale);
}

}  // namespace tw
