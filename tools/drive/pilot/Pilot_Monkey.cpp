// Random touches, to find screens that fail or that leave the player stuck.
#include <cstdio>
#include <optional>

#include "base/Random.h"
#include "drive/pilot/Pilot.h"
#include "drive/pilot/PilotError.h"
#include "drive/pilot/Telling.h"
#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "widgets/TouchArea.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

/// One touch in this many goes to any pixel, the rest to a control.
constexpr int kAnywhereOneIn = 5;
/// The screen may move between touches for this long.
constexpr int kFramesAfterTap = 6;
/// Behind its closed doors the game waits this long for a stalled download before it tells of the failure, so a
/// screen is blocked only when it outlasts that wait and the doors' own time.
constexpr float kMostBlockedSeconds = CommonAssetBundle::TIME_OUT_SEC + 15;

/// The controls that close the game when their questions are answered: clearing what the game took in asks twice
/// and then ends it, as it says. Random touches leave them alone, so that a run ends only on a fault.
const std::vector<std::string> kClosingControls = {"OtherList/List/Top/ClippingArea/Cells/Button14"};

/// Whether the object is, or lies inside, one that is named among those to be left alone: by its name, or by the
/// end of its path, such as "ResultWindow/ButtonNext".
bool IsAvoided(const Ref<SceneObject>& object, const std::vector<std::string>& avoided) {
    if (!object) return false;
    const std::string path = object->Path();
    for (const std::string& name : avoided) {
        for (size_t at = path.find(name); at != std::string::npos; at = path.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at == 0 || path[at - 1] == '/') && (end == path.size() || path[end] == '/')) return true;
        }
    }
    return false;
}

/// With strokes, of every ten touches: taps, then holds, drags and wheel turns.
constexpr int kTapsInTen = 6;
constexpr int kHoldsInTen = 1;
constexpr int kDragsInTen = 2;
/// A wheel turns by up to this many notches either way.
constexpr int kMostNotches = 3;

/// How many touches a burst made: one that ends early at its last control makes fewer than it was given.
void TellTouches(uint64_t seed, int made, int taps) {
    PrintNow(fmt::format("monkey {}: {} of {} touches\n", seed, made, taps));
}

enum class Gesture { Tap, Hold, Drag, Wheel };

/// One of every ten touches, in the shares above.
Gesture DrawGesture(Random& random) {
    const int drawn = random.Range(0, 10);
    if (drawn < kTapsInTen) return Gesture::Tap;
    if (drawn < kTapsInTen + kHoldsInTen) return Gesture::Hold;
    if (drawn < kTapsInTen + kHoldsInTen + kDragsInTen) return Gesture::Drag;
    return Gesture::Wheel;
}

/// The controls that a touch at their centre would reach, but for those left alone; `until` tells whether the one of
/// that name would be reached. A blocker only swallows touches, so it is none, unless it answers them, as a barrier
/// that a touch anywhere takes on does.
std::vector<Vector2> ReachableControls(const std::vector<std::string>& avoided, const std::string& until,
                                       bool& untilReachable) {
    std::vector<Ref<SceneObject>> controls;
    std::vector<Vector2> centres;
    for (const Ref<BoxCollider>& collider : BoxCollider::All()) {
        const Ref<SceneObject> object = collider->Object();
        if (object->GetComponent<Blocker>() && !object->GetComponent<UIButtonMessageLight>()) continue;
        if (const std::optional<Rect> rect = UICamera::TouchRect(object)) {
            controls.push_back(object);
            centres.push_back(rect->Center());
        }
    }
    const std::vector<Ref<SceneObject>> hits = UICamera::HitTest(centres);
    std::vector<Vector2> points;
    untilReachable = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Ref<SceneObject>& object = controls[i];
        if (hits[i] != object) continue;
        if (!until.empty() && IsAvoided(object, {until})) {
            untilReachable = true;
        } else if (!IsAvoided(object, avoided)) {
            points.push_back(centres[i]);
        }
    }
    return points;
}

}  // namespace

void Pilot::Monkey(uint64_t seed, int taps, const std::vector<std::string>& avoided, const std::string& until,
                   bool strokes) {
    Random random(seed);
    std::vector<std::string> leftAlone = avoided;
    leftAlone.insert(leftAlone.end(), kClosingControls.begin(), kClosingControls.end());
    int blockedFrames = 0;
    Vector2 lastPoint;
    for (int tap = 1; tap <= taps;) {
        bool untilReachable = false;
        const std::vector<Vector2> controls = ReachableControls(leftAlone, until, untilReachable);
        if (controls.empty() && untilReachable) return TellTouches(seed, tap - 1, taps);
        if (controls.empty()) {
            if (++blockedFrames > kMostBlockedSeconds * Time::kFramesPerSecond) {
                const Vector2 at = ToTopLeft(lastPoint);
                throw PilotError(fmt::format("After {} of {} touches, the last at {} {}, nothing took a touch for {} s",
                                             tap - 1, taps, int(at.x), int(at.y), kMostBlockedSeconds));
            }
            Frame();
            continue;
        }
        blockedFrames = 0;
        // A point to touch, or nothing when the one drawn lies on a control left alone.
        const auto pick = [&]() -> std::optional<Vector2> {
            if (random.Range(0, kAnywhereOneIn) != 0)
                return controls[random.Range(0, static_cast<int>(controls.size()))];
            const Vector2 anywhere(random.Range(0.0f, float(Screen::Width() - 1)),
                                   random.Range(0.0f, float(Screen::Height() - 1)));
            const Ref<SceneObject> hit = UICamera::HitTest(anywhere);
            if (IsAvoided(hit, leftAlone) || (!until.empty() && IsAvoided(hit, {until}))) return std::nullopt;
            return anywhere;
        };
        const std::optional<Vector2> picked = pick();
        if (!picked) continue;
        const Vector2 point = *picked;
        const Gesture gesture = strokes ? DrawGesture(random) : Gesture::Tap;
        // A drag ends where a touch could land too, so that its lift never falls on a control left alone; where the
        // end drawn does, the finger lifts where it went down.
        const Vector2 end = gesture == Gesture::Drag ? pick().value_or(point) : point;
        try {
            if (gesture == Gesture::Wheel) {
                const int notches = random.Range(1, kMostNotches + 1);
                WheelAt(point, float(random.Range(0, 2) == 0 ? notches : -notches));
            } else {
                Press(point);
                if (gesture == Gesture::Hold) KeepPressed();
                if (gesture == Gesture::Drag) Slide(point, end);
                Release(end);
            }
            Frames(kFramesAfterTap);
        } catch (const PilotError& error) {
            const Vector2 at = ToTopLeft(point);
            throw PilotError(
                fmt::format("Touch {} of {}, at {} {}: {}", tap, taps, int(at.x), int(at.y), error.what()));
        }
        lastPoint = point;
        ++tap;
    }
    TellTouches(seed, taps, taps);
}

}  // namespace tw
