/*
 * Opens and closes a window in a loaded scene and checks its state, scale, alpha and active flag,
 * and the order of its hooks. HookWindow stands in for a real window: it overrides the hooks of
 * CommonWindowController and notes each call with the state at that moment. Open and the closing
 * calls act at once on the state, while the tweens advance only as World::Step runs, so the tests
 * alternate calls with counted frames. The world is shared by the whole program and is cleared
 * after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Panel.h"

namespace tw {

/// A window that writes down its hooks with the state that each one saw.
class HookWindow : public CommonWindowController {
    COMPONENT(HookWindow, CommonWindowController);

public:
    /// As most windows do, a button's press is kept whatever the window's state, until it is read.
    enum class eAnswer { eNone, eClose };
    std::vector<std::string> hooks;
    int mainSteps = 0;
    void SetZeroClear(bool clear) { m_bZeroClear = clear; }
    void Press() { m_Answer = eAnswer::eClose; }
    // Reading takes the answer away: a second read without another Press gives eNone.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }

protected:
    void UpdateMain() override { ++mainSteps; }
    void BeforeOpen() override { Note("BeforeOpen"); }
    void JustOpen() override { Note("JustOpen"); }
    void BeforeClose() override { Note("BeforeClose"); }
    void JustClose() override { Note("JustClose"); }

private:
    eAnswer m_Answer = eAnswer::eNone;
    // The number is the enumerator's value when the hook runs, so the strings expected below
    // change if the values of eWindowState do. It also shows whether the state was changed before
    // or after the hook.
    void Note(std::string_view hook) { hooks.push_back(fmt::format("{} {}", hook, static_cast<int>(m_WindowState))); }
};

DEFINE_COMPONENT(HookWindow) {}

namespace {

using eState = CommonWindowController::eWindowState;

struct WindowTest : testing::Test {
    WindowTest() {
        const Ref<SceneObject> root = Scenes::LoadText("Window", R"(
            <UIRoot name="Root" layer="12"><Panel name="Window" script="HookWindow" scale="1.5"><WindowTweens/></Panel></UIRoot>)");
        window = root->Find("Window")->GetComponent<HookWindow>();
        // The first update hides the window, so each test of this fixture begins with a closed,
        // inactive window.
        World::Step();
    }
    ~WindowTest() override { World::Clear(); }

    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) World::Step();
    }
    bool WaitFor(eState state) {
        // Gives up after 30 frames, so a window stuck in a state fails its test rather than
        // hanging it. The state is looked at before each step: a window already there costs no
        // frame.
        for (int i = 0; i < 30 && window->GetWindowState() != state; ++i) Frames();
        return window->GetWindowState() == state;
    }

    Ref<HookWindow> window;
};

TEST_F(WindowTest, TheFirstUpdateShrinksFadesAndSwitchesTheWindowOff) {
    EXPECT_FALSE(window->Object()->IsActive());
    EXPECT_EQ(window->Object()->LocalScale(), Vector3(0));
    EXPECT_EQ(window->GetComponent<Panel>()->Alpha(), 0);
    EXPECT_EQ(window->GetWindowState(), eState::eClose);
}

TEST_F(WindowTest, OpeningAndClosingCallTheHooksInTheirStatesAndTheTweenStartsOnTheSecondUpdate) {
    window->Open();
    window->Open();
    EXPECT_THAT(window->hooks, testing::ElementsAre("BeforeOpen 0")) << "a second Open does nothing";
    EXPECT_TRUE(window->isOpen());
    // Counted from here, not from 0, as the fixture's own step came before.
    const int steps = window->mainSteps;
    Frames(2);
    EXPECT_EQ(window->GetWindowState(), eState::eOpening);
    EXPECT_EQ(window->mainSteps, steps) << "no main step in the two frames before the tween";
    // This call must leave no trace: the list at the end of the test holds a single BeforeClose,
    // from the later Close.
    window->Close();
    EXPECT_EQ(window->GetWindowState(), eState::eOpening) << "Close waits for an open window";
    ASSERT_TRUE(WaitFor(eState::eOpen));
    EXPECT_GT(window->mainSteps, steps) << "the main step runs while opening";
    // The scene gives the window a scale of 1.5, but opening ends at 1; the scale it was loaded
    // with does not come back.
    EXPECT_EQ(window->Object()->LocalScale(), Vector3(1)) << "the tween ends on its end value";
    window->Close();
    ASSERT_TRUE(WaitFor(eState::eClose));
    EXPECT_FALSE(window->Object()->IsActive());
    EXPECT_THAT(window->hooks, testing::ElementsAre("BeforeOpen 0", "JustOpen 4", "BeforeClose 5", "JustClose 0"));
}

TEST_F(WindowTest, AWindowClosedBeforeItsOpenTweenStartsClosesByTheCloseTween) {
    window->Open();
    Frames();
    // Unlike Close, ForceClose takes effect while the window is still opening. One frame has
    // passed, so the open tween, due on the second update, has not begun, and JustOpen is missing
    // from the hooks below.
    window->ForceClose();
    EXPECT_EQ(window->GetWindowState(), eState::eClosing);
    Frames();
    EXPECT_NE(window->GetWindowState(), eState::eOpening) << "the open step does not run";
    ASSERT_TRUE(WaitFor(eState::eClose));
    EXPECT_FALSE(window->Object()->IsActive());
    EXPECT_THAT(window->hooks, testing::ElementsAre("BeforeOpen 0", "BeforeClose 5", "JustClose 0"));
}

TEST_F(WindowTest, AWindowReopenedWhileItsCloseTweenRunsEndsTheCloseAndStaysOpen) {
    window->Open();
    ASSERT_TRUE(WaitFor(eState::eOpen));
    window->Close();
    Frames(2);
    ASSERT_EQ(window->GetWindowState(), eState::eClosing);
    window->hooks.clear();
    window->Open();
    // No frame passes between the two hooks: Open itself finishes the running close, with its
    // JustClose, before it begins to open.
    EXPECT_THAT(window->hooks, testing::ElementsAre("JustClose 0", "BeforeOpen 0"));
    ASSERT_TRUE(WaitFor(eState::eOpen));
    // Enough frames for an end left over from the old close tween to arrive and do its harm, if it
    // were still alive.
    Frames(30);
    EXPECT_EQ(window->GetWindowState(), eState::eOpen) << "the old close tween does not switch it off";
    EXPECT_TRUE(window->Object()->IsActive());
    EXPECT_EQ(window->Object()->LocalScale(), Vector3(1));
}

TEST_F(WindowTest, TheForcedClosesCallEachHookOnceAndResetCallsNone) {
    window->Open();
    ASSERT_TRUE(WaitFor(eState::eOpen));
    window->hooks.clear();
    window->ForceCloseOnClosed();
    EXPECT_EQ(window->GetWindowState(), eState::eClose);
    Frames(15);
    // BeforeClose sees 0 here and 5 in an ordinary close, so this call sets the closed state
    // before its first hook. The list is compared after 15 frames to catch a second JustClose from
    // the tween.
    EXPECT_THAT(window->hooks, testing::ElementsAre("BeforeClose 0", "JustClose 0"))
        << "the tween's end changes nothing";
    EXPECT_TRUE(window->Object()->IsActive()) << "the object stays on";
    const int steps = window->mainSteps;
    Frames();
    EXPECT_EQ(window->mainSteps, steps + 1) << "an active closed window keeps stepping";

    window->hooks.clear();
    // The window is already closed, yet both hooks run again, and this time the object is switched
    // off.
    window->CloseImmediate();
    EXPECT_THAT(window->hooks, testing::ElementsAre("BeforeClose 0", "JustClose 0"));
    EXPECT_FALSE(window->Object()->IsActive());

    window->Open();
    // Drops the BeforeOpen of the line above, so that whatever is left would come from Reset.
    window->hooks.clear();
    window->Reset();
    EXPECT_TRUE(window->hooks.empty());
    EXPECT_EQ(window->GetWindowState(), eState::eClose);
    EXPECT_FALSE(window->Object()->IsActive());
}

// A screen that reads a window's answer and closes it by hand: a tap on the window while it still grows is read only
// once it stands open, where its Close works, rather than be taken at once and its Close lost.
TEST_F(WindowTest, ATapWhileTheWindowGrowsIsReadOnceItStandsOpenAndItsCloseThenWorks) {
    using eAnswer = HookWindow::eAnswer;
    window->Open();
    Frames(3);
    ASSERT_EQ(window->GetWindowState(), eState::eOpening);
    window->Press();
    // A refused read must leave the press where it is; the same press is read below, once the
    // window is open.
    EXPECT_EQ(kit::AnswerOnceOpen(window), eAnswer::eNone) << "nothing is read while the window grows";
    ASSERT_TRUE(WaitFor(eState::eOpen));
    ASSERT_EQ(kit::AnswerOnceOpen(window), eAnswer::eClose) << "the tap waited in the window";
    window->Close();
    EXPECT_EQ(window->GetWindowState(), eState::eClosing);
    window->Press();
    EXPECT_EQ(kit::AnswerOnceOpen(window), eAnswer::eNone) << "nor while it closes";
    ASSERT_TRUE(WaitFor(eState::eClose));
    // An empty reference gives eNone, so a caller need not test for it first.
    EXPECT_EQ(kit::AnswerOnceOpen(Ref<HookWindow>()), eAnswer::eNone) << "a window that is gone answers nothing";
}

// Stands outside the fixture because SetZeroClear must come before the first update, and the
// fixture's constructor already runs that one. It therefore clears the world itself; its checks
// are EXPECTs, which do not return early, so the last line is reached when one fails.
TEST(WindowZeroClear, AWindowThatKeepsItsScaleStillFadesToNothing) {
    const Ref<SceneObject> root = Scenes::LoadText("Window", R"(
        <UIRoot name="Root" layer="12"><Panel name="Window" script="HookWindow" scale="1.5"/></UIRoot>)");
    const Ref<HookWindow> window = root->Find("Window")->GetComponent<HookWindow>();
    window->SetZeroClear(false);
    World::Step();
    EXPECT_EQ(window->Object()->LocalScale(), Vector3(1.5f));
    EXPECT_EQ(window->GetComponent<Panel>()->Alpha(), 0);
    World::Clear();
}

}  // namespace
}  // namespace tw
