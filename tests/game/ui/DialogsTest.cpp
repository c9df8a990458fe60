/*
 * Plays the game's shared windows and the dimmer behind them as a player would: text is set, a
 * window opens, frames pass until it is open, a tap lands, and the answer is read. The windows and
 * the dimmer are single instances reached through Instance, so what one step leaves behind is seen
 * by the next, and several tests close or reopen a window to check what survives. The confirm
 * window's answer is used up by reading it, while the light dialog keeps its answer. Opening,
 * closing and fading take frames, so the tests let frames pass between steps.
 */
#include <gtest/gtest.h>

#include "base/Text.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/CommonFitToTextConfirmWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ConfirmWindowLight.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "game/ui/WaitConfirmWindow.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

// Takes the part of the screen under the windows: s_taps counts the taps that reach it, so a test
// can tell whether an overlay let one through.
DEFINE_COMPONENT(BehindScreen) {
    HANDLERS(OnClickBehind);
}

namespace {

using eState = CommonWindowController::eWindowState;
using eAnswer = ConfirmWindow::eAnswer;
using eLayer = clsCommonDefine::eLayer;

struct DialogsTest : testing::Test, Overlays {
    ConfirmWindow& Confirm() { return *ConfirmWindow::Instance; }
    CommonBlackBoardController& Dimmer() { return *CommonBlackBoardController::Instance; }
    // The centre is worked out at each call, from where the button stands at that moment.
    Vector2 Button(const char* name) { return Centre(Confirm().Object()->FindRecursive(name)); }
};

TEST_F(DialogsTest, AYesNoWindowOpensOverTheDimmerBlocksWhatIsBehindAndAnswersOnce) {
    // This tap proves that the point {300, 250} reaches the screen; the last tap of the test uses
    // the same point to show that it does so again.
    Tap({300, 250});
    ASSERT_EQ(BehindScreen::s_taps, 1) << "the screen takes taps while nothing covers it";
    ASSERT_FALSE(Confirm().Object()->IsActive()) << "a window switches itself off in its first update";

    Dimmer().Disp(eLayer::UiHeightGame);
    Confirm().SetSubTitle("確認");
    Confirm().SetText("この城を出陣させますか？");
    Confirm().Open("UI_main_text_030");
    // Open only starts the opening; each of the next two frames takes the state one step on, from
    // eInitOpening through eStartOpening to eOpening.
    EXPECT_EQ(Confirm().GetWindowState(), eState::eInitOpening);
    Frames();
    EXPECT_EQ(Confirm().GetWindowState(), eState::eStartOpening);
    Frames();
    EXPECT_EQ(Confirm().GetWindowState(), eState::eOpening);
    EXPECT_TRUE(Confirm().IsTweening());

    // While it grows, a tap on its yes button is dropped, and nothing behind hears it.
    Frames();
    Tap({-122, -110});
    // Checks that the tap did land on the button, so the missing answer comes from the window's
    // state and not from a tap beside it.
    ASSERT_EQ(UICamera::LastHit()->Name(), "ButtonYes");
    ASSERT_EQ(Confirm().GetWindowState(), eState::eOpening);
    ASSERT_TRUE(WaitFor(Confirm(), eState::eOpen));
    // Still no answer once the window is open: the early tap was dropped, not kept for later.
    EXPECT_EQ(Confirm().GetAnswer(), eAnswer::eNone);
    EXPECT_EQ(BehindScreen::s_taps, 1);
    Tap({400, 280});
    EXPECT_EQ(BehindScreen::s_taps, 1) << "the dimmer and the window's blocker swallow the tap";

    Tap(Button("ButtonYes"));
    EXPECT_EQ(Confirm().GetAnswer(), eAnswer::eYes);
    EXPECT_EQ(Confirm().GetAnswer(), eAnswer::eNone) << "an answer is read once";

    Confirm().Close();
    Dimmer().Hide();
    EXPECT_EQ(Confirm().GetWindowState(), eState::eClosing);
    Tap(Button("ButtonNo"));
    EXPECT_EQ(Confirm().GetAnswer(), eAnswer::eNone) << "a closing window answers nothing";
    ASSERT_TRUE(WaitFor(Confirm(), eState::eClose));
    // Leaves time after eClose for the window to switch itself off and for the dimmer to finish
    // its fade.
    Frames(10);
    EXPECT_FALSE(Confirm().Object()->IsActive());
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eHide);
    Tap({300, 250});
    EXPECT_EQ(BehindScreen::s_taps, 2);
}

