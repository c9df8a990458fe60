#include <gtest/gtest.h>

#include "GridPicture.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

constexpr int kArcher = 101001;

/// A 7 by 7 field with a wall at x 3 from y 1 to 5, open round both of its ends.
class MovementAreaTest : public RulesFixture {
protected:
    MovementAreaTest() {
        std::vector<int> chips(7 * 7, BattleMapObject::ePlain1);
        for (int y = 1; y <= 5; ++y) chips[y * 7 + 3] = BattleMapObject::eWall1;
        EXPECT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(7, 7, chips)));
    }

    /// A unit of the computer's that moves 3.
    BattleUnit& Mover(GridCell cell) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, cell);
        const int power = unit.MovePower();
        unit.GetStatusChange().mobility = static_cast<float>(3 - power);
        EXPECT_EQ(unit.MovePower(), 3);
        return unit;
    }
};

TEST_F(MovementAreaTest, SpreadsByCostAndStopsAtWallsAndTheEdge) {
    BattleUnit& unit = Mover({1, 3});
    EXPECT_EQ(DrawCellsAround(*unit.GetMovableArea(true, true), {1, 3}),
              ".#.....\n"
              "###....\n"
              "###....\n"
              "#@#....\n"
              "###....\n"
              "###....\n"
              ".#.....\n");
}

TEST_F(MovementAreaTest, EnemiesBarTheWayAndFriendsTheirCells) {
    BattleUnit& unit = Mover({1, 3});
    AddUnit(BattleUtil::eCorps::East, 2000, {1, 5});          // Nobody passes it.
    AddUnit(BattleUtil::eCorps::West, 2000, {0, 2}, 500, 1);  // Passed, but not a place to stop.
    const CellMapPtr area = unit.GetMovableArea(true, true);
    EXPECT_EQ(DrawCellsAround(*area, {1, 3}),
              ".......\n"
              "#.#....\n"
              "###....\n"
              "#@#....\n"
              ".##....\n"
              "###....\n"
              ".#.....\n");
    EXPECT_TRUE(unit.GetPassibleArea()->Covers({0, 2})) << "the route may cross the friend";
}

TEST_F(MovementAreaTest, ACellOffTheMapIsOutsideEveryArea) {
    BattleUnit& unit = Mover({1, 3});
    const CellMapPtr area = unit.GetMovableArea(true, true);
    for (glm::ivec2 off : {glm::ivec2(-1, -1), glm::ivec2(7, 3), glm::ivec2(3, 7)}) {
        EXPECT_FALSE(area->Covers(off));
        area->Set(off, 5);  // Dropped, not written past the end.
        EXPECT_EQ(area->At(off), CellMap::kOutside);
    }
    // A unit placed off the map, as some replies place it, reaches nothing and is reached by nobody.
    BattleUnit& lost = AddUnit(BattleUtil::eCorps::West, 2000, {-1, -1}, 500, 2);
    EXPECT_TRUE(lost.GetMovableArea(true, true)->CoveredCells().empty());
    EXPECT_TRUE(lost.GetAttackRange(true)->CoveredCells().empty());
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::East, 2000, {2, 3});
    EXPECT_EQ(lost.IsAttackable(enemy.GetGridPos(), lost.GetGridPos(), enemy), kNoCell);
    EXPECT_EQ(enemy.IsAttackable(lost.GetGridPos(), enemy.GetGridPos(), lost), kNoCell);
}

TEST_F(MovementAreaTest, AttackRangeIsADiamondWithoutItsCentreOrFriends) {
    using BattleUtil::eCorps;
    BattleUnit& unit = AddUnit(eCorps::West, kArcher, {0, 1});
    unit.GetStatusChange().range = static_cast<float>(2 - unit.attackRange());
    ASSERT_EQ(unit.attackRange(), 2);
    AddUnit(eCorps::West, 2000, {1, 2}, 500, 1);
    AddUnit(eCorps::East, 2000, {0, 3});
    // Walls do not stop an attack, and the edge cuts the diamond.
    EXPECT_EQ(DrawCellsAround(*unit.GetAttackRange(true), {0, 1}),
              ".......\n"
              ".......\n"
              ".......\n"
              "#......\n"
              "#......\n"
              "@##....\n"
              "##.....\n");
}

}  // namespace
}  // namespace tw
