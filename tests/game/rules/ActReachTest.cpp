// Where a unit's blow may fall and where its skill may be aimed, judged from the cell where its move ends: what the
// battle screen offers and the server takes.
#include <gtest/gtest.h>

#include "game/rules/ActReach.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {
namespace actreach {

using BattleSkillParam::eTargetType;
using BattleUtil::eCorps;

constexpr int kLancer = 2000;    ///< Strikes the cells beside it.
constexpr int kArcher = 101001;  ///< Shoots two cells.
constexpr int kEveryJob = 16383;
constexpr GridCell kStart{5, 5};

// Turns a verdict into words, so that a failed comparison prints "no target" against "out of
// reach" instead of two bare enum values. The "?" is for a value that matches no case.
const char* Name(eActReach reach) {
    switch (reach) {
        case eActReach::Reaches: return "reaches";
        case eActReach::NoTarget: return "no target";
        case eActReach::OutOfReach: return "out of reach";
    }
    return "?";
}

/// East's unit on (5, 5) of the open 12 by 12 field, a friend on (4, 5) and enemies on (5, 6), (5, 8) and (10, 10).
class ActReachTest : public RulesFixture {
protected:
    // Expects an empty battle, because its units go to the same fixed cells on each call; the
    // table loops clear the units before they call it. The returned reference is good until the
    // units are next deleted.
    BattleUnit& Place(int card) {
        BattleUnit& unit = AddUnit(eCorps::East, card, kStart);
        AddUnit(eCorps::East, kLancer, {4, 5}, 500, 1);
        for (GridCell cell : {GridCell{5, 6}, GridCell{5, 8}, GridCell{10, 10}}) AddUnit(eCorps::West, kLancer, cell);
        return unit;
    }

