#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/hud/BattleStatus.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The battle screen loaded on its own, with nothing on the board.
struct ButtonsTest : BattleScreenFixture {};

TEST_F(ButtonsTest, TheViewButtonHidesStepByStepAndComesBack) {
    using enum BattleHiddenUI;
    const struct {
        bool vsCPU;
        std::vector<BattleHiddenUI> modes;
    } cases[] = {
        // Against the computer no other player stands on the player's side: the step for allies is left out.
        {true, {ThreeWayDL, EnemyIcon, All, None}},
        {false, {ThreeWayDL, EnemyIcon, PlayerIcon, All, None}},
    };
    for (const auto& battle : cases) {
        manager->battle().settings.vsCPU = battle.vsCPU;
        manager->hiddenUIMode = None;
        for (BattleHiddenUI expected : battle.modes) {
            manager->OnClickView();
            EXPECT_EQ(manager->hiddenUIMode, expected) << battle.vsCPU;
            const Ref<Sprite> mark = manager->Object()->Find("Hud/BottomLeft/ButtonView/Mark")->GetComponent<Sprite>();
            EXPECT_EQ(mark->SpriteName(), expected == All ? "UI_main_home_01" : "UI_main_home_00");
        }
    }
}

TEST_F(ButtonsTest, AFieldBattlesListOfTurnsStandsBesideTheStatusBarAndLeavesTheCornerToTheBoard) {
    // The far end of the east army rests under the screen's top-right corner whenever the board comes to one of its
    // units, so the button keeps to the band that the status bar takes.
    manager->battleStatus()->Object()->SetLocalPosition({0, 0, 0});
    const Ref<SceneObject> bar = manager->battleStatus()->Object()->Find("Plate");
    const Ref<SceneObject> group = manager->Object()->FindRecursive("RightButtons");
    const Ref<SceneObject> replay = group ? group->Find("ButtonReplay/Background") : nullptr;
    ASSERT_TRUE(bar && replay);
    for (const int width : {960, 1136}) {
        Screen::SetSize(width, 640);
        Frames();
        const Rect plate = bar->GetComponent<Widget>()->ScreenRect();
        const Rect button = replay->GetComponent<Widget>()->ScreenRect();
        EXPECT_GE(button.x, plate.x + plate.width) << "the bar stays whole at " << width;
        EXPECT_LT(button.x, plate.x + plate.width + 16) << "beside the bar at " << width;
        EXPECT_GE(button.y, plate.y) << "within the bar's band at " << width;
        EXPECT_LE(button.y + button.height, plate.y + plate.height) << "within the bar's band at " << width;
    }
    Screen::SetSize(1136, 640);
}

TEST_F(ButtonsTest, FastForwardLastsWhileTheBoardIsHeld) {
    manager->OnPressFF();
    EXPECT_TRUE(manager->m_bPressFF);
    manager->OnPressFF();
    EXPECT_TRUE(manager->m_bPressFF) << "a second press changes nothing";
    manager->OnReleaseFF();
    EXPECT_FALSE(manager->m_bPressFF);
    manager->OnReleaseFF();
    EXPECT_FALSE(manager->m_bPressFF);
}

}  // namespace
}  // namespace tw
