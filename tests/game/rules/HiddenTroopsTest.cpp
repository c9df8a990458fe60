// Which troops a large building hides, so that it shows them through.
#include <gmock/gmock.h>

#include "game/master/cpu_building_unit.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

constexpr int kFootSoldier = 2000;

// Lays an open 12 by 12 field of plain ground and puts buildings of a chosen type, level and width
// on it.
class HiddenTroopsTest : public RulesFixture {
protected:
    HiddenTroopsTest() {
        const std::vector<int> chips(12 * 12, BattleMapObject::ePlain1);
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(12, 12, chips)));
    }

    BattleUnit& Building(eUnitType type, int level, int width, GridCell cell) {
        // A copy of the master row, so that the building has a row of its own.
        auto row = std::make_shared<CpuBuildingRow>(*cpu_building_unit::Get(2));
        auto building = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, type, row);
        building->size = {width, width};
        building->buildingLevel = level;
        building->SetGridPos(cell);
        return battle.units.Add(std::move(building));
    }
};

TEST_F(HiddenTroopsTest, TheKeepHidesTheTroopsOnItsCellsBehindAndNoOthers) {
    BattleUnit& keep = Building(eUnitType::Tenshu, 1, 4, {1, 1});
    const BattleUnit& behind = AddUnit(BattleUtil::eCorps::East, kFootSoldier, {1 + 4, 1 + 4});
    AddUnit(BattleUtil::eCorps::East, kFootSoldier, {1 + 1, 1 + 1});  // in front of it
    // The hidden lists are worked out by this call, so it has to follow the placing of the units.
    battle.units.SetTransparentBuildingUnit();
    // Exactly one ID is allowed, so the troop on (2, 2) must be absent.
    EXPECT_THAT(keep.HideUnit, testing::ElementsAre(behind.uniqueID));
    EXPECT_TRUE(keep.existHideUnit());
}

TEST_F(HiddenTroopsTest, AWatchtowerHidesByItsLevelAndAFallenTroopIsNotHidden) {
    using BattleUtil::eCorps;
    // Both troops stand two cells up and two across from their building, so the level and the
    // fallen state are what differ.
    BattleUnit& low = Building(eUnitType::Yagura, 4, 2, {1, 1});
    BattleUnit& high = Building(eUnitType::Yagura, 2, 2, {6, 6});
    AddUnit(eCorps::East, kFootSoldier, {1 + 2, 1 + 2});
    BattleUnit& fallen = AddUnit(eCorps::East, kFootSoldier, {6 + 2, 6 + 2});
    fallen.HP = 0;
    fallen.died = true;
    battle.units.SetTransparentBuildingUnit();
    // A level-4 watchtower hides nobody; the level-2 one would hide the troop on (2, 2), but he has fallen.
    EXPECT_THAT(low.HideUnit, testing::IsEmpty());
    EXPECT_THAT(high.HideUnit, testing::IsEmpty());
    // Stands on the very cell where the fallen one was, which shows that the cell is hidden and
    // that only the death kept the list empty.
    const BattleUnit& standing = AddUnit(eCorps::East, kFootSoldier, {6 + 2, 6 + 2});
    fallen.SetGridPos({0, 0});
    battle.units.SetTransparentBuildingUnit();
    EXPECT_THAT(high.HideUnit, testing::ElementsAre(standing.uniqueID));
}

}  // namespace
}  // namespace tw
