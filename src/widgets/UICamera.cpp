/*
 * Turns each frame's input events into messages such as OnPress, OnDrag and OnClick for the
 * objects under the fingers. ProcessEvents hands every event to Deliver, which picks Press, Move,
 * Hover, Release or Wheel, and afterwards looks for long touches. HitTest finds the object under a
 * pixel by asking the cameras from front to back, each through HitThrough. Touches, hovered and
 * selected objects and the list of enabled cameras live in one shared State, so they are common to
 * all UICamera components. While a message is delivered, a Delivering guard makes its touch the
 * current one, which handlers can read through CurrentTouch.
 */
#include "widgets/UICamera.h"

#include <array>
#include <map>

#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "widgets/Stacking.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(UICamera) {}

namespace {

/// Two clicks on one object within this time make a double click.
constexpr float kDoubleClickSeconds = 0.35f;
/// A finger held this long without dragging makes a long touch.
constexpr float kLongTouchSeconds = 0.6f;

/// What the camera keeps of a finger beside its public record.
struct FingerState {
    // Found at the press and kept until the release, so the same panel gets the whole drag even if
    // the finger leaves it.
    Ref<UIDraggablePanel> panel;
    float pressedAt = 0;
    bool longTouched = false;
    // Empty after a double click, so that a third quick click does not make another one.
    Ref<SceneObject> lastClicked;
    float lastClickAt = -1;
};

struct State {
    std::vector<Ref<UICamera>> cameras;
    // References to touches and the `current` pointer are held while handlers run. A std::map
    // keeps its entries in place when others are added, which a vector would not.
    std::map<int, UITouch> touches;
    std::map<int, FingerState> fingers;
    UITouch* current = nullptr;
    int64_t processedFrame = -1;
    Vector2 lastPosition{0};
    Ref<SceneObject> lastHit;
    Ref<SceneObject> hovered;
    Ref<SceneObject> selected;
};

State& Shared() {
    static State state;
    return state;
}

// A missing object or one that is inactive in the tree gets nothing, so callers need not check for
// empty space under a finger.
void Send(const Ref<SceneObject>& object, std::string_view message, const MessageArgument& argument = {}) {
    if (object && object->IsActiveInTree()) object->SendMessage(message, argument);
}

/// Marks a touch as the one whose event is delivered, for the length of the delivery.
class Delivering {
public:
    // The touch that was current before is put back at the end, so deliveries can be nested.
    explicit Delivering(UITouch& touch) : m_before(Shared().current) { Shared().current = &touch; }
    ~Delivering() { Shared().current = m_before; }
    Delivering(const Delivering&) = delete;

private:
    UITouch* m_before;
};

std::vector<Ref<UICamera>> FrontFirst() {
    std::vector<Ref<UICamera>> cameras;
    for (const Ref<UICamera>& camera : Shared().cameras) {
        if (camera && camera->GetCamera() && camera->GetCamera()->IsRunning()) cameras.push_back(camera);
    }
    // Greater depth comes first. The sort is stable, so cameras of equal depth stay in the order
    // in which they were enabled.
    std::ranges::stable_sort(cameras, std::greater<>(),
                             [](const Ref<UICamera>& camera) { return camera->GetCamera()->Depth(); });
    return cameras;
}

bool InsideClip(const ClipArea& clip, Vector3 world) {
    // The edges count as inside, and z is ignored.
    return world.x >= clip.min.x && world.x <= clip.max.x && world.y >= clip.min.y && world.y <= clip.max.y;
}

/// Where the ray meets a draggable panel's clip, if inside it.
std::optional<Vector3> HitPanel(const UIDraggablePanel& draggable, const Ray& ray) {
    const Ref<Panel> panel = draggable.GetPanel();
    if (!panel) return std::nullopt;
    const SceneObject& object = *draggable.Object();
    // The ray is taken into the panel's own space, where the panel lies in the plane z = 0.
    const Vector3 origin = object.InverseTransformPoint(ray.origin);
    const Vector3 direction = object.InverseTransformVector(ray.direction);
    // A ray parallel to the panel never meets it at a single point, and would cause a division by
    // zero below.
    if (direction.z == 0) return std::nullopt;
    // With an origin at z = -10 and a direction of z = 2, the factor is 5, and -10 + 2 * 5 gives z
    // = 0.
    const Vector3 local = origin + direction * (-origin.z / direction.z);
    const Rect clip = panel->ClipRect();
    const bool inside =
        local.x >= clip.x && local.x <= clip.x + clip.width && local.y >= clip.y && local.y <= clip.y + clip.height;
    if (!inside) return std::nullopt;
    // Back to world space, where the caller measures the distance and tests the outer clip.
    return object.TransformPoint(local);
}

/// The front-most thing that one camera's view of a pixel meets.
Ref<SceneObject> HitThrough(const Camera& camera, Vector2 pixel, const std::vector<Stacking::Entry>& order) {
    if (!camera.PixelRect().Contains(pixel)) return nullptr;
    const Ray ray = camera.ScreenPointToRay(pixel);
    // A perspective camera looks into depth, so the nearest wins; a flat view goes by the drawing order.
    std::optional<std::pair<float, Ref<SceneObject>>> nearest;
    // Goes through the order backwards, since its last entry is the front-most.
    for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        const SceneObject& object = *entry->touch->Object();
        if (!camera.Draws(object.Layer())) continue;
        std::optional<Vector3> point;
        float distance = 0;
        if (const auto* collider = dynamic_cast<const BoxCollider*>(entry->touch)) {
            const auto along = collider->Raycast(ray);
            if (!along) continue;
            distance = *along;
            point = ray.origin + ray.direction * distance;
        } else if (const auto* panel = dynamic_cast<const UIDraggablePanel*>(entry->touch)) {
            point = HitPanel(*panel, ray);
            if (point) distance = glm::length(*point - ray.origin);
        }
        // An entry is passed over if the ray misses it or meets it where it is clipped away, so
        // the touch can reach what lies behind.
        if (!point || !InsideClip(entry->context.clip, *point)) continue;
        if (camera.IsOrthographic()) return Ref<SceneObject>(const_cast<SceneObject*>(&object));
        // Only a strictly smaller distance replaces the find, so of two equally near objects the
        // one further to the front in the order stays.
        if (!nearest || distance < nearest->first) nearest = {{distance, const_cast<SceneObject*>(&object)}};
    }
    return nearest ? nearest->second : nullptr;
}

