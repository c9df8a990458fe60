/*
 * Drives the game clock through logins and steps of a frozen device clock, and checks when a
 * session returns to the title, when time stands still and how the server's time is taken over.
 * The fixture is itself the clock's host: its fields answer whether the session is guarded and the
 * return prepared, and count the returns. A test logs in first and then steps.
 */
#include "game/core/LocalClock.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace tw {
namespace {

class GameClock : public testing::Test, protected LocalClock::Host {
protected:
    ~GameClock() override {
        Clock::Release();
        // The device clock must be released before this, since the time is read from it; the
        // static clock would otherwise carry a test's date onward.
        LocalClock::SetServerTime(Clock::JapanNow());
        LocalClock::ResetCheckingTimeDifference();
    }

    bool IsSessionGuarded() const override { return m_isGuarded; }
    bool PrepareReturnToTitle() override { return m_isCovered; }
    void ReturnToTitle() override { ++m_returnCount; }

    void LogInAt(DateTime japanTime) {
        Clock::Freeze(japanTime - kJapanOffset);
        LocalClock::SetServerTime(japanTime);
        LocalClock::ResetCheckingTimeDifference();
    }

    void Step(double seconds) {
        Clock::Freeze(Clock::UtcNow().AddSeconds(seconds));
        LocalClock::UpdateNowTime(*this);
    }

    const DateTime m_midnight{2026, 5, 1};
    bool m_isGuarded = true;
    bool m_isCovered = false;
    int m_returnCount = 0;
};

TEST_F(GameClock, JumpsAndTheChangeOfDayEndAGuardedSession) {
    const TimeSpan noon(12, 0, 0), four(4, 0, 0);
    const struct {
        TimeSpan from;
        double step;
        bool ends;
    } cases[] = {
        {noon, 300, false}, {noon, 300.1, true}, {noon, -30, false}, {noon, -31, true},
        {four, 0.1, false}, {four, -1, false},   {{}, -1, false},    {four - TimeSpan::FromSeconds(0.1), 0.1, true},
    };
    // A jump of 300 seconds forward or 30 back is still tolerated. The day changes at four:
    // 03:59:59.9 plus 0.1 ends the session, while going back a second from 04:00 does not.
    for (const auto& [from, step, ends] : cases) {
        for (const bool isGuarded : {true, false}) {
            m_isGuarded = isGuarded;
            LogInAt(m_midnight + from);
            Step(step);
            EXPECT_EQ(LocalClock::IsReturnTitle(), ends && isGuarded) << from.ToString() << " + " << step;
        }
    }
}

TEST_F(GameClock, StandsStillUntilTheScreenLetsTheGameReturn) {
    LogInAt(m_midnight);
    Step(1000);
    Step(1);
    EXPECT_EQ(LocalClock::GetNowTime(), m_midnight);
    EXPECT_EQ(m_returnCount, 0);

    m_isCovered = true;
    Step(1);
    Step(1);
    EXPECT_EQ(m_returnCount, 1);
    // The steps of 1000, 1, 1 and 1 seconds count in full once the clock moves again.
    EXPECT_EQ(LocalClock::GetNowTime(), m_midnight.AddSeconds(1003));
}

TEST_F(GameClock, TakesTheServersTimeFromTheNextFrameOn) {
    LogInAt(m_midnight);
    EXPECT_EQ(LocalClock::SetServerTime(m_midnight.AddSeconds(-10)), 10);
    EXPECT_EQ(LocalClock::GetNowTime(), m_midnight);
    Step(1);
    // Ten seconds back and one forward leave the clock nine before midnight.
    EXPECT_EQ(LocalClock::CalcTimeDiff(m_midnight), TimeSpan(0, 0, 9));
    EXPECT_EQ(LocalClock::CalcTimeDiff(std::nullopt), TimeSpan());
}

TEST_F(GameClock, NightIsFromSevenToSix) {
    using enum LocalClock::eDayState;
    for (const auto& [time, state] : {std::pair{TimeSpan(5, 59, 59), eNight},
                                      {TimeSpan(6, 0, 0), eDay},
                                      {TimeSpan(18, 59, 59), eDay},
                                      {TimeSpan(19, 0, 0), eNight}}) {
        LogInAt(m_midnight + time);
        EXPECT_EQ(LocalClock::GetDayState(), state) << time.ToString();
    }
}

}  // namespace
}  // namespace tw
