/*
 * Checks how lost or disputed rewards are put right from server replies, and how specialities open
 * buildings. Mission lists and search histories reopen buildings, backgrounds and effects already
 * earned, and the server's speciality list can close a building again. Specialities held by allies
 * offer buildings for as long as the allies have them. Each correction works on the fixture's
 * managers, while the specialities themselves are held by UserDataManager's LocationSaveManager.
 */
#include <gmock/gmock.h>

#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/SearchApi.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "support/FreshLord.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

// Rows of the game's tables: mission 13 gives the golden keep; the mountain temple's last route gives falling
// petals, and the gold mine's the snowy village; 駿河茶 opens the tea field and 九谷焼 the kiln.
constexpr int kTeaField = 304001, kKiln = 4901001;
constexpr int kPetals = 1001, kSnowyVillage = 3;
constexpr int kSurugaTea = 16, kKutaniWare = 22, kNoBuilding = 1;

class RewardRepairs : public testing::Test {
protected:
    RewardRepairs() { LoadFreshLord(); }

    BuildingLockManager m_locks;
    BGManager m_scenery;
};

TEST_F(RewardRepairs, RewardedMissionsAndReachedRoutesOpenTheirRewardsAgain) {
    using TownBuildings::kGoldenKeep;
    RDHMissionGetlist missions;
    // The mission is cleared but its reward not yet collected. Both are needed before the golden
    // keep may open.
    missions.missions = {{.id = 13, .clear = 1, .reward = 0}};
    m_locks.CorrectMissionClear(missions);
    EXPECT_FALSE(m_locks.IsOpend(kGoldenKeep)) << "the reward was not taken";
    missions.missions[0].reward = 1;
    m_locks.CorrectMissionClear(missions);
    EXPECT_TRUE(m_locks.IsOpend(kGoldenKeep));
    EXPECT_FALSE(m_locks.IsNewBuilding(kGoldenKeep)) << "a repair marks nothing new";

    RDHSearchGet_Histories histories;
    // The temple (26) is one short of the fifth route its petals need, and the mine (30) has
    // reached it. The unknown search 9999 must open nothing and cause no failure.
    histories.histories = {
        {.search_id = 26, .depth = 4}, {.search_id = 30, .depth = 5}, {.search_id = 9999, .depth = 5}};
    m_scenery.CorrectSearchClear(histories);
    EXPECT_FALSE(m_scenery.IsOpendEffect(kPetals)) << "the temple's fifth route was not reached";
    EXPECT_TRUE(m_scenery.IsOpendBG(kSnowyVillage));
    histories.histories = {{.search_id = 26, .depth = 5}};
    m_scenery.CorrectSearchClear(histories);
    EXPECT_TRUE(m_scenery.IsOpendEffect(kPetals));
}

TEST_F(RewardRepairs, SpecialitiesOpenTheirBuildings) {
    m_locks.OnGetSpecialty(kSurugaTea);
    // This speciality leads to no building, so the announcement list below must hold the tea field
    // alone.
    m_locks.OnGetSpecialty(kNoBuilding);
    EXPECT_TRUE(m_locks.IsOpend(kTeaField));
    EXPECT_TRUE(m_locks.IsNewBuilding(kTeaField));
    EXPECT_THAT(m_locks.GetNotNotifiedBuildingDataForSpeciality(), testing::ElementsAre(kTeaField));
    m_locks.OnGetSpecialtyByPresent(kKutaniWare);
    EXPECT_TRUE(m_locks.IsOpend(kKiln));

    // The device owns both, the server only the tea: the kiln closes again.
    LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    // The correction compares the device's specialities with the server's, so both have to be
    // registered here first. The kiln closes because its speciality is found on the device only.
    location.AddSpecialityID(kSurugaTea);
    location.AddSpecialityID(kKutaniWare);
    m_locks.CorrectGotSpeciality({kSurugaTea});
    EXPECT_TRUE(m_locks.IsOpend(kTeaField));
    EXPECT_FALSE(m_locks.IsOpend(kKiln));
}

TEST_F(RewardRepairs, TheAlliesSpecialitiesOfferBuildings) {
    LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    RDHPlayerGet_Specialities reply;
    // The tea appears twice, as when two allies own it, but the tea field must be offered and
    // announced once.
    reply.friendSpecialityIds = {kSurugaTea, kNoBuilding, kSurugaTea};
    location.SetupFriendSpecialityList(reply);
    m_locks.CreateFriendBuildingList();
    EXPECT_TRUE(m_locks.IsOpendByFriend(kTeaField));
    EXPECT_THAT(m_locks.GetNotNotifiedOpendFriendBuildingData(), testing::ElementsAre(kTeaField));
    reply.friendSpecialityIds = {};
    location.SetupFriendSpecialityList(reply);
    // The new offers are compared with those of the previous call. The tea field was offered then
    // and no ally supports it now, so it goes on the list of closed buildings. The list has to be
    // rebuilt like this after each reply, as storing the allies' specialities is a separate step.
    m_locks.CreateFriendBuildingList();
    EXPECT_FALSE(m_locks.IsOpendByFriend(kTeaField));
    EXPECT_THAT(m_locks.GetNotNotifiedClosedFriendBuildingData(), testing::ElementsAre(kTeaField));
}

}  // namespace
}  // namespace tw
