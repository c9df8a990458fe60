/*
 * Drives a pull-up drawer and a two-sided switch with touch events and reads back their positions
 * and flags. The fixture puts both on one bare screen; a test drags, taps or calls a method, lets
 * frames pass where the drawer has to travel, and checks where the drawer or the knob came to
 * rest. The drawer's y runs from -150 when closed to 130 when open. It travels by itself only
 * while frames pass and time runs.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/core/Frame.h"
#include "game/ui/CommonPullTabController.h"
#include "game/ui/CommonSliderController.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// The drawer and the switch on a screen of their own, driven with the finger.
struct DrawerTest : testing::Test, Driving {
    DrawerTest() {
        const Ref<SceneObject> root = Scenes::LoadText("Drawer", R"(<UIRoot name="Root" layer="12"/>)");
        drawer = Template::Load("CommonPullTabController")->Instantiate(root)->GetComponent<CommonPullTabController>();
        slider = Template::Load("CommonSliderController")->Instantiate(root)->GetComponent<CommonSliderController>();
        Frames();
    }
    // One test stops the game's time, so normal speed is put back here for whatever runs next.
    ~DrawerTest() override { Frame::FrameControl(1); }

    float DrawerY() const { return drawer->Object()->Find("Drawer")->LocalPosition().y; }
    /// The tab's place on the screen: the drawer stands on the foot of the screen, 320 units below the middle.
    Vector2 Tab() const { return {0, -320 + DrawerY() + 150}; }
    bool ContentsShown() const { return drawer->Object()->FindRecursive("Contents")->IsActive(); }
    float KnobX() const { return slider->Object()->Find("Knob")->LocalPosition().x; }

    /// Drags by `by` in steps and then moves back by `back` before the finger lifts.
    void DragAndRelease(Vector2 from, Vector2 by, Vector2 back = Vector2(0)) {
        Push(InputEvent::Type::Down, from);
        // Eight equal moves lead to the far point. The extra move back, if there is one, becomes
        // the last move before the finger lifts, and the drawer goes by that one.
        for (int i = 1; i <= 8; ++i) Push(InputEvent::Type::Move, from + by * (static_cast<float>(i) / 8));
        if (back != Vector2(0)) Push(InputEvent::Type::Move, from + by + back);
        Push(InputEvent::Type::Up, from + by + back);
    }

    Ref<CommonPullTabController> drawer;
    Ref<CommonSliderController> slider;
};

TEST_F(DrawerTest, ADrawerReleasedHalfwayFollowsTheLastMoveOfTheFinger) {
    EXPECT_FALSE(ContentsShown());
    DragAndRelease(Tab(), {0, 140});
    EXPECT_TRUE(ContentsShown()) << "dragging shows the contents";
    Frames(30);
    EXPECT_EQ(DrawerY(), 130) << "a last move towards open opens it fully";
    EXPECT_TRUE(drawer->isOpened);

    // The finger pulls down 140 and then goes up 12, so the drawer hangs near the middle and the
    // small last move decides.
    DragAndRelease(Tab(), {0, -140}, {0, 12});
    Frames(30);
    EXPECT_EQ(DrawerY(), 130) << "a last move back towards open opens it again";
    // Let go at a y of about 30, the drawer is still in the upper half of its way. It closes all
    // the same, because the direction counts and not the place.
    DragAndRelease(Tab(), {0, -100});
    Frames(30);
    EXPECT_EQ(DrawerY(), -150);
    EXPECT_FALSE(drawer->isOpened);
    EXPECT_FALSE(ContentsShown()) << "closing hides the contents";
}

TEST_F(DrawerTest, TheDrawerOpensFasterEveryFrameAndNotAtAllWhileTimeStands) {
    drawer->Open();
    std::vector<float> steps;
    float last = DrawerY();
    for (int i = 0; i < 3; ++i) {
        Frames();
        steps.push_back(DrawerY() - last);
        last = DrawerY();
    }
    // Each step is 15 longer than the last, so the drawer stands at -135, -105 and -60. After six
    // steps the sum would be 315, more than the whole way of 280, so the last step is cut short at
    // 130.
    EXPECT_EQ(steps, (std::vector<float>{15, 30, 45}));
    Frames(10);
    EXPECT_EQ(DrawerY(), 130) << "it stops exactly at the end";
    EXPECT_FALSE(drawer->autoProcessing);

    drawer->Close(false);
    Frames();
    drawer->Open();
    EXPECT_TRUE(drawer->isOpened) << "Open waits while the drawer moves by itself";
    drawer->Close(true);
    // Stops time in the middle of closing: frames still pass, but the drawer must stand. Once time
    // runs again, it finishes the same close.
    Frame::FrameControl(0);
    const float stood = DrawerY();
    Frames(5);
    EXPECT_EQ(DrawerY(), stood);
    Frame::FrameControl(1);
    Frames(20);
    EXPECT_EQ(DrawerY(), -150);

    Tap(Tab());
    Frames(20);
    EXPECT_EQ(DrawerY(), 130) << "a tap toggles it";
    drawer->CloseImmediate();
    EXPECT_EQ(DrawerY(), -150);
    EXPECT_FALSE(ContentsShown());
}

TEST_F(DrawerTest, TheSwitchTakesTheSideOfItsKnobOnReleaseAndToggles) {
    // Off at x = 40 and on at x = -40. The knob follows the finger once it has moved far enough to drag.
    Drag({40, 0}, {-60, 0}, 6);
    // The finger ends near x = -20, left of the middle, and that side means on.
    EXPECT_TRUE(slider->GetState());
    EXPECT_EQ(slider->GetAnswer(), CommonSliderController::eAnswer::eChanged);
    EXPECT_EQ(KnobX(), -40) << "the knob snaps to its side";
    EXPECT_EQ(slider->Object()->FindRecursive("State")->GetComponent<Label>()->Text(), "入");

    // Moving 20 from -40 leaves the knob near -20, still on the side for on.
    Drag({-40, 0}, {20, 0}, 6);
    EXPECT_TRUE(slider->GetState());
    EXPECT_EQ(slider->GetAnswer(), CommonSliderController::eAnswer::eNone) << "the same side is no change";
    EXPECT_EQ(KnobX(), -40);

    // Released exactly in the middle, it is off.
    slider->OnPressButton();
    // The handlers are called by hand so that the knob stands at exactly 0, a place that a dragged
    // finger might miss.
    slider->Object()->Find("Knob")->SetLocalPosX(0);
    slider->OnDragButton();
    slider->OnReleaseButton();
    EXPECT_FALSE(slider->GetState());
    EXPECT_EQ(KnobX(), 40);
    EXPECT_EQ(slider->GetAnswer(), CommonSliderController::eAnswer::eChanged);

    Tap({40, 0});
    EXPECT_TRUE(slider->GetState()) << "a tap on the knob toggles";
    EXPECT_EQ(slider->GetAnswer(), CommonSliderController::eAnswer::eChanged);
    Tap({0, 0});
    EXPECT_FALSE(slider->GetState()) << "so does a tap on the plate";
    EXPECT_EQ(slider->GetAnswer(), CommonSliderController::eAnswer::eChanged);
    EXPECT_EQ(slider->GetAnswer(), CommonSliderController::eAnswer::eNone);
}

}  // namespace
}  // namespace tw
