/*
 * Drives the estate screen's coin and gem counters through a small scene, with the player's purse
 * as the input and the label texts as the output. A test writes a new amount into the player data,
 * calls UpdateDisp and runs frames until the count-up has ended. Setup matters to the order: it
 * takes the present amounts as already shown, so that a later change counts up from them. The last
 * test skips Setup and the fixture, and so builds and clears its own world.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

struct EstateCounters : testing::Test, Driving {
    EstateCounters() {
        LoadFreshLord();
        Player().level = 1;
        Scenes::LoadText("Estate", R"(
            <UIRoot name="Screen" layer="15">
              <CastleEstateDispController name="Estate">
                <Label name="Coins" bind="m_LabelMoneyNum"/>
                <Label name="CoinMax" bind="m_LabelMoneyMax"/>
                <Label name="Gems" bind="m_LabelRyoNum"/>
              </CastleEstateDispController>
            </UIRoot>)");
        Frames();
        Counters().Setup();
    }
    ~EstateCounters() override { World::Clear(); }

    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    // Static, as is Shown, so that the test without a fixture object can call it too.
    static CastleEstateDispController& Counters() {
        return *World::Find("Estate")->GetComponent<CastleEstateDispController>();
    }
    static int Shown(const char* label) { return std::stoi(World::Find(label)->GetComponent<Label>()->Text()); }
};

TEST_F(EstateCounters, AGainCountsUpLinearlyAndASecondGainStartsFromWhatIsShown) {
    Counters().UpdateDisp();
    EXPECT_FALSE(Counters().IsPlayAnim()) << "nothing changed";

    Player().zeni = 0;
    Counters().Setup();
    Player().zeni = 600;
    Counters().UpdateDisp();
    ASSERT_TRUE(Counters().IsPlayAnim());
    // At 30 frames a second a rise of 600 in 0.6 s takes 18 frames, about 33 a frame, so the
    // tolerance of 40 allows a slip of one frame.
    Frames(9);  // 0.3 s of 0.6
    const int halfway = Shown("Coins");
    EXPECT_NEAR(halfway, 300, 40);

    // A rise that began again from 0 or from the old target of 600 would miss the value shown,
    // about 300, by far more than 40.
    Player().zeni = 1200;
    Counters().UpdateDisp();
    Frames(1);
    EXPECT_NEAR(Shown("Coins"), halfway, 40) << "the new rise starts where the old one stood";
    Frames(20);
    EXPECT_EQ(Shown("Coins"), 1200);
    EXPECT_FALSE(Counters().IsPlayAnim());
    EXPECT_THAT(World::Find("CoinMax")->GetComponent<Label>()->Text(), testing::StartsWith(":"));
}

TEST_F(EstateCounters, ALargePurseIsExactAtRestAndWhenACountUpEnds) {
    // 2^24 + 1 is the first whole number that a float cannot hold: it would show as 16777216.
    Player().ryo = 16'777'217;
    Counters().Setup();
    EXPECT_EQ(Shown("Gems"), 16'777'217);

    // Neither value is a float, and coins pass what 32 bits hold.
    Player().ryo = 16'777'219;
    Player().zeni = 5'000'000'001;
    Counters().UpdateDisp();
    Frames(30);
    ASSERT_FALSE(Counters().IsPlayAnim());
    EXPECT_EQ(Shown("Gems"), 16'777'219);
    // Shown would throw here, since std::stoi returns an int and 5000000001 lies beyond its range.
    EXPECT_EQ(World::Find("Coins")->GetComponent<Label>()->Text(), "5000000001");
}

TEST(EstateCountersNeverSetUp, ShowThePurseAtOnceWhenFirstRefreshedAndCountUpOnlyAfterwards) {
    LoadFreshLord();
    UserDataManager::Instance().GetPlayerDataManager().zeni = 1000;
    Scenes::LoadText("Estate", R"(
        <UIRoot name="Screen" layer="15">
          <CastleEstateDispController name="Estate"><Label name="Coins" bind="m_LabelMoneyNum"/></CastleEstateDispController>
        </UIRoot>)");
    World::Step();
    auto& counters = EstateCounters::Counters();
    // A list window refreshes its counters as it opens, without setting them up first.
    counters.UpdateDisp();
    EXPECT_FALSE(counters.IsPlayAnim());
    EXPECT_EQ(EstateCounters::Shown("Coins"), 1000);
    UserDataManager::Instance().GetPlayerDataManager().zeni = 1600;
    counters.UpdateDisp();
    EXPECT_TRUE(counters.IsPlayAnim()) << "a change counts up as before";
    World::Clear();
}

}  // namespace
}  // namespace tw
