/*
 * Loads a small scene with the waiting indicator in it and steps it frame by frame, checking
 * whether it is shown, its caption and the angle of its spinner. The fixture steps two frames
 * before a test body runs. The tests then reach the indicator through its static Instance and its
 * parts by name in the World, so the accessors need the loaded scene.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/ui/WaitingIndicator.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

struct WaitingIndicatorTest : testing::Test, Driving {
    WaitingIndicatorTest() {
        // The layouts name WaitingIndicator twice; the first test checks that one object comes of
        // it.
        Scenes::LoadText("Waiting", R"(
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Overlays" layer="17" script="SharedOverlays" layouts="WaitingIndicator, WaitingIndicator"/>)");
        Frames(2);
    }

    static WaitingIndicator& Indicator() { return *WaitingIndicator::Instance; }
    static std::string Caption() { return World::Find("Caption")->GetComponent<Label>()->Text(); }
    /// In degrees from 0 to under 360, rounded to a quarter.
    static float SpinnerAngle() {
        const float z = World::Find("Spinner")->LocalEulerAngles().z;
        // Adding 360 lifts a small negative angle, and the outer fmod turns a rounded 360 back
        // into 0: -0.1 becomes 359.9, rounds to 360 and gives 0.
        return std::fmod(std::round((z + 360.0f) * 4) / 4, 360.0f);
    }
};

TEST_F(WaitingIndicatorTest, BeginsHiddenAndThereIsOnlyOne) {
    EXPECT_TRUE(Indicator().IsHide());
    EXPECT_FALSE(Indicator().Object()->IsActive());
    int indicators = 0;
    for (const Ref<SceneObject>& object : World::Find("Overlays")->GetChildrenRecursive()) {
        indicators += object->Name() == "WaitingIndicator";
    }
    EXPECT_EQ(indicators, 1);
}

TEST_F(WaitingIndicatorTest, TicksRoundOnceASecondInSixteenStepsFromTheTop) {
    Indicator().Activate("対戦相手を探しています");
    EXPECT_EQ(SpinnerAngle(), 0);
    std::vector<float> angles;
    // The entry at i is read after i + 1 frames, so two extra frames are needed for the index
    // kFramesPerSecond + 1 to exist.
    for (int frame = 0; frame < Time::kFramesPerSecond + 2; ++frame) {
        Frames();
        angles.push_back(SpinnerAngle());
    }
    // Each frame shows the time before it: after half a second plus a frame it points down, after a second and a
    // frame it is back at the top.
    EXPECT_EQ(angles[Time::kFramesPerSecond / 2], 180);
    EXPECT_EQ(angles[Time::kFramesPerSecond + 1], 0);
    const std::set<float> steps(angles.begin(), angles.end());
    EXPECT_EQ(steps.size(), 16u);
    for (const float angle : steps) EXPECT_EQ(std::fmod(angle, 22.5f), 0) << angle;
}

TEST_F(WaitingIndicatorTest, ShowsWithItsCaptionHidesAndCanBeCalledBackWhileHiding) {
    Indicator().Activate("対戦相手を探しています");
    EXPECT_TRUE(Indicator().Object()->IsActive());
    Frames(10);
    ASSERT_TRUE(Indicator().IsDisp());
    Frames(7);
    Indicator().Activate("別の言葉");
    EXPECT_EQ(Caption(), "対戦相手を探しています") << "showing it again changes nothing";
    // An angle other than 0 shows that the second call did not restart the spinner either.
    EXPECT_NE(SpinnerAngle(), 0);

    Indicator().Deactivate();
    EXPECT_FALSE(Indicator().IsDisp());
    Frames(2);
    // Without a text the earlier caption stays, while the spinner starts again from the top.
    Indicator().Activate(std::nullopt);
    EXPECT_EQ(SpinnerAngle(), 0);
    Frames(10);
    EXPECT_TRUE(Indicator().IsDisp());
    EXPECT_EQ(Caption(), "対戦相手を探しています");

    Indicator().Deactivate();
    Frames(10);
    EXPECT_TRUE(Indicator().IsHide());
    EXPECT_FALSE(Indicator().Object()->IsActive());
}

}  // namespace
}  // namespace tw