// A sub-title and five lines of text, the longest that the game asks: the sub-title stands clear below the title's
// plate, and the text clear between it and the buttons.
TEST_F(DialogsTest, ASubTitleAndFiveLinesStandClearOfThePlateAndTheButtons) {
    constexpr float kClear = 10;
    SceneObject& window = *Confirm().Object();
    Confirm().SetSubTitle("引き継ぎ");
    Confirm().SetText(
        "城のデータをサーバーに預けて、<br>タイトルに戻ります。<br>別の端末で同じアカウントに<br>"
        "ログインすると引き継げます。<br>よろしいですか？");
    // Measures in the window's own space, so that the four boxes can be compared whatever scale
    // each has. In a box, y is the lower edge and y + height the upper one.
    const auto bounds = [&](const char* name) {
        return window.FindRecursive(name)->GetComponent<Widget>()->BoundsIn(window);
    };
    const Rect plate = bounds("TitlePlate/Plate");
    const Rect subTitle = bounds("SubTitle");
    const Rect text = bounds("Text");
    const Rect yes = bounds("ButtonYes/Background");
    // The gap is the lower edge of the higher box less the upper edge of the lower one: a plate
    // that ends at 100 needs a sub-title whose top is at 90 or less.
    EXPECT_GE(plate.y - (subTitle.y + subTitle.height), kClear) << "under the title's plate";
    EXPECT_GE(subTitle.y - (text.y + text.height), kClear) << "above the text";
    EXPECT_GE(text.y - (yes.y + yes.height), kClear) << "the text above the buttons";
}

TEST_F(DialogsTest, FreeCaptionsNeedBothTextsAndStayShownEmptyAfterClosing) {
    SceneObject& window = *Confirm().Object();
    const Ref<Label> yesText = window.FindRecursive("ButtonYes/FreeCaption")->GetComponent<Label>();
    // One empty text is enough to keep the yes button's caption hidden, even though its own text
    // is given.
    Confirm().SetButtonText("出陣", "");
    EXPECT_FALSE(yesText->IsActive());
    Confirm().SetButtonText("出陣", "待機");
    Confirm().ChangeButtonBG(true);
    EXPECT_TRUE(yesText->IsActive());
    EXPECT_EQ(window.FindRecursive("ButtonYes/Background")->GetComponent<Sprite>()->SpriteName(), "UI_main_button_12");
    // The text's size is its local scale, so the 26 checked after closing shows that this 30 lasts
    // for one opening only.
    Confirm().SetTextSize({30, 30});
    Confirm().Open("UI_main_text_030");
    ASSERT_TRUE(WaitFor(Confirm(), eState::eOpen));
    Confirm().Close();
    ASSERT_TRUE(WaitFor(Confirm(), eState::eClose));
    // Closing empties the caption but leaves it active. ResetButtonText is what hides it, and
    // after that call the button has its usual background again.
    EXPECT_TRUE(yesText->IsActive());
    EXPECT_EQ(yesText->Text(), "");
    EXPECT_EQ(window.FindRecursive("Text")->LocalScale().x, 26) << "closing puts the text's size back";
    Confirm().ResetButtonText();
    EXPECT_FALSE(yesText->IsActive());
    EXPECT_EQ(window.FindRecursive("ButtonYes/Background")->GetComponent<Sprite>()->SpriteName(), "UI_main_button_10");
}

TEST_F(DialogsTest, AQuestionWithoutASubtitleDoesNotShowTheLastQuestionsOne) {
    const Ref<Label> subtitle = Confirm().Object()->FindRecursive("SubTitle")->GetComponent<Label>();
    // The subtitle that the open window shows for a question.
    const auto shownFor = [&](const char* question) {
        Confirm().SetText(question);
        Confirm().Open("UI_main_text_030");
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return one.
        EXPECT_TRUE(WaitFor(Confirm(), eState::eOpen));
        // Copied while the window is open, since what counts is what the player sees, not what
        // closing leaves in the label.
        const std::string shown = subtitle->Text();
        Confirm().Close();
        EXPECT_TRUE(WaitFor(Confirm(), eState::eClose));
        return shown;
    };
    Confirm().SetSubTitle("レア武将の合成");
    EXPECT_EQ(shownFor("合成してもよろしいですか？"), "レア武将の合成");
    // Another screen asks its own question, which has no subtitle.
    EXPECT_EQ(shownFor("家宝合成を行いますか？"), "");
}

