/*
 * Covers the storehouse for buildings and the helper functions that price and classify them.
 * BuildingStoreManager is tested for handing out ids, sorting, deleting, saving and capacity, and
 * BuildingUtil for gem prices, kinds, costs, limits and captions. Capacity and gem prices depend
 * on GlobalData, which the tests fill with a player or a login's exchange rates before asking.
 */
#include <gmock/gmock.h>

#include "game/api/PlayerApi.h"
#include "game/api/records/Player.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/BuildingUtil.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

class BuildingStore : public testing::Test {
protected:
    BuildingStore() {
        LoadFreshLord();
        // GlobalData is shared by the tests, so a player left by one of them would add its extra
        // capacity to the next. The capacity test needs to start with no player.
        GlobalData::GetInstance().playerGet.reset();
    }

    // The position in the list decides what a rate is for: index 1 is the coins one gem covers and
    // index 2 the time one gem covers.
    static void SetRates(std::vector<int> rates) {
        RDHPlayerLogin login;
        login.exchangeRate = std::move(rates);
        GlobalData::GetInstance().SetPlayerLogin(login);
    }

    BuildingStoreManager m_store;
};

TEST_F(BuildingStore, StorageIdsCountOnFromTheHighest) {
    using TownBuildings::kWall;
    EXPECT_EQ(m_store.CreateStorageData(kWall).id, 1);
    m_store.Add({.id = 7, .buildingId = kWall});
    m_store.Add({.id = 3, .buildingId = TownBuildings::kFarm});
    // The next id is the highest plus one, 7 + 1 = 8, even though 3 was added last.
    EXPECT_EQ(m_store.CreateStorageData(kWall).id, 8);
    EXPECT_EQ(m_store.GetDataCount(), 2) << "creating does not add";

    m_store.SortByIndex();
    EXPECT_THAT(m_store.GetAll(), testing::ElementsAre(testing::Field(&RDHTypes::BuildingStorageData::id, 3),
                                                       testing::Field(&RDHTypes::BuildingStorageData::id, 7)));
    // Deleting goes by id alone, as the building id is left unset here. An id that is not stored,
    // such as 99, changes nothing. What remains is 3, so the next id is 4.
    m_store.Delete({.id = 7});
    m_store.Delete({.id = 99});
    EXPECT_EQ(m_store.CreateStorageData(kWall).id, 4) << "the highest id is free again";
}

TEST_F(BuildingStore, TheSaveNamesItsOwnKeysAndSurvivesTheUserSave) {
    std::string text;
    m_store.ExportJson(text);
    EXPECT_EQ(text, "[]");

    BuildingStoreManager& store = UserDataManager::Instance().GetBuildingStoreManager();
    store.Add(store.CreateStorageData(TownBuildings::kFarm));
    store.ExportJson(text);
    // The keys in the save differ from the field names id and buildingId, so renaming a field must
    // not change them.
    EXPECT_EQ(text, R"([{"managementID":1,"buildingID":300001}])");

    const std::string save = UserDataManager::Instance().ExportJson(true);
    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(save);
    EXPECT_THAT(UserDataManager::Instance().GetBuildingStoreManager().GetAll(),
                testing::ElementsAre(testing::Field(&RDHTypes::BuildingStorageData::buildingId, TownBuildings::kFarm)));
}

TEST_F(BuildingStore, CapacityIsTheBaseAndWhatWasBought) {
    EXPECT_EQ(m_store.GetCapacity(), 8);
    GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
    GlobalData::GetInstance().playerGet->extraBldgStorCapacity = 4;
    // 8 places as the base plus 4 bought. Without a player the base stands alone.
    EXPECT_EQ(m_store.GetCapacity(), 12);
}

TEST_F(BuildingStore, GemsRoundUpAtTheLoginsRatesAndNeedARate) {
    // This check has to come before SetRates, which stores a login for the rest of the test.
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForBuilding(25000), std::nullopt) << "no login yet";
    SetRates({1, 10000, 600});
    // 25,000 / 10,000 is 2.5 and costs 3 gems, while an exact 20,000 stays at 2. Time follows the
    // same rule: 601 / 600 costs 2 and 600 / 600 costs 1.
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForBuilding(25000), 3);
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForBuilding(20000), 2);
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForReduceTime(601), 2);
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForReduceTime(600), 1);
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForBuildingID(TownBuildings::kKeep), 1) << "the keep's 3,000 coins";
    SetRates({1, 0});
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForBuilding(25000), std::nullopt) << "a rate of 0 offers no exchange";
    // The list {1, 0} ends before index 2, so there is no rate for time.
    EXPECT_EQ(BuildingUtil::CalcHoujuNumForReduceTime(600), std::nullopt) << "a short list offers none either";
}

TEST_F(BuildingStore, KindsLimitsCostsAndCaptions) {
    using TownBuildings::kFarm;
    // 5250 and 200 become kind × 1000 + 1. The kind 2400 does not follow that rule and gives
    // 2401001.
    EXPECT_EQ(BuildingUtil::GetBuildingID(2400), 2401001);
    EXPECT_EQ(BuildingUtil::GetBuildingID(5250), 5250001);
    EXPECT_EQ(BuildingUtil::GetBuildingID(200), 200001);

    BuildingData keep;
    keep.Make(TownBuildings::kKeep);
    EXPECT_EQ(BuildingUtil::GetBuildingCost(keep), 3000);
    const std::vector<int> registered{kFarm, kFarm};
    // The registered buildings are paid for together with the keep: 3,000 plus 200 for the two
    // farms.
    EXPECT_EQ(BuildingUtil::GetBuildingCost(keep, registered), 3200);

    constexpr int kMoneyChangerLevel3 = 4101003;  // at most three in all towns
    EXPECT_TRUE(BuildingUtil::IsBuildLimit(kMoneyChangerLevel3));
    EXPECT_FALSE(BuildingUtil::IsBuildLimit(kFarm));
    EXPECT_TRUE(BuildingUtil::IsProductableState({.state = eBuildingState::eSelected}));
    EXPECT_FALSE(BuildingUtil::IsProductableState({.state = eBuildingState::eWaitBuild}));

    using Item = BuildingParam::eBuildingItem;
    using Class = BuildingParam::eBuildingClass;
    EXPECT_EQ(BuildingUtil::ItemText(Item::eMeal), "食糧建物");
    EXPECT_EQ(BuildingUtil::ClassText(Class::ePaddy), "田");
    EXPECT_EQ(BuildingUtil::ClassText(Class::eEvent10), "イベント10");
}

}  // namespace
}  // namespace tw
