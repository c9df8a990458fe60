/*
 * Checks two functions that work only on their arguments, so no fixture is needed: one decides a
 * battle against the computer from the rule and a tally of each side, the other marks a battle as
 * cleared in a list of flags.
 */
#include <gtest/gtest.h>

#include "game/battle/flow/BattleResults.h"

namespace tw {
namespace {

using eBattleResult = GameServer::eBattleResult;
using eReason = GameServer::eBattleResultReason;
using eRule = GameServer::eBattleRule;

// The second number counts the dead out of the first: 1 of 3 leaves a side standing, 3 of 3 wipes
// it out. The flag says that the headquarters has fallen.
constexpr SideTally kStanding{3, 1, false};
constexpr SideTally kWiped{3, 3, false};
constexpr SideTally kHeadquartersDown{3, 1, true};

TEST(VsCpuResult, DecidesTheWinnerByRuleAndSide) {
    struct Case {
        const char* name;
        eRule rule;
        // The tallies belong to fixed sides, while the result is the player's: East wiped out and
        // West standing is Lose for an East player and Win for a West player, with the same
        // reason.
        SideTally east, west;
        bool playerEast;
        eBattleResult result;
        eReason reason;
    };
    const Case cases[] = {
        {"the enemy wiped out", eRule::Extermination, kStanding, kWiped, true, eBattleResult::Win, eReason::Destroy},
        {"the player wiped out", eRule::Extermination, kWiped, kStanding, true, eBattleResult::Lose, eReason::Destroy},
        {"a West player wipes East out", eRule::Extermination, kWiped, kStanding, false, eBattleResult::Win,
         eReason::Destroy},
        {"both wiped out", eRule::Extermination, kWiped, kWiped, true, eBattleResult::Draw, eReason::Destroy},
        {"no side down", eRule::Extermination, kStanding, kStanding, true, eBattleResult::Draw, eReason::Timeup},
        {"nobody dead is no wipe-out", eRule::Extermination, kStanding, SideTally{3, 0, false}, true,
         eBattleResult::Draw, eReason::Timeup},
        {"the enemy's headquarters falls", eRule::Occupy, kStanding, kHeadquartersDown, true, eBattleResult::Win,
         eReason::Fall},
        {"the player's headquarters falls", eRule::Occupy, kHeadquartersDown, kStanding, true, eBattleResult::Lose,
         eReason::Fall},
        {"a West player's side wiped out, headquarters up", eRule::Occupy, kStanding, kWiped, false,
         eBattleResult::Lose, eReason::Destroy},
        {"the turns run out with the player standing", eRule::TurnElapsed, kStanding, kStanding, true,
         eBattleResult::Win, eReason::Timeup},
        {"the turns run out, the player wiped out", eRule::TurnElapsed, kStanding, kWiped, false, eBattleResult::Lose,
         eReason::Destroy},
    };
    // EXPECT lets the remaining rows run after a failure, and the name tells which row failed.
    for (const Case& c : cases) {
        const VsCpuDecision decision = DecideVsCpuResult(c.rule, c.east, c.west, c.playerEast);
        EXPECT_EQ(decision.result, c.result) << c.name;
        EXPECT_EQ(decision.reason, c.reason) << c.name;
    }
}

TEST(VsCpuResult, MarksAClearedBattleOnceAndNeverOutsideTheList) {
    std::vector<bool> cleared(3, false);
    // Battles count from 1, so battle 1 sets cleared[0]. The return value is true only when the
    // flag changes.
    EXPECT_TRUE(MarkCpuBattleCleared(cleared, 1));
    EXPECT_FALSE(MarkCpuBattleCleared(cleared, 1));
    EXPECT_TRUE(cleared[0]);
    // With three flags the valid numbers are 1 to 3; 0 and 4 are the nearest ones outside.
    for (const int outside : {0, -1, 4, 1000}) EXPECT_FALSE(MarkCpuBattleCleared(cleared, outside)) << outside;
    EXPECT_EQ(cleared, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace tw