TEST_F(DialogsTest, TheLightDialogHidesTheDimmerWithTheAnswerAndEndsOnceTheWindowHasClosed) {
    ConfirmWindowLight dialog;
    dialog.Setup(
        {.m_eType = ConfirmWindowLight::DialogType::eYesNo, .m_strText = "売却しますか？", .m_bBlackBoard = true});
    dialog.Open();
    EXPECT_TRUE(Dimmer().isDisplayed());
    // The dialog moves on when UpdateMain is called, so the test calls it before each frame; 30
    // rounds are time enough for the window to open.
    for (int i = 0; i < 30; ++i) {
        dialog.UpdateMain();
        Frames();
    }
    ASSERT_EQ(Confirm().GetWindowState(), eState::eOpen);
    Tap(Button("ButtonNo"));
    // This one call takes the window's answer, starts its closing and hides the dimmer, yet
    // returns false because the window still has to finish closing.
    EXPECT_FALSE(dialog.UpdateMain());
    EXPECT_EQ(dialog.GetState(), ConfirmWindowLight::State::eClosing);
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eHiding);
    EXPECT_FALSE(dialog.IsEnd()) << "it ends only when the window has closed";
    // The limit of 60 frames keeps a dialog that does not end from hanging the test; the eClose
    // check below then fails instead.
    int frames = 0;
    while (!dialog.UpdateMain() && frames++ < 60) Frames();
    EXPECT_EQ(Confirm().GetWindowState(), eState::eClose);
    EXPECT_EQ(dialog.GetAnswer(), eAnswer::eNo);
    EXPECT_EQ(dialog.GetAnswer(), eAnswer::eNo) << "its answer stays until the next set-up";
}

TEST_F(DialogsTest, TheLightDialogWithOneButtonUsesTheErrorWindowAndAnswersYes) {
    ConfirmWindowLight dialog;
    // m_bBlackBoard is left out here, and the dimmer stays down. The error window itself reports
    // no more than a press, which the dialog turns into eYes.
    dialog.Setup({.m_eType = ConfirmWindowLight::DialogType::eYes, .m_strText = "保存に失敗しました。"});
    dialog.Open();
    ErrorWindow& window = *ErrorWindow::Instance;
    EXPECT_FALSE(Dimmer().isDisplayed());
    for (int i = 0; i < 30; ++i) {
        dialog.UpdateMain();
        Frames();
    }
    ASSERT_EQ(window.GetWindowState(), eState::eOpen);
    EXPECT_EQ(window.Object()->FindRecursive("Text")->GetComponent<Label>()->Text(), "保存に失敗しました。");
    Tap(Centre(window.Object()->FindRecursive("ButtonOk")));
    int frames = 0;
    while (!dialog.UpdateMain() && frames++ < 60) Frames();
    EXPECT_EQ(window.GetWindowState(), eState::eClose);
    EXPECT_EQ(dialog.GetAnswer(), eAnswer::eYes);
}

TEST_F(DialogsTest, TheErrorWindowCountsAPressOnlyWhileOpenAndOnce) {
    ErrorWindow& window = *ErrorWindow::Instance;
    window.SetText("通信エラーが発生しました。");
    window.Open("UI_main_text_030");
    // Two frames bring the window only as far as opening. The handler is then called directly, so
    // it is the window's own state and not the hit test that turns the press away.
    Frames(2);
    window.OnClickButton();
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    EXPECT_FALSE(window.IsPushButton()) << "a press while opening is ignored";
    Tap(Centre(window.Object()->FindRecursive("ButtonOk")));
    // Reading the press clears it, so the second call finds none.
    EXPECT_TRUE(window.IsPushButton());
    EXPECT_FALSE(window.IsPushButton());
}

