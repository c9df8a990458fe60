#include <gtest/gtest.h>

#include "game/battle/BattleScreenFixture.h"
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
