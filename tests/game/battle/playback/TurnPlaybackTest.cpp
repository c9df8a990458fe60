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

class TurnPlaylistTest : public PlaybackFixture {};

// Back on a battle after every turn went by, the board jumps to the running turn and the log takes the rest: each
// missed turn is written at once, and their tidying steps together take no more frames than one step, so the playlist
// hands over within a few frames whatever the number of turns.
TEST_F(TurnPlaylistTest, MissedTurnsAreLoggedAtOnceAndTakeOneStepsFrames) {
    const int turns = ResolveSeededBattle(4);
    ASSERT_GT(turns, 5);
    BattleMainManager& screen = *player.manager;
    ResetSituation(battle(), turns);
    screen.m_turnCount = turns;
    screen.isFinished = false;
    screen.replayMode = BattleReplayMode::OnlyLog;
    screen.m_playlistTurn = screen.m_playlistTurnEnd = turns;
    screen.CreateTurnProc();
    EXPECT_EQ(screen.m_loggedTurns.size(), static_cast<size_t>(turns)) << "every turn logged as the list is built";

    int frames = 0;
    while (screen.mode() != BattleMode::TurnActionsFinished && frames < TurnPlayer::kFrameLimit) {
        World::Step();
        screen.steps().RunMain();
        ++frames;
    }
    EXPECT_LE(frames, 4) << turns << " logged turns";
    screen.ClearProc();
}

class TheEndTest : public PlaybackFixture, public testing::WithParamInterface<int> {};

// A battle taken up again at its end writes its last turn to the log only; the board, standing as that turn began, is
// brought to where the turn's acts left it: every unit with the soldiers, the cell and the fall that the turn played
// out on the screen leaves it with. Each turn of a recorded battle stands in for the last.
TEST_P(TheEndTest, TheBoardStandsAsTheTurnPlayedOutLeavesIt) {
    const int turns = ResolveSeededBattle(GetParam());
    ASSERT_GT(turns, 2);
    const auto fallen = [&] {
        std::string text;
        for (const BattleUnit* unit : battle().units.unitList())
            text += fmt::format("{}/{} {}\n", unit->userID, unit->deckID, unit->isDeadTSafe() ? "fallen" : "stands");
        return text;
    };
    int moved = 0;
    for (int turn = 1; turn <= turns; ++turn) {
        player.PlayTurn(turn, true);
        const std::string played = player.Board(), playedFallen = fallen();
        ResetSituation(battle(), turn);
        moved += player.Board() != played;
        player.manager->ShowTheEnd(turn);
        EXPECT_EQ(player.Board(), played) << "turn " << turn;
        EXPECT_EQ(fallen(), playedFallen) << "turn " << turn;
    }
    EXPECT_GT(moved, turns / 2) << "the turns change what the board shows";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TheEndTest, testing::Values(3, 7));

}  // namespace
}  // namespace tw
