#include <gmock/gmock.h>

#include "PlaybackFixture.h"

namespace tw {
namespace {

class SeededPlaybackTest : public PlaybackFixture, public testing::WithParamInterface<int> {};

// Every recorded turn, played through the queue, leaves every unit where the rules say, with the soldiers that they
// say; tapping through the whole turn ends it sooner in the same state: the same soldiers, cells, statuses and skill
// points as the turn watched to its end.
TEST_P(SeededPlaybackTest, PlayedAndTappedTurnsEndAsTheRulesSay) {
    const int turns = ResolveSeededBattle(GetParam());
    ASSERT_GT(turns, 2);
    for (int turn = 1; turn <= turns; ++turn) {
        const int watched = player.PlayTurn(turn, false);
        const std::string played = player.Board();
        const std::string playedStatuses = player.Statuses();
        EXPECT_EQ(played, player.RulesBoard(turn)) << "turn " << turn;
        const int tapped = player.PlayTurn(turn, true);
        EXPECT_EQ(player.Board(), played) << "turn " << turn << " tapped through";
        EXPECT_EQ(player.Statuses(), playedStatuses) << "turn " << turn << " tapped through";
        EXPECT_LE(tapped, watched) << "turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededPlaybackTest, testing::Values(3, 4, 7, 10));

}  // namespace
}  // namespace tw
