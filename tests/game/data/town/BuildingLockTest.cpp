/*
 * Checks which buildings a lord may build and how many more of each. The first tests feed
 * level-ups, shop purchases, presents and favourites to the fixture's own BuildingLockManager and
 * query its lists. The last two use the manager inside UserDataManager, because build limits
 * depend on the user's towns and storehouse, and because the lists must come back from the user's
 * save.
 */
#include "game/data/town/BuildingLockManager.h"

#include <gmock/gmock.h>

#include "game/api/PresentApi.h"
#include "game/api/ShopApi.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

// Rows of the game's table: the keep and the farm open at level 1, the small paddy at 2, the black keep at 12; the
// golden keep opens only as a reward; the money changer may stand three times.
constexpr int kBlackKeep = 2001, kSmallPaddy = 302001;
constexpr int kMoneyChanger = 4101001;

class BuildingLocks : public testing::Test {
protected:
    BuildingLocks() { LoadFreshLord(); }

    BuildingLockManager m_locks;
};

TEST_F(BuildingLocks, LevelsOpenListedBuildingsAsNewAndAnnounceThoseFromLevelTwo) {
    using TownBuildings::kFarm;
    m_locks.OnLevelUp(1);
    EXPECT_TRUE(m_locks.IsOpend(TownBuildings::kKeep));
    EXPECT_TRUE(m_locks.IsNewBuilding(kFarm));
    EXPECT_THAT(m_locks.GetNotNotifiedBuildingData(), testing::IsEmpty());
    EXPECT_FALSE(m_locks.IsShopCastleMenuOpened()) << "one castle is not yet a shelf";

    m_locks.OnLevelUp(12);
    EXPECT_THAT(m_locks.GetNotNotifiedBuildingData(), testing::Contains(kSmallPaddy));
    EXPECT_THAT(m_locks.GetNotNotifiedBuildingData(), testing::Contains(kBlackKeep));
    EXPECT_FALSE(m_locks.IsOpend(TownBuildings::kGoldenKeep));
    EXPECT_TRUE(m_locks.IsShopCastleMenuOpened());
    EXPECT_TRUE(m_locks.IsBuildingOpendByClass(BuildingParam::eBuildingClass::ePaddy));

    m_locks.MarkOldBuilding(kFarm);
    EXPECT_FALSE(m_locks.IsNewBuilding(kFarm));
    // The two new castles are the keep from level 1 and the black keep from level 12. The golden
    // keep is still closed and does not count.
    EXPECT_EQ(m_locks.GetNewBuildingNumByItem(BuildingParam::eBuildingItem::eCastle), 2);
}

TEST_F(BuildingLocks, AShopStopsAtAnUnknownIdWhileThePresentBoxPassesOverIt) {
    RDHRyo_ShopBuy bought;
    // The order matters: the golden keep stands before the unknown 999 and opens, while the small
    // paddy stands after it and stays closed.
    bought.buildingIds = {TownBuildings::kGoldenKeep, 999, kSmallPaddy};
    m_locks.OnBuyBuilding(bought);
    EXPECT_TRUE(m_locks.IsOpend(TownBuildings::kGoldenKeep));
    EXPECT_FALSE(m_locks.IsOpend(kSmallPaddy));

    RDHPresent_BoxTake_Many presents;
    // Here the unknown id comes first, so the paddy can open only if the loop carries on past it.
    presents.buildingIds = {999, kSmallPaddy};
    m_locks.OnGetPresent(presents);
    EXPECT_TRUE(m_locks.IsOpend(kSmallPaddy));
    EXPECT_TRUE(m_locks.IsNewBuilding(kSmallPaddy));
    EXPECT_THAT(m_locks.GetNotNotifiedBuildingData(), testing::IsEmpty()) << "rewards are not announced";
}

TEST_F(BuildingLocks, FavouritesAreSetOnceAndCleared) {
    using TownBuildings::kFarm;
    m_locks.OnSetFavoriteBuilding(kFarm, true);
    m_locks.OnSetFavoriteBuilding(kFarm, true);
    EXPECT_TRUE(m_locks.IsFavorite(kFarm));
    std::string lists[6];
    // The six lists are told apart by position alone, and the favourites come out last.
    m_locks.ExportJson(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5]);
    EXPECT_EQ(lists[5], "[300001]") << "the save holds the farm once";
    m_locks.OnSetFavoriteBuilding(kFarm, false);
    EXPECT_FALSE(m_locks.IsFavorite(kFarm));
}

TEST_F(BuildingLocks, TheBuildLimitCountsTownsTheStorehouseAndAMultiBuild) {
    UserDataManager& user = UserDataManager::Instance();
    auto changer = std::make_shared<BuildingData>();
    // The building in town is one level above the id asked about below, so a count kept by full id
    // instead of by kind would miss it.
    changer->Make(kMoneyChanger + 1);
    user.GetCastleDataManager(0).AddBuilding(changer);
    user.GetBuildingStoreManager().Add({.id = 1, .buildingId = kMoneyChanger});
    BuildingLockManager& locks = user.GetBuildingLockManager();
    // Called once both buildings are in place, so that the counts it loads include them: 3
    // allowed, less 1 in town and 1 in the storehouse, leaves 1.
    locks.LoadFromBuildCoundData();

    EXPECT_EQ(locks.GetBuildLimit(kMoneyChanger), 1) << "levels share the kind";
    const std::vector<int> oneMore{kMoneyChanger};
    // The ids passed along are counted as if already built, so 1 - 1 leaves 0.
    EXPECT_EQ(locks.GetBuildLimit(kMoneyChanger, oneMore), 0) << "and the one being placed";
    EXPECT_EQ(locks.GetBuildLimit(999), 0);

    // The count of 2 drops to 0, which gives back the full limit of 3.
    locks.AddBuildCount(kMoneyChanger, -2);
    EXPECT_EQ(locks.GetBuildLimit(kMoneyChanger), 3) << "the kind is forgotten";
    locks.AddBuildCount(kMoneyChanger, 1);
    // 1 + 5 would make 6, but the count stops at 3, so the remainder is 0 and not -3.
    locks.AddBuildCount(kMoneyChanger, 5);
    EXPECT_EQ(locks.GetBuildLimit(kMoneyChanger), 0) << "no count rises above the limit";
}

TEST_F(BuildingLocks, TheUserSaveKeepsTheListsUnderTheirOwnKeys) {
    UserDataManager& user = UserDataManager::Instance();
    user.GetBuildingLockManager().OnLevelUp(2);
    user.GetBuildingLockManager().OnSetFavoriteBuilding(TownBuildings::kFarm, true);
    const std::string save = user.ExportJson(true);
    // The quote before the bracket shows that the list is saved as a string holding JSON text, not
    // as a nested array.
    EXPECT_THAT(save, testing::HasSubstr(R"("oldBuilding":"[)"));

    UserDataManager::Create();
    user.ImportJson(save);
    const BuildingLockManager& locks = user.GetBuildingLockManager();
    EXPECT_TRUE(locks.IsOpend(kSmallPaddy));
    EXPECT_TRUE(locks.IsNewBuilding(kSmallPaddy));
    EXPECT_TRUE(locks.IsFavorite(TownBuildings::kFarm));
    EXPECT_THAT(locks.GetNotNotifiedBuildingData(), testing::Contains(kSmallPaddy));
    // Level openings and speciality openings are announced from separate lists. Reading one under
    // the other's key would make the paddy turn up here.
    EXPECT_THAT(locks.GetNotNotifiedBuildingDataForSpeciality(), testing::Not(testing::Contains(kSmallPaddy)));
}

}  // namespace
}  // namespace tw