float Seconds() {
    return Time::UnscaledNow();
}

// ---- The events ----

void Hover(Vector2 pixel) {
    State& state = Shared();
    const Ref<SceneObject> over = UICamera::HitTest(pixel);
    if (over == state.hovered) return;
    // The old object is told before the state changes, so IsHovered is still true for it in its
    // handler. The new one is told after the change and finds itself hovered too.
    Send(state.hovered, "OnHover", false);
    state.hovered = over;
    Send(over, "OnHover", true);
}

void Press(UITouch& touch, FingerState& finger, Vector2 pixel) {
    touch.pos = pixel;
    touch.delta = touch.totalDelta = Vector2(0);
    touch.isDown = true;
    touch.isDragging = false;
    touch.click = UITouch::Click::UnlessDragged;
    // `pressed` stays the same until the next press and receives the drags and the release;
    // `current` follows the finger.
    touch.pressed = touch.current = UICamera::HitTest(pixel);
    finger.pressedAt = Seconds();
    finger.longTouched = false;
    finger.panel = touch.pressed ? DragPanelContents::PanelFor(*touch.pressed) : nullptr;

    const Delivering delivering(touch);
    // A press on empty space selects nothing, which deselects the object selected before. The
    // selection changes before OnPress is sent.
    if (touch.pressed != UICamera::Selected()) UICamera::Select(touch.pressed);
    Send(touch.pressed, "OnPress", true);
    if (finger.panel) finger.panel->Press(true);
}

void Move(UITouch& touch, FingerState& finger, Vector2 pixel) {
    touch.delta = pixel - touch.pos;
    // A sum of signed steps, so it is the distance from the press and not the length of the path:
    // 10 pixels right and 10 left give 0.
    touch.totalDelta += touch.delta;
    touch.pos = pixel;
    if (touch.delta == Vector2(0)) return;
    touch.current = UICamera::HitTest(pixel);
    // The distance is scaled by the root's pixel size before the comparison: at an adjustment of
    // 0.5, 30 pixels count as 15. Once begun, a drag lasts until the release, even if the finger
    // comes back.
    if (!touch.isDragging &&
        glm::length(touch.totalDelta) * UIRoot::PixelSizeAdjustment() >= UICamera::kDragThreshold) {
        touch.isDragging = true;
        // Only the default setting is lost by dragging; a touch whose `click` holds another value
        // keeps it.
        if (touch.click == UITouch::Click::UnlessDragged) touch.click = UITouch::Click::Never;
    }
    if (!touch.isDragging) return;
    const Delivering delivering(touch);
    // The first OnDrag carries only the latest step. Movement before the threshold was reached is
    // found in `totalDelta` alone.
    Send(touch.pressed, "OnDrag", touch.delta);
    if (finger.panel) finger.panel->Drag();
}

