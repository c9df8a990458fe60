#include "drive/pilot/ResultWays.h"

#include "drive/pilot/Pilot.h"
#include "engine/render/Screen.h"
#include "widgets/UICamera.h"

namespace tw {

bool CloseRankingBalloon(Pilot& pilot) {
    const std::optional<Pilot::Place> blocker = pilot.Find(Target::Object("FriendBalloon/BalloonBlocker"));
    if (!blocker) return false;
    constexpr float kInset = 4;
    const float right = float(Screen::Width()) - kInset - 1;
    const float bottom = float(Screen::Height()) - kInset - 1;
    for (const Vector2& corner :
         {Vector2{kInset, kInset}, Vector2{right, kInset}, Vector2{kInset, bottom}, Vector2{right, bottom}}) {
        // A window over the balloon, such as an error, is answered first, by the caller's other ways.
        if (UICamera::HitTest(FromTopLeft(corner)) != blocker->object) continue;
        if (pilot.CanTouch(Target::Pixel(corner))) pilot.Tap(Target::Pixel(corner));
        return true;
    }
    return false;
}

}  // namespace tw