    static BattleSkillParam::Element Skill(int areaID, int range, eTargetType target = eTargetType::Enemy) {
        return {.m_TargetType = target, .m_AreaID = areaID, .m_SkillRange = range, .m_TargetCondition = kEveryJob};
    }
};

// The distance counts from the cell passed as `from`, not from where the unit stands: (5, 7) to
// (5, 8) is one cell and reaches, though the unit on (5, 5) is three away. A missing target
// outranks distance, so (5, -1), six cells off, gives NoTarget and not OutOfReach.
TEST_F(ActReachTest, ABlowFallsOnALivingEnemyWithinTheAttackRangeOfTheCellWhereTheMoveEnds) {
    struct Case {
        const char* what;
        int card;
        GridCell from, aim;
        eActReach expected;
    };
    const Case cases[] = {
        {"a lancer at the enemy beside it", kLancer, kStart, {5, 6}, eActReach::Reaches},
        {"a lancer at an enemy three cells off", kLancer, kStart, {5, 8}, eActReach::OutOfReach},
        {"a lancer that walked up to it", kLancer, {5, 7}, {5, 8}, eActReach::Reaches},
        {"a lancer at the enemy it walked away from", kLancer, {6, 4}, {5, 6}, eActReach::OutOfReach},
        {"an archer two cells off", kArcher, {5, 4}, {5, 6}, eActReach::Reaches},
        {"an archer across the field", kArcher, kStart, {10, 10}, eActReach::OutOfReach},
        {"a friend beside", kLancer, kStart, {4, 5}, eActReach::NoTarget},
        {"empty ground beside", kLancer, kStart, {6, 5}, eActReach::NoTarget},
        {"a cell off the field", kLancer, kStart, {5, -1}, eActReach::NoTarget},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Without this the units of the row before would still stand on the cells that Place fills
        // again.
        battle.units.Delete();
        BattleUnit& unit = Place(each.card);
        EXPECT_STREQ(Name(AttackReach(unit, each.from, each.aim)), Name(each.expected));
        // `from` is only a supposed end of the move, so asking must leave the unit on its own
        // cell.
        EXPECT_EQ(unit.GetGridPos(), kStart) << "the unit stands where it stood";
    }
}

TEST_F(ActReachTest, AFallenEnemyIsNoTarget) {
    BattleUnit& unit = Place(kLancer);
    // The enemy stays on its cell beside the attacker, and only its HP changes. The same blow
    // reaches in the first row of the table above, so the HP alone makes the difference.
    battle.units.GetUnit(GridCell{5, 6})->HP = 0;
    EXPECT_STREQ(Name(AttackReach(unit, kStart, {5, 6})), Name(eActReach::NoTarget));
}

// Range is the sum of both axes: from (5, 5), the cell (7, 6) is 2 + 1 = 3 away and within range
// 3, while (7, 7) is 4 away. A shape bound to its user, with range 0, takes only the cell where
// the move ends.
TEST_F(ActReachTest, ASkillIsAimedWhereItsShapeAndKindOfTargetLetIt) {
    // The area ID decides what may be aimed at. The square accepts empty ground and the single
    // cell needs a fitting unit. With 1000 an enemy ten cells off can be picked at range 0, while
    // empty ground has to lie in range: (6, 6) is 2 away and passes at range 2, (9, 9) is 8 away
    // and fails.
    constexpr int kSquare = 2, kOneCell = 1, kCrossOnSelf = 201, kOnEnemies = 502, kPickOne = 1000;
    struct Case {
        const char* what;
        BattleSkillParam::Element skill;
        GridCell from, aim;
        eActReach expected;
    };
    const Case cases[] = {
        {"a square on empty ground in range", Skill(kSquare, 3), kStart, {7, 6}, eActReach::Reaches},
        {"a square a cell past its range", Skill(kSquare, 3), kStart, {7, 7}, eActReach::OutOfReach},
        {"a square in range of where the move ends", Skill(kSquare, 3), {6, 6}, {7, 8}, eActReach::Reaches},
        {"a square across the field", Skill(kSquare, 3), kStart, {10, 10}, eActReach::OutOfReach},
        {"one cell on an enemy in range", Skill(kOneCell, 3), kStart, {5, 8}, eActReach::Reaches},
        {"one cell on a friend", Skill(kOneCell, 3), kStart, {4, 5}, eActReach::NoTarget},
        {"one cell on empty ground", Skill(kOneCell, 3), kStart, {6, 5}, eActReach::NoTarget},
        {"one cell of help on a friend", Skill(kOneCell, 3, eTargetType::Player), kStart, {4, 5}, eActReach::Reaches},
        {"one cell of help on an enemy", Skill(kOneCell, 3, eTargetType::Player), kStart, {5, 6}, eActReach::NoTarget},
        {"a cross round its user", Skill(kCrossOnSelf, 0), {6, 4}, {6, 4}, eActReach::Reaches},
        {"a cross round its user, put elsewhere", Skill(kCrossOnSelf, 0), kStart, {5, 6}, eActReach::OutOfReach},
        {"every enemy, from its user", Skill(kOnEnemies, 0), kStart, kStart, eActReach::Reaches},
        {"every enemy, put on one", Skill(kOnEnemies, 0), kStart, {10, 10}, eActReach::OutOfReach},
        {"one enemy picked anywhere", Skill(kPickOne, 0), kStart, {10, 10}, eActReach::Reaches},
        {"one enemy picked, a friend named", Skill(kPickOne, 2), kStart, {4, 5}, eActReach::NoTarget},
        {"one enemy picked, empty ground in range", Skill(kPickOne, 2), kStart, {6, 6}, eActReach::Reaches},
        {"one enemy picked, empty ground afar", Skill(kPickOne, 2), kStart, {9, 9}, eActReach::OutOfReach},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        battle.units.Delete();
        BattleUnit& unit = Place(kLancer);
        EXPECT_STREQ(Name(SkillReach(unit, each.from, each.skill, each.aim)), Name(each.expected));
        EXPECT_EQ(unit.GetGridPos(), kStart);
        // Place chooses no skill, so the pointer is null before the call. Any other value here
        // would mean that the question left the tested skill on the unit.
        EXPECT_EQ(unit.battleSkillParam, nullptr) << "the unit's chosen skill is its own again";
    }
}

}  // namespace actreach
}  // namespace
}  // namespace tw
