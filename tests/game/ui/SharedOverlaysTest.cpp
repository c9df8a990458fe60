#include <gtest/gtest.h>

#include "game/core/CommonOverlays.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/Overlays.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eState = CommonWindowController::eWindowState;
using Answer = RequestDialogs::Answer;

struct SharedOverlaysTest : testing::Test, Overlays {
    static CommonOverlays& Shared() { return *CommonOverlays::Current(); }
};

TEST_F(SharedOverlaysTest, AnErrorThatEndsTheSessionCountsItsButtonOnlyOnceTheScreenIsCovered) {
    ASSERT_TRUE(CommonOverlays::Current());
    Shared().OpenError("ログインしてください。<br>タイトルに戻ります。", true);
    ErrorWindow& window = *ErrorWindow::Instance;
    EXPECT_EQ(window.Object()->FindRecursive("Text")->GetComponent<Label>()->Text(),
              "ログインしてください。\nタイトルに戻ります。");
    EXPECT_TRUE(Shared().IsHoldingReplies());
    EXPECT_EQ(Shared().GetCoverState(), CommonOverlays::eCover::eFadeIn);
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    EXPECT_TRUE(Shared().IsAnyWindowUp());
    for (int i = 0; i < 40 && !LoadAnimManager::Instance->IsEndFadeIn(); ++i) {
        window.OnClickButton();
        EXPECT_FALSE(Shared().PollError()) << "not before the screen is covered";
        Frames();
    }
    // The window shows over the cover, and its button takes the touch there.
    const Ref<SceneObject> button = window.Object()->FindRecursive("ButtonOk");
    Tap(Centre(button));
    ASSERT_TRUE(UICamera::LastHit());
    EXPECT_TRUE(UICamera::LastHit()->IsInside(button)) << UICamera::LastHit()->Path() << " took the touch";
    EXPECT_TRUE(Shared().PollError());
    EXPECT_EQ(window.GetWindowState(), eState::eClosing) << "the press closes the window";
}

// A screen that polls the shared window for a message of its own, or a battle's turn that closes its steps'
// questions, may close the window while a request's message stands in it; that close answers the request too, rather
// than leave every later request waiting, or bring the message back for the other screen to take its press again.
TEST_F(SharedOverlaysTest, AnErrorWhoseWindowAnotherScreenClosedCountsAsAnswered) {
    Shared().OpenError("すでに合戦参加中です。", false);
    ErrorWindow& window = *ErrorWindow::Instance;
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    EXPECT_FALSE(Shared().PollError()) << "an open window waits for its press";
    window.OnClickButton();
    window.Close();
    ASSERT_TRUE(WaitFor(window, eState::eClose));
    EXPECT_TRUE(Shared().PollError()) << "the request goes on";
    EXPECT_EQ(window.GetWindowState(), eState::eClose) << "the message does not come back";
}

// A screen's message that comes after the press on a request's error, before the request queue has looked, waits for
// a press of its own; and a download's retry whose message the screen's press answers goes on.
TEST_F(SharedOverlaysTest, ARequestsErrorAndTheMessagesAfterItEachTakeTheirOwnPress) {
    Shared().OpenError("通信エラーが発生しました。", false);
    ErrorWindow& window = *ErrorWindow::Instance;
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    const Vector2 button = Centre(window.Object()->FindRecursive("ButtonOk"));
    Tap(button);
    ErrorMessage screen;
    screen.Open("宝玉が足りません。");
    EXPECT_TRUE(Shared().PollError()) << "the request goes on";
    EXPECT_EQ(window.GetWindowState(), eState::eOpen) << "and leaves the screen's message standing";
    EXPECT_FALSE(screen.Dismissed());

    const int retry = Shared().OpenErrorWindow("通信エラーが発生しました。\n再試行します。");
    EXPECT_FALSE(Shared().IsErrorWindowAnswered(retry)) << "the retry joined the screen's message";
    Tap(button);
    EXPECT_TRUE(screen.Dismissed());
    EXPECT_TRUE(Shared().IsErrorWindowAnswered(retry));
    EXPECT_EQ(window.GetWindowState(), eState::eClosing);
}

TEST_F(SharedOverlaysTest, TheRetryDialogAnswersYesOrNoButNotItsCloseButton) {
    Shared().OpenConfirm("通信エラーが発生しました。\nリトライしますか？");
    ConfirmWindow& window = *ConfirmWindow::Instance;
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    Tap(Centre(window.Object()->FindRecursive("ButtonClose")));
    EXPECT_EQ(Shared().PollConfirm(), Answer::None);
    Tap(Centre(window.Object()->FindRecursive("ButtonYes")));
    EXPECT_EQ(Shared().PollConfirm(), Answer::Yes);
    EXPECT_EQ(window.GetWindowState(), eState::eClosing);
    ASSERT_TRUE(WaitFor(window, eState::eClose));
    EXPECT_FALSE(Shared().IsHoldingReplies());

    window.Open("UI_main_text_030");
    EXPECT_TRUE(Shared().IsHoldingReplies()) << "a screen's own confirm window holds the replies";
    window.setEnableWebRequest(true);
    EXPECT_FALSE(Shared().IsHoldingReplies()) << "unless it lets them through";
    CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    window.CloseImmediate();
    EXPECT_FALSE(window.enableWebRequest());
    EXPECT_TRUE(Shared().IsAnyWindowUp()) << "the dimmer still counts";
}

// A request made while the screen changes fails under the closed loading cover; its question must take the answer
// there, or the request and the cover wait on each other for ever.
TEST_F(SharedOverlaysTest, TheRetryDialogTakesItsAnswerOverTheClosedLoadingCover) {
    LoadAnimManager::Instance->FadeIn(true);
    for (int i = 0; i < 60 && !LoadAnimManager::Instance->IsEndFadeIn(); ++i) Frames();
    ASSERT_TRUE(LoadAnimManager::Instance->IsEndFadeIn());
    Shared().OpenConfirm("通信エラーが発生しました。\nリトライしますか？");
    ConfirmWindow& window = *ConfirmWindow::Instance;
    ASSERT_TRUE(WaitFor(window, eState::eOpen));
    const Ref<SceneObject> button = window.Object()->FindRecursive("ButtonYes");
    Tap(Centre(button));
    ASSERT_TRUE(UICamera::LastHit());
    EXPECT_TRUE(UICamera::LastHit()->IsInside(button)) << UICamera::LastHit()->Path() << " took the touch";
    EXPECT_EQ(Shared().PollConfirm(), Answer::Yes);
}

}  // namespace
}  // namespace tw
