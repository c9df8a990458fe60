// How the strong AI picks its target: a kill first, else the most damage, keeping count through its side's turn.
#include <gtest/gtest.h>

#include "game/rules/AI.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

using eAIType = BattleUnit::eAIType;
namespace C = SkillColumn;

constexpr int kToughHP = 5000;  ///< More than any blow here takes.

/// The computer's side (West) thinks on its own turn. Its units stand still, so that each one strikes from its own
/// cell, and at level 1 they never try a skill. Attack 500 against defence 400 takes 100 to 115; against 100, 400
/// to 460.
class StrongAITest : public RulesFixture {
protected:
    StrongAITest() {
        battle.settings.strongAI = true;
        battle.turnCount = 2;
    }

    BattleUnit& Computer(GridCell cell, int deckID = 0) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, kCard, cell, 500, deckID);
        unit.GetAI().AIType = eAIType::NoMove;
        unit.attack = 500;
        return unit;
    }

    /// One that walks toward its prey, as most of the computer's units do.
    BattleUnit& Walker(GridCell cell) {
        BattleUnit& unit = Computer(cell);
        unit.GetAI().AIType = eAIType::Advance;
        return unit;
    }

    BattleUnit& Player(GridCell cell, int hp, int defence) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, kCard, cell, hp, nextDeck++);
        unit.defence = defence;
        return unit;
    }

    /// Starts the side's pass; every unit named then thinks in turn, as in the resolver.
    void Pass(std::initializer_list<BattleUnit*> thinkers) {
        battle.strongAI.ThinkStart(BattleUtil::eCorps::West);
        for (BattleUnit* unit : thinkers) battle.strongAI.Think(*unit);
    }

    static GridCell AimOf(const BattleUnit& unit) {
        const auto& act = unit.currentAction->act;
        return act && act->act == GameServer::eAct::Attack ? GridCell(act->x, act->y) : kNoCell;
    }

    static GridCell EndOf(const BattleUnit& unit) {
        const auto& tracks = unit.currentAction->tracks;
        return tracks.empty() ? unit.GetGridPos() : GridCell(tracks.back().x, tracks.back().y);
    }

    int nextDeck = 0;
};

TEST_F(StrongAITest, AKillComesBeforeTheMostDamage) {
    BattleUnit& unit = Computer({5, 5});
    Player({5, 6}, kToughHP, 100);  // The most damage, but it survives.
    Player({6, 5}, 50, 400);        // Less damage, which kills.
    Pass({&unit});
    EXPECT_EQ(AimOf(unit), GridCell(6, 5));
}

TEST_F(StrongAITest, OfTwoKillsTheFirstOfTheListWinsEvenWithLessDamage) {
    BattleUnit& unit = Computer({5, 5});
    Player({5, 6}, 50, 400);
    Player({6, 5}, 50, 100);
    Pass({&unit});
    EXPECT_EQ(AimOf(unit), GridCell(5, 6));
}

TEST_F(StrongAITest, WithoutAKillTheMostDamageWins) {
    BattleUnit& unit = Computer({5, 5});
    Player({5, 6}, kToughHP, 400);
    Player({6, 5}, kToughHP, 100);
    Player({4, 5}, kToughHP, 400);
    Pass({&unit});
    EXPECT_EQ(AimOf(unit), GridCell(6, 5));
}

TEST_F(StrongAITest, AnEnemyFinishedByAnEarlierUnitIsLeftAlone) {
    BattleUnit& first = Computer({5, 5});
    BattleUnit& second = Computer({6, 6}, 1);
    Player({6, 5}, 50, 100);        // Beside both: the first kills it.
    Player({7, 6}, kToughHP, 400);  // Beside the second only.
    Pass({&first, &second});
    EXPECT_EQ(AimOf(first), GridCell(6, 5));
    EXPECT_EQ(AimOf(second), GridCell(7, 6)) << "the second does not strike the fallen again";

    // A new pass starts the count afresh.
    Pass({&second});
    EXPECT_EQ(AimOf(second), GridCell(6, 5));
}

TEST_F(StrongAITest, AnEnemyThatMaySurviveStaysATarget) {
    BattleUnit& first = Computer({5, 5});
    BattleUnit& second = Computer({6, 6}, 1);
    BattleUnit& stubborn = Player({6, 5}, 50, 100);
    stubborn.GetStatusChange().survive_rate = 1;  // Always keeps one soldier.
    Player({7, 6}, kToughHP, 400);
    Pass({&first, &second});
    EXPECT_EQ(AimOf(first), GridCell(6, 5));
    EXPECT_EQ(AimOf(second), GridCell(6, 5)) << "one soldier left is a kill for the next";
}

TEST_F(StrongAITest, AUnitOutOfReachWalksToWhereItsBlowLandsAndStrikes) {
    BattleUnit& unit = Walker({2, 5});
    Player({6, 5}, kToughHP, 400);
    Pass({&unit});
    const GridCell end = EndOf(unit);
    ASSERT_NE(end, GridCell(2, 5)) << "it must walk";
    EXPECT_TRUE(unit.GetAttackRange(true, end)->Covers({6, 5})) << "from " << end.x << ", " << end.y;
    EXPECT_EQ(AimOf(unit), GridCell(6, 5));
}

/// A skill that reaches one cell further than the unit stands: only from where the unit walks to does it reach the
/// enemy, so the unit must aim it from there. Level 6 tries every skill that it can pay for.
TEST_F(StrongAITest, ASkillIsAimedFromTheCellThatTheUnitWalksTo) {
    UseSkills({SkillLine({{C::ID, "90001"},
                          {C::Type, "5"},
                          {C::SkillPoint, "1"},
                          {C::TargetType, "2"},
                          {C::DamageRate, "1"},
                          {C::AreaID, "0"},
                          {C::SkillRange, "1"}})});
    BattleUnit& unit = Walker({2, 5});
    unit.lessonSkillID = 90001;
    unit.skillpoint = 10;
    unit.GetAI().AILevel = 6;
    Player({6, 5}, kToughHP, 400);
    Pass({&unit});
    ASSERT_NE(EndOf(unit), GridCell(2, 5));
    const auto& act = unit.currentAction->act;
    ASSERT_TRUE(act);
    ASSERT_EQ(act->act, GameServer::eAct::Skill);
    EXPECT_EQ(act->actParam, 90001);
    EXPECT_EQ(GridCell(act->x, act->y), GridCell(6, 5));
}

}  // namespace
}  // namespace tw
