#pragma once

#include <functional>
#include <optional>

#include "widgets/DragFit.h"
#include "widgets/Panel.h"

namespace tw {

class ScrollBar;

/// Lets the player scroll the content of the clipping Panel on its object, by dragging anywhere inside the clip or with
/// the wheel. Scrolling by d adds d to the object's position and takes d off the clip's centre, so the window stays
/// where it is. A disabled panel cannot be dragged.
class UIDraggablePanel : public Component {
    COMPONENT(UIDraggablePanel, Component);

public:
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    bool restrictWithinPanel = true;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    /// How far the content follows the finger on each axis; `drag` in scene files. Vertical only by default.
    Vector3 scale{0, 1, 0};
    /// How far a fling carries.
    float momentumAmount = 35;
    /// Units for each notch of the wheel; 0 leaves the wheel to others.
    float wheelStep = 70;
    /// Where ResetPosition goes, from (0, 0) at the content's top left to (1, 1).
    Vector2 relativePositionOnReset{0};
    std::function<void()> onDragFinished;

    Ref<Panel> GetPanel() const { return GetComponent<Panel>(); }

    /// The rectangle around the content and the margin that its layout left above and left of it, in the panel's own
    /// space. It is measured again at each press, turn of the
    /// wheel and reset, and after InvalidateBounds, which also updates the scroll bars.
    Rect Bounds();
    void InvalidateBounds();
    /// Fixes the bounds, for content that is not all there. Nothing returns to measuring.
    void SetContentBounds(std::optional<Rect> bounds);

    /// Whether the scroll bars show, as a list decides it that knows of more content than its few recycled cells
    /// hold; without a decision they show where the measured content is longer than the clip.
    void DecideScrollBars(std::optional<bool> needed);

    void MoveRelative(Vector3 distance);
    void SetPos(Vector3 localPosition);
    /// Scrolls to a share of the way on each axis that can be dragged; 0 is the top or the left.
    void SetDragAmount(float x, float y, bool updateScrollBars = true);
    void ResetPosition();
    /// How often ResetPosition has run, and where the clip's centre came to rest the last time: what follows the
    /// panel counts its scrolling from there.
    int ResetCount() const { return m_resetCount; }
    Vector2 RestingClipCentre() const { return m_restingClipCentre; }
    /// Brings the content back inside the clip, at once or on a spring. False if it is inside already.
    bool RestrictWithinBounds(bool instant);
    /// Glides to a position; a press or DisableSpring ends the movement.
    void SpringTo(Vector3 localPosition, float strength = 13);
    bool IsSpringing() const { return m_springTarget.has_value(); }
    void DisableSpring() { m_springTarget.reset(); }

    /// In units per frame. It dies down by itself.
    Vector3 CurrentMomentum() const { return m_momentum; }
    void SetCurrentMomentum(Vector3 momentum);

    /// What the UI camera calls. Press(false) ends a drag from code.
    void Press(bool pressed);
    void Drag();
    void Scroll(float notches);
    bool IsPressed() const { return m_pressed; }
    /// Whether the content still glides, coasts, settles or snaps to a cell after the finger has gone.
    bool IsMoving() const;
    /// Whether the clip takes the touches that no collider of the content takes.
    bool TakesTouches() const { return m_touchArea; }

    /// Remembers the scroll position, returns to it once, and forgets it.
    void backupPanel();
    void resumePanel();
    void resetPanel();
    void disableDragClipSoftness() { m_hardClipWhileDragging = true; }

    /// Snapping to cells along x after a drag, which `m_bEnableFit` switches on. See DragFit.
    void InitializeFit(float cellHeight);
    bool IsStartFit() const { return m_DragFit.IsStart(); }
    void FitOff() { m_DragFit.Off(); }
    bool IsFinishedFit() const { return m_DragFit.IsFinished(); }
    Vector3 GetOffsetFit() const { return m_DragFit.GetOffset(); }
    void ResetFinishedFit();

    void FinishLoading() override;
    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Backup {
        Vector3 position;
        Vector4 clip;
    };

    /// The measured content, reaching up and left to where the clip's top left corner stood when the panel came.
    Rect WithRestingMargin(std::optional<Rect> measured) const;
    void RememberRestingCorner();
    /// The move that would bring the content back inside the clip.
    Vector3 Overshoot();
    /// Whether a snap to the cell boundary should start now.
    bool isShouldFit() const;
    void Coast();
    void StepSpring();
    void Settle();
    void UpdateScrollBars();
    void OnScrollBar(int axis, float value);

    Ref<ScrollBar> m_horizontalScrollBar;
    Ref<ScrollBar> m_verticalScrollBar;
    bool m_touchArea = true;
    bool m_bEnableFit = false;
    std::optional<Vector4> m_clip;

    DragFit m_DragFit;
    std::optional<Rect> m_fixedBounds;
    std::optional<Rect> m_measuredBounds;
    std::optional<bool> m_barsNeeded;
    /// In the content's space, which the clip moves through as the content scrolls.
    std::optional<Vector2> m_restingCorner;
    std::optional<Backup> m_backup;
    std::optional<Vector3> m_springTarget;
    float m_springStrength = 0;
    Vector3 m_momentum{0};
    Vector3 m_draggedThisFrame{0};
    int m_touchId = 0;
    int m_resetCount = 0;
    Vector2 m_restingClipCentre{0};
    bool m_pressed = false;
    bool m_unsettled = false;
    bool m_hardClipWhileDragging = false;
    bool m_softClipSuspended = false;
};

ENUM_NAMES(UIDraggablePanel::DragEffect, None, Momentum, MomentumAndSpring);

/// Decides which panel a drag on this object scrolls: `draggablePanel`, or else the nearest above; none while this
/// component is disabled. An object without one scrolls the nearest panel above, so most need none.
class DragPanelContents : public Component {
    COMPONENT(DragPanelContents, Component);

public:
    Ref<UIDraggablePanel> draggablePanel;

    /// The panel that a drag on an object would scroll.
    static Ref<UIDraggablePanel> PanelFor(const SceneObject& object);
    /// The object's component, which is added if it has none.
    static Ref<DragPanelContents> Of(const Ref<SceneObject>& object);
};

/// Moves `target`, or else its own object, with the finger that drags this object.
class DragObject : public Component {
    COMPONENT(DragObject, Component);

public:
    Ref<SceneObject> target;
    Vector3 scale{1, 1, 0};

private:
    void OnDrag(Vector2 pixels);
};

}  // namespace tw
