/*
 * Checks how towers on the battle grid follow the records handed to BattleMainManager, and how a
 * tower's picture follows its side. The fixture loads the battle scene, lets a frame pass, then
 * fetches the manager and sets up its grid. Cases pass TowerData lists to CreateTowers and read
 * the resulting objects back from the grid.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObject.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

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
        // The grid pointer is static, shared by the battle objects, so it has to be pointed at
        // this case's grid before towers are made.
        BattleObject::s_Grid = grid.Get();
    }

    static RDHTypes::TowerData Tower(int x, int y, int belonging) {
        // A finished tower at full strength: nothing remains to be built, and hp equals maxhp.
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

    // The cell (8, 8) is in both lists, with its side changed from 2 to 1, while (2, 3) has
    // dropped out. The grid still holds two objects afterwards, one of them hidden.
    const std::vector<RDHTypes::TowerData> one{Tower(8, 8, 1)};
    manager->CreateTowers(&one);
    const auto after = grid->GetBuildingObjects();
    ASSERT_EQ(after.size(), 2u) << "the tower on a known cell is the same object, updated";
    EXPECT_TRUE(after[0]->hidden()) << "the tower that the records no longer list has fallen";
    EXPECT_FALSE(after[1]->hidden());

    // A null pointer means no news, unlike a list that leaves a tower out, which hides it.
    manager->CreateTowers(nullptr);
    EXPECT_FALSE(grid->GetBuildingObjects()[1]->hidden()) << "no records change nothing";
}

TEST_F(TowersTest, ATowerThatChangesSidesFliesItsNewColoursOnceItIsBuilt) {
    const std::vector<RDHTypes::TowerData> towers{Tower(2, 3, BattleBuildingObject::kEast)};
    manager->CreateTowers(&towers);
    const Ref<BattleBuildingObject> tower = grid->GetBuildingObject({2, 3});
    ASSERT_TRUE(tower);
    EXPECT_FALSE(grid->GetBuildingObject({3, 3}));
    const Ref<Sprite> picture = tower->Object()->Find("Sprite")->GetComponent<Sprite>();
    const std::string east = picture->SpriteName();
    tower->ChangeBelonging(BattleBuildingObject::kWest);
    EXPECT_NE(picture->SpriteName(), east);
    EXPECT_EQ(tower->belonging, BattleBuildingObject::kWest);
    tower->ChangeBelonging(BattleBuildingObject::kEast);
    EXPECT_EQ(picture->SpriteName(), east);

    // One still going up keeps its scaffolding and takes the side's picture when it is finished.
    tower->BuildBase();
    const std::string scaffolding = picture->SpriteName();
    tower->ChangeBelonging(BattleBuildingObject::kWest);
    EXPECT_EQ(picture->SpriteName(), scaffolding);
    tower->BuildImmediate();
    // The side changed to West under the scaffolding, so the finished picture must no longer be
    // the East one.
    EXPECT_NE(picture->SpriteName(), east);
}

}  // namespace
}  // namespace tw
