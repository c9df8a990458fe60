/*
 * Runs one test at three screen sizes, building the shared overlays for the size and driving them
 * with taps. The confirm window comes first, then a text list hung under an extra object of the
 * scene, then the banner. Bounds are checked in screen pixels, while taps use the units that
 * Centre measures from the middle of the screen, so a wrong scale at one size shows up as a tap
 * that misses.
 */
#include <gtest/gtest.h>

#include "game/core/clsUiRenderSupport.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/Overlays.h"
#include "game/ui/ScrollDirectionController.h"
#include "game/ui/TextListController.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eState = CommonWindowController::eWindowState;

/// The shared windows stay on the screen, and taps find their buttons, on narrow and on wide screens.
class ScreenShapesTest : public testing::TestWithParam<std::pair<int, int>> {};

// An object without a touchable part counts as off the screen. The edges themselves are inside: on
// a 1024 wide screen a rect at x 900 with width 124 ends at 1024 and passes.
bool IsOnScreen(const Ref<SceneObject>& object) {
    const std::optional<Rect> rect = UICamera::TouchRect(object);
    if (!rect) return false;
    return rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= static_cast<float>(Screen::Width()) &&
           rect->y + rect->height <= static_cast<float>(Screen::Height());
}

TEST_P(ScreenShapesTest, WindowsStayWholeAndTapsLandOnTheirButtons) {
    const auto [width, height] = GetParam();
    // The size comes before the scene is built, so that the overlays are laid out for it.
    Screen::SetSize(width, height);
    Overlays screen(R"(<Object name="ListHolder"/>)");
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetText("出陣しますか？");
    window.Open("UI_main_text_030");
    ASSERT_TRUE(Overlays::WaitFor(window, eState::eOpen));
    for (const char* name : {"ButtonYes", "ButtonNo", "ButtonClose"}) {
        const Ref<SceneObject> button = window.Object()->FindRecursive(name);
        EXPECT_TRUE(IsOnScreen(button)) << name;
    }
    // A press only records the answer here. The window stays open until Close below, so the second
    // tap replaces eNo with eClose.
    Overlays::Tap(Overlays::Centre(window.Object()->FindRecursive("ButtonNo")));
    EXPECT_EQ(window.GetAnswer(), ConfirmWindow::eAnswer::eNo);
    Overlays::Tap(Overlays::Centre(window.Object()->FindRecursive("ButtonClose")));
    EXPECT_EQ(window.GetAnswer(), ConfirmWindow::eAnswer::eClose);
    window.Close();
    ASSERT_TRUE(Overlays::WaitFor(window, eState::eClose));

    // A list's cells are where the taps go.
    const Ref<TextListController> list = Template::Load("TextListController")
                                             ->Instantiate(World::Find("ListHolder"))
                                             ->GetComponent<TextListController>();
    clsUiRenderSupport::DispOn(list->Object());
    Overlays::Frames();
    list->SetSections({{"", {"一の丸", "二の丸", "三の丸", "天守", "大手門", "搦手門", "櫓", "堀"}}});
    // No cell has index -1, so a first tap that misses cell 0 cannot pass by chance.
    int selected = -1;
    list->onSelect = [&](int row) { selected = row; };
    Overlays::Frames();
    for (int cell : {0, 3, 5}) {
        ASSERT_TRUE(IsOnScreen(list->Cells()[cell])) << cell;
        Overlays::Tap(Overlays::Centre(list->Cells()[cell]));
        EXPECT_EQ(selected, cell);
    }

    // The banner, at its widest, fits too.
    ScrollDirectionController& banner = *ScrollDirectionController::Instance;
    banner.Begin(true, 280.0f, clsCommonDefine::UiHeightGame);
    // The wait is bounded, so a banner that never shows fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 40 && !banner.IsDisp(); ++i) Overlays::Frames();
    ASSERT_TRUE(banner.IsDisp());
    for (const char* rod : {"RodLeft", "Body/RodRight"}) {
        const Rect rect = banner.Object()->FindRecursive(rod)->GetComponent<Sprite>()->ScreenRect();
        EXPECT_GE(rect.x, 0) << rod;
        EXPECT_LE(rect.x + rect.width, static_cast<float>(width)) << rod;
    }
}

// The ratios of width to height are about 1.33, 2 and 1.5.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 640}, std::pair{960, 640}));

}  // namespace
}  // namespace tw