void Click(UITouch& touch, FingerState& finger) {
    const float now = Seconds();
    // Clicks on one object at 1.0, 1.3 and 1.5 seconds give a double click at 1.3. That one clears
    // `lastClicked`, so the click at 1.5 starts a new pair.
    const bool twice = finger.lastClicked == touch.pressed && now - finger.lastClickAt <= kDoubleClickSeconds;
    // Sent for every click, so the second click of a pair sends OnClick and then OnDoubleClick.
    Send(touch.pressed, "OnClick");
    if (twice) {
        Send(touch.pressed, "OnDoubleClick");
        finger.lastClicked = nullptr;
    } else {
        finger.lastClicked = touch.pressed;
        finger.lastClickAt = now;
    }
}

void Release(UITouch& touch, FingerState& finger, Vector2 pixel) {
    // A finger may be lifted away from its last known place. Moving it there first lets that last
    // step begin a drag and so rule out a click.
    if (pixel != touch.pos) Move(touch, finger, pixel);
    // Tested again even if the finger has not moved, because the objects under it may have.
    touch.current = UICamera::HitTest(pixel);
    {
        const Delivering delivering(touch);
        Send(touch.pressed, "OnPress", false);
        if (finger.panel) finger.panel->Press(false);
        // The finger must be lifted over the object that it pressed; sliding off cancels the
        // click.
        if (touch.click != UITouch::Click::Never && touch.current == touch.pressed) Click(touch, finger);
        if (touch.isDragging && touch.current && touch.current != touch.pressed) {
            // The object under the finger learns which object was dropped on it. Dropping
            // something on itself or on empty space sends nothing.
            Send(touch.current, "OnDrop", touch.pressed);
        }
    }
    // Cleared only after all messages, so that TouchCount includes this finger and `isDragging`
    // still holds in their handlers.
    touch.isDown = false;
    touch.isDragging = false;
    finger.panel = nullptr;
}

void Wheel(float notches) {
    const Vector2 pixel = Input::PointerPosition();
    const Ref<SceneObject> target = UICamera::HitTest(pixel);
    // The wheel has no finger of its own, so its message is delivered as finger 0.
    UITouch& touch = UICamera::GetTouch(0);
    const Delivering delivering(touch);
    Send(target, "OnScroll", notches);
    if (target) {
        if (const Ref<UIDraggablePanel> panel = DragPanelContents::PanelFor(*target)) panel->Scroll(notches);
    }
}

void LongTouches() {
    for (auto& [id, touch] : Shared().touches) {
        FingerState& finger = Shared().fingers[id];
        // A long touch is told once per press, and Press clears the flag for the next one.
        if (!touch.isDown || touch.isDragging || finger.longTouched) continue;
        // A finger pressed at 2.0 seconds is reported in the first frame from 2.6 on, if it has
        // not begun to drag.
        if (Seconds() - finger.pressedAt < kLongTouchSeconds) continue;
        finger.longTouched = true;
        const Delivering delivering(touch);
        // `click` is left alone here, so the release can still send OnClick unless a handler
        // changes it.
        Send(touch.pressed, "OnLongPress");
    }
}

void Deliver(const InputEvent& event) {
    State& state = Shared();
    const int id = event.finger;
    switch (event.type) {
        case InputEvent::Type::Down:
            state.lastPosition = event.position;
            Press(UICamera::GetTouch(id), state.fingers[id], event.position);
            state.lastHit = UICamera::GetTouch(id).pressed;
            break;
        case InputEvent::Type::Move: {
            state.lastPosition = event.position;
            UITouch& touch = UICamera::GetTouch(id);
            if (touch.isDown) {
                // A finger that is down drags and never hovers. Only finger 0, while up, moves the
                // hover.
                Move(touch, state.fingers[id], event.position);
            } else if (id == 0) {
                Hover(event.position);
            }
            break;
        }
        case InputEvent::Type::Up: {
            state.lastPosition = event.position;
            UITouch& touch = UICamera::GetTouch(id);
            // An Up without a Down before it sends no messages.
            if (touch.isDown) Release(touch, state.fingers[id], event.position);
            state.lastHit = touch.current;
            break;
        }
        case InputEvent::Type::Wheel: Wheel(event.wheel); break;
        default: break;
    }
}

}  // namespace

UITouch* UICamera::CurrentTouch() {
    return Shared().current;
}

void UICamera::SetCurrentTouch(UITouch* touch) {
    Shared().current = touch;
}

int UICamera::CurrentTouchID() {
    const UITouch* touch = CurrentTouch();
    // Outside a delivery this is 0, the same as for the first finger.
    return touch ? touch->id : 0;
}

UITouch& UICamera::GetTouch(int id) {
    // The entry is made at the first use of an id and is not removed on release, so the record of
    // the last touch can still be read.
    auto [place, added] = Shared().touches.try_emplace(id);
    if (added) place->second.id = id;
    return place->second;
}

int UICamera::TouchCount() {
    return static_cast<int>(
        std::ranges::count_if(Shared().touches, [](const auto& entry) { return entry.second.isDown; }));
}

