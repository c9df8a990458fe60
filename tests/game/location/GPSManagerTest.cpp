#include "game/location/GPSManager.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/Settings.h"

namespace tw {
namespace {

class GPSManagerTest : public testing::Test {
protected:
    void SetUp() override { m_Reader = SceneObject::Create("Reader")->AddComponent<GPSManager>(); }
    void TearDown() override {
        World::Clear();
        Settings::Reset();
    }

    /// Reads with the service that the setting stands for, and gives the frames until the reading ended.
    int Read(const char* setting) {
        Settings::Set("location", setting);
        m_Reader->StartGPS();
        int frames = 0;
        for (; m_Reader->IsLoading() && frames < 30 * 30; ++frames) World::Step();
        return frames;
    }

    Ref<GPSManager> m_Reader;
};

TEST_F(GPSManagerTest, AReadingEndsAsTheServiceAnswers) {
    EXPECT_EQ(Read("35.0116,135.7681"), 30);  // The service settles at its second look, a second later.
    EXPECT_EQ(m_Reader->GetState(), GPSManager::eState::eIdle);
    EXPECT_FLOAT_EQ(m_Reader->GetLocation().lat, 35.0116F);
    EXPECT_FLOAT_EQ(m_Reader->GetLocation().lng, 135.7681F);

    EXPECT_LE(Read("off"), 1);
    EXPECT_EQ(m_Reader->GetState(), GPSManager::eState::eDisabledByUser);
    EXPECT_LE(Read("fail"), 1);
    EXPECT_EQ(m_Reader->GetState(), GPSManager::eState::eFaild);
    EXPECT_LE(Read("north"), 1);
    EXPECT_EQ(m_Reader->GetState(), GPSManager::eState::eFaild);
    // A service that never settles is given up after twenty one-second waits.
    const int frames = Read("slow");
    EXPECT_EQ(m_Reader->GetState(), GPSManager::eState::eTimeOut);
    EXPECT_NEAR(frames, GPSManager::TIME_OUT_SEC * 30, 2);
    // A failed reading keeps the last position.
    EXPECT_FLOAT_EQ(m_Reader->GetLocation().lat, 35.0116F);
}

TEST_F(GPSManagerTest, StoppingAReadingLeavesTheOldPositionAndTheFirstReaderStays) {
    Settings::Set("location", "34.6937,135.5023");
    m_Reader->StartGPS();
    World::Step();
    m_Reader->StopGPS();
    EXPECT_FALSE(m_Reader->IsLoading());
    for (int frame = 0; frame < 60; ++frame) World::Step();
    EXPECT_EQ(m_Reader->GetState(), GPSManager::eState::eIdle);
    EXPECT_FLOAT_EQ(m_Reader->GetLocation().lat, 0);

    SceneObject::Create("Second")->AddComponent<GPSManager>();
    EXPECT_EQ(GPSManager::instance(), m_Reader);
}

}  // namespace
}  // namespace tw
