/*
 * Drives the overlays that lie over a screen, among them a banner, balloons, a gauge, a busy sign,
 * a loading cover and a log, and checks their states, layout and timing. The Overlays base builds
 * the scene, and most tests reach their widget through its static Instance. Time moves only as
 * frames are run: fixed counts check a duration, at 30 frames a second, while RunUntil waits for a
 * state within a limit. Taps that get past an overlay are counted by the screen behind it, which
 * shows whether the overlay blocks them.
 */
#include <gtest/gtest.h>

#include "game/ui/CommonGageController.h"
#include "game/ui/CommonItemDescriptionController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingGage.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/Overlays.h"
#include "game/ui/PressBalloon.h"
#include "game/ui/ScrollDirectionController.h"
#include "game/ui/SimpleLogWindow.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eLayer = clsCommonDefine::eLayer;
using Banner = ScrollDirectionController;

// The gauge is the one widget that this fixture adds to the scene; the tests find it by name, not
// through an Instance.
struct OverlayWidgetsTest : testing::Test, Overlays {
    OverlayWidgetsTest()
        : Overlays(R"(<Gauge name="Gauge" script="AnimGageController" bindBar="m_Bar" at="0 -250" size="300 24"/>)") {}

    static Banner& TheBanner() { return *Banner::Instance; }
    // The path must name an existing part, since the result is dereferenced at once.
    static SceneObject& Part(const char* path) { return *TheBanner().Object()->FindRecursive(path); }
    // The condition is tested before each frame, so one that already holds runs no frame, and once
    // more after the last, so one met on the final frame still counts. The default limit is five
    // seconds.
    static bool RunUntil(const std::function<bool()>& done, int frames = 150) {
        for (int i = 0; i < frames && !done(); ++i) Frames();
        return done();
    }
};

TEST_F(OverlayWidgetsTest, ABannerUnrollsShowsItsTextsForTwoSecondsAndRollsUpByItself) {
    TheBanner().SetTextState(Banner::eTextState::eLevel);
    TheBanner().SetForwardText("城主の位が", Banner::FORWARDTEXT_STANDARD_POS_X);
    TheBanner().SetMiddleText("足軽大将", 0, {});
    // The first argument decides whether the banner waits for a tap; with false it rolls up by
    // itself. A bool as the second argument picks another overload than the float used further
    // down, which sets the width.
    TheBanner().Begin(false, true, eLayer::UiHeightGame);
    EXPECT_EQ(TheBanner().GetState(), Banner::eState::eFadeIn);
    EXPECT_EQ(Part("Body/Clip").GetComponent<TweenClipingSize>()->to, Vector4(-190, 0, 380, 150));
    EXPECT_EQ(Part("Forward").LocalPosition().x, -355);
    // The text was given 0 as its place and still stands at -190, and the end line, never set
    // here, stands at its own -15.
    EXPECT_EQ(Part("Middle").LocalPosition().x, -190);
    EXPECT_EQ(Part("End").LocalPosition().x, -15);
    // The empty colour passed with the text stands for the default one.
    EXPECT_EQ(Part("Middle").GetComponent<Label>()->GetColor(), Banner::DEFAULT_COLOR_CENTER_STRING);
    EXPECT_EQ(Part("Title").GetComponent<Sprite>()->SpriteName(), "UI_main_text_801");

    ASSERT_TRUE(RunUntil([] { return TheBanner().IsDisp(); }));
    // These 50 frames fall ten short of two seconds, and the 20 allowed next reach past them, so
    // together they bracket the moment when the banner starts to roll up.
    Frames(50);
    EXPECT_TRUE(TheBanner().IsDisp()) << "it stays for two seconds";
    ASSERT_TRUE(RunUntil([] { return TheBanner().GetState() == Banner::eState::eRoll; }, 20));
    ASSERT_TRUE(RunUntil([] { return !TheBanner().IsPlay(); }));
    EXPECT_FALSE(TheBanner().Object()->IsActive());
    EXPECT_EQ(TheBanner().GetAnswer(), Banner::eAnswer::eNone);
}

