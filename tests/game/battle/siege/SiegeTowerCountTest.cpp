#include <gtest/gtest.h>

#include "game/battle/BattleScreenFixture.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/siege/SiegeActSteps.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/master/cpu_building_unit.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;

/// The battle screen with a plain grid, and a lord's tower made from its record as a whole state brings it.
struct SiegeTowerCountTest : BattleScreenFixture {
    SiegeTowerCountTest() {
        grid = manager->GetGridManager();
        grid->Setup(12, 12, manager->mapScale(), manager->mapChipScale());
        BattleObject::s_Grid = grid.Get();
        auto row = std::make_shared<CpuBuildingRow>();
        row->m_typeID = eUnitType::Tower;
        row->m_Soldier = 1000;
        auto unit = std::make_shared<BattleUnit>(manager->battle(), eCorps::East, eUnitType::Tower, row);
        unit->userID = 1001;
        unit->deckID = 100'020;
        unit->serialID = 20;
        unit->SetGridPos(kCell);
        unit->HP = unit->maxHP = 1000;
        tower = &manager->battle().units.Add(std::move(unit));
    }

    int Shown() {
        const Ref<BattleBuildingObject> building = grid->GetBuildingObject(kCell);
        return building && !building->hidden() ? building->buildRemain : -100;
    }

    static constexpr GridCell kCell{3, 2};
    Ref<BattleGridManager> grid;
    BattleUnit* tower = nullptr;
};

TEST_F(SiegeTowerCountTest, AHalfBuiltTowerShowsTheServersCountAndStandsFinishedWhenItRunsOut) {
    // A device that never saw the build takes the count from the record, not from the builder's job.
    RaiseSiegeTower(*manager, *tower, nullptr, 2);
    ASSERT_EQ(Shown(), 2);
    CountDownSiegeTowers(*manager);
    EXPECT_EQ(Shown(), 1);
    // A later whole state says what the server holds, whatever this device counted.
    RecountSiegeTower(*manager, kCell, 2);
    EXPECT_EQ(Shown(), 2);
    CountDownSiegeTowers(*manager);
    CountDownSiegeTowers(*manager);
    EXPECT_EQ(Shown(), 0) << "finished after the garrison's rounds that the server counts";
    CountDownSiegeTowers(*manager);
    EXPECT_EQ(Shown(), 0) << "a finished tower stays finished";
    // Nothing is raised by a count on a cell where no tower stands.
    RecountSiegeTower(*manager, {8, 8}, 3);
    EXPECT_FALSE(grid->GetBuildingObject({8, 8}));
}

TEST_F(SiegeTowerCountTest, ATowerFinishedBeforeTheDeviceCameStandsFinished) {
    RaiseSiegeTower(*manager, *tower, nullptr, 0);
    EXPECT_EQ(Shown(), 0);
}

}  // namespace
}  // namespace tw
