#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObject.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

/// The battle screen loaded on its own, with a plain grid set up and no battle yet.
struct TowersTest : testing::Test, Driving {
    TowersTest() {
        Scenes::Load(kBattleScene);
        Frames();
        manager = BattleMainManager::Instance();
        grid = manager->GetGridManager();
        grid->Setup(12, 12, manager->mapScale(), manager->mapChipScale());
        BattleObject::s_Grid = grid.Get();
    }

    static RDHTypes::TowerData Tower(int x, int y, int belonging) {
        return {.x = x, .y = y, .kind = 1, .hp = 30, .maxhp = 30, .buildRemain = 0, .belonging = belonging};
    }

    static constexpr const char* kBattleScene = "BattleMaster";
    Ref<BattleMainManager> manager;
    Ref<BattleGridManager> grid;
};

TEST_F(TowersTest, TowersFollowTheirRecordsAndAFallenOneIsHidden) {
    const std::vector<RDHTypes::TowerData> both{Tower(2, 3, 1), Tower(8, 8, 2)};
    manager->CreateTowers(&both);
    const auto built = grid->GetBuildingObjects();
    ASSERT_EQ(built.size(), 2u);

    const std::vector<RDHTypes::TowerData> one{Tower(8, 8, 1)};
    manager->CreateTowers(&one);
    const auto after = grid->GetBuildingObjects();
    ASSERT_EQ(after.size(), 2u) << "the tower on a known cell is the same object, updated";
    EXPECT_TRUE(after[0]->hidden()) << "the tower that the records no longer list has fallen";
    EXPECT_FALSE(after[1]->hidden());

    manager->CreateTowers(nullptr);
    EXPECT_FALSE(grid->GetBuildingObjects()[1]->hidden()) << "no records change nothing";
}

}  // namespace
}  // namespace tw
