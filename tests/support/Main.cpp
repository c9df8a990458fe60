#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/core/LocalClock.h"
#include "game/core/Version.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace {

/// The frame loop survives a faulty component by logging the error, so a test would not see it otherwise.
class FailOnLoggedErrors : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_errorsBefore = tw::Log::ErrorCount(); }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(tw::Log::ErrorCount(), m_errorsBefore) << "An error was logged during this test.";
    }

    decltype(tw::Log::ErrorCount()) m_errorsBefore = 0;
};

/// Tests that try other screens leave their size behind; each test starts on the size that the game starts with.
class StartOnTheFirstScreen : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { tw::Screen::SetSize(1136, 640); }
};

/// The process's services outlive a test, and a test may end in the middle of what it drives: a request that is never
/// answered, a session, the clock set forward, a data folder of its own. Each test starts with them as the game starts
/// them.
class StartWithTheServicesAfresh : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        tw::World::Clear();
        tw::GameServer::ClearAllRequest();
        tw::KWwww::Instance().SetSessionID("");
        tw::Version::IsApplying = false;
        tw::Version::IsOutdated = false;
        tw::Settings::Reset();
        tw::Paths::SetData("");
        tw::Paths::SetCache("");
        tw::Clock::Release();
        tw::LocalClock::SetServerTime(tw::Clock::JapanNow());
        tw::LocalClock::ResetCheckingTimeDifference();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new StartWithTheServicesAfresh);
    listeners.Append(new FailOnLoggedErrors);
    listeners.Append(new StartOnTheFirstScreen);
    return RUN_ALL_TESTS();
}
