// The tutorial's guidance on the screen: a touch that its circle leads to must reach the control that it circles.
#include <fmt/format.h>

#include "drive/pilot/Pilot.h"
#include "drive/pilot/PilotError.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

/// The hole of the guidance overlay, shown while a step waits for one control and dims the rest.
constexpr std::string_view kHolePath = "TutorialMainManager/Front/Dimming/Mask";
constexpr std::string_view kOverlayPath = "TutorialMainManager/";

/// The first in the order of the tree. Every tap asks, so this visits only what is switched on, and makes an object's
/// path only where its name is the hole's.
const SceneObject* ShownHole(const SceneObject& parent) {
    static const std::string_view kHoleName = kHolePath.substr(kHolePath.rfind('/') + 1);
    for (const SceneObject* object : parent.ActiveChildren()) {
        if (object->Name() == kHoleName && object->IsActiveInTree() && object->Path().ends_with(kHolePath))
            return object;
        if (const SceneObject* below = ShownHole(*object)) return below;
    }
    return nullptr;
}

}  // namespace

void Pilot::CheckGuidance(const Place& place) const {
    if (!place.control || place.control->Path().find(kOverlayPath) != std::string::npos) return;
    const SceneObject* hole = ShownHole(SceneObject::Top());
    const Ref<Sprite> picture = ComponentOf<Sprite>(hole);
    const std::optional<Rect> touch = UICamera::TouchRect(place.control);
    if (!picture || !touch) return;
    const Vector2 middle = picture->ScreenRect().Center();
    if (touch->Contains(middle)) return;
    throw PilotError(fmt::format("The guidance circle stands at [{}], off the control {} [{}] that the touch reaches",
                                 DescribeRect({middle.x, middle.y, 1, 1}), place.control->Path(),
                                 DescribeRect(*touch)));
}

void Pilot::TapRefused(const Target& target) {
    WaitIdle();
    const std::optional<Place> place = Find(target);
    if (!place) throw PilotError(fmt::format("{} is not on the screen", target.Describe()));
    const Ref<SceneObject> hit = UICamera::HitTest(place->point);
    if (!hit || hit->Path().find(kOverlayPath) == std::string::npos) {
        throw PilotError(fmt::format("The guidance lets a tap on {} through: {} takes it", target.Describe(),
                                     hit ? hit->Path() : "nothing"));
    }
    Press(place->point);
    Release(place->point);
}

}  // namespace tw
