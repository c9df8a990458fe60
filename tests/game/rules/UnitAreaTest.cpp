// The skill areas that follow units rather than the aimed cell: Select, All and UnitCross.
#include <gtest/gtest.h>

#include "GridPicture.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

constexpr int kEveryJob = 16383;
constexpr GridCell kAimNowhere{3, 3};  ///< These shapes take no notice of the aimed cell.

// Matches what DrawCells prints for a 7 by 7 map with no cell covered. Pictures run from y 6 at
// the top down to y 0, so a unit at (1, 5) shows in the second row.
std::string EmptyBoard() {
    std::string rows;
    for (int y = 0; y < 7; ++y) rows += ".......\n";
    return rows;
}

/// A 7 by 7 field. The caster is East's unit at (1, 1); the others stand where each test puts them.
class UnitAreaTest : public RulesFixture {
protected:
    UnitAreaTest() : caster(AddUnit(BattleUtil::eCorps::East, kCard, {1, 1})) {
        const std::vector<int> chips(7 * 7, BattleMapObject::ePlain1);
        EXPECT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(7, 7, chips)));
    }

    BattleUnit& Friend(GridCell cell) { return AddUnit(BattleUtil::eCorps::East, kCard, cell, 500, nextDeck++); }
    BattleUnit& Enemy(GridCell cell) { return AddUnit(BattleUtil::eCorps::West, kCard, cell); }

    static BattleSkillParam::Ptr SkillFor(BattleSkillParam::eTargetType target, int jobs = kEveryJob) {
        return std::make_shared<BattleSkillParam::Element>(
            BattleSkillParam::Element{.m_TargetType = target, .m_TargetCondition = jobs});
    }

    // By default there is no skill, no target list and no hidden unit let in, so a test names just
    // the filter that it is about.
    std::string Area(int areaID, BattleSkillParam::Ptr skill = nullptr,
                     const std::vector<BattleUnit*>* targets = nullptr, bool addIncubationUnit = false) {
        return DrawCells(
            *caster.GetSkillArea(true, areaID, kAimNowhere, std::move(skill), -1, targets, addIncubationUnit));
    }

    BattleUnit& caster;
    int nextDeck = 1;
};

TEST_F(UnitAreaTest, UnitCrossPutsACrossOnEveryLivingUnitOfTheCastersSide) {
    Friend({3, 1});
    Friend({5, 5}).HP = 0;  // The dead are left out.
    Enemy({4, 4});
    // The living centres (1, 1) and (3, 1) give five cells each and share (2, 1), the 2 in the hit
    // map below, whose counts add up to 10. GetSkillAreaMultiHitMap takes no area ID, so this call
    // has to come first.
    EXPECT_EQ(Area(1101),
              ".......\n"
              ".......\n"
              ".......\n"
              ".......\n"
              ".#.#...\n"
              "#####..\n"
              ".#.#...\n");
    // Each centre counts once, and a cell where two crosses meet counts twice.
    EXPECT_EQ(DrawCells(*caster.GetSkillAreaMultiHitMap(), true),
              "0000000\n"
              "0000000\n"
              "0000000\n"
              "0000000\n"
              "0101000\n"
              "1121100\n"
              "0101000\n");
}

TEST_F(UnitAreaTest, UnitCrossOfTheComputerCoversTheComputersSide) {
    Enemy({5, 5});
    BattleUnit& enemyCaster = Enemy({5, 2});
    // Area speaks for East's caster, so the enemy unit is asked directly. East's caster at (1, 1)
    // gets no cross here.
    EXPECT_EQ(DrawCells(*enemyCaster.GetSkillArea(true, 1101, kAimNowhere, nullptr, -1, nullptr, false)),
              ".....#.\n"
              "....###\n"
              ".....#.\n"
              ".....#.\n"
              "....###\n"
              ".....#.\n"
              ".......\n");
}

