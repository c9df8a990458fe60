#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Camera;

/// What is known of one finger. The mouse is finger 0. Positions are screen pixels from the lower left.
struct UITouch {
    /// Whether the release will be a click: never, unless the finger has dragged, or whatever it has done.
    enum class Click { Never, UnlessDragged, Always };

    int id = 0;
    Vector2 pos{0};
    /// The movement of this event, and since the press.
    Vector2 delta{0};
    Vector2 totalDelta{0};
    /// What was pressed, and what is under the finger now.
    Ref<SceneObject> pressed;
    Ref<SceneObject> current;
    bool isDown = false;
    bool isDragging = false;
    Click click = Click::Never;
};

/// Lets the layers of the camera on its object take touches. The front-most enabled box collider under a finger gets
/// these messages, whose handlers may also leave out the parameter:
///
///     OnPress(bool down)      the release goes to the pressed object, wherever the finger is
///     OnDrag(Vector2 pixels)  once the finger has moved some way; it cancels the click
///     OnClick(), OnDoubleClick(), OnDrop(Ref<SceneObject> dragged), OnSelect(bool), OnHover(bool), OnScroll(float)
///     OnLongPress()           once, when a finger has rested on the object without dragging for a while
///
/// Presses, drags and the wheel also reach the nearest UIDraggablePanel above that object (see DragPanelContents).
class UICamera : public Component {
    COMPONENT(UICamera, Component);

public:
    /// A finger must move this many units before it drags.
    static constexpr float kDragThreshold = 10;

    /// The touch whose event is being delivered; null at any other time.
    static UITouch* CurrentTouch();
    /// For code that runs a touch handler outside an event. It holds until the next frame's input.
    static void SetCurrentTouch(UITouch* touch);
    /// 0 while no event is being delivered.
    static int CurrentTouchID();
    /// A finger's record, which keeps its last values after the release.
    static UITouch& GetTouch(int id);
    /// The fingers that are down, counting one whose release is being delivered; and those of them that drag.
    static int TouchCount();
    static int DragCount();
    static Vector2 LastTouchPosition();
    /// What the latest event hit.
    static Ref<SceneObject> LastHit();
    static bool IsHovered(const Ref<SceneObject>& object);

    /// The object that a touch at this pixel would go to.
    static Ref<SceneObject> HitTest(Vector2 pixel);
    /// The same for each pixel of one unchanged frame, which gathers the scene's order for touches only once.
    static std::vector<Ref<SceneObject>> HitTest(const std::vector<Vector2>& pixels);
    /// The part of an object's box collider that clipping leaves, in screen pixels. Nothing if it cannot be touched.
    static std::optional<Rect> TouchRect(const Ref<SceneObject>& object);

    /// The object that was pressed last, or that code chose. A text field has the keyboard while it is selected.
    static Ref<SceneObject> Selected();
    static void Select(const Ref<SceneObject>& object);

    /// Delivers this frame's events now, if that has not happened yet.
    static void ProcessEvents();

    Ref<Camera> GetCamera() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ProcessInput() override { ProcessEvents(); }
};

}  // namespace tw
