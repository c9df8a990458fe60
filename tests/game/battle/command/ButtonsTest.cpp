#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/MasterData.h"
#include "support/TemporaryFolder.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The battle screen loaded on its own, with nothing on the board.
struct ButtonsTest : testing::Test, Driving {
    ButtonsTest() {
        LoadMasterData();
        UserDataManager::Create();
        Paths::SetData(folder.Path());
        Settings::Set("save_key", "testkey!");
        SystemDataManager::Create();
        LocalSaveDataManager::Create();
        Scenes::Load("BattleMaster");
        Frames();
        manager = BattleMainManager::Instance();
    }

    ~ButtonsTest() override {
        World::Clear();
        Paths::SetData("");
        Settings::Reset();
    }

    TemporaryFolder folder;
    Ref<BattleMainManager> manager;
};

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
