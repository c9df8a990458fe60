#include <gtest/gtest.h>

#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eAnswer = ConfirmWindow::eAnswer;
using eDimmer = CommonBlackBoardController::eState;

/// A screen's modal over the shared windows, with the screen's own blocker.
struct ScreenKitTest : testing::Test, Overlays {
    ScreenKitTest() : Overlays(R"(<Object name="ScreenBlocker" active="false"/>)") {
        m_Modal.SetBlocker(World::Find("ScreenBlocker"));
    }
    static ConfirmWindow& Confirm() { return *ConfirmWindow::Instance; }
    static eDimmer Dimmer() { return CommonBlackBoardController::Instance->GetState(); }
    static bool Blocked() { return World::Find("ScreenBlocker")->IsActive(); }
    static Vector2 Button(const char* name) { return Centre(Confirm().Object()->FindRecursive(name)); }

    /// Frames in which the screen polls its modal, until it hands the answer back; at most two seconds.
    std::optional<eAnswer> Poll(std::initializer_list<eAnswer> keep = {}) {
        for (int frame = 0; frame < 60; ++frame) {
            if (auto answer = m_Modal.Answer(Confirm(), keep)) return answer;
            Frames();
        }
        return std::nullopt;
    }

    /// Opens a question, which waits for a touch, and answers it with はい, which the screen keeps.
    bool AnswerYesAndKeep() {
        m_Modal.OpenConfirm();
        if (Poll()) return false;
        Tap(Button("ButtonYes"));
        return Poll({eAnswer::eYes}) == eAnswer::eYes;
    }

    ScreenModal m_Modal;
};

TEST_F(ScreenKitTest, AnAnswerComesBackOnceTheWindowHasClosedWithTheDimmerLiftingAsItCloses) {
    m_Modal.OpenConfirm();
    EXPECT_EQ(Dimmer(), eDimmer::eDisping);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(Poll()) << "no answer while nothing is pressed";

    Tap(Button("ButtonNo"));
    EXPECT_FALSE(m_Modal.Answer(Confirm())) << "the press closes the window, whose answer waits for its end";
    EXPECT_EQ(Confirm().GetWindowState(), CommonWindowController::eWindowState::eClosing);
    EXPECT_EQ(Dimmer(), eDimmer::eHiding) << "the dimmer lifts together with the closing window";
    EXPECT_TRUE(Blocked()) << "the screen stays blocked until the window is gone";

    EXPECT_EQ(Poll(), eAnswer::eNo);
    EXPECT_EQ(Confirm().GetWindowState(), CommonWindowController::eWindowState::eClose);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(m_Modal.IsHeld());
    EXPECT_FALSE(m_Modal.Answer(Confirm())) << "an answer is handed back once";
}

// A player who closes one page of a list and at once opens the next: the first window has gone while its dimming still
// fades out, and the second is dimmed as the first was, so that the screen behind takes none of his touches.
TEST_F(ScreenKitTest, AWindowOpenedWhileTheLastOnesDimmingFadesOutIsDimmedToo) {
    m_Modal.OpenConfirm();
    EXPECT_FALSE(Poll());
    Tap(Button("ButtonNo"));
    ASSERT_EQ(Poll(), eAnswer::eNo);
    ASSERT_EQ(Dimmer(), eDimmer::eHiding) << "the window goes before its dimming";

    m_Modal.OpenConfirm();
    EXPECT_EQ(Dimmer(), eDimmer::eDisping) << "the fade turns back";
    EXPECT_TRUE(WaitFor(Confirm(), CommonWindowController::eWindowState::eOpen));
    Frames(20);
    EXPECT_EQ(Dimmer(), eDimmer::eDisp);
    EXPECT_TRUE(CommonBlackBoardController::Instance->Object()->Find("Height")->IsActive());
    Tap(Button("ButtonNo"));
    EXPECT_EQ(Poll(), eAnswer::eNo) << "the second window answers as the first";
    Frames(20);
    EXPECT_EQ(Dimmer(), eDimmer::eHide);
}

