/*
 * Feeds raw touches to the touch tracker frame by frame and checks the taps, flicks, hands and
 * double touches it derives from them. The tracker is a single shared instance that the fixture
 * creates anew for each test. Frame passes one frame's touches and its length; an empty list means
 * that no finger is down. The last test also runs CommonInput, which reads the tracker when the
 * world steps.
 */
#include "game/core/input/InputTouch.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/input/Input.h"
#include "game/core/input/CommonInput.h"

namespace tw {
namespace {

using Phase = InputTouch::eTouchPhase;
using Raw = InputTouch::RawTouch;

constexpr float kFrame = 1 / 30.0f;
/// The same-touch distance of this screen is 640 × 0.0003, about 0.19 pixels.
constexpr Vector2 kScreen{1136, 640};

class TouchTracker : public testing::Test {
protected:
    TouchTracker() { InputTouch::Create(kScreen); }

    static InputTouch& Tracker() { return *InputTouch::Instance(); }
    // The length defaults to one frame; tests pass longer ones to let seconds go by in a single
    // update.
    static void Frame(std::vector<Raw> touches, float seconds = kFrame) { Tracker().Update(touches, seconds); }
};

TEST_F(TouchTracker, ATapEndsNearItsStartAndItsSlotKeepsTheLastValues) {
    Frame({{7, Phase::Began, {100, 200}}});
    EXPECT_TRUE(Tracker().IsAvailable(0));
    Frame({{7, Phase::Stationary, {100, 200}}});
    // The finger ends 0.1 pixels from its start, within the 0.19 allowed, so this is still a tap
    // and the difference stays zero.
    Frame({{7, Phase::Ended, {100.1f, 200}}});
    Vector2 tap;
    EXPECT_TRUE(Tracker().DetectTriggerOfSingleTouch(tap, 0));
    EXPECT_EQ(tap, Vector2(100.1f, 200));
    EXPECT_TRUE(Tracker().GetInfo(0).m_bTrigger);
    EXPECT_EQ(Tracker().GetInfo(0).m_DiffFromStart, Vector3(0));
    EXPECT_EQ(Tracker().GetAvailableTouchCnt(), 1);

    Frame({});
    EXPECT_FALSE(Tracker().IsAvailable(0));
    EXPECT_EQ(Tracker().GetInfo(0).m_TouchPhase, Phase::Ended);
    EXPECT_EQ(Tracker().GetAvailableTouchCnt(), 1) << "the slot released in this frame still counts";
    Frame({});
    EXPECT_EQ(Tracker().GetAvailableTouchCnt(), 0);
    EXPECT_FALSE(Tracker().DetectTriggerOfSingleTouch(tap, 0));
    EXPECT_EQ(tap, Vector2(0));
}

TEST_F(TouchTracker, AMoveGivesItsDirectionAndAFlick) {
    Frame({{1, Phase::Began, {100, 100}}});
    Frame({{1, Phase::Moved, {130, 140}}});
    const InputTouch::TOUCH_INFO info = Tracker().GetInfo(0);
    // The difference holds a direction in x and y and a distance in z. A move of (30, 40) has the
    // length 50, and x is 30 / 50 = 0.6.
    EXPECT_FLOAT_EQ(info.m_DiffFromStart.z, 50);
    EXPECT_FLOAT_EQ(info.m_DiffFromStart.x, 0.6f);
    EXPECT_FLOAT_EQ(info.m_CurrentPos.y, 140);
    Vector3 dir;
    EXPECT_TRUE(Tracker().GetFlick(dir, 0));
    EXPECT_FLOAT_EQ(dir.z, 50);
    Frame({{1, Phase::Stationary, {130, 140}}});
    EXPECT_FALSE(Tracker().GetFlick(dir, 0));
    Frame({{1, Phase::Ended, {130, 140}}});
    // The touch ends 50 pixels from its start, far beyond the same-touch distance, so it is not a
    // tap.
    EXPECT_FALSE(Tracker().GetInfo(0).m_bTrigger);
}

TEST_F(TouchTracker, AFourthFingerGetsNoSlotAndHandsFollowTheHalves) {
    Frame({{1, Phase::Began, {100, 10}}, {2, Phase::Began, {200, 10}}, {3, Phase::Began, {900, 10}}});
    EXPECT_TRUE(Tracker().IsAvailable(InputTouch::eLeft));
    EXPECT_TRUE(Tracker().IsAvailable(InputTouch::eRight));
    EXPECT_EQ(Tracker().GetInfo(InputTouch::eRight).m_StartPos, Vector2(200, 10))
        << "the left hand was taken, so the second finger became the right hand";
    Frame({{1, Phase::Stationary, {100, 10}},
           {2, Phase::Stationary, {200, 10}},
           {3, Phase::Stationary, {900, 10}},
           {4, Phase::Began, {500, 10}}});
    // Three slots are all there are: the fourth finger is dropped and pushes none of the others
    // out.
    EXPECT_EQ(Tracker().GetAvailableTouchCnt(), 3);
    // The screen is 1136 wide, so 568 is its middle. The middle itself still belongs to the left
    // hand, and 569 is the first whole pixel of the right.
    EXPECT_TRUE(Tracker().IsThisTouchOnHand({568, 0}, InputTouch::eLeft));
    EXPECT_TRUE(Tracker().IsThisTouchOnHand({569, 0}, InputTouch::eRight));
}

TEST_F(TouchTracker, TwoTapsOfAFingerNearTheFirstStartMakeADoubleTouch) {
    Frame({{1, Phase::Began, {300, 300}}});
    Frame({{1, Phase::Ended, {300, 300}}});
    EXPECT_FALSE(Tracker().IsTriggerOfDoubleTouch(0));
    // Two seconds between the taps are still short enough for a double touch.
    Frame({}, 2);
    Frame({{1, Phase::Began, {300, 300}}});
    Frame({{1, Phase::Ended, {300, 300}}});
    Vector2 where;
    EXPECT_TRUE(Tracker().DectectTriggerOfDoubleTouch(where, 0));
    EXPECT_EQ(where, Vector2(300, 300));
    Frame({});
    EXPECT_FALSE(Tracker().IsTriggerOfDoubleTouch(0)) << "the record is freed in the next frame";

    Frame({{1, Phase::Began, {300, 300}}});
    Frame({{1, Phase::Ended, {300, 300}}});
    // This gap lasts the whole threshold, and the frames of the second tap come on top of it.
    Frame({}, InputTouch::THRESHOLD_DBLTOUCH_FRAME);
    Frame({{1, Phase::Began, {300, 300}}});
    Frame({{1, Phase::Ended, {300, 300}}});
    EXPECT_FALSE(Tracker().IsTriggerOfDoubleTouch(0)) << "too late for a double touch";
}

TEST_F(TouchTracker, TheFrameVectorRunsDownAPixelAFrameAfterARelease) {
    const Ref<CommonInput> input = SceneObject::Create("Input")->AddComponent<CommonInput>();
    // The tracker is updated before the world steps, so CommonInput sees the touches of the same
    // frame.
    const auto step = [](std::vector<Raw> touches) {
        Tracker().Update(touches, kFrame);
        World::Step();
    };
    step({{0, Phase::Began, {100, 100}}});
    step({{0, Phase::Moved, {103.5f, 98}}});
    EXPECT_EQ(input->GetFrameVector(), Vector2(3.5f, -2));
    step({{0, Phase::Ended, {103.5f, 98}}});
    // Each part moves one pixel towards zero per frame: 3.5 becomes 2.5 and -2 becomes -1. A part
    // smaller than one pixel stops at zero, as 0.5 does below, and does not change sign.
    EXPECT_EQ(input->GetFrameVector(), Vector2(2.5f, -1));
    step({});
    EXPECT_EQ(input->GetFrameVector(), Vector2(1.5f, 0));
    step({});
    EXPECT_EQ(input->GetFrameVector(), Vector2(0.5f, 0));
    step({});
    EXPECT_EQ(input->GetFrameVector(), Vector2(0));

    input->ButtonOn(input->Object());
    EXPECT_TRUE(input->IsButtonOn("Input"));
    input->InputSeal(true);
    // The seal hides the log without erasing it: after it is lifted the same press is still found.
    EXPECT_FALSE(input->IsButtonOn("Input")) << "sealed";
    input->InputSeal(false);
    step({});
    EXPECT_TRUE(input->IsButtonOn(input->Object()));
    step({});
    EXPECT_FALSE(input->IsButtonOn(input->Object())) << "a log lasts about two frames";
    // This fixture does not clear the world itself, so the input object has to be removed here.
    World::Clear();
}

}  // namespace
}  // namespace tw