// The first line of the narrow level banner stands under its title: the title's brush strokes, with their dark edge,
// end a little above the bottom of its picture, and must end above the line, or they lie on the voiced mark of
// 城主レベルが and it reads か.
TEST_F(OverlayWidgetsTest, TheTitleOfANarrowBannerLeavesItsFirstLineClear) {
    // The blank below a word picture's strokes, as a share of its height.
    constexpr float kBlankBelowStrokes = 0.09f;
    TheBanner().SetTextState(Banner::eTextState::eLevel);
    TheBanner().SetForwardText("城主レベルが", Banner::FORWARDTEXT_STANDARD_POS_X);
    TheBanner().SetMiddleText("レベル2", Banner::MIDDLETEXT_STANDARD_POS_X, {});
    TheBanner().SetEndText("にアップしました!!", Banner::ENDTEXT_STANDARD_POS_X);
    TheBanner().Begin(true, 200.0f, eLayer::UiHeightGame);
    // The tap skips the unrolling, so the banner is measured fully open.
    Tap({0, 0});
    ASSERT_TRUE(TheBanner().IsDisp());
    const SceneObject& space = *TheBanner().Object();
    const Rect title = Part("Title").GetComponent<Sprite>()->BoundsIn(space);
    const Rect line = Part("Forward").GetComponent<Label>()->BoundsIn(space);
    // Without these two conditions the last check could pass for the wrong reason: a title without
    // a picture, or one that stands clear to the side of the line.
    ASSERT_GT(title.width, 0);
    ASSERT_LT(title.x, line.x + line.width) << "the line lies under the title";
    // Heights grow upwards and a rect's y is its lower edge, so the left side is the lowest brush
    // stroke and the right side the top of the line.
    EXPECT_GE(title.y + kBlankBelowStrokes * title.height, line.y + line.height);
}

TEST_F(OverlayWidgetsTest, ABannerThatPausesWaitsForATapAndATapWhileItRollsUpClosesIt) {
    TheBanner().Begin(true, 280.0f, eLayer::UiHeightGame);
    // The clip opens to 2 * 280 - 20 = 540 units and its centre lies half of that to the left, at
    // -270. The first test's clip is 380 wide; the 160 units more move the forward line by as
    // much, from -355 to -515.
    EXPECT_EQ(Part("Body/Clip").GetComponent<TweenClipingSize>()->to, Vector4(-270, 0, 540, 150));
    EXPECT_EQ(Part("Forward").LocalPosition().x, -515);
    Tap({0, 0});
    EXPECT_EQ(TheBanner().GetState(), Banner::eState::eDisp) << "a tap skips the unrolling";
    EXPECT_EQ(TheBanner().GetAnswer(), Banner::eAnswer::ePauseOn);
    EXPECT_EQ(Part("Body").LocalPosition().x, 280) << "and shows it whole at once";
    Frames(120);
    EXPECT_TRUE(TheBanner().IsDisp());
    // The second tap only records the answer. The banner stays open until its owner reads that and
    // calls PauseOff, which starts the roll.
    Tap({0, 0});
    EXPECT_EQ(TheBanner().GetAnswer(), Banner::eAnswer::ePauseOff);
    EXPECT_TRUE(TheBanner().IsDisp()) << "the owner closes it";
    TheBanner().PauseOff();
    EXPECT_EQ(TheBanner().GetState(), Banner::eState::eRoll);
    Frames(2);
    Tap({0, 0});
    EXPECT_EQ(TheBanner().GetAnswer(), Banner::eAnswer::eClose);
    EXPECT_FALSE(TheBanner().IsPlay());
    Tap({0, 0});
    // Of the four taps, the banner took the first three: the one that skipped, the one that
    // answered and the one that closed.
    EXPECT_EQ(BehindScreen::s_taps, 1) << "once it has gone, taps reach the screen again";
}

