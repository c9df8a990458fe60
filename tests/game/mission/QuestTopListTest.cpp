/*
 * Loads mission rows, lays server states over them and checks which ids each tab lists, in what
 * order, and which counts come with them. Each test follows the same path: load the rows, create
 * the missions, adjust their states through a reply made by hand where needed, then ask for a
 * listing. The mission manager is reached through a singleton, so the listings of one test all
 * look at the same missions and differ by tab and filter alone.
 */
#include <gmock/gmock.h>

#include "game/api/MissionApi.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/mission/QuestTopListController.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;
using M = MissionManager;
using Tab = CastleList::eTabState;

class QuestTopList : public MissionWorld {
protected:
    // Builds a fresh listing from the manager's present state at each call, so a test may compare
    // several tabs without setting anything up again.
    static QuestTopListController::Listing List(Tab tab, M::eCategory filter = M::eCategory::eAll) {
        return QuestTopListController::CreateMissionList(UserDataManager::Instance().GetMissionManager(), tab, filter);
    }
    /// Sets states as the server's word does: cleared, rewarded or posted.
    void Correct(std::vector<RDHTypes::Mission> missions) {
        // Flags that a test leaves out of its missions keep their defaults, so each entry names
        // just what sets it apart.
        RDHMissionGetlist reply;
        reply.missions = std::move(missions);
        Missions().CorrectSuccessState(reply);
    }
};

TEST_F(QuestTopList, TabsListClearedFirstThenStartedAndCountBothFirstTabs) {
    using testing::ElementsAre;
    // Missions 3 and 7 carry this period, and that moves them from the yellow tab to the pink one.
    const Cells period = {{C::e_LimitPeriodID, "1"},
                          {C::e_LimitStartDateTime, "2026/12/1 0:00:00"},
                          {C::e_LimitEndDateTime, "2026/12/20 0:00:00"}};
    MissionParam::Load(MissionLine(1, kTurnAnyWay) + MissionLine(2, kTurnAnyWay, {{C::e_DispFlg, "0"}}) +
                       MissionLine(3, kTurnAnyWay, period) + MissionLine(4, kTurnAnyWay) + MissionLine(5, kTurnAnyWay) +
                       MissionLine(6, kTurnAnyWay, {{C::e_DispFlg, "0"}}) + MissionLine(7, kTurnAnyWay, period) +
                       MissionLine(8, kTurnAnyWay));
    Missions().CreateMissionList();
    // 4 cleared, 6 cleared though unlisted, 7 a cleared limited one, 5 rewarded, 8 posted.
    Correct({{.id = 4, .clear = 1},
             {.id = 6, .clear = 1},
             {.id = 7, .clear = 1},
             {.id = 5, .clear = 1, .reward = 1},
             {.id = 8, .clear = 1, .reward = 1, .sns_post = 1}});
    // Mission 1 is absent from the reply and must still be started, or the order expected below
    // would prove nothing.
    ASSERT_EQ(Missions().GetSuccessState(1), M::eStarted);

    const auto yellow = List(Tab::eYellow);
    EXPECT_THAT(yellow.ids, ElementsAre(4, 6, 1)) << "a hidden started mission is left out, a hidden cleared one not";
    // Counts 4, 6 and 1; the special count of 2 stands for the limited missions 7 and 3.
    EXPECT_EQ(yellow.normal, 3);
    EXPECT_EQ(yellow.special, 2);
    EXPECT_THAT(List(Tab::ePink).ids, ElementsAre(7, 3));
    EXPECT_THAT(List(Tab::eBlue).ids, ElementsAre(5)) << "a posted mission is in no tab";
    EXPECT_EQ(List(Tab::eBlue).normal, 3) << "the badges count whatever tab is shown";
}

TEST_F(QuestTopList, TheFilterKeepsOnlyItsCategory) {
    using testing::ElementsAre;
    // Conditions 401 and 402 belong to the battle category and 3 to the building one. All three
    // missions are cleared, so state cannot affect their order.
    MissionParam::Load(MissionLine(1, 401) + MissionLine(2, 3) + MissionLine(3, 402));
    Missions().CreateMissionList();
    Correct({{.id = 1, .clear = 1}, {.id = 2, .clear = 1}, {.id = 3, .clear = 1}});
    EXPECT_THAT(List(Tab::eYellow, M::eCategory::eBattle).ids, ElementsAre(1, 3));
    EXPECT_THAT(List(Tab::eYellow, M::eCategory::eBuilding).ids, ElementsAre(2));
    EXPECT_THAT(List(Tab::eYellow).ids, ElementsAre(1, 2, 3));
    EXPECT_EQ(List(Tab::eYellow, M::eCategory::eBattle).normal, 3) << "the filter narrows the list, not the badges";
}

TEST_F(QuestTopList, OnlyFinishedMissionsLeaveTheFirstTabsEmpty) {
    MissionParam::Load(MissionLine(1, kTurnAnyWay) + MissionLine(2, kTurnAnyWay));
    Missions().CreateMissionList();
    // Both missions are posted, like mission 8 in the first test, so no tab has a place for them.
    Correct({{.id = 1, .clear = 1, .reward = 1, .sns_post = 1}, {.id = 2, .clear = 1, .reward = 1, .sns_post = 1}});
    EXPECT_THAT(List(Tab::eYellow).ids, testing::IsEmpty());
    EXPECT_THAT(List(Tab::ePink).ids, testing::IsEmpty());
    EXPECT_EQ(List(Tab::eYellow).normal + List(Tab::eYellow).special, 0);
}

TEST_F(QuestTopList, AMissionOnALockedBuildingIsListedButNotCounted) {
    UserDataManager::Instance().GetBuildingLockManager().ImportJson("[]", "[]", "[]", "[]", "[]", "[]");
    // Mission 1 is tied to building 2, which is locked here, while mission 3 has a background as
    // its reward. The count of 2 is therefore missions 2 and 3.
    MissionParam::Load(MissionLine(1, 53, {{C::e_BuildingPaggy, "2"}}) + MissionLine(2, kTurnAnyWay) +
                       MissionLine(3, kTurnAnyWay, {{C::e_RewardBGID, "2"}}));
    Missions().CreateMissionList();
    const auto yellow = List(Tab::eYellow);
    EXPECT_THAT(yellow.ids, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(yellow.normal, 2) << "the paddies are locked; a mission without rows counts";
    // The locked mission has its record too, one for each listed id.
    EXPECT_EQ(yellow.records.size(), 3U);
    EXPECT_TRUE(yellow.existRewardBuilding) << "a background reward needs the icon atlas too";
}

}  // namespace
}  // namespace tw