TEST_F(ScreenKitTest, AKeptAnswerHoldsTheDimmerForTheNextWindowUntilThatOneIsAnswered) {
    ASSERT_TRUE(AnswerYesAndKeep());
    Frames(10);
    EXPECT_EQ(Dimmer(), eDimmer::eDisp) << "a kept answer leaves the dimmer up";
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(m_Modal.IsHeld());

    m_Modal.OpenMessage("編成を保存しました。");
    ErrorWindow& message = *ErrorWindow::Instance;
    EXPECT_EQ(Dimmer(), eDimmer::eDisp) << "the next window opens over the same dimming";
    m_Modal.OpenMessage("編成を保存しました。", clsCommonDefine::eLayer::UiFrontGame);
    EXPECT_EQ(Dimmer(), eDimmer::eDisping) << "a window of another layer takes the dimmer along";
    EXPECT_TRUE(WaitFor(message, CommonWindowController::eWindowState::eOpen));
    EXPECT_FALSE(m_Modal.MessageDone());
    Tap(Centre(message.Object()->FindRecursive("ButtonOk")));
    bool done = false;
    for (int frame = 0; frame < 60 && !done; ++frame, Frames()) done = m_Modal.MessageDone();
    EXPECT_TRUE(done);
    EXPECT_FALSE(Blocked());
    Frames(10);
    EXPECT_EQ(Dimmer(), eDimmer::eHide);
}

TEST_F(ScreenKitTest, AMessageWhosePressAnotherWaiterTookIsDoneOnceTheWindowHasClosed) {
    // A download that failed behind the screen waits on the same window, reads the press first and closes it.
    m_Modal.OpenMessage("通信エラーが発生しました");
    ErrorWindow& message = *ErrorWindow::Instance;
    ASSERT_TRUE(WaitFor(message, CommonWindowController::eWindowState::eOpen));
    EXPECT_FALSE(m_Modal.MessageDone());
    Tap(Centre(message.Object()->FindRecursive("ButtonOk")));
    ASSERT_TRUE(message.IsPushButton());
    message.Close();
    bool done = false;
    for (int frame = 0; frame < 60 && !done; ++frame, Frames()) done = m_Modal.MessageDone();
    EXPECT_TRUE(done) << "the screen goes on rather than wait for a press that is gone";
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(m_Modal.MessageDone()) << "it is done once";
}

TEST_F(ScreenKitTest, EndLiftsWhatAKeptAnswerHeldAndALeftDimmerStaysForItsNewOwner) {
    ASSERT_TRUE(AnswerYesAndKeep());
    m_Modal.LeaveDimmer();
    m_Modal.End();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Dimmer(), eDimmer::eDisp) << "the dimmer was left to another flow";

    CommonBlackBoardController::Instance->Hide();
    Frames(10);
    ASSERT_TRUE(AnswerYesAndKeep());
    m_Modal.End();
    EXPECT_FALSE(Blocked());
    Frames(10);
    EXPECT_EQ(Dimmer(), eDimmer::eHide);
    m_Modal.End();
    EXPECT_EQ(Dimmer(), eDimmer::eHide) << "ending twice does nothing";
}

// The gacha's page closes and the screen takes the dimmer away at once while its pictures load again under the cover,
// then ends: the dimmer is lifted for good, and the next window of any screen is dimmed again.
TEST_F(ScreenKitTest, ADimmerTakenAwayForNowIsLiftedForGoodByEndOrAnAnswer) {
    ASSERT_TRUE(AnswerYesAndKeep());
    Frames(10);
    m_Modal.HideDimmerForNow();
    ASSERT_EQ(Dimmer(), eDimmer::eForceHide);
    m_Modal.End();
    EXPECT_EQ(Dimmer(), eDimmer::eHide);

    ScreenModal other;
    other.OpenConfirm();
    EXPECT_EQ(Dimmer(), eDimmer::eDisping) << "another screen's window dims again";
    EXPECT_TRUE(WaitFor(Confirm(), CommonWindowController::eWindowState::eOpen));
    Frames(10);
    other.HideDimmerForNow();
    other.ShowDimmerAgain();
    EXPECT_EQ(Dimmer(), eDimmer::eDisp) << "put back, it stands as before";
    other.HideDimmerForNow();
    Tap(Button("ButtonNo"));
    for (int frame = 0; frame < 60 && !other.Answer(Confirm()); ++frame) Frames();
    EXPECT_EQ(Dimmer(), eDimmer::eHide) << "an answer while it is away lifts it too";
}