int UICamera::DragCount() {
    return static_cast<int>(std::ranges::count_if(
        Shared().touches, [](const auto& entry) { return entry.second.isDown && entry.second.isDragging; }));
}

Vector2 UICamera::LastTouchPosition() {
    return Shared().lastPosition;
}

Ref<SceneObject> UICamera::LastHit() {
    return Shared().lastHit;
}

bool UICamera::IsHovered(const Ref<SceneObject>& object) {
    // The test for an empty object is needed because `hovered` is empty too when nothing is under
    // the pointer.
    return object && Shared().hovered == object;
}

Ref<SceneObject> UICamera::HitTest(Vector2 pixel) {
    return HitTest(std::vector{pixel}).front();
}

std::vector<Ref<SceneObject>> UICamera::HitTest(const std::vector<Vector2>& pixels) {
    // The stacking order and the cameras are gathered once for all pixels, which makes one call
    // with many pixels cheaper than many calls.
    const std::vector<Stacking::Entry> order = Stacking::TouchOrder();
    const std::vector<Ref<UICamera>> cameras = FrontFirst();
    std::vector<Ref<SceneObject>> hits;
    for (const Vector2& pixel : pixels) {
        Ref<SceneObject>& hit = hits.emplace_back();
        for (const Ref<UICamera>& camera : cameras) {
            // The first camera that hits something wins, and those behind it are not asked. A
            // pixel without a hit keeps its empty entry, so results match the pixels one to one.
            if ((hit = HitThrough(*camera->GetCamera(), pixel, order))) break;
        }
    }
    return hits;
}

std::optional<Rect> UICamera::TouchRect(const Ref<SceneObject>& object) {
    if (!object) return std::nullopt;
    const Ref<BoxCollider> collider = object->GetComponent<BoxCollider>();
    if (!collider || !collider->IsRunning()) return std::nullopt;
    const Ref<Camera> camera = Camera::ForLayer(object->Layer());
    if (!camera) return std::nullopt;

    const Vector3 half = collider->Size() / 2.0f;
    // Starts inside out, so that the first corner replaces both values.
    Vector2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    // The result is an upright box around the four projected corners, so for a turned collider it
    // is larger than the collider itself.
    for (const Vector2& corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
        const Vector3 local = collider->Center() + Vector3(corner, 0) * half;
        const Vector2 screen(camera->WorldToScreenPoint(object->TransformPoint(local)));
        min = glm::min(min, screen);
        max = glm::max(max, screen);
    }
    const ClipArea clip = Stacking::ClipAt(*object);
    const Vector2 clipMin(camera->WorldToScreenPoint({clip.min, 0}));
    const Vector2 clipMax(camera->WorldToScreenPoint({clip.max, 0}));
    // Projected clip corners may come out in swapped order, so the smaller and larger are picked
    // for each axis. A collider from 10 to 300 with a clip from 50 to 200 leaves 50 to 200.
    min = glm::max(min, glm::min(clipMin, clipMax));
    max = glm::min(max, glm::max(clipMin, clipMax));
    const Rect pixels = camera->PixelRect();
    min = glm::max(min, pixels.Min());
    max = glm::min(max, pixels.Max());
    // Nothing is left when the box lies wholly outside the clip or the view, or has no width or
    // height.
    if (max.x <= min.x || max.y <= min.y) return std::nullopt;
    return Rect::FromCorners(min, max);
}

Ref<SceneObject> UICamera::Selected() {
    return Shared().selected;
}

void UICamera::Select(const Ref<SceneObject>& object) {
    State& state = Shared();
    if (state.selected == object) return;
    const Ref<SceneObject> before = state.selected;
    // Changed before either message, so both handlers already see the new object in Selected.
    state.selected = object;
    Send(before, "OnSelect", false);
    Send(object, "OnSelect", true);
}

void UICamera::ProcessEvents() {
    State& state = Shared();
    // Only the first call in a frame does the work. The frame is noted before any delivery, so a
    // call from within a handler returns at once.
    if (state.processedFrame == Time::FrameCount()) return;
    state.processedFrame = Time::FrameCount();
    // A touch set by SetCurrentTouch does not last into the next frame's events.
    state.current = nullptr;
    for (const InputEvent& event : Input::Events()) Deliver(event);
    // Comes after the events, so a finger that was lifted or began to drag in this frame no longer
    // counts as held.
    LongTouches();
}

Ref<Camera> UICamera::GetCamera() const {
    return GetComponent<Camera>();
}

void UICamera::OnEnable() {
    // The place in this list decides between cameras of equal depth, so enabling a camera again
    // puts it behind its equals.
    Shared().cameras.push_back(this);
}

void UICamera::OnDisable() {
    std::erase(Shared().cameras, this);
}

}  // namespace tw
