// The layout check: what a player notices at a glance as laid out wrongly.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "drive/pilot/Pilot.h"
#include "drive/pilot/Seen.h"
#include "engine/anim/Animation.h"
#include "engine/input/BoxCollider.h"
#include "game/ui/CommonPullTabController.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UICamera.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// How far a text may reach over its frame's edge, in pixels, for its outline and rounding.
constexpr float kSlack = 3;

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

/// The tween group that opens and closes a window.
constexpr int kWindowTweenGroup = 90;

bool OpensAsWindow(const SceneObject& object) {
    for (const Ref<UITweener>& tween : object.GetComponents<UITweener>()) {
        if (tween->tweenGroup == kWindowTweenGroup) return true;
    }
    return false;
}

/// A window: what opens with the window tweens, or a frame laid under its content as its body.
bool IsWindow(const SceneObject& object) {
    if (OpensAsWindow(object)) return true;
    const Ref<SceneObject> plate = object.Find("Body/Plate");
    const Ref<Sprite> sprite = ComponentOf<Sprite>(plate);
    return sprite && sprite->SpriteName().starts_with("window");
}

/// The window that an object lies in, or else the scene root that it belongs to.
Ref<SceneObject> WindowOf(const Ref<SceneObject>& object) {
    Ref<SceneObject> root = object;
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        if (IsWindow(*at)) return at;
        if (at->Parent()) root = at;
    }
    return root;
}

/// Where an object's controls lie over one another: its window, or a drawer pulled out over the screen by its tab,
/// which covers the controls under it on purpose (its own tab sticks out of its frame, so it is no window for texts).
Ref<SceneObject> LayerOf(const Ref<SceneObject>& object) {
    const Ref<SceneObject> window = WindowOf(object);
    for (Ref<SceneObject> at = object; at && at != window; at = at->Parent()) {
        if (at->GetComponent<CommonPullTabController>()) return at;
    }
    return window;
}

/// Whether the sprite belongs to a window of its own inside this one, one that opens by itself.
bool InInnerWindow(const Ref<SceneObject>& object, const Ref<SceneObject>& window) {
    for (Ref<SceneObject> at = object->Parent(); at && at != window; at = at->Parent()) {
        if (OpensAsWindow(*at)) return true;
    }
    return false;
}

/// What a window's frame covers on the screen: its plate, with the title plate and the close button that sit on its
/// edge, leaving out the windows inside it. Nothing while no plate of it is seen.
std::optional<Rect> FrameOf(const Ref<SceneObject>& window) {
    std::optional<Rect> plate;
    std::optional<Rect> edge;
    const auto add = [](std::optional<Rect>& to, const Rect& rect) {
        to = to ? Rect::FromCorners(glm::min(to->Min(), rect.Min()), glm::max(to->Max(), rect.Max())) : rect;
    };
    for (const Ref<Sprite>& sprite : window->GetComponentsInChildren<Sprite>()) {
        if (InInnerWindow(sprite->Object(), window) || !seen::Part(*sprite)) continue;
        const std::string& name = sprite->SpriteName();
        if (name.starts_with("window")) add(plate, sprite->ScreenRect());
        if (name.starts_with("plate_") || name == "round_close") add(edge, sprite->ScreenRect());
    }
    if (plate && edge) add(plate, *edge);
    return plate;
}

/// Whether a panel above the object clips it, as a list or a scrolling line does on purpose.
bool IsClipped(const Ref<SceneObject>& object) {
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        for (const Ref<Panel>& panel : at->GetComponents<Panel>()) {
            if (panel->GetClipping() != Clipping::None) return true;
        }
    }
    return false;
}

/// Whether any of a tree's pictures and texts is seen.
bool IsSeen(const SceneObject& root) {
    for (const Ref<Widget>& widget : root.GetComponentsInChildren<Widget>()) {
        if (seen::Part(*widget)) return true;
    }
    return false;
}

/// A line that runs across the screen over and over, as the hint along the bottom edge does, is cut on purpose.
bool IsRunningLine(const SceneObject& object) {
    for (const Ref<TweenPosition>& tween : object.GetComponents<TweenPosition>()) {
        if (tween->style == UITweener::Style::Loop && tween->IsRunning()) return true;
    }
    return false;
}

/// Where a clip stands in its keys now, as the animation poses it.
float ClipTime(const AnimationState& state) {
    const float length = state.Length();
    if (length <= 0) return 0;
    const auto repeat = [&](float period) { return state.time - period * std::floor(state.time / period); };
    if (state.wrapMode == WrapMode::Loop) return repeat(length);
    if (state.wrapMode == WrapMode::PingPong) return length - std::abs(repeat(2 * length) - length);
    return std::clamp(state.time, 0.0f, length);
}