// A menu closed a moment after its page opened a window: the window is turned back from any step of its opening, so
// that it does not go on to stand open over a screen that no longer waits on it, and the dimmer and blocker go.
TEST_F(ScreenKitTest, AWindowDismissedWhileStillOpeningClosesFromEveryStepOfItsOpening) {
    using eWindow = CommonWindowController::eWindowState;
    for (const int framesIn : {0, 1, 2, 4}) {
        SCOPED_TRACE(framesIn);
        m_Modal.OpenConfirm();
        Frames(framesIn);
        ASSERT_NE(Confirm().GetWindowState(), eWindow::eOpen) << "still on its way open";
        m_Modal.Dismiss();
        EXPECT_FALSE(m_Modal.IsHeld());
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(WaitFor(Confirm(), eWindow::eClose));
        Frames(30);
        EXPECT_EQ(Confirm().GetWindowState(), eWindow::eClose) << "it does not open after all";
        EXPECT_FALSE(Confirm().Object()->IsActive());
        EXPECT_EQ(Dimmer(), eDimmer::eHide);
    }
}

// A battle takes the screen from a screen whose question or message stands, open or still opening: the window closes
// in that frame, and the blocker and the dimmer go.
TEST_F(ScreenKitTest, EndingAtOnceClosesTheWindowOrTheMessageInThatFrame) {
    using eWindow = CommonWindowController::eWindowState;
    for (const int framesIn : {1, 30}) {
        SCOPED_TRACE(framesIn);
        m_Modal.OpenConfirm();
        Frames(framesIn);
        m_Modal.EndAtOnce();
        EXPECT_EQ(Confirm().GetWindowState(), eWindow::eClose);
        EXPECT_FALSE(m_Modal.IsHeld());
        EXPECT_FALSE(Blocked());

        m_Modal.OpenMessage("購入できませんでした。");
        Frames(framesIn);
        m_Modal.EndAtOnce();
        EXPECT_EQ(ErrorWindow::Instance->GetWindowState(), eWindow::eClose);
        EXPECT_FALSE(Blocked());
        Frames(30);
        EXPECT_EQ(Dimmer(), eDimmer::eHide);
    }
}

/// A tab of the shared piece, whose caption is outlined in dark for the light captions of the tabs behind.
struct TabCaption : testing::Test, Overlays {
    TabCaption() : Overlays(R"(<Tab text="常設"/>)") {}
    static Label& Caption() { return *World::Find("Tab/Label")->GetComponent<Label>(); }
};

TEST_F(TabCaption, TheChosenTabsDarkCaptionGoesWithoutTheOutlineAndGetsItBackBehind) {
    ASSERT_EQ(Caption().Effect(), LabelEffect::Outline);
    const Color outline = Caption().EffectColor();
    constexpr Color kDark = Color::FromBytes(104, 27, 0), kLight = Color::FromBytes(255, 241, 148);

    kit::PaintTabCaption(Caption(), kDark, true);
    EXPECT_EQ(Caption().Effect(), LabelEffect::None) << "a dark outline would blur the dark caption";
    EXPECT_EQ(Caption().GetColor(), kDark);

    kit::PaintTabCaption(Caption(), kLight, false);
    EXPECT_EQ(Caption().Effect(), LabelEffect::Outline);
    EXPECT_EQ(Caption().EffectColor(), outline) << "the piece's own outline";
    EXPECT_EQ(Caption().GetColor(), kLight);
}

}  // namespace
}  // namespace tw