// Two waiters share the one window: a message comes while the press on the last one still waits for its waiter to
// look, and the waiters look in either order. Each takes its own press, and neither the other's.
TEST_F(DialogsTest, TwoMessagesInTheSharedWindowEachTakeTheirOwnPressWhicheverLooksFirst) {
    for (const bool firstLooksFirst : {true, false}) {
        SCOPED_TRACE(firstLooksFirst ? "the first waiter looks first" : "the second waiter looks first");
        ErrorWindow& window = *ErrorWindow::Instance;
        // Each pass has messages of its own, and the wait for eClose at its end gives the next
        // pass a closed window to start from.
        ErrorMessage retry, screen;
        retry.Open("通信エラーが発生しました。\n再試行します。");
        ASSERT_TRUE(WaitFor(window, eState::eOpen));
        const Vector2 button = Centre(window.Object()->FindRecursive("ButtonOk"));
        EXPECT_FALSE(retry.Dismissed()) << "no press yet";
        Tap(button);
        // Opens before anyone has asked about the press, so the press has to stay with retry and
        // must not pass to screen.
        screen.Open("宝玉が足りません。");
        if (firstLooksFirst) {
            EXPECT_TRUE(retry.Dismissed());
            EXPECT_FALSE(screen.Dismissed()) << "the press came before its message";
        } else {
            EXPECT_FALSE(screen.Dismissed()) << "the press came before its message";
            EXPECT_TRUE(retry.Dismissed());
        }
        EXPECT_FALSE(retry.Dismissed()) << "an answer is taken once";
        // A message is gone when the window shows a later one or has closed: retry is gone here
        // with the window still open, while screen has to wait for eClose below.
        EXPECT_TRUE(retry.IsGone()) << "the window shows a later message";
        ASSERT_EQ(window.GetWindowState(), eState::eOpen) << "the later message still stands";
        EXPECT_EQ(window.Object()->FindRecursive("Text")->GetComponent<Label>()->Text(), "宝玉が足りません。");
        EXPECT_TRUE(screen.IsWaiting());

        // The centre found earlier still serves, because the window has stayed open with its
        // button in place.
        Tap(button);
        EXPECT_FALSE(retry.Dismissed());
        EXPECT_TRUE(screen.Dismissed());
        EXPECT_EQ(window.GetWindowState(), eState::eClosing);
        EXPECT_FALSE(screen.IsGone()) << "until the window has closed";
        ASSERT_TRUE(WaitFor(window, eState::eClose));
        EXPECT_TRUE(screen.IsGone());
    }
}

// A message that comes while another stands unanswered joins it: one press answers both, in either order of looking,
// and one that the window's closing by another hand answered does not wait for a press either.
TEST_F(DialogsTest, MessagesThatStoodTogetherInTheWindowAreAllAnsweredByItsOnePressOrItsClose) {
    for (const bool pressed : {true, false}) {
        for (const bool firstLooksFirst : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {} looks first", pressed ? "pressed" : "closed by another",
                                     firstLooksFirst ? "the first" : "the second"));
            ErrorWindow& window = *ErrorWindow::Instance;
            ErrorMessage first, second;
            first.Open("通信エラーが発生しました。");
            ASSERT_TRUE(WaitFor(window, eState::eOpen));
            // Here the second message opens before the press, not after it, and that order is what
            // lets one press answer both.
            second.Open("通信エラーが発生しました。\n再試行します。");
            EXPECT_FALSE(first.Dismissed());
            EXPECT_FALSE(second.Dismissed());
            if (pressed) {
                Tap(Centre(window.Object()->FindRecursive("ButtonOk")));
            } else {
                window.CloseImmediate();
            }
            // The two references change only who looks first; the checks that follow are the same
            // for either order.
            ErrorMessage& early = firstLooksFirst ? first : second;
            ErrorMessage& late = firstLooksFirst ? second : first;
            EXPECT_TRUE(early.Dismissed());
            // Asks only that the window is no longer open, so that the check fits both a press and
            // CloseImmediate.
            EXPECT_NE(window.GetWindowState(), eState::eOpen) << "the first look closes the window";
            EXPECT_TRUE(late.Dismissed());
            ASSERT_TRUE(WaitFor(window, eState::eClose));
            EXPECT_TRUE(first.IsGone());
            EXPECT_TRUE(second.IsGone());
        }
    }
}

TEST_F(DialogsTest, TheWaitWindowTakesPressesInEveryStateAndStartsUnchecked) {
    WaitConfirmWindow& window = *WaitConfirmWindow::Instance;
    // The confirm window drops a press while it opens or closes; this one takes a press even
    // before it has been opened.
    window.OnButtonYes();
    EXPECT_EQ(window.GetAnswer(), WaitConfirmWindow::eAnswer::eYes) << "even while closed";
    EXPECT_EQ(window.GetAnswer(), WaitConfirmWindow::eAnswer::eNone);
    window.Open();
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    // The box is ticked and not unticked again before the window closes, so a tick left over would
    // show after the second Open.
    Tap(Centre(window.Object()->FindRecursive("CheckBox")));
    EXPECT_TRUE(window.IsChecked());
    Tap(Centre(window.Object()->FindRecursive("ButtonNo")));
    EXPECT_EQ(window.GetAnswer(), WaitConfirmWindow::eAnswer::eNo);
    window.Close();
    ASSERT_TRUE(WaitFor(window, eState::eClose));
    window.Open();
    EXPECT_FALSE(window.IsChecked()) << "opening unchecks the box";
}

