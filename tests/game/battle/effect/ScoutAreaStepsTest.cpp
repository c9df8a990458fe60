// The steps in which the fog follows a unit's sight as a skill widens or narrows it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/battle/effect/BattleUnitEffect_ChangeScoutArea.h"

namespace tw {
namespace {

/// The sights shown over the first three seconds, a frame at a time, with the time each came.
std::vector<std::pair<float, int>> Play(int currentArea, int skillArea) {
    ScoutAreaSteps steps(currentArea, skillArea);
    std::vector<std::pair<float, int>> shown;
    for (int frame = 1; frame <= 90; ++frame) {
        const float seconds = static_cast<float>(frame) / 30;
        if (const std::optional<int> sight = steps.Take(seconds)) shown.emplace_back(seconds, *sight);
    }
    return shown;
}

TEST(ScoutAreaStepsTest, TheFogFollowsEachSightBetweenTheOldAndTheNewOne) {
    struct Case {
        const char* name;
        int current, skill;
        std::vector<std::pair<float, int>> shown;
    };
    const Case cases[] = {
        {"widening from the second sight to the fifth",
         401,
         403,
         {{1, 401}, {1.4f, 2}, {1.76667f, 402}, {2.13333f, 403}}},
        {"narrowing from the fourth to the narrowest", 402, 1, {{1, 402}, {1.5f, 2}, {2, 401}, {2.5f, 1}}},
        {"widening to the third sight", 1, 2, {{1, 1}, {1.76667f, 401}, {2.5f, 2}}},
        {"narrowing a unit that already sees least", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = Play(c.current, c.skill);
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].first, c.shown[i].first, 0.001f) << i;
            EXPECT_EQ(shown[i].second, c.shown[i].second) << i;
        }
    }
}

TEST(ScoutAreaStepsTest, AWideningTimesEverySightFromThePresentOneAndTheFirstIsNeverUsed) {
    const ScoutAreaSteps steps(401, 403);
    EXPECT_EQ(steps.currentIndex(), 1);
    EXPECT_EQ(steps.endIndex(), 5);
    const std::vector<float> times{0, 1, 1.375f, 1.75f, 2.125f};
    EXPECT_EQ(steps.changeTimes(), times);
}

}  // namespace
}  // namespace tw
