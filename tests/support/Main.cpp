#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/castle/banner/CastleBannerLoader.h"
#include "game/core/LocalClock.h"
#include "game/core/Version.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsGameMaster.h"
#include "game/data/GlobalData.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/TemporaryFolder.h"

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
/// answered, a session, the clock set forward, the player's records, a data folder of its own. Each test starts with
/// them as the game starts them, on an empty data folder: a town, a save or a setting that one test left never reaches
/// the next.
class StartWithTheServicesAfresh : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        // The game seeds its shared source at random; a test starts it from one seed, so that a test whose outcome
        // hangs on the draws fails in every run, not once in many, and whichever tests ran before it.
        tw::Random::Shared().Seed(kSeed);
        tw::World::Clear();
        tw::clsGameMaster::Reset();
        // The shared pictures went with the asset maker that held them. A town waits for its buildings' pictures, so
        // one left loaded by another test would let it rebuild the town that a test has laid out.
        tw::SmallIconLoader::GetInstance() = {};
        tw::GearIconLoader::GetInstance() = {};
        tw::BuildingAtlasLoader::GetInstance() = {};
        tw::SpecialityAtlasLoader::GetInstance() = {};
        tw::CastleBannerLoader::GetInstance() = {};
        tw::GameServer::ClearAllRequest();
        tw::KWwww::Instance().SetSessionID("");
        tw::Version::IsApplying = false;
        tw::Version::IsOutdated = false;
        tw::GlobalData::GetInstance() = {};
        tw::SystemDataManager::Create();
        tw::UserDataManager::Create();
        m_data.reset();
        m_data.emplace();
        tw::Paths::SetData(m_data->Path());
        tw::Paths::SetCache("");
        tw::Settings::Reset();
        tw::Clock::Release();
        tw::LocalClock::SetServerTime(tw::Clock::JapanNow());
        tw::LocalClock::ResetCheckingTimeDifference();
    }

    void RemoveTheLastDataFolder() {
        tw::Paths::SetData("");
        m_data.reset();
    }

private:
    static constexpr uint64_t kSeed = 20270102;
    std::optional<tw::TemporaryFolder> m_data;
};

}  // namespace

int main(int argc, char** argv) {
    // A test that sets the default data folder back, and every program that a test starts, write below this folder and
    // never into the player's own. It is set before any thread starts, which could read the environment meanwhile.
    const tw::TemporaryFolder dataHome;
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    auto* afresh = new StartWithTheServicesAfresh;
    listeners.Append(afresh);
    listeners.Append(new FailOnLoggedErrors);
    listeners.Append(new StartOnTheFirstScreen);
    const int failed = RUN_ALL_TESTS();
    afresh->RemoveTheLastDataFolder();
    return failed;
}
