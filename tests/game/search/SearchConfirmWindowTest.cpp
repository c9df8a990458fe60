/*
 * Drives a confirmation window through text, opening, answer and closing, with simulated taps on
 * its buttons. The fixture builds the window and a camera on the same layer; its helpers wait for
 * a window state and turn a button's place into a tap. The test opens the window twice, which
 * shows that neither the answer nor the tick lasts into the next opening. An answer can be read
 * while the window is open, and closing drops it.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/search/SearchConfirmWindow.h"
#include "support/MasterData.h"
#include "widgets/CheckBox.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;
using eAnswerState = SearchConfirmWindow::eAnswerState;

struct SearchConfirmWorld : testing::Test, Driving {
    SearchConfirmWorld() {
        LoadMasterData();
        // The camera looks at layer 17, the layer of the root, and Press finds the buttons through
        // UICamera, so the two layer numbers have to change together.
        Scenes::LoadText("Warning", R"(
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Root" layer="17">
              <Window name="SearchConfirmWindow" script="SearchConfirmWindow" size="600 380" close="OnClickButton"
                      closeName="ButtonBack">
                <Blocker name="TouchBlocker" bind="m_TouchBlocker" active="false"/>
                <Text name="Warning" bind="m_LabelWarning" at="0 84"/>
                <Text name="Confirm" bind="m_LabelConfirm" at="0 20"/>
                <CheckBox name="CheckWarning" bind="m_CheckBox" at="-110 -40"/>
                <Text name="CheckCaption" bind="m_LabelCheckBox" at="-84 -40"/>
                <Button name="ButtonYes" at="-128 -124" size="210 64" click="OnClickButton"/>
                <Button name="ButtonNo" at="128 -124" size="210 64" click="OnClickButton"/>
              </Window>
            </UIRoot>)");
        Frames(2);
    }
    // A derived destructor's body runs before its bases are destroyed, so the world is emptied
    // while Driving still exists.
    ~SearchConfirmWorld() override { World::Clear(); }

    static SearchConfirmWindow& Window() { return *SearchConfirmWindow::Instance; }
    static std::string Text(const char* name) {
        return Window().Object()->FindRecursive(name)->GetComponent<Label>()->Text();
    }
    // Steps at most 60 frames and looks at the state before each, so a state already reached costs
    // none. It returns the outcome instead of asserting, which lets the caller stop its own test.
    static bool WaitFor(eWindowState state) {
        for (int i = 0; i < 60 && Window().GetWindowState() != state; ++i) Frames();
        return Window().GetWindowState() == state;
    }
    static void Press(const char* button) {
        const std::optional<Rect> rect = UICamera::TouchRect(Window().Object()->FindRecursive(button));
        ASSERT_TRUE(rect) << button;
        // Moves the origin from the screen's corner to its middle, then scales pixels to the
        // root's units. On a 1136 wide screen a button centred at pixel 668 gives 668 - 568 = 100
        // before scaling.
        Tap((rect->Center() - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment());
    }
};

TEST_F(SearchConfirmWorld, ItWarnsOfGoingOnOrComingBackAndAnswersOnlyWhileOpenEachTimeUnticked) {
    Window().SetupText(SearchConfirmWindow::OpenType::eContinue);
    EXPECT_EQ(Text("Confirm"), "探索を続けますか？");
    Window().SetupText(SearchConfirmWindow::OpenType::eReturn);
    EXPECT_EQ(Text("Warning"), "ここで帰還すると、見つけたものを持ち帰ります。");
    EXPECT_EQ(Text("Confirm"), "帰還しますか？");
    EXPECT_EQ(Text("CheckCaption"), "次回から表示しない");

    Window().Open();
    ASSERT_TRUE(WaitFor(eWindowState::eOpen));
    EXPECT_TRUE(Window().Object()->FindRecursive("TouchBlocker")->IsActive()) << "nothing behind it takes a touch";
    // The tick is set before the answer because it is read together with it; answering No keeps
    // the tick.
    Window().Object()->FindRecursive("CheckWarning")->GetComponent<CheckBox>()->SetChecked(true);
    Press("ButtonNo");
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNo);
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNo) << "reading keeps the answer";
    EXPECT_TRUE(Window().IsCheckedSearchWarning());

    Window().Close();
    // Read without a frame after Close: the answer is gone as soon as closing begins, not when
    // eClose is reached.
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone) << "a closing window has no answer";
    ASSERT_TRUE(WaitFor(eWindowState::eClose));
    EXPECT_FALSE(Window().Object()->FindRecursive("TouchBlocker")->IsActive());

    Window().Open();
    ASSERT_TRUE(WaitFor(eWindowState::eOpen));
    EXPECT_FALSE(Window().IsCheckedSearchWarning()) << "the box starts unticked each time";
    EXPECT_EQ(Window().GetAnswerState(), eAnswerState::eNone);
}

}  // namespace
}  // namespace tw
