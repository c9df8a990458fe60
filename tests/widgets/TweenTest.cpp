/*
 * Plays tweens step by step and checks when they move, when they report their end and in which
 * state they stop. The fixture loads a window with a fade and, inside it, a panel with a scale,
 * both in group 90 and 0.2 seconds long. Ends reach TweenScreen through the handler named in the
 * markup and are kept as text with direction and factor.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "widgets/Panel.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

class TweenScreen : public Component {
    COMPONENT(TweenScreen, Component);

public:
    static inline std::vector<std::string> s_ends;

private:
    // The direction and factor are read when the message arrives, so the text shows anything a
    // listener changed before that.
    void OnTweenEnd(Ref<UITweener> tween) {
        s_ends.push_back(fmt::format("{} at {}", tween->IsForward() ? "forward" : "reverse", tween->TweenFactor()));
    }
};

DEFINE_COMPONENT(TweenScreen) {
    HANDLERS(OnTweenEnd);
}

struct TweenTest : testing::Test {
    // Only the fade names an end handler, so one play of the group gives one report, although two
    // tweens run. The list is static and has to be emptied for each test.
    TweenTest() {
        TweenScreen::s_ends.clear();
        root = Scenes::LoadText("TweenTest", R"(
          <TweenScreen name="Screen">
            <Panel name="Window">
              <Add component="TweenAlpha" group="90" from="0" to="1" duration="0.2" end="OnTweenEnd"/>
              <Panel name="Inner"><Add component="TweenScale" group="90" from="0 0 1" to="1 1 1" duration="0.2"/></Panel>
            </Panel>
          </TweenScreen>)");
        window = root->Find("Window");
        fade = FindTween<TweenAlpha>(window, 90);
    }
    ~TweenTest() override { World::Clear(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) World::Step();
    }
    float Alpha() const { return window->GetComponent<Panel>()->Alpha(); }

    Ref<SceneObject> root;
    Ref<SceneObject> window;
    Ref<TweenAlpha> fade;
};

TEST_F(TweenTest, AGroupWaitsToBePlayedAndReportsItsEndInBothDirections) {
    Frames(3);
    EXPECT_FALSE(fade->IsEnabled()) << "a tween with a group waits";
    PlayTween(root, true, 0);
    EXPECT_FALSE(fade->IsEnabled()) << "another group is left alone";

    PlayTween(root, true, 90);
    Frames(6);
    EXPECT_THAT(TweenScreen::s_ends, testing::IsEmpty()) << "the factor has only reached its end";
    // Six steps carry the factor through the 0.2 seconds; the end is reported one step after it is
    // reached. Hence the sevens throughout these tests.
    Frames(1);
    EXPECT_THAT(TweenScreen::s_ends, testing::ElementsAre("forward at 1"));
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FALSE(fade->IsEnabled());
    EXPECT_EQ(window->Find("Inner")->LocalScale(), Vector3(1)) << "the whole tree plays";

    PlayTween(root, false, 90);
    Frames(7);
    EXPECT_THAT(TweenScreen::s_ends, testing::ElementsAre("forward at 1", "reverse at 0"));
    EXPECT_EQ(Alpha(), 0);

    // Played again where it already stands, it still reports.
    PlayTween(root, false, 90);
    Frames(1);
    EXPECT_EQ(TweenScreen::s_ends.size(), 3u);
}

TEST_F(TweenTest, PlayKeepsTheFactorAndTheDelayCountsFromTheNextStep) {
    fade->SetTweenFactor(0.5f);
    fade->reverceDelay = 0.1f;
    fade->Play(false, 90);
    Frames(3);
    EXPECT_FLOAT_EQ(fade->TweenFactor(), 0.5f) << "the delay holds it";
    // Three steps went by in the delay of 0.1 seconds. Half of the way back takes three more, and
    // the fourth reports.
    Frames(4);
    EXPECT_THAT(TweenScreen::s_ends, testing::ElementsAre("reverse at 0"));
}

TEST_F(TweenTest, ForceEndTellsNoOneAndLeavesTheDirectionReversed) {
    PlayTween(root, true, 90);
    Frames(2);
    ForceEndTween(root, 90);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FALSE(fade->IsEnabled());
    // The values jump to the end of the forward play, yet the tween is left pointing backwards.
    // RestartTween below sets both the direction and the start again.
    EXPECT_FALSE(fade->IsForward());
    Frames(3);
    EXPECT_THAT(TweenScreen::s_ends, testing::IsEmpty());

    RestartTween(root, 90);
    EXPECT_EQ(Alpha(), 0);
    Frames(7);
    EXPECT_THAT(TweenScreen::s_ends, testing::ElementsAre("forward at 1"));
}

TEST_F(TweenTest, AnEndListenerMayPlayItBack) {
    fade->onFinished = [](UITweener& tween) {
        // Without this test the tween would be sent back at its reverse end too and never stop.
        if (tween.IsForward()) tween.Play(false);
    };
    fade->Play(true);
    Frames(7);
    EXPECT_TRUE(fade->IsEnabled()) << "played back at once";
    Frames(7);
    // The first entry reads reverse at 1 because onFinished runs before the handler and has
    // already turned the tween round.
    EXPECT_THAT(TweenScreen::s_ends, testing::ElementsAre("reverse at 1", "reverse at 0"));
    EXPECT_FALSE(fade->IsEnabled());
}

TEST_F(TweenTest, EasingsKeepTheirEndsAndACurveMayOvershoot) {
    for (const auto method :
         {UITweener::Method::Linear, UITweener::Method::EaseIn, UITweener::Method::EaseOut,
          UITweener::Method::EaseInOut, UITweener::Method::BounceIn, UITweener::Method::BounceOut}) {
        fade->method = method;
        fade->Sample(0);
        EXPECT_NEAR(Alpha(), 0, 1e-5f);
        fade->Sample(1);
        EXPECT_NEAR(Alpha(), 1, 1e-5f);
    }
    const Ref<TweenPosition> move = TweenPosition::Begin(window, 1, {100, 0, 0});
    move->animationCurve = TextForm<Curve>::Parse("0 0, 0.5 1.2, 1 1");
    move->Sample(0.5f);
    // The curve gives 1.2 at 0.5, and 1.2 of the way from 0 to 100 is 120: values above 1 are not
    // cut off.
    EXPECT_NEAR(window->LocalPosition().x, 120, 0.01f);
}

TEST_F(TweenTest, BeginRunsFromThePresentValueAndAPlayOfNoLengthEndsThereAtOnce) {
    const Ref<SceneObject> inner = root->Find("Window/Inner");
    inner->SetLocalPosition({10, 0, 0});
    const Ref<TweenPosition> move = TweenPosition::Begin(inner, 1, {50, 0, 0});
    EXPECT_EQ(move->from, Vector3(10, 0, 0));
    EXPECT_EQ(move->to, Vector3(50, 0, 0));
    EXPECT_TRUE(move->IsEnabled());
    EXPECT_EQ(inner->LocalPosition(), Vector3(10, 0, 0)) << "nothing moves before the first step";

    window->GetComponent<Panel>()->SetAlpha(0.25f);
    const Ref<TweenAlpha> faded = TweenAlpha::Begin(window, 0, 0.75f);
    EXPECT_FLOAT_EQ(faded->from, 0.25f);
    // With a duration of 0 the end value is set inside Begin itself; no step is run here.
    EXPECT_FLOAT_EQ(Alpha(), 0.75f);
    EXPECT_FALSE(faded->IsEnabled());

    const Ref<TweenScale> grown = TweenScale::Begin(inner, 0, {2, 2, 1});
    EXPECT_EQ(inner->LocalScale(), Vector3(2, 2, 1));
    const Ref<TweenTransform> carried = TweenTransform::Begin(inner, 0, window);
    EXPECT_FALSE(carried->from);
    EXPECT_EQ(inner->Position(), window->Position());
}

}  // namespace
}  // namespace tw
