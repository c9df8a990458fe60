// The guidance overlay as it is drawn and touched: where the arrow's picture puts its point, and what a finger on
// that point reaches through the barriers around the circle.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/data/UserDataManager.h"
#include "game/title/TutorialMainManager.h"
#include "support/FreshLord.h"
#include "support/IdleTutorial.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

/// The battle lesson's first unit: on the screen's middle column above the centre, in a circle of 172.
constexpr Vector2 kLessonUnit{0, 94};
constexpr float kUnitCircle = 172;
/// How far behind the drawn tip a finger that touches the arrow's point lands.
constexpr float kFingerBehindTip = 10;

struct GuideArrow : testing::Test, Driving {
    GuideArrow() {
        Scenes::LoadText("Guide", R"(
            <Camera name="CameraWindows" layers="12" depth="1" script="UICamera"/>
            <Camera name="CameraFront" layers="14" depth="2" script="UICamera"/>
            <UIRoot name="Screen" layer="14"/>)");
        manager = IdleTutorialUnder("Screen");
        Frames();
    }
    ~GuideArrow() override {
        TutorialMainManager::EndTutorial();
        World::Clear();
    }

    /// Circles the point of the overlay's space `at` and lets the circle settle, as a step that points there does.
    void Circle(Vector2 at, float diameter) {
        manager->nextTouchablePos = at * UIRoot::kUnit;
        manager->nextTouchableSize = {diameter, diameter};
        manager->StartCircleScope();
        for (int frame = 0; frame < 60 && manager->GetMode() != TutorialMainManager::eMode::Proc; ++frame) {
            Frames();
            manager->UpdateMain();
        }
    }

    /// The drawn tip of the arrow on the screen, and the way from it back along the arrow: the picture points up,
    /// its apex in the middle of its top edge.
    std::pair<Vector2, Vector2> ArrowPoint() const {
        const Ref<SceneObject> arrow = World::Find("TutorialMainManager/Front/Arrow");
        const Ref<Sprite> sprite = arrow->GetComponent<Sprite>();
        const Rect bounds = sprite->LocalBounds();
        const Ref<Camera> camera = Camera::ForLayer(arrow->Layer());
        const auto screen = [&](float x, float y) {
            return Vector2(camera->WorldToScreenPoint(arrow->TransformPoint({x, y, 0})));
        };
        const float middle = bounds.x + bounds.width / 2;
        const Vector2 tip = screen(middle, bounds.y + bounds.height);
        const Vector2 centre = screen(middle, bounds.y + bounds.height / 2);
        return {tip, glm::normalize(centre - tip)};
    }

    FreshLord lord;
    Ref<TutorialMainManager> manager;
};

TEST_F(GuideArrow, AFingerOnTheDrawnPointOfTheArrowPassesTheBarriers) {
    for (const Vector2& size : {Vector2{1136, 640}, Vector2{960, 640}}) {
        Screen::SetSize(int(size.x), int(size.y));
        Circle(kLessonUnit, kUnitCircle);
        ASSERT_TRUE(World::Find("TutorialMainManager/Front/Arrow")->IsActiveInTree());
        const auto [tip, back] = ArrowPoint();
        for (const float behind : {0.0f, kFingerBehindTip}) {
            const Ref<SceneObject> hit = UICamera::HitTest(tip + back * behind);
            EXPECT_FALSE(hit && hit->IsInside(manager->Object()))
                << size.x << " wide: a touch " << behind << " px behind the drawn tip at " << tip.x << "," << tip.y
                << " meets " << hit->Path();
        }
        // The circle's middle is open, and the screen beyond the circle is closed.
        EXPECT_FALSE(UICamera::HitTest(Pixel(kLessonUnit))) << size.x;
        const Ref<SceneObject> beyond = UICamera::HitTest(Pixel(kLessonUnit + Vector2{kUnitCircle, 0}));
        EXPECT_TRUE(beyond && beyond->IsInside(manager->Object())) << size.x;
    }
}

}  // namespace
}  // namespace tw
