/*
 * Checks the storehouse that pools a town's coins and rice before the lord collects them. Pay-outs
 * go in through Add, which also writes the new balance to the town, and PayMoney moves coins from
 * the pool to the lord's purse. How much a pool holds follows from the storehouses handed over, so
 * the fixture gives the list first and works out the maxima after. The player and town data are
 * global, so the tests read results there as well as from the store.
 */
#include "game/castle/CastleStorehouse.h"

#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

// The game's rows: a level-1 coin storehouse holds 2,000, a level-1 rice storehouse 2,000; a lord of level 1 carries
// at most 20,000 of each. The keep earns coins and the farm rice.

BuildingDataPtr Building(int id) {
    auto building = std::make_shared<BuildingData>();
    building->Make(id);
    building->SetState(eBuildingState::eIdle);
    return building;
}

class Storehouse : public testing::Test {
protected:
    Storehouse() {
        LoadFreshLord();
        PlayerData().level = 1;
        // The order counts: the producer test picks the keep and the farm out of the town's list
        // by index 2 and 3.
        for (int id :
             {TownBuildings::kCoinStore, TownBuildings::kRiceStore, TownBuildings::kKeep, TownBuildings::kFarm})
            town().AddBuilding(Building(id));
        m_store = SceneObject::Create("Storehouse")->AddComponent<CastleStorehouse>();
        m_store->Setup();
        m_store->SetStorehouses(town().GetBuildingList());
        m_store->UpdateStoreMax(false);
    }
    ~Storehouse() override { World::Clear(); }

    static CastleDataManager& town() { return UserDataManager::Instance().GetSelectedCastleDataManager(); }

    Ref<CastleStorehouse> m_store;
};

TEST_F(Storehouse, PoolsFillToTheirMaximumAndWriteThroughToTheTown) {
    ASSERT_EQ(CastleStorehouse::Instance, m_store);
    EXPECT_EQ(m_store->GetZeniPoolMax(), 2000);
    EXPECT_EQ(m_store->GetKomePoolMax(), 2000);

    EXPECT_TRUE(m_store->Add(1990, 0));
    // Only 10 of these 20 fit, since 1,990 + 10 = 2,000, yet the call still reports success.
    EXPECT_TRUE(m_store->Add(20, 0));
    EXPECT_EQ(town().zeni, 2000);
    EXPECT_TRUE(m_store->Add(20, 0)) << "a pay-out of one kind is never refused; it is lost";
    EXPECT_TRUE(m_store->Add(0, 2000));
    EXPECT_FALSE(m_store->Add(20, 5)) << "both pools full";
    EXPECT_EQ(town().kome, 2000);
}

TEST_F(Storehouse, UnworkedMaximaCountAsFullAndAnUnboundStoreRefuses) {
    CastleStorehouse fresh;
    EXPECT_TRUE(fresh.IsMoneyPooiFilled());
    EXPECT_TRUE(fresh.IsRicePoolFilled());
    EXPECT_FALSE(fresh.Add(1, 1));
}

TEST_F(Storehouse, APayOutStopsAtTheLordsCapAndLeavesTheRestPooled) {
    m_store->Add(800, 0);
    PlayerData().zeni = 19500;
    // The purse has room for 20,000 - 19,500 = 500, so 800 - 500 = 300 coins stay in the pool and
    // in the town's record.
    EXPECT_EQ(m_store->PayMoney(), 500);
    EXPECT_EQ(PlayerData().zeni, 20000);
    EXPECT_EQ(m_store->GetZeniPool(), 300);
    EXPECT_EQ(town().zeni, 300);
    EXPECT_EQ(m_store->PayMoney(), 0) << "the purse is full";
    EXPECT_EQ(m_store->GetZeniPool(), 300);
}

TEST_F(Storehouse, EmptyingAFullPoolStartsItsProducersAnew) {
    BuildingData& keep = *town().GetBuildingList()[2];
    BuildingData& farm = *town().GetBuildingList()[3];
    const DateTime never = keep.NextProductTime();

    m_store->Add(100, 0);
    m_store->PayMoney();
    EXPECT_EQ(keep.NextProductTime(), never) << "the pool was not full";

    m_store->Add(2000, 0);
    m_store->PayMoney();
    // The comparison is exact, so the clock has to read the same here as it did during PayMoney.
    EXPECT_EQ(keep.NextProductTime(), LocalClock::GetNowTime().AddSeconds(1800));
    EXPECT_EQ(farm.NextProductTime(), never) << "rice producers are not the coin pool's";
}

TEST_F(Storehouse, ASmallerStorehouseCutsThePoolAndALordWarnsOfIt) {
    m_store->Add(1500, 1500);
    // Both start at -1, a loss that cannot occur, so the 0 checked below must have been written by
    // the call.
    int coins = -1, rice = -1;
    EXPECT_FALSE(m_store->IsWarningUpdateStoreMax(nullptr, coins, rice));
    EXPECT_EQ(coins, 0);

    m_store->SetStorehouses({});
    m_store->UpdateStoreMax(false);
    EXPECT_EQ(m_store->GetZeniPoolMax(), 2000) << "without storehouses the maxima stay";
    // The rice storehouse alone still holds the 1,500 rice, within its 2,000, while coins have no
    // room left and all 1,500 would be lost.
    m_store->SetStorehouses({Building(TownBuildings::kRiceStore)});
    EXPECT_TRUE(m_store->IsWarningUpdateStoreMax(nullptr, coins, rice));
    EXPECT_EQ(coins, 1500) << "no coin storehouse holds nothing";
    EXPECT_EQ(rice, 0);
}

TEST_F(Storehouse, WithoutItsStorehouseOrItsCapacityAPoolStaysAsItIs) {
    town().zeni = 1500;
    town().kome = 900;
    town().ClearBuilding();
    // The balances were written straight into the town, so the store is cleared and set up again
    // to take them up.
    m_store->Clear();
    m_store->Setup();
    m_store->SetStorehouses(town().GetBuildingList());
    m_store->UpdateStoreMax(false);
    EXPECT_EQ(m_store->GetZeniPool(), 1500) << "no storehouse: nothing to cut it to";
    EXPECT_EQ(m_store->GetKomePool(), 900);

    auto unknownLevel = Building(TownBuildings::kCoinStore);
    // The id is moved only after Make has run on a valid one. No capacity is known for the new id,
    // and the pool must then stay at 1,500 instead of being cut to nothing.
    unknownLevel->SetBuildingID(TownBuildings::kCoinStore + 98);
    town().AddBuilding(unknownLevel);
    m_store->SetStorehouses(town().GetBuildingList());
    m_store->UpdateStoreMax(true);
    EXPECT_EQ(m_store->GetZeniPool(), 1500);
    EXPECT_EQ(town().zeni, 1500);
}

}  // namespace
}  // namespace tw