/// Whether a playing clip is moving the object, or one above it, at this moment. What flies in from beyond the screen
/// is cut on purpose while it flies; once it has come to rest it is held to the layout like any other.
bool IsInFlight(const Ref<SceneObject>& object) {
    constexpr float kStep = 1.0f / 60;
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        for (const Ref<Animation>& animation : at->GetComponents<Animation>()) {
            for (const std::shared_ptr<AnimationState>& state : animation->States()) {
                if (!state->enabled || !state->clip) continue;
                const float time = ClipTime(*state);
                for (const AnimationClip::Track& track : state->clip->tracks) {
                    if (track.property != "position") continue;
                    const Ref<SceneObject> moved = track.object == "." ? at : at->FindRecursive(track.object);
                    if (!moved || (moved != object && !object->IsInside(moved))) continue;
                    if (glm::distance(track.Evaluate(time), track.Evaluate(time + kStep)) > 0.01f) return true;
                }
            }
        }
    }
    return false;
}

/// Whether a tween is sliding the object, or one above it, to or from its place at this moment, as a unit's window
/// slides in from beyond the screen's edge: it is held to the layout once it is at rest.
bool IsSliding(const Ref<SceneObject>& object) {
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        for (const Ref<TweenPosition>& tween : at->GetComponents<TweenPosition>()) {
            if (tween->style == UITweener::Style::Once && tween->IsRunning()) return true;
        }
    }
    return false;
}

/// The nearest object at or above this one that a touch goes to.
Ref<SceneObject> ControlAt(Ref<SceneObject> object) {
    for (; object; object = object->Parent()) {
        if (object->GetComponent<BoxCollider>()) return object;
    }
    return {};
}

std::string Quoted(const Label& label) {
    return "\"" + Text::Replace(label.VisibleText(), "\n", "\\n") + "\"";
}

/// A visible text that its window does not hold, or that the screen's edge cuts.
void CheckText(const Label& label, std::vector<std::string>& faults) {
    const std::optional<Rect> shown = seen::Part(label);
    if (!shown || label.VisibleText().empty()) return;
    const Ref<SceneObject> object = label.Object();
    // A list or a scrolling line cuts its texts on purpose, inside the room that it is given; what moves is judged once
    // it rests.
    if (IsClipped(object) || IsRunningLine(*object) || IsInFlight(object) || IsSliding(object)) return;
    const Ref<SceneObject> window = WindowOf(object);
    if (const std::optional<Rect> frame = IsWindow(*window) ? FrameOf(window) : std::nullopt) {
        if (!Holds(*frame, *shown)) {
            faults.push_back(fmt::format("text {} {} [{}] lies outside its window {} [{}]", Quoted(label),
                                         object->Path(), DescribeRect(*shown), window->Path(), DescribeRect(*frame)));
            return;
        }
    }
    // A window that runs off the screen cuts its texts as surely as the edge cuts a loose one.
    const Rect whole = label.ScreenRect();
    const bool cut = !Holds(seen::Screen(), whole);
    if (cut) {
        faults.push_back(fmt::format("text {} {} [{}] is cut by the edge of the screen", Quoted(label), object->Path(),
                                     DescribeRect(whole)));
    }
}

/// A button whose middle another button of the same window or drawer takes.
void CheckButton(const Ref<SceneObject>& object, std::vector<std::string>& faults) {
    if (!object->GetComponent<Button>() || !seen::TakesTouches(*object) || !IsSeen(*object)) return;
    const std::optional<Rect> touch = UICamera::TouchRect(object);
    const std::optional<Rect> reach = touch ? seen::Overlap(*touch, seen::Screen()) : std::nullopt;
    if (!reach) return;
    const Ref<SceneObject> hit = ControlAt(UICamera::HitTest(reach->Center()));
    if (!hit || hit == object || hit->IsInside(object) || !hit->GetComponent<Button>()) return;
    if (LayerOf(hit) != LayerOf(object)) return;
    faults.push_back(
        fmt::format("control {} [{}] is covered by {}", object->Path(), DescribeRect(*reach), hit->Path()));
}

}  // namespace

std::vector<std::string> Pilot::LayoutFaults() const {
    std::vector<std::string> faults;
    for (const Ref<SceneObject>& object : SceneObject::Top().GetChildrenRecursive()) {
        if (!object->IsActiveInTree()) continue;
        for (const Ref<Label>& label : object->GetComponents<Label>()) CheckText(*label, faults);
        CheckButton(object, faults);
    }
    return faults;
}

}  // namespace tw