TEST_F(OverlayWidgetsTest, TheBannerHidesItsTitleForNoKindAndGivesTheLabelsTheirLayoutBack) {
    TheBanner().SetTextState(Banner::eTextState::eNone);
    EXPECT_FALSE(Part("Title").IsActive());
    // A value that is cast from a plain number and has no title to show is treated as eNone is,
    // not as an error.
    TheBanner().SetTextState(static_cast<Banner::eTextState>(15));
    EXPECT_FALSE(Part("Title").IsActive());
    std::vector<Vector3> past(4);
    // The call needs a place for each of four labels. With fewer it changes nothing, and the
    // vector for the old places keeps its zeros.
    TheBanner().SetTextPosition({Vector3(1), Vector3(2), Vector3(3)}, past);
    EXPECT_EQ(past[0], Vector3(0)) << "three places are too few";
    TheBanner().SetTextPosition({Vector3(1), Vector3(2), Vector3(3), Vector3(4)}, past);
    // The second argument receives the places from before the call, in the order of
    // DefaultTextPos: index 2 is the middle text and index 3 the end line.
    EXPECT_EQ(past[2], Vector3(-190, -12, -1));
    EXPECT_EQ(Part("End").LocalPosition(), Vector3(4));
    // SetPos places the banner and also resets its labels to their default places and sizes, so
    // places set by SetTextPosition do not outlast it.
    TheBanner().SetPos({0, 100, 0});
    EXPECT_EQ(Part("End").LocalPosition(), Banner::DefaultTextPos[3]);
    EXPECT_EQ(Part("Middle").LocalScale(), Banner::DefaultTextSize[2]);
}

// The large brush word of the middle once ran up under the title and down onto the paper's edge when it took two lines,
// as in the notice of new buildings. One line keeps its full size.
TEST_F(OverlayWidgetsTest, ATwoLineMiddleTextStandsBetweenTheBannersTitleAndThePapersEdge) {
    const SceneObject& banner = *TheBanner().Object();
    const Label& middle = *Part("Middle").GetComponent<Label>();
    TheBanner().SetTextState(Banner::eTextState::eItemAdd);
    TheBanner().SetMiddleText("新しい建物が\n開放されました", 0, {});
    TheBanner().SetPos({0, 195, 0});
    TheBanner().Begin(true, true, eLayer::UiHeightGame);
    ASSERT_TRUE(RunUntil([] { return TheBanner().IsDisp(); }));
    const Rect text = middle.BoundsIn(banner);
    const Rect title = Part("Title").GetComponent<Sprite>()->BoundsIn(banner);
    const Rect paper = Part("Paper").GetComponent<Sprite>()->BoundsIn(banner);
    // A title without a picture would have no height, and standing under it would then mean
    // little.
    EXPECT_GT(title.height, 40) << "the title's picture is shown";
    EXPECT_LE(text.y + text.height, title.y) << "under the title";
    EXPECT_GE(text.y, paper.y + 14) << "above the paper's blue edge";

    TheBanner().SetMiddleText("天守を仰ぐ", 0, {});
    TheBanner().SetPos({0, 195, 0});
    // The size is read straight after SetPos, without a Begin, so the shrinking for two lines must
    // already be undone by then.
    EXPECT_EQ(Part("Middle").LocalScale(), Banner::DefaultTextSize[2]);
}

