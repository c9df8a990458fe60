/*
 * Checks which buildings a shop tab lists and in what order, and how a length of time is written
 * out. The fixture loads a new lord and replaces the lock data through ImportJson, so a test
 * begins with the farm and the paddy open and no favourites. A test calls Setup to fill the shelf
 * of a tab, may rearrange it, and reads the result from Buildings. The lock data belongs to the
 * UserDataManager singleton, so a second Open changes what the same catalogue lists on its next
 * Setup or arrangement.
 */
#include "game/shop/ShopBuildingCatalogue.h"

#include <gmock/gmock.h>

#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingParam.h"
#include "game/master/MissionParam.h"
#include "game/shop/ShopBuildingListInfoWindow.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

using eDataState = ShopBuildingCatalogue::eDataState;
using eArrangeType = ShopBuildingCatalogue::eArrangeType;
using eSortOrder = ShopBuildingCatalogue::eSortOrder;

// The game's rows: the farm and the paddy are open from the start; the barley field waits for lord level 4 but is
// listed locked; the foreign trading house, sold in the shop, is listed only once bought.
constexpr int kFarm = 300001, kPaddy = 301001, kBarley = 305001, kTradingHouse = 5001001;
// A mission that asks for one tea house.
constexpr int kTeaHouseMission = 17;

class Catalogue : public testing::Test {
protected:
    Catalogue() {
        LoadFreshLord();
        Open("[300001, 301001]", "[]");
    }

    // Both arguments are JSON arrays written as text: the opened building ids go first and the
    // favourites last, with four empty lists between them. Callers name the farm and the paddy
    // again whenever they want them open.
    static void Open(const std::string& opened, const std::string& favourites) {
        UserDataManager::Instance().GetBuildingLockManager().ImportJson(opened, "[]", "[]", "[]", "[]", favourites);
    }

    // Turns each id into its index among the master table's keys and checks that the indexes never
    // fall. An id missing from the table gets the index one past the last key, so it would pass
    // only at the end of the list.
    static bool IsTableOrder(const std::vector<int>& ids) {
        const auto& keys = BuildingParam::GetKeys();
        const auto place = [&](int id) { return std::ranges::find(keys, id) - keys.begin(); };
        return std::ranges::is_sorted(ids, {}, place);
    }

    ShopBuildingCatalogue m_catalogue;
};

TEST_F(Catalogue, EachTabListsItsShelfInTableOrderAndHidesWhatOpensLateUntilItOpens) {
    // The view tab is the one whose name differs from the kind of its buildings: it lists
    // decorations.
    const std::pair<eDataState, BuildingParam::eBuildingItem> tabs[] = {
        {eDataState::eMeal, BuildingParam::eBuildingItem::eMeal},
        {eDataState::eCommerce, BuildingParam::eBuildingItem::eCommerce},
        {eDataState::eView, BuildingParam::eBuildingItem::eDecoration},
        {eDataState::eCastle, BuildingParam::eBuildingItem::eCastle},
    };
    for (const auto& [state, item] : tabs) {
        m_catalogue.Setup(state, {});
        // On an empty shelf the loop below would pass without checking anything, so the test stops
        // here instead.
        ASSERT_THAT(m_catalogue.Buildings(), testing::Not(testing::IsEmpty())) << static_cast<int>(state);
        for (const int id : m_catalogue.Buildings()) {
            EXPECT_EQ(BuildingParam::Get(id)->m_Item, item) << id;
            EXPECT_TRUE(BuildingParam::Get(id)->m_DispFlag) << id;
        }
        EXPECT_TRUE(IsTableOrder(m_catalogue.Buildings())) << static_cast<int>(state);
    }

    m_catalogue.Setup(eDataState::eMeal, {});
    // A superset, since the shelf may hold other meal buildings too. Barley is expected although
    // it is not among the opened ids.
    EXPECT_THAT(m_catalogue.Buildings(), testing::IsSupersetOf({kFarm, kPaddy, kBarley}));
    EXPECT_THAT(m_catalogue.Names(), testing::HasSubstr("麦畑"));
    m_catalogue.Setup(eDataState::eCommerce, {});
    EXPECT_THAT(m_catalogue.Buildings(), testing::Not(testing::Contains(kTradingHouse)));
    // The only change is 5001001 among the opened ids; the same Setup call as before then lists
    // the trading house.
    Open("[300001, 301001, 5001001]", "[]");
    m_catalogue.Setup(eDataState::eCommerce, {});
    EXPECT_THAT(m_catalogue.Buildings(), testing::Contains(kTradingHouse));
}

