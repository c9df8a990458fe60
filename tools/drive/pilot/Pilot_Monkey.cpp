// Random touches, to find screens that fail or that leave the player stuck.
#include "base/Random.h"
#include "drive/pilot/Pilot.h"
#include "drive/pilot/PilotError.h"
#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "widgets/TouchArea.h"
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

/// Whether the object is, or lies inside, one that is named among those to be left alone.
bool IsAvoided(Ref<SceneObject> object, const std::vector<std::string>& avoided) {
    for (; object; object = object->Parent()) {
        if (std::ranges::count(avoided, object->Name()) > 0) return true;
    }
    return false;
}

/// The controls that a touch at their centre would reach. A blocker only swallows touches, so it is none.
std::vector<Vector2> ReachableControls(const std::vector<std::string>& avoided) {
    std::vector<Vector2> points;
    for (const Ref<BoxCollider>& collider : BoxCollider::All()) {
        const Ref<SceneObject> object = collider->Object();
        if (object->GetComponent<Blocker>() || IsAvoided(object, avoided)) continue;
        const std::optional<Rect> rect = UICamera::TouchRect(object);
        if (rect && UICamera::HitTest(rect->Center()) == object) points.push_back(rect->Center());
    }
    return points;
}

}  // namespace

void Pilot::Monkey(uint64_t seed, int taps, const std::vector<std::string>& avoided) {
    Random random(seed);
    int blockedFrames = 0;
    Vector2 lastPoint;
    for (int tap = 1; tap <= taps;) {
        const std::vector<Vector2> controls = ReachableControls(avoided);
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
        Vector2 point;
        if (random.Range(0, kAnywhereOneIn) == 0) {
            point.x = random.Range(0.0f, float(Screen::Width() - 1));
            point.y = random.Range(0.0f, float(Screen::Height() - 1));
            if (IsAvoided(UICamera::HitTest(point), avoided)) continue;
        } else {
            point = controls[random.Range(0, static_cast<int>(controls.size()))];
        }
        try {
            Press(point);
            Release(point);
            Frames(kFramesAfterTap);
        } catch (const PilotError& error) {
            const Vector2 at = ToTopLeft(point);
            throw PilotError(
                fmt::format("Touch {} of {}, at {} {}: {}", tap, taps, int(at.x), int(at.y), error.what()));
        }
        lastPoint = point;
        ++tap;
    }
}

}  // namespace tw