// A wide middle word reaches over the first letters of the end line, as the closing count of a battle's turn does:
// the end line stands clear below it, still above the paper's blue edge.
TEST_F(OverlayWidgetsTest, TheEndLineStandsClearBelowAMiddleTextThatReachesOverIt) {
    const SceneObject& banner = *TheBanner().Object();
    const Label& middle = *Part("Middle").GetComponent<Label>();
    const Label& end = *Part("End").GetComponent<Label>();
    TheBanner().SetForwardText("東軍の行動が終了しました。", -355);
    TheBanner().SetMiddleText("あと 06 秒", -190, {});
    TheBanner().SetEndText("でターンが進行します。", -15);
    TheBanner().SetPos({0, -240, 0});
    TheBanner().Begin(true, false, eLayer::UiMiddleGame);
    ASSERT_TRUE(RunUntil([] { return TheBanner().IsDisp(); }));
    const Rect above = middle.BoundsIn(banner);
    const Rect below = end.BoundsIn(banner);
    const Rect paper = Part("Paper").GetComponent<Sprite>()->BoundsIn(banner);
    // The end line starts left of the middle text's right edge. Unless they overlap sideways,
    // nothing would call for the end line to move, and the checks below would test nothing.
    ASSERT_LT(below.x, above.x + above.width) << "the two stand over each other";
    EXPECT_LE(below.y + below.height, above.y - 1);
    EXPECT_GE(below.y, paper.y + 14) << "above the paper's blue edge";
    EXPECT_EQ(Part("Middle").LocalScale(), Banner::DefaultTextSize[2]) << "the count keeps its size";

    // An end line that nothing stands over keeps its place.
    TheBanner().SetMiddleText("天守", -190, {});
    TheBanner().SetEndText("ボーナス", -15);
    TheBanner().SetPos({0, -240, 0});
    // SetPos has just reset the labels, so only a new overlap could move the end line, and the
    // short word makes none.
    EXPECT_EQ(Part("End").LocalPosition(), Banner::DefaultTextPos[3]);
}

// A long middle line, as the skill's call to choose its target, ran past both ends of the open paper, under the rods:
// it is written smaller to stand on the paper, and a short word keeps its full size.
TEST_F(OverlayWidgetsTest, ALongMiddleLineStandsWithinTheOpenPaper) {
    const SceneObject& clip = *TheBanner().Object()->FindRecursive("Clip");
    const Label& middle = *Part("Middle").GetComponent<Label>();
    TheBanner().SetForwardText("", Banner::FORWARDTEXT_STANDARD_POS_X);
    TheBanner().SetMiddleText("対象を選んでください。", Banner::MIDDLETEXT_STANDARD_POS_X, {});
    TheBanner().SetEndText("", -15);
    TheBanner().SetTextState(Banner::eTextState::eNone);
    TheBanner().SetPos({0, 200, 0});
    TheBanner().Begin(true, false, eLayer::UiFrontGame);
    ASSERT_TRUE(RunUntil([] { return TheBanner().IsDisp(); }));
    // Measured in the clip's own space, the open paper runs from -width at the left to 0 at the
    // right, so the ten units kept free at each end lie inside those two bounds.
    const Rect text = middle.BoundsIn(clip);
    const float width = 2 * Banner::SCROLL_WIDTH_NORMAL - 20;
    EXPECT_GE(text.x, -width + 10) << "clear of the left rod";
    EXPECT_LE(text.x + text.width, -10) << "clear of the right rod";
    // Shrinking the text to almost nothing would also satisfy the two checks above; this one sets
    // a lower bound.
    EXPECT_GT(text.width, width / 2) << "still large";

    TheBanner().SetMiddleText("天守", Banner::MIDDLETEXT_STANDARD_POS_X, {});
    TheBanner().SetPos({0, 200, 0});
    TheBanner().Begin(true, false, eLayer::UiFrontGame);
    // No frame has run since Begin, so the size is settled at the start and not when the banner
    // has opened.
    EXPECT_EQ(Part("Middle").LocalScale(), Banner::DefaultTextSize[2]);
}

