// The area that a normal attack hits when the unit's gear widens it, and who stands in it.
#include "game/rules/BattleRangeUtility.h"

#include <gmock/gmock.h>

#include "GridPicture.h"
#include "game/master/cpu_building_unit.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

constexpr int kGunner = 104001;        ///< Reaches 3 cells.
constexpr int kHeavyGun = 4002001;     ///< A cannon whose shot also hits the four cells round the target.
constexpr GridCell kGunnerCell{1, 3};  ///< On a 7 by 7 field.

class RangeGearTest : public RulesFixture {
protected:
    RangeGearTest() : gunner(AddUnit(BattleUtil::eCorps::East, kGunner, kGunnerCell)) {
        const std::vector<int> chips(7 * 7, BattleMapObject::ePlain1);
        EXPECT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(7, 7, chips)));
        gunner.gearID = kHeavyGun;
        gunner.gearLV = 1;
    }

    BattleUnit& Enemy(GridCell cell) { return AddUnit(BattleUtil::eCorps::West, 2000, cell); }

    /// A building of the enemy's two cells wide, from the cell toward +x.
    BattleUnit& WideBuilding(GridCell cell) {
        auto row = std::make_shared<CpuBuildingRow>(*cpu_building_unit::Get(2));
        row->m_GridScale = BattleUtil::eGridScale::Two_horizon;
        auto building = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, eUnitType::Gate, row);
        building->SetGridPos(cell);
        return battle.units.Add(std::move(building));
    }

    std::string AreaAt(GridCell touch) { return DrawCells(*range.CalcEquipGearAttackRangeMap(gunner, touch)); }

    BattleUnit& gunner;
    BattleRangeUtility range;
};

std::string Empty() {
    std::string rows;
    for (int y = 0; y < 7; ++y) rows += ".......\n";
    return rows;
}

TEST_F(RangeGearTest, TheShotHitsTheGearsAreaRoundATouchInRange) {
    ASSERT_TRUE(gunner.IsEquipAttackRangeGear());
    ASSERT_EQ(gunner.attackRange(), 3);
    EXPECT_EQ(AreaAt({3, 3}),
              ".......\n"
              ".......\n"
              "...#...\n"
              "..###..\n"
              "...#...\n"
              ".......\n"
              ".......\n");
    // Beside the gunner the area would take in its own cell, which a unit never hits.
    EXPECT_EQ(AreaAt({2, 3}),
              ".......\n"
              ".......\n"
              "..#....\n"
              "..##...\n"
              "..#....\n"
              ".......\n"
              ".......\n");
}

TEST_F(RangeGearTest, NothingIsHitOutOfRangeOrWithoutTheGear) {
    EXPECT_EQ(AreaAt({5, 3}), Empty()) << "four cells away";
    EXPECT_EQ(AreaAt(kGunnerCell), Empty()) << "its own cell is out of its range";
    EXPECT_EQ(AreaAt({-1, 3}), Empty()) << "off the map";

    gunner.gearID = 4001001;  // A plain gun.
    ASSERT_TRUE(gunner.Gear());
    EXPECT_FALSE(gunner.IsEquipAttackRangeGear());
    Enemy({3, 3});
    EXPECT_EQ(AreaAt({3, 3}), Empty());
    EXPECT_TRUE(range.GetAttackTargetList(gunner, nullptr).empty());
}

TEST_F(RangeGearTest, TheAimedUnitComesFirstAndTheHiddenAreLeftOut) {
    using testing::ElementsAre;
    BattleUnit& aimed = Enemy({3, 3});
    BattleUnit& beside = Enemy({3, 4});
    BattleUnit& hidden = Enemy({4, 3});
    hidden.GetStatusChange().incubation = 1;
    Enemy({5, 5});                                            // Outside the area.
    AddUnit(BattleUtil::eCorps::East, 2000, {3, 2}, 500, 1);  // A friend in the area is never hit.
    AreaAt(aimed.GetGridPos());
    EXPECT_THAT(range.GetAttackTargetList(gunner, &beside), ElementsAre(&beside, &aimed))
        << "listed once each, the aimed one first";

    // The aimed unit is listed even hidden or fallen; the others must be alive and seen.
    aimed.GetStatusChange().incubation = 1;
    beside.HP = 0;
    EXPECT_THAT(range.GetAttackTargetList(gunner, &aimed), ElementsAre(&aimed));
    EXPECT_THAT(range.GetAttackTargetList(gunner, &hidden), ElementsAre(&hidden));
}

TEST_F(RangeGearTest, ABuildingIsHitOnlyWhenTheAreaCoversAllOfIt) {
    BattleUnit& inside = WideBuilding({3, 3});  // (3, 3) and (4, 3), both in the cross round (3, 3).
    WideBuilding({3, 4});                       // (4, 4) lies outside it.
    ASSERT_EQ(inside.multiGridPosList().size(), 1u);
    AreaAt({3, 3});
    EXPECT_THAT(range.GetAttackTargetList(gunner, nullptr), testing::ElementsAre(&inside));
}

TEST_F(RangeGearTest, InTheResolverUnitsAreJudgedWhereTheirMovesEnd) {
    BattleUnit& aimed = Enemy({3, 3});
    BattleUnit& leaving = Enemy({3, 4});
    BattleUnit& coming = Enemy({6, 6});
    Enemy({2, 3});  // Not among the positions: not offered.
    AreaAt(aimed.GetGridPos());
    const std::map<int, GridCell> after{
        {aimed.uniqueID, {3, 3}}, {leaving.uniqueID, {6, 0}}, {coming.uniqueID, {3, 2}}};
    EXPECT_THAT(range.GetAttackTargetList(gunner, &aimed, &after), testing::ElementsAre(&aimed, &coming));
}

}  // namespace
}  // namespace tw