TEST_F(UnitAreaTest, AllCoversTheUnitsThatItsIdNames) {
    Friend({5, 1});
    Enemy({1, 5});
    Enemy({5, 5});
    // "Own" is the whole side in one ID and the caster in another: SkillAllRange_Own lights (1, 1)
    // and (5, 1), while SkillAllRange_WithOutOwn drops (1, 1) and keeps the friend at (5, 1).
    struct Case {
        int areaID;
        const char* picture;
    } cases[] = {
        {BattleSkillParam::SkillAllRange_All, ".......\n.#...#.\n.......\n.......\n.......\n.#...#.\n.......\n"},
        {BattleSkillParam::SkillAllRange_Own, ".......\n.......\n.......\n.......\n.......\n.#...#.\n.......\n"},
        {BattleSkillParam::SkillAllRange_Enemy, ".......\n.#...#.\n.......\n.......\n.......\n.......\n.......\n"},
        {BattleSkillParam::SkillAllRange_WithOutOwn, ".......\n.#...#.\n.......\n.......\n.......\n.....#.\n.......\n"},
        // Outside a united front the enemies stay in; the skill's target type leaves them out afterwards.
        {BattleSkillParam::SkillAllRange_PWithOutOwn,
         ".......\n.#...#.\n.......\n.......\n.......\n.....#.\n.......\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Area(c.areaID), c.picture) << c.areaID;
}

TEST_F(UnitAreaTest, AllPassesOverTheFreshlyArrivedTheHiddenAndTheWrongJobs) {
    Enemy({1, 5}).noMoveCnt = 1;  // A wave unit on its first turn.
    BattleUnit& hidden = Enemy({3, 5});
    hidden.GetStatusChange().incubation = 1;
    Enemy({5, 5});
    EXPECT_EQ(Area(BattleSkillParam::SkillAllRange_Enemy),
              ".......\n.....#.\n.......\n.......\n.......\n.......\n.......\n");
    // The flag brings back the hidden unit at (3, 5); the new arrival at (1, 5) stays dark either
    // way.
    EXPECT_EQ(Area(BattleSkillParam::SkillAllRange_Enemy, nullptr, nullptr, true),
              ".......\n...#.#.\n.......\n.......\n.......\n.......\n.......\n")
        << "an area that may reach the hidden covers them";

    // With no skill given, no job is checked, which is why (5, 5) was lit above; a job mask of 0
    // takes that last cell away too.
    EXPECT_EQ(Area(BattleSkillParam::SkillAllRange_Enemy, SkillFor(BattleSkillParam::eTargetType::Enemy, 0)),
              EmptyBoard())
        << "a skill for no job";
}

TEST_F(UnitAreaTest, AllOverGivenTargetsCoversOnlyThem) {
    BattleUnit& near = Enemy({1, 5});
    Enemy({5, 5});
    BattleUnit& hidden = Enemy({3, 5});
    hidden.GetStatusChange().incubation = 1;
    // A hidden target that evades the skill stays unseen: its cell does not light up.
    caster.targetMultiDamage = {{120}, {BattleUtil::AVOID_SKILL_DMG}};
    // The damage lists go by the targets' places: 120 for near, the evasion mark for hidden. The
    // flag passed below would let a hidden unit in, so it is the evasion that keeps (3, 5) dark.
    const std::vector<BattleUnit*> targets{&near, &hidden};
    EXPECT_EQ(Area(BattleSkillParam::SkillAllRange_Enemy, nullptr, &targets, true),
              ".......\n.#.....\n.......\n.......\n.......\n.......\n.......\n");
}

TEST_F(UnitAreaTest, SelectMarksTheNearestUnitThatTheSkillMayAffect) {
    using BattleSkillParam::eTargetType;
    Enemy({4, 4});         // 4.24 cells away.
    Enemy({1, 4}).HP = 0;  // Nearer, but dead.
    Enemy({4, 2});         // 3.16 cells away: the nearest.
    Friend({2, 1});        // Nearest of all, but not an enemy.
    // Distance counts from the caster, not from the aimed cell: (4, 4) and (4, 2) are both 1.41
    // from (3, 3), and such a tie would go to (4, 4), added first.
    EXPECT_EQ(Area(1000, SkillFor(eTargetType::Enemy)),
              ".......\n.......\n.......\n.......\n....#..\n.......\n.......\n");
    EXPECT_EQ(Area(1000, SkillFor(eTargetType::PlayerWithoutOwn)),
              ".......\n.......\n.......\n.......\n.......\n..#....\n.......\n");
    EXPECT_EQ(Area(1000, SkillFor(eTargetType::Player)),
              ".......\n.......\n.......\n.......\n.......\n.#.....\n.......\n")
        << "the caster itself is nearest when it may be chosen";
}

TEST_F(UnitAreaTest, SelectWithoutCandidatesOrWithoutASkillMarksNothing) {
    const std::string empty = EmptyBoard();
    EXPECT_EQ(Area(1000, SkillFor(BattleSkillParam::eTargetType::Enemy)), empty) << "no enemy on the field";
    Enemy({4, 4});
    // Select picks by the skill's target type, so without a skill even a lone living enemy is not
    // marked, whereas the All areas above work without one.
    EXPECT_EQ(Area(1000), empty) << "no skill row";
}

TEST_F(UnitAreaTest, SelectBetweenEquallyNearUnitsTakesTheFirstInTheList) {
    // Both stand 3 cells from the caster, so the order of these two lines decides the result;
    // swapped, the mark would move to (4, 1).
    Enemy({1, 4});
    Enemy({4, 1});
    EXPECT_EQ(Area(1000, SkillFor(BattleSkillParam::eTargetType::Enemy)),
              ".......\n.......\n.#.....\n.......\n.......\n.......\n.......\n");
}

}  // namespace
}  // namespace tw
