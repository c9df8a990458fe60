/*
 * Steps the countdown without a scene and checks when its signals first appear. Timeline feeds the
 * clock fixed steps until it answers no, noting the first time of each signal; the tests compare
 * those times with the expected schedule, one for a continue, the other for a time extension with
 * two waits.
 */
#include <gtest/gtest.h>

#include "game/battle/hud/ContinueCountdown.h"

namespace tw {
namespace {

/// Runs the clock at 30 frames a second and notes when each thing first happened, in seconds.
struct Timeline {
    std::vector<std::pair<float, int>> numbers;  ///< Each new number and when it came.
    // -1 means it has not happened; recorded times are positive, so the sign alone tells a first
    // occurrence.
    float started = -1, urgent = -1, shrink = -1, release = -1, answer = -1;
    int urgentNumber = -1;

    Timeline(bool timeExtension, int continueTime) {
        ContinueCountdown clock;
        clock.Setup(timeExtension, continueTime);
        constexpr float kStep = 1.0f / 30;
        // The cap just under 120 s ends the run even without an answer; answer then stays -1 and
        // the checks on it fail.
        for (int frame = 1; frame < 30 * 120 && answer < 0; ++frame) {
            const float now = static_cast<float>(frame) * kStep;
            const ContinueCountdown::Frame f = clock.Advance(kStep);
            // Runs before the urgent check below, so urgentNumber can be a number that first shows
            // in that same frame.
            if (f.shown && (numbers.empty() || numbers.back().second != *f.shown)) numbers.emplace_back(now, *f.shown);
            if (f.started && started < 0) started = now;
            if (f.urgent && urgent < 0) {
                urgent = now;
                urgentNumber = numbers.empty() ? -1 : numbers.back().second;
            }
            if (f.shrink && shrink < 0) shrink = now;
            if (f.releaseBanner && release < 0) release = now;
            if (f.answerNo) answer = now;
        }
    }
};

TEST(ContinueCountdown, AContinueCountsItsTimeDownTwoSecondsANumberAndThenDeclines) {
    const Timeline t(false, 10);
    ASSERT_FALSE(t.numbers.empty());
    EXPECT_NEAR(t.started, 1, 0.05) << "the number shows after a second";
    EXPECT_EQ(t.numbers.front().second, 10);
    EXPECT_EQ(t.numbers.back().second, 0);
    EXPECT_EQ(t.numbers.size(), 11u) << "every number from 10 down to 0";
    EXPECT_NEAR(t.numbers[1].first - t.numbers[0].first, 2, 0.05) << "10 stands while the clock falls from 22 to 20";
    EXPECT_NEAR(t.numbers[3].first - t.numbers[2].first, 2, 0.05);
    EXPECT_NEAR(t.urgent, 1 + 10, 0.1) << "orange for the last twelve seconds, from the 6 on";
    // Each number holds two seconds, so 12 s left is where 6 gives way to 5; either passes.
    EXPECT_GE(t.urgentNumber, 5);
    EXPECT_NEAR(t.shrink, 1 + 22, 0.1);
    EXPECT_NEAR(t.answer - t.shrink, 1.5, 0.1) << "the answer no comes 1.5 s after the number ran out";
    EXPECT_NEAR(t.answer - t.release, 0.5, 0.1) << "the banner rolls up half a second before";
}

TEST(ContinueCountdown, ATimeExtensionCountsTwentyDownAfterItsWait) {
    const Timeline ten(true, 10);
    EXPECT_NEAR(ten.started, 1, 0.05);
    EXPECT_EQ(ten.numbers.front().second, 20);
    // Twenty-one numbers, 20 down to 0, at two seconds each make 42 s.
    EXPECT_NEAR(ten.shrink - ten.started, 42, 0.1);
    const Timeline five(true, 5);
    EXPECT_NEAR(five.started, 1.0f / 30, 0.01) << "a short wait starts in the first frame";
    EXPECT_EQ(five.numbers.front().second, 20);
}

}  // namespace
}  // namespace tw
