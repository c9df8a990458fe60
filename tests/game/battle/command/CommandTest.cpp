#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

using BattleUtil::eCorps;

/// The battle screen loaded on its own, with the player on the East side and units placed by hand.
struct CommandTest : testing::Test, Driving {
    CommandTest() {
        LoadMasterData();
        Scenes::Load("BattleMaster");
        Frames();
        manager = BattleMainManager::Instance();
    }

    BattleUnit& AddUnit(eCorps corps, GridCell cell, bool self) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), corps, kCard);
        unit->userID = self ? 1000 : 2000;
        unit->isSelf = self;
        unit->maxHP = unit->HP = 500;
        unit->SetGridPos(cell);
        return manager->GetUnitManager().Add(std::move(unit));
    }

    static constexpr int kCard = 101001;
    Ref<BattleMainManager> manager;
};

TEST_F(CommandTest, AHiddenEnemyCannotBeTouchedButAHiddenAllyCan) {
    BattleUnit& enemy = AddUnit(eCorps::West, {3, 3}, false);
    BattleUnit& ally = AddUnit(eCorps::East, {5, 5}, true);
    EXPECT_EQ(manager->TouchableUnitAt({3, 3}), &enemy);
    enemy.GetStatusChange().incubation = 1;
    ally.GetStatusChange().incubation = 1;
    EXPECT_EQ(manager->TouchableUnitAt({3, 3}), nullptr) << "touching a hidden enemy would reveal it";
    EXPECT_EQ(manager->TouchableUnitAt({5, 5}), &ally);
    EXPECT_EQ(manager->TouchableUnitAt({4, 4}), nullptr);
}

TEST_F(CommandTest, StepsWithoutAUnitEndQuietly) {
    PROC_SelectUnit select(nullptr, true, true);
    select.Exec();
    EXPECT_TRUE(select.isFinished()) << "a selection of no unit ends at once";

    BattleUnit& unit = AddUnit(eCorps::East, {2, 2}, true);
    unit.gridPosBeforeMove = {6, 6};
    PROC_OnClickDestGrid queued({3, 3});
    queued.Abort();
    EXPECT_EQ(unit.GetGridPos(), GridCell(2, 2)) << "a walk aborted before it began moves nobody";
}

}  // namespace
}  // namespace tw