struct FitToTextTest : DialogsTest {
    CommonFitToTextConfirmWindow& Window() { return *CommonFitToTextConfirmWindow::Instance; }
    Vector3 FrameSize() { return Window().Object()->FindRecursive("Frame")->LocalScale(); }
    // Numbers the lines from 1, so the start of a page tells which line it begins with. Breaks
    // stand only between lines: Lines(3) has two.
    std::string Lines(int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back(fmt::format("{}行目", i));
        return Text::Join(lines, "\n");
    }
    // Calls the handler directly, without a hit test, and lets a frame pass before the result is
    // looked at.
    void Press() {
        Window().OnClickButton();
        Frames();
    }
};

TEST_F(FitToTextTest, ALongTextShowsInPagesEachSizedByItsOwnLines) {
    Window().SetText(Lines(30));
    ASSERT_EQ(Window().Pages().size(), 3u);
    EXPECT_EQ(Text::Split(Window().Pages()[2], "\n").size(), 4u);
    // The frame is 236 high plus 26 for each break, so 13 lines with 12 breaks give 548. All 30
    // lines would need 236 + 26 * 29 = 990, far over the limit of 640 checked next.
    EXPECT_EQ(FrameSize().y, 236 + 26 * 12) << "the first page is sized for its own 13 lines, not for all 30";
    EXPECT_LE(FrameSize().y, 640);
    Window().Open("UI_main_text_030");
    ASSERT_TRUE(WaitFor(Window(), eState::eOpen));
    Press();
    EXPECT_FALSE(Window().IsPushButton());
    // Eight bytes of UTF-8: two digits, then two characters of three bytes each.
    EXPECT_EQ(Window().Object()->FindRecursive("Text")->GetComponent<Label>()->Text().substr(0, 8), "14行目");
    Press();
    EXPECT_EQ(FrameSize().y, 236 + 26 * 3);
    EXPECT_FALSE(Window().IsPushButton());
    // Three pages take three presses: the first two turn the page and the third is the answer.
    Press();
    EXPECT_TRUE(Window().IsPushButton()) << "only the press on the last page counts";
}

TEST_F(FitToTextTest, ATextOfThirteenBreaksIsOnePageAndShortLinesKeepTheSmallestFrame) {
    // Fourteen lines have 13 breaks and still make one page, although the 30 lines above were cut
    // after 13. The height is 236 + 338 = 574, within the same limit of 640.
    Window().SetText(Lines(14));
    EXPECT_EQ(Window().Pages().size(), 1u);
    EXPECT_EQ(FrameSize().x, 340);
    EXPECT_EQ(FrameSize().y, 236 + 26 * 13);
}

TEST_F(FitToTextTest, APressWithNoPageLeftOnlyCountsAsThePress) {
    // A text set by this message id leaves Pages empty, so the first press has no page to turn to
    // and counts at once.
    Window().SetText(GameMessage::eID{6});
    EXPECT_TRUE(Window().Pages().empty());
    Window().Open("UI_main_text_030");
    ASSERT_TRUE(WaitFor(Window(), eState::eOpen));
    Press();
    EXPECT_TRUE(Window().IsPushButton());
    Press();
    EXPECT_TRUE(Window().IsPushButton()) << "a second press finds no page and still counts";
}