TEST_F(OverlayWidgetsTest, ThePressBalloonTurnsItsExplanationIntoOneParagraphUnderATitleAndSitsBesideTheSpot) {
    PressBalloon& balloon = *PressBalloon::Instance;
    SceneObject& plate = *balloon.Object()->FindRecursive("Back");
    SceneObject& explanation = *balloon.Object()->FindRecursive("Expla");
    balloon.SetUp("槍衾 Lv.3", "敵の突撃を防ぎ、騎馬隊に大きな損害を与える。\n隣の味方も守る。", {100, 50, 0},
                  {1, 0, 0});
    // Only the line break is replaced, by a 、; the 。 before it stays.
    EXPECT_EQ(explanation.GetComponent<Label>()->Text(),
              "敵の突撃を防ぎ、騎馬隊に大きな損害を与える。、隣の味方も守る。");
    EXPECT_EQ(explanation.LocalPosition(), Vector3(18, 69, -1));
    // With an offset to the right, the balloon stands 74 units right of the spot and 32 below it.
    EXPECT_EQ(balloon.Object()->LocalPosition(), Vector3(174, 18, -1));
    EXPECT_EQ(plate.LocalScale(), Vector3(328, 168, 1)) << "a long explanation gets the tall plate";
    EXPECT_EQ(plate.LocalPosition(), Vector3(0, -30, 0));

    balloon.SetUp("", "続ける", {0, 0, 0}, {-1, 0, 0});
    // The offset now points left, so the text starts at -308 instead of 18: the balloon reaches
    // out on the other side of its spot.
    EXPECT_EQ(explanation.LocalPosition(), Vector3(-308, 116, -1)) << "without a title it sits higher";
    EXPECT_EQ(plate.LocalScale(), Vector3(328, 148, 1));
    // The tail is looked up from the balloon's parent, since it is not part of the balloon's own
    // object.
    EXPECT_EQ(balloon.Object()->Parent()->Find("Tail")->LocalEulerAngles().z, 90);

    balloon.SetUp("", "上に", {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(plate.LocalScale(), Vector3(328, 148, 1)) << "the placement above keeps the plate's size";
    // The opening starts at full width and no height, so a balloon placed above unfolds
    // vertically.
    EXPECT_EQ(balloon.GetComponent<TweenScale>()->from, Vector3(1, 0, 0));
    const Vector3 placed = balloon.Object()->LocalPosition();
    // The spot differs from the one before, so an unchanged position shows that the call did not
    // place the balloon at all.
    balloon.SetUp("", "どこにも", {300, 300, 0}, {0, -1, 0});
    EXPECT_EQ(balloon.Object()->LocalPosition(), placed) << "an offset straight down places nothing";

    balloon.Open();
    ASSERT_TRUE(WaitFor(balloon, CommonWindowController::eWindowState::eOpen));
    EXPECT_TRUE(balloon.Object()->FindRecursive("TouchBlocker")->IsActive());
}

TEST_F(OverlayWidgetsTest, TheItemBalloonStretchesToItsTextAndFollowsItsObjectUntilHidden) {
    CommonItemDescriptionController& balloon = *CommonItemDescriptionController::Instance;
    const Ref<SceneObject> held = World::Find("BehindButton");
    SceneObject& plate = *balloon.Object()->FindRecursive("Back");
    balloon.Disp(held, "兵糧丸", "あいうえ\nかきくけこ", false);
    // The plate carries several scale tweens and the second is meant, so their order in the scene
    // matters here.
    EXPECT_EQ(plate.GetComponents<TweenScale>()[1]->to, Vector3(280, 160, 0));
    EXPECT_TRUE(balloon.Object()->FindRecursive("Name")->IsActive());
    balloon.Disp(held, "", "短い", false);
    EXPECT_FALSE(balloon.Object()->FindRecursive("Name")->IsActive());
    // The 160 is left from the call before, whose text had two lines; the short text did not set a
    // height of its own.
    EXPECT_EQ(plate.GetComponents<TweenScale>()[1]->to, Vector3(280, 160, 0)) << "no name leaves the plate's end";

    held->SetLocalPosition({120, 40, 0});
    Frames();
    EXPECT_NEAR(glm::distance(balloon.Object()->Position(), held->Position()), 0, 1e-4f);
    balloon.Hide();
    // The object moves 240 units after Hide, so a balloon that still followed it would be found at
    // its side again.
    held->SetLocalPosition({-120, 40, 0});
    Frames();
    EXPECT_GT(glm::distance(balloon.Object()->Position(), held->Position()), 0.1f);
}

TEST_F(OverlayWidgetsTest, AGaugeHoldsThenSlidesToItsNewValueAndKeepsItsFillWithinOne) {
    AnimGageController& gauge = *World::Find("Gauge")->GetComponent<AnimGageController>();
    gauge.SetUp();
    gauge.AdjustSize(1.5f);
    EXPECT_EQ(gauge.GetBarRatio(), 1);
    gauge.SetBarDisp(false);
    gauge.AdjustSize(0.3f);
    EXPECT_FALSE(World::Find("Gauge/Bar")->IsActive()) << "the one-value form leaves a hidden bar hidden";
    // The form with two values brings the hidden bar back, and its first value, 0.2, is where the
    // slide below starts.
    gauge.AdjustSize(0.2f, 0.1f);
    EXPECT_TRUE(World::Find("Gauge/Bar")->IsActive());
    gauge.SetValueWithAnim(0.8f);
    // The hold lasts nine frames, so the eighth still shows the old value. After 24 frames the
    // slide is 15 frames in and halfway from 0.2 to 0.8, at 0.5; after 39 it has run its 30 frames
    // and ended.
    Frames(8);
    EXPECT_FLOAT_EQ(gauge.GetBarRatio(), 0.2f) << "it holds for 0.3 s";
    Frames(16);
    EXPECT_NEAR(gauge.GetBarRatio(), 0.5f, 0.001f);
    Frames(15);
    EXPECT_FLOAT_EQ(gauge.GetBarRatio(), 0.8f);
    gauge.Hide();
    // No frame runs between the call and the check: Hide and Disp take effect at once, without a
    // fade.
    EXPECT_FALSE(gauge.IsDisp());
    gauge.Disp();
    EXPECT_TRUE(gauge.IsDisp());
}

TEST_F(OverlayWidgetsTest, TheBusySignFadesInOnceAndEndsHiddenWhenAskedToHideWhileHidden) {
    LoadingIndicater& sign = *LoadingIndicater::Instance;
    // Hiding the sign first gives the test a known start, whether or not the sign was shown.
    sign.Deactivate();
    Frames(10);
    EXPECT_TRUE(sign.IsHide());
    sign.Activate(true);
    Frames(10);
    ASSERT_TRUE(sign.IsDisp());
    const Sprite& ring = *World::Find("Ring")->GetComponent<Sprite>();
    Frames(6);
    const float fill = ring.FillAmount();
    // The ring fills once in 30 frames, counted from Activate and not from the end of the fade, so
    // 10 + 6 frames give 16/30. The tolerance is a frame and a half.
    EXPECT_NEAR(fill, 16.0f / 30, 0.05f);
    sign.Activate(true);
    Frames();
    // One more frame brings the fill to about 17/30, still far from a full turn, so a smaller
    // value could only come from a restart.
    EXPECT_GT(ring.FillAmount(), fill) << "showing it again neither resets its spin";
    sign.Deactivate();
    Frames(10);
    EXPECT_TRUE(sign.IsHide());
}

// Screens ask for the sign to go once a frame while they wait for a tap; a hidden sign must stay still for them, or
// the screen never settles.
TEST_F(OverlayWidgetsTest, HidingAHiddenBusySignPlaysNothing) {
    LoadingIndicater& sign = *LoadingIndicater::Instance;
    const TweenAlpha& fade = *World::Find("LoadingIndicater/Busy")->GetComponent<TweenAlpha>();
    ASSERT_TRUE(sign.IsHide());
    for (int frame = 0; frame < 3; ++frame) {
        sign.Deactivate();
        // The tween is checked before the frame runs, since a fade started by the call would be
        // enabled already.
        EXPECT_FALSE(fade.IsEnabled()) << "frame " << frame;
        Frames();
    }
    EXPECT_TRUE(sign.IsHide());

    sign.Activate(true);
    Frames(10);
    ASSERT_TRUE(sign.IsDisp());
    sign.Deactivate();
    // This is the counterpart to the loop above: the same call on a shown sign does enable the
    // tween, so the loop's check can tell the two cases apart.
    EXPECT_TRUE(fade.IsEnabled()) << "a shown sign fades out";
    Frames(10);
    EXPECT_TRUE(sign.IsHide());
    sign.Deactivate();
    EXPECT_FALSE(fade.IsEnabled());
}

TEST_F(OverlayWidgetsTest, TheLoadingCoverCoversHoldsAndUncovers) {
    LoadAnimManager& cover = *LoadAnimManager::Instance;
    // FadeIn brings the cover in over the screen, and FadeOut takes it away.
    cover.FadeIn(true);
    EXPECT_TRUE(cover.IsFadeIn());
    ASSERT_TRUE(RunUntil([&] { return cover.IsEndFadeIn(); }, 40));
    Frames(60);
    EXPECT_TRUE(cover.IsEndFadeIn()) << "it holds while the screen changes";
    Tap({300, 250});
    EXPECT_EQ(BehindScreen::s_taps, 0) << "its blocker takes the taps";
    cover.FadeOut(false);
    ASSERT_TRUE(RunUntil([&] { return cover.IsEndFadeOut(); }, 40));
    // The cover's camera is switched off with it once the screen is clear.
    EXPECT_FALSE(World::Find("AnimCamera")->IsActive());

    cover.FadeOut(false);
    EXPECT_TRUE(cover.IsPlaying()) << "it may uncover without having covered";
    ASSERT_TRUE(RunUntil([&] { return cover.IsEndFadeOut(); }, 40));
}

TEST_F(OverlayWidgetsTest, TheNextScreenOpensTheCoverHoweverItFindsIt) {
    LoadAnimManager& cover = *LoadAnimManager::Instance;
    // Shut: it opens at once.
    cover.FadeIn(true);
    ASSERT_TRUE(RunUntil([&] { return cover.IsEndFadeIn(); }, 40));
    cover.Open();
    EXPECT_TRUE(cover.IsFadeOut());
    ASSERT_TRUE(RunUntil([&] { return cover.IsEndFadeOut(); }, 40));

    // Still closing, as the screen before left it: it shuts, and then opens by itself.
    cover.FadeIn(true);
    // Three frames leave the cover in the middle of closing, which the next line makes sure of.
    Frames(3);
    ASSERT_TRUE(cover.IsFadeIn());
    // An Open that comes during the closing does not turn it round; it is remembered until the
    // cover is shut.
    cover.Open();
    ASSERT_TRUE(RunUntil([&] { return !cover.IsFadeIn(); }, 40));
    // This runs on the first frame after the closing has ended, so the opening must follow within
    // that same frame, without a pause in the shut state.
    EXPECT_TRUE(cover.IsFadeOut()) << "it does not stay shut";
    ASSERT_TRUE(RunUntil([&] { return cover.IsEndFadeOut(); }, 40));
    EXPECT_FALSE(World::Find("AnimCamera")->IsActive());
    Tap({300, 250});
    EXPECT_EQ(BehindScreen::s_taps, 1) << "its blocker goes with it";

    // Open already, it stays so; a close asked after the open wins over it.
    cover.Open();
    EXPECT_TRUE(cover.IsEndFadeOut());
    cover.FadeIn(true);
    Frames(3);
    cover.Open();
    // The second FadeIn drops the remembered Open although the cover is already closing. Otherwise
    // the cover would have opened again within the 60 frames.
    cover.FadeIn(true);
    Frames(60);
    EXPECT_TRUE(cover.IsEndFadeIn());
}

TEST_F(OverlayWidgetsTest, TheLoadingGaugeShowsItsNumbersAndChangesItsTipEveryTenSeconds) {
    LoadingGage& gauge = *LoadingGage::Instance;
    gauge.Object()->SetActive(true);
    gauge.SetData("45%", 0.45f);
    Frames();
    EXPECT_EQ(World::Find("LoadingGage/Body/Percent")->GetComponent<Label>()->Text(), "45%");
    // SetData writes the text and the fill directly, so no animation is left to wait for and the
    // gauge counts as completed.
    EXPECT_TRUE(gauge.IsAssetBandleLoadAnimationCompleted());
    const int tip = gauge.GetTipIndex();
    // These 25 seconds hold two changes, at about 10 and 20 seconds, with five seconds to spare
    // before a third. The remainder is needed because the ten tips start over after the last.
    Frames(25 * 30);
    EXPECT_EQ(gauge.GetTipIndex(), (tip + 2) % 10);

    gauge.SetAssetLoadData(4);
    Frames();
    // Unlike SetData, this call runs the gauge up over a number of frames and ends at 100%, so one
    // frame later it is still under way.
    EXPECT_FALSE(gauge.IsAssetBandleLoadAnimationCompleted());
    ASSERT_TRUE(RunUntil([&] { return gauge.IsAssetBandleLoadAnimationCompleted(); }, 200));
    EXPECT_EQ(World::Find("LoadingGage/Body/Percent")->GetComponent<Label>()->Text(), "100%");
}

TEST_F(OverlayWidgetsTest, TheLogKeepsEachLineOnceScrollsItsOldestOutAndFitsAnOverflow) {
    SimpleLogWindow& log = *World::Find("SimpleLogWindow")->GetComponent<SimpleLogWindow>();
    log.Disp();
    log.Log(SimpleLogItem::eType::East, 1, "織田勢が攻撃");
    log.Log(SimpleLogItem::eType::East, 1, "織田勢が攻撃");
    log.Log(SimpleLogItem::eType::West, 2, "織田勢が攻撃");
    log.Log(SimpleLogItem::eType::System, 0, "");
    // Four calls leave two lines: the exact repeat and the empty text are dropped, while the same
    // words with another type and number count as a new line.
    EXPECT_EQ(log.count(), 2);
    EXPECT_EQ(log.GetLogs()[1]->Object()->GetComponentInChildren<Label>()->GetColor(), SimpleLogItem::WEST_COLOR);
    Frames(55);
    EXPECT_EQ(log.GetLogs()[0]->Object()->LocalPosition().y, 0) << "lines stay for two seconds";
    ASSERT_TRUE(RunUntil([&] { return log.count() == 0; }, 200));

    // Each line has its own number and text, so none is dropped as a repeat and the log overflows.
    for (int i = 0; i < 20; ++i) log.Log(SimpleLogItem::eType::Damage, i, fmt::format("{}の損害", i));
    Frames();
    EXPECT_GT(log.GetLogs()[0]->Object()->LocalPosition().y, 0) << "an overflowing log scrolls at once";
    // Lines hang down from 0, so the last one's y minus its height is its lower edge, and the
    // negated value is the depth that the log takes up. The wait ends on the first frame where
    // that fits, while lines are still there for back() to read.
    ASSERT_TRUE(RunUntil(
        [&] {
            const SimpleLogItem& last = *log.GetLogs().back();
            return -(last.Object()->LocalPosition().y - last.height()) <= log.maxHeight();
        },
        400));
    // The newest line is still the last, so the overflow was cleared from the oldest end.
    EXPECT_EQ(log.GetLogs().back()->text(), "19の損害");

    log.Hide();
    Frames(10);
    EXPECT_FALSE(log.Object()->IsActive());
    // Hiding a log that is already hidden must not keep the next Disp from showing it.
    log.HideImmediate();
    log.Disp();
    EXPECT_TRUE(log.Object()->IsActive());
}

}  // namespace
}  // namespace tw
