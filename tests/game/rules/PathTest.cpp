#include <gtest/gtest.h>

#include "GridPicture.h"
#include "game/rules/AStar.h"
#include "game/rules/PathFindingBattle.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

/// Costs from a picture drawn as DrawCells draws: '#' cannot be entered, a digit costs that much, anything else 1.
CellMap Costs(std::string_view picture) {
    const int width = static_cast<int>(picture.find('\n'));
    const int height = static_cast<int>(picture.size()) / (width + 1);
    CellMap costs({width, height}, 1);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const char c = picture[row * (width + 1) + x];
            costs.Set({x, height - 1 - row}, c == '#' ? 0 : c >= '1' && c <= '9' ? c - '0' : 1);
        }
    }
    return costs;
}

/// The costs' picture with 'o' on every cell of the path.
std::string DrawPath(const CellMap& costs, const AStar::Path& path) {
    CellMap open(costs.Size());
    costs.ForEachCell([&](glm::ivec2 cell) { open.Set(cell, costs.At(cell) >= 1 ? 0 : CellMap::kOutside); });
    std::string rows = DrawCells(open);
    for (auto& c : rows) c = c == '#' ? '.' : c == '.' ? '#' : c;
    for (GridCell cell : path)
        rows[(costs.Size().y - 1 - static_cast<int>(cell.y)) * (costs.Size().x + 1) + static_cast<int>(cell.x)] = 'o';
    return rows;
}

struct PathCase {
    const char* what;
    const char* costs;
    glm::ivec2 from, to;
    int budget;
    const char* path;
};

// Neighbours are tried +x, -x, +y, -y; the lowest total wins, then the lowest estimate, then the first opened.
const PathCase kPaths[] = {
    {"on open ground it runs along x first", "...\n...\n...\n", {0, 0}, {2, 2}, 0, "..o\n..o\nooo\n"},
    {"round a wall it bends by +y, the side tried first",
     ".....\n..#..\n..#..\n",
     {0, 1},
     {4, 1},
     0,
     ".oooo\noo#.o\n..#..\n"},
    {"a budget of 3 keeps the start and three steps",
     ".....\n..#..\n..#..\n",
     {0, 1},
     {4, 1},
     3,
     ".oo..\noo#..\n..#..\n"},
    // The dear cell is opened first; the cell beyond it is opened again, cheaper, by way of +y.
    {"a budget counts each cell's cost", ".....\n.2#..\n..#..\n", {0, 1}, {4, 1}, 3, "ooo..\no.#..\n..#..\n"},
    {"dear ground is walked round", "...\n.9.\n...\n", {0, 1}, {2, 1}, 0, "ooo\no.o\n...\n"},
    {"a goal behind walls ends where the estimate is least",
     "..#..\n..#..\n..#..\n",
     {0, 1},
     {4, 1},
     0,
     "..#..\noo#..\n..#..\n"},
    {"a goal at the start is the start alone", "...\n...\n...\n", {1, 1}, {1, 1}, 0, "...\n.o.\n...\n"},
};

TEST(AStar, PathsFollowTheTieRules) {
    for (const PathCase& c : kPaths) {
        const CellMap costs = Costs(c.costs);
        AStar search;
        search.SetData(costs);
        search.usableCost = c.budget;
        EXPECT_EQ(DrawPath(costs, search.Find(c.from, c.to)), c.path) << c.what;
    }
}

class PathFindingBattleTest : public RulesFixture {};

TEST_F(PathFindingBattleTest, AUnitThatCannotMoveStaysOnItsCell) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3});
    unit.jobType = CardParam::eJobType::eInvalid;  // No job row, so no move power.
    ASSERT_EQ(unit.MovePower(), 0);
    PathFindingBattle finder(unit);
    finder.PrepareFinding({.AI = true});
    EXPECT_EQ(finder.Find({3, 3}, {9, 9}), AStar::Path{GridCell(3, 3)});

    // An explicit budget still walks.
    finder.PrepareFinding({.AI = true, .move = 2});
    EXPECT_EQ(finder.Find({3, 3}, {9, 9}).size(), 3u);
}

TEST_F(PathFindingBattleTest, EnemiesBlockAndFriendsOnlyOccupy) {
    using BattleUtil::eCorps;
    BattleUnit& unit = AddUnit(eCorps::West, 2000, {0, 1});
    AddUnit(eCorps::East, 2000, {1, 1});          // An enemy in the way.
    AddUnit(eCorps::West, 2000, {2, 2}, 500, 1);  // A friend on the way round.
    PathFindingBattle finder(unit);
    finder.PrepareFinding({.AI = true, .move = 100});
    const AStar::Path path = finder.Find({0, 1}, {2, 1});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), GridCell(2, 1));
    for (GridCell cell : path) EXPECT_NE(cell, GridCell(1, 1)) << "through the enemy";
    EXPECT_FALSE(finder.IsMovable({2, 2})) << "a friend's cell is no place to stop";
    EXPECT_FALSE(finder.IsMovable({1, 1}));
    EXPECT_TRUE(finder.IsMovable({2, 1}));
}

// The computer's unit makes for an enemy's cell, which no way enters, so the search closes every cell that it can
// reach. Two friends stand where the budget of two ends the way there. Of the stops as near to that end, the unit takes
// the one nearest the enemy, not its own cell, which it kept turn after turn while they stood.
TEST_F(PathFindingBattleTest, AWayOverFriendsEndsOnTheStopNearestTheGoal) {
    using BattleUtil::eCorps;
    BattleUnit& unit = AddUnit(eCorps::West, 2000, {5, 5});
    AddUnit(eCorps::West, 2000, {4, 5}, 500, 1);
    AddUnit(eCorps::West, 2000, {3, 5}, 500, 2);
    AddUnit(eCorps::East, 2000, {0, 0});
    PathFindingBattle finder(unit);
    finder.PrepareFinding({.AI = true, .move = 2});
    const AStar::Path path = finder.Find({5, 5}, {0, 0});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), GridCell(4, 4));
}

}  // namespace
}  // namespace tw