TEST_F(DialogsTest, TheDimmerShowsOneLayerAtATimeAndCountsNoUsers) {
    Dimmer().Disp(eLayer::UiHeightGame);
    Dimmer().Disp(eLayer::UiFrontGame);
    EXPECT_EQ(Dimmer().GetDispLayer(), eLayer::UiHeightGame) << "a second request is ignored";
    // One Hide is enough after two calls of Disp, since the dimmer keeps no count of requests.
    Dimmer().Hide();
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eHiding) << "hiding cuts the fade-in short";
    Frames(20);
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eHide);
    EXPECT_EQ(Dimmer().GetDispLayer(), eLayer::Invalid);

    Dimmer().Disp(eLayer::UiHeightGame);
    Frames(20);
    ASSERT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eDisp);
    // Disp was ignored while the dimmer was up; ExclusiveDisp takes the dimmer over in that state
    // and moves it to another layer.
    Dimmer().ExclusiveDisp(eLayer::UiFrontGame);
    Frames(20);
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eDisp);
    EXPECT_EQ(Dimmer().GetDispLayer(), eLayer::UiFrontGame);
    const SceneObject& root = *Dimmer().Object();
    EXPECT_FALSE(root.Find("Height")->IsActive()) << "the old layer switches off when its fade ends";
    EXPECT_TRUE(root.Find("Front")->IsActive());

    // Shown again while it fades out, on another layer: the fading layer switches off at the end of its fade.
    Dimmer().Hide();
    // Two frames leave the fade-out unfinished, so the next Disp comes while the dimmer is hiding.
    // It is accepted there, unlike while the dimmer is shown.
    Frames(2);
    Dimmer().Disp(eLayer::UiHeightGame);
    EXPECT_EQ(Dimmer().GetDispLayer(), eLayer::UiHeightGame);
    Frames(20);
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eDisp);
    EXPECT_FALSE(root.Find("Front")->IsActive());
    EXPECT_TRUE(root.Find("Height")->IsActive());
    Dimmer().ExclusiveDisp(eLayer::UiFrontGame);
    Frames(20);

    Dimmer().HideImidiate();
    EXPECT_FALSE(root.Find("Front")->IsActive());
    EXPECT_FALSE(Dimmer().isDisplayed());
    // HideImidiate leaves a state in which a plain Disp is refused. Ending that state first makes
    // sure that the next Disp is refused for its layer alone.
    Dimmer().ForceHideEnd();
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eHide);
    Dimmer().Disp(static_cast<eLayer>(16));
    EXPECT_EQ(Dimmer().GetState(), CommonBlackBoardController::eState::eHide) << "only the four layers are taken";
}

TEST_F(DialogsTest, AMessageOverAPresentationThatTookTheDimmerAwayIsDimmedAndThePresentationGetsItBack) {
    using eState = CommonBlackBoardController::eState;
    const SceneObject& root = *Dimmer().Object();
    const auto shownOn = [&](const char* layer) { return Dimmer().isDisplayed() && root.Find(layer)->IsActive(); };
    // Brings the dimmer fully up on the front layer and takes it away at once, which leaves
    // eForceHide. The result goes back for the caller to assert, because a fatal assertion cannot
    // stand in a lambda that returns a value.
    const auto takeAway = [&] {
        Dimmer().Disp(eLayer::UiFrontGame);
        Frames(20);
        Dimmer().HideImidiate();
        return Dimmer().GetState() == eState::eForceHide;
    };

    // Nothing comes between: the presentation puts the same dimming back at once.
    ASSERT_TRUE(takeAway());
    Dimmer().DispAfterTakenAway(eLayer::UiFrontGame);
    // No frame passes between the call and this check, so the dimmer is back without waiting for a
    // fade.
    EXPECT_EQ(Dimmer().GetState(), eState::eDisp);

    // A message comes up over the presentation: a plain Disp is refused, this one dims it on its own layer.
    Dimmer().Hide();
    // Lets the dimmer reach eHide, from which the Disp inside takeAway is accepted.
    Frames(20);
    ASSERT_TRUE(takeAway());
    Dimmer().Disp(eLayer::UiHeightGame);
    EXPECT_EQ(Dimmer().GetState(), eState::eForceHide) << "what the message met before";
    Dimmer().DispOverTakenAway(eLayer::UiHeightGame);
    Frames(20);
    EXPECT_TRUE(shownOn("Height"));
    EXPECT_FALSE(root.Find("Front")->IsActive());
    // Its answer lifts the dimmer; the presentation, once over, dims again.
    Dimmer().Hide();
    Frames(20);
    // The same call as in the first case, but the dimmer was lifted in between, so frames pass
    // before its layer is checked.
    Dimmer().DispAfterTakenAway(eLayer::UiFrontGame);
    Frames(20);
    EXPECT_TRUE(shownOn("Front"));
    EXPECT_EQ(Dimmer().GetDispLayer(), eLayer::UiFrontGame);
}

}  // namespace
}  // namespace tw
