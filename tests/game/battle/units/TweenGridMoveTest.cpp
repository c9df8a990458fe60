/*
 * Checks how a route of cells is reduced to its corners, laid as a path on the board and walked
 * frame by frame. The static helpers are tested on plain numbers, while the board tests take their
 * grid from the fixture and call SetGridPosArray, Play and then Update until IsPlaying turns
 * false. Positions are relative to the route's last cell, so a walk without offsets ends at zero.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/battle/units/TweenGridMove.h"
#include "game/battle/view/BoardFixture.h"

namespace tw {
namespace {

TEST(TweenGridMoveTest, KeepsOnlyTheStartTheCornersAndTheEnd) {
    struct Case {
        std::vector<GridCell> route, turns;
    };
    // A cell between the ends stays where the direction changes: in the third route (3, 3) goes,
    // being on the straight run from (3, 2) to (3, 4). Routes of one cell or none come back
    // unchanged.
    const Case cases[] = {
        {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {{1, 1}, {5, 1}}},
        {{{1, 1}, {1, 2}, {1, 3}, {2, 3}}, {{1, 1}, {1, 3}, {2, 3}}},
        {{{2, 2}, {3, 2}, {3, 3}, {3, 4}, {4, 4}}, {{2, 2}, {3, 2}, {3, 4}, {4, 4}}},
        {{{2, 2}, {3, 2}}, {{2, 2}, {3, 2}}},
        {{{2, 2}}, {{2, 2}}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TweenGridMove::OptimizePosArray(c.route), c.turns);
}

TEST(TweenGridMoveTest, CrossesTwoLinesAndGivesNothingForParallelOnes) {
    // A line is given as a direction, then a point on it: y = x and y = 2 - x meet at (1, 1).
    EXPECT_EQ(TweenGridMove::CrossPos({1, 1}, {0, 0}, {1, -1}, {0, 2}), Vector2(1, 1));
    EXPECT_EQ(TweenGridMove::CrossPos({0, 1}, {3, 0}, {1, 0}, {0, 2}), Vector2(3, 2));
    EXPECT_EQ(TweenGridMove::CrossPos({1, 0}, {0, 2}, {0, 1}, {3, 0}), Vector2(3, 2));
    EXPECT_EQ(TweenGridMove::CrossPos({1, 1}, {0, 0}, {2, 2}, {0, 5}), Vector2(0));
}

class TweenGridMoveBoardTest : public BoardFixture {
protected:
    /// Frames of a thirtieth of a second until the tween stops, at most `limit`.
    int Run(TweenGridMove& tween, float speed = 1, int limit = 300) {
        // The limit ends the loop for a tween that never stops; the count returned is then the
        // limit itself.
        int frames = 0;
        while (tween.IsPlaying() && frames < limit) tween.Update(Time::kFrameSeconds, speed), ++frames;
        return frames;
    }
    const std::array<Vector2, 4> none{};
};

TEST_F(TweenGridMoveBoardTest, WalksTwoCellsASecondFasterUnderFastForwardAndAThirtiethAFrameAtMost) {
    TweenGridMove tween;
    tween.SetGridPosArray({{2, 2}, {3, 2}}, *grid, none, Vector2(0), 1, {});
    tween.Play(false);
    // Half a second for a cell, and the frame that stands it on the end.
    EXPECT_EQ(Run(tween), 16);
    EXPECT_EQ(Vector2(tween.Position()), Vector2(0)) << "measured from the last cell";
    tween.SetGridPosArray({{2, 2}, {3, 2}}, *grid, none, Vector2(0), 1, {});
    tween.Play(false);
    // At double speed the cell takes 7.5 frames, so the eighth covers the rest and the ninth ends
    // the walk.
    EXPECT_EQ(Run(tween, 2), 9);
    // A long frame counts as a thirtieth of a second.
    tween.SetGridPosArray({{2, 2}, {3, 2}}, *grid, none, Vector2(0), 1, {});
    tween.Play(false);
    int frames = 0;
    while (tween.IsPlaying() && frames < 100) tween.Update(1, 1), ++frames;
    EXPECT_EQ(frames, 16);
    // Accelerating, each frame goes further than the one before.
    tween.SetGridPosArray({{2, 2}, {8, 2}}, *grid, none, Vector2(0), 1, {});
    tween.Play(true);
    // At a steady two cells a second, these six cells would take about 90 frames.
    EXPECT_LT(Run(tween), 40);
}

TEST_F(TweenGridMoveBoardTest, ReportsEachCornerAfterTheFirstAndCutsItAtTheFormationsOffset) {
    TweenGridMove tween;
    std::vector<int> turns;
    const std::array<Vector2, 4> offsets{Vector2(-0.1f, 0), Vector2(0, 0.1f), Vector2(0.1f, 0), Vector2(0, -0.1f)};
    const Vector3 start = tween.SetGridPosArray({{2, 2}, {5, 2}, {5, 4}}, *grid, offsets, Vector2(0), 1,
                                                [&](int next) { turns.push_back(next); });
    const Vector2 last = grid->GridPosToBGPos({5, 4});
    // Along x the figure faces eRT and stands at that facing's offset; along y it faces eLT.
    EXPECT_NEAR(start.x, grid->GridPosToBGPos(GridCell(2, 2) + offsets[1]).x - last.x, 0.01f);
    const Vector2 corner{tween.Points()[1]};
    // The two sides are shifted by different offsets, so the corner is where the shifted lines
    // cross, not the cell's own position.
    const Vector2 onFirst = grid->GridPosToBGPos(GridCell(5, 2) + offsets[1]) - last;
    const Vector2 onSecond = grid->GridPosToBGPos(GridCell(5, 2) + offsets[0]) - last;
    // The cross products below are zero when the corner, seen from a point on a side, lies along
    // that side's axis.
    const Vector2 firstDir = grid->xAxis(), secondDir = grid->yAxis();
    // The corner lies on both sides' lines.
    EXPECT_NEAR((corner - onFirst).x * firstDir.y - (corner - onFirst).y * firstDir.x, 0, 0.01f);
    EXPECT_NEAR((corner - onSecond).x * secondDir.y - (corner - onSecond).y * secondDir.x, 0, 0.01f);
    tween.Play(false);
    Run(tween);
    // Passing point 1 reports 2, the index of the point headed for; neither the start nor the
    // arrival is reported.
    EXPECT_EQ(turns, std::vector<int>{2});
    const Vector2 end = grid->GridPosToLocalBGPos(offsets[0]);
    EXPECT_NEAR(tween.Position().x, end.x, 0.01f);
    EXPECT_NEAR(tween.Position().y, end.y, 0.01f);
}

TEST_F(TweenGridMoveBoardTest, ASegmentWithoutLengthIsLeftAtOnceAndAShortRouteLaysNoPath) {
    TweenGridMove tween;
    tween.SetGridPosArray({{2, 2}, {2, 2}}, *grid, none, Vector2(0), 1, {});
    tween.Play(false);
    EXPECT_EQ(Run(tween), 1);
    // Dividing by the segment's zero length would show up here as NaN.
    EXPECT_FALSE(std::isnan(tween.Position().x));

    const Vector3 at = tween.SetGridPosArray({{4, 4}}, *grid, none, Vector2(0), 1, {});
    EXPECT_EQ(Vector2(at), Vector2(0));
    // Without a path to walk, Play leaves the tween stopped.
    tween.Play(false);
    EXPECT_FALSE(tween.IsPlaying());
    tween.SetGridPosArray({}, *grid, none, Vector2(0), 1, {});
    tween.Play(false);
    EXPECT_FALSE(tween.IsPlaying());
}

}  // namespace
}  // namespace tw
