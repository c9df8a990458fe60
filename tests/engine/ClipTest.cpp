/*
 * Plays animation clips written as text on a small tree of objects and checks poses, events,
 * weights and play states after a counted number of frames. The fixture parses the clips and adds
 * them to an animation on the root, whose child is the door that they move. Events come back to
 * the root's component, which records their arguments in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/anim/Animation.h"

namespace tw {
namespace {

class Stage : public Component {
    COMPONENT(Stage, Component);

public:
    std::vector<std::string> cues;
    void OnCue(std::string argument) { cues.push_back(argument); }
};

// The clips name OnCue in their text, and this list is what ties that name to the method.
DEFINE_COMPONENT(Stage) {
    HANDLERS(OnCue);
}

// A clip line gives name, length and wrap mode, and without a mode, as in Blink, the clip plays
// once. Track lines pair key times with values.
constexpr const char* kClips = R"(
clip Slide 1 ClampForever
Door position 0: 0 0 0 | 1: 30 0 0
event 0.5 OnCue half
clip Lift 1 Loop
Door position 0: 0 0 0 | 1: 0 10 0
event 0.25 OnCue lift
clip Blink 0.5
Door active 0: false | 0.25: true
)";

struct ClipTest : testing::Test {
    ClipTest() {
        const Ref<SceneObject> root = SceneObject::Create("Root");
        stage = root->AddComponent<Stage>();
        door = SceneObject::Create("Door", root);
        animation = root->AddComponent<Animation>();
        for (const auto& clip : AnimationClip::ParseAll(kClips)) animation->AddClip(clip, clip->name);
    }
    ~ClipTest() override { World::Clear(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) World::Step();
    }

    Ref<Stage> stage;
    Ref<SceneObject> door;
    Ref<Animation> animation;
};

TEST_F(ClipTest, AClampedClipHoldsItsLastPoseWhileItsTimeRunsOn) {
    animation->Play("Slide");
    // Fifteen frames at 30 a second are 0.5 seconds, half of the way to 30 and exactly the time of
    // the event.
    Frames(15);
    EXPECT_NEAR(door->LocalPosition().x, 15, 1e-3f);
    EXPECT_TRUE(stage->cues.empty()) << "an event fires once its time has passed";
    Frames(1);
    EXPECT_THAT(stage->cues, testing::ElementsAre("half"));
    Frames(30);
    EXPECT_EQ(door->LocalPosition().x, 30);
    const auto state = animation->State("Slide");
    EXPECT_GT(state->time, 1.4f) << "the loading animation waits for a time beyond the length";
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    EXPECT_THAT(stage->cues, testing::ElementsAre("half")) << "an event fires once";
}

TEST_F(ClipTest, AClipThatPlaysOnceStopsRewoundOnItsLastPose) {
    door->SetActive(true);
    animation->Play("Blink");
    // Blink hides the door at 0 and shows it at 0.25, so 0.1 seconds in it is hidden.
    Frames(3);
    EXPECT_FALSE(door->IsActive());
    Frames(20);
    // The time is back at 0, where the track says hidden, yet the door stays shown: rewinding must
    // not apply the first pose.
    EXPECT_TRUE(door->IsActive());
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->State("Blink")->time, 0);
}

TEST_F(ClipTest, ALoopingClipRepeatsItsEventsAndNeverEnds) {
    animation->Play("Lift");
    // One frame more than three seconds: the events at 0.25, 1.25 and 2.25 have passed, and the
    // fourth round has just begun near the floor.
    Frames(3 * Time::kFramesPerSecond + 1);
    EXPECT_THAT(stage->cues, testing::ElementsAre("lift", "lift", "lift"));
    EXPECT_TRUE(animation->IsPlaying("Lift"));
    EXPECT_LT(door->LocalPosition().y, 1);
}

TEST_F(ClipTest, ACrossFadeBlendsTheClipsByWeightUntilOnlyTheNewOneIsLeft) {
    animation->Play("Slide");
    Frames(30);
    animation->CrossFade("Lift", 1);
    Frames(15);
    const auto slide = animation->State("Slide"), lift = animation->State("Lift");
    EXPECT_NEAR(slide->weight + lift->weight, 1, 1e-3f);
    EXPECT_GT(lift->weight, 0.3f);
    EXPECT_LT(door->LocalPosition().x, 30) << "the position track of the fading clip is blended";
    // 35 frames exceed the fade of one second. Slide would hold its pose for good, so it is the
    // fade that must stop it.
    Frames(20);
    EXPECT_FALSE(animation->IsPlaying("Slide"));
    EXPECT_EQ(lift->weight, 1);

    // Unknown names change nothing.
    EXPECT_FALSE(animation->Play("Nothing"));
    EXPECT_TRUE(animation->IsPlaying("Lift"));
}

TEST_F(ClipTest, BadClipTextNamesTheLineAndTheFault) {
    EXPECT_THROW(AnimationClip::ParseAll("Door position 0: 1"), std::invalid_argument);
    try {
        // The key at 0.5 follows the one at 1, and key times have to rise.
        AnimationClip::ParseAll("clip A\nDoor position 1: 0 | 0.5: 1");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("out of order"));
        EXPECT_THAT(error.what(), testing::HasSubstr("Door position"));
    }
}

}  // namespace
}  // namespace tw