TEST_F(Catalogue, FiltersKeepTableOrderAndSortsFollowTheChosenOrder) {
    m_catalogue.Setup(eDataState::eMeal, {});
    // A copy, so that the size of the full shelf is still known after the arrangements below have
    // replaced the list.
    const std::vector<int> all = m_catalogue.Buildings();

    m_catalogue.ArrangeShopBuildingList(eArrangeType::eFavorite, eSortOrder::eAsc);
    EXPECT_THAT(m_catalogue.Buildings(), testing::IsEmpty()) << "no favourites yet";
    // Barley is named first here, so the result of farm, then barley can come neither from the
    // order of the favourites nor from the descending order asked for.
    Open("[300001, 301001]", "[305001, 300001]");
    m_catalogue.ArrangeShopBuildingList(eArrangeType::eFavorite, eSortOrder::eDesc);
    EXPECT_THAT(m_catalogue.Buildings(), testing::ElementsAre(kFarm, kBarley)) << "a filter ignores the order";

    m_catalogue.ArrangeShopBuildingList(eArrangeType::eOpen, eSortOrder::eAsc);
    // Which two come first is fixed, but not their order between themselves. Taking two is
    // possible because the farm and the paddy are both on the meal shelf.
    EXPECT_THAT(std::vector(m_catalogue.Buildings().begin(), m_catalogue.Buildings().begin() + 2),
                testing::UnorderedElementsAre(kFarm, kPaddy));
    m_catalogue.ArrangeShopBuildingList(eArrangeType::eOpen, eSortOrder::eDesc);
    EXPECT_THAT(std::vector(m_catalogue.Buildings().end() - 2, m_catalogue.Buildings().end()),
                testing::UnorderedElementsAre(kFarm, kPaddy))
        << "descending puts the locked first";

    m_catalogue.ArrangeShopBuildingList(eArrangeType::eCost, eSortOrder::eDesc);
    // Equal neighbours pass this check, so buildings of one price may stand in any order among
    // themselves.
    EXPECT_TRUE(std::ranges::is_sorted(m_catalogue.Buildings(), std::greater{},
                                       [](int id) { return BuildingParam::Get(id)->m_Cost; }));
    EXPECT_EQ(m_catalogue.Buildings().size(), all.size()) << "a sort starts from the whole shelf again";
}

TEST_F(Catalogue, TheCastleTabOffersFiveArrangementsAndTheOthersNine) {
    m_catalogue.Setup(eDataState::eCastle, {});
    EXPECT_EQ(m_catalogue.OfferedTypes().size(), 5u);
    m_catalogue.Setup(eDataState::eCommerce, {});
    EXPECT_EQ(m_catalogue.OfferedTypes().size(), 9u);
}

TEST_F(Catalogue, AMissionForOneKindListsItsFirstLevelEvenWhileLocked) {
    ASSERT_EQ(MissionParam::Get(kTeaHouseMission)->m_ConditionID, 1);
    EXPECT_EQ(ShopBuildingCatalogue::DataStateForMission(kTeaHouseMission), eDataState::eMission);
    // No mission has this id, and the reply is an empty optional rather than some default tab.
    EXPECT_EQ(ShopBuildingCatalogue::DataStateForMission(-5), std::nullopt);

    m_catalogue.Setup(eDataState::eMission, {.missionID = kTeaHouseMission, .conditionIndex = 0});
    const int kind = MissionParam::Get(kTeaHouseMission)->m_BuildingIDList.at(0);
    EXPECT_THAT(m_catalogue.Buildings(), testing::ElementsAre(BuildingUtil::GetBuildingID(kind)));
    m_catalogue.Setup(eDataState::eMission, {.missionID = kTeaHouseMission, .conditionIndex = 3});
    EXPECT_THAT(m_catalogue.Buildings(), testing::IsEmpty()) << "an index past the mission's kinds";
}

TEST(ShopBuildingInfo, ADurationShowsItsTwoLargestUnits) {
    // A unit of zero is left out and no smaller unit moves up in its place: 86400 + 59 is one day,
    // no hours and 59 seconds, and gives the day alone. 86400 + 3600 + 61 also drops its minute
    // and second, as the day and the hour already make two units.
    const std::pair<int, const char*> cases[] = {
        {86400 + 3600 + 61, "1日1時間"},
        {86400 + 59, "1日"},
        {3600, "1時間"},
        {3660, "1時間1分"},
        {90, "1分30秒"},
        {59, "59秒"},
        {0, ""},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ShopBuildingListInfoWindow::CreateTimeString(TimeSpan::FromSeconds(seconds)), text) << seconds;
    }
}

}  // namespace
}  // namespace tw
