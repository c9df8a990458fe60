// Every mission of the game's own table can be fulfilled: a lord who does everything the game offers, day after day,
// sees each one start, clear and end. A mission that never clears names a row whose condition, prerequisites or
// period nothing can meet.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>

#include "game/api/BattleApi.h"
#include "game/api/SearchApi.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/CardManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/cpu_battle_list.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using M = MissionManager;

constexpr int kPlenty = 1000;             ///< More of anything than a row asks.
constexpr int kCopiesOfEachBuilding = 5;  ///< Enough standing buildings of every kind and level for any count asked.
constexpr int kDeckSlots = 6;
constexpr int kOda = 3;
constexpr int kTopLevel =
    100;  ///< The last row of the level table.  ///< The family that the all-one-family mission names.

class EveryMission : public MissionWorld {
protected:
    EveryMission() {
        OpenSearches();
        SystemDataManager::Instance().fennoryID = "linked-account";  // the account link is made
        PlayerDataManager& player = PlayerData();
        player.level = kTopLevel;
        player.tutorialState = TutorialFlow::END_STATE;
        player.kome = 50000;
        player.zeni = 50000;
        player.limitBreakCount = 10;
        player.cpuBattleClear.assign(kPlenty, true);
        FillTheTown();
        FillTheCardBox();
        VisitEveryArea();
        GlobalData& session = GlobalData::GetInstance();
        session.battleRecord = Lots();
        session.playerGet = std::make_shared<RDHTypes::Player>();
        session.playerGet->totalMovement = kPlenty * kPlenty;
        for (int i = 0; i < 3; ++i) {
            auto ally = std::make_shared<RDHTypes::Friendship>();
            ally->state = GameServer::eFriendState::Accepted;
            session.friendList.push_back(ally);
        }
        Searches().CreateSearchDataList();
    }
    ~EveryMission() override { SystemDataManager::Instance().fennoryID.clear(); }

    static RDHTypes::BattleRecord Lots() {
        return {.count = kPlenty,
                .win = kPlenty,
                .kill = kPlenty,
                .archerKill = kPlenty,
                .spearKill = kPlenty,
                .horseKill = kPlenty,
                .gunKill = kPlenty,
                .ninjaKill = kPlenty,
                .gunhorseKill = kPlenty,
                .towerKill = kPlenty,
                .towerBuild = kPlenty,
                .skill = kPlenty};
    }

    /// Every kind of building at every level stands in the town, a few of each.
    static void FillTheTown() {
        CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
        for (const auto& row : BuildingParam::GetAll()) {
            for (int copy = 0; copy < kCopiesOfEachBuilding; ++copy) {
                auto building = std::make_shared<BuildingData>();
                building->Make(row->m_ID);
                building->SetState(eBuildingState::eIdle);
                town.AddBuilding(building);
            }
        }
    }

    /// Many commanders, high in level, and a first deck of six of the Oda with their lord among them.
    static void FillTheCardBox() {
        CardManager& box = UserDataManager::Instance().GetCardManager();
        std::vector<CardPtr> oda;
        int managementID = 1;
        for (const int id : CardParam::GetKeys()) {
            const CardParam::Ptr row = CardParam::Get(id);
            auto card = std::make_shared<CardData>(id, 99, CardProgress{}, managementID++);
            box.Add(card);
            const bool ofOda = static_cast<int>(row->m_Family1) == kOda || static_cast<int>(row->m_Family2) == kOda;
            if (ofOda && std::ssize(oda) < kDeckSlots) oda.push_back(card);
        }
        ASSERT_EQ(std::ssize(oda), kDeckSlots) << "the table holds six commanders of the Oda";
        PlayerData().unitDataArray = {oda};
    }

    static void VisitEveryArea() {
        LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
        for (const auto& row : AreaParam::GetAll()) location.AddAreaID(row->m_iArea, false);
    }

    /// One day of everything: buildings finished and torn down, battles of every kind, check-ins, likes and gains.
    void DoEverything() {
        M& missions = Missions();
        for (const auto& row : BuildingParam::GetAll()) {
            for (int copy = 0; copy < kCopiesOfEachBuilding; ++copy) missions.OnEndBuild(row->m_ID);
        }
        missions.CheckBuildEnd();
        for (int removal = 0; removal < 30; ++removal) missions.OnEndBuildingDestroy();

        RDHBattleGetresult battle;
        battle.record = Lots();
        battle.total_record = Lots();
        missions.OnBattleResult(battle, false);
        missions.OnSingleBattleResult(battle, false);
        for (const int cpu : cpu_battle_list::GetKeys()) {
            battle.fieldId = cpu;
            missions.OnBattleResult(battle, true);
        }
        for (const int id : MissionParam::GetKeys()) {
            const auto row = MissionParam::Get(id);
            if (row->m_ConsecutiveBattleID > 0)
                GlobalData::GetInstance().SetConsecutiveTurn(row->m_ConsecutiveBattleID, 1, false);
        }
        missions.OnBattleResult(battle, true);

        for (int checkIn = 0; checkIn < 20; ++checkIn) missions.OnUseLocation(kPlenty * 10);
        for (int like = 0; like < 20; ++like) missions.OnUseIIneButton();
        // Every search is offered, sent on and cleared; a mission may wait for a search to be offered first.
        RDHSearchGet_Histories histories;
        for (const int search : SearchParam::GetKeys())
            histories.histories.push_back({.search_id = search, .depth = 5});
        Searches().CorrectSuccessState(histories);
        Searches().CreateSearchDataList();
        missions.OnClearSearch();
        missions.OnGetKomeZeni(kPlenty * 10, kPlenty * 10);
    }

    /// The lord takes every reward on offer and posts about it.
    void TakeEveryReward() {
        for (const int id : MissionParam::GetKeys()) {
            if (State(id) != M::eWaitComplete) continue;
            Missions().Compleate(id);
            Missions().GetReward(id);
            Missions().End(id);
        }
    }
};

TEST_F(EveryMission, EveryMissionOfTheGamesTableCanBeFulfilled) {
    ASSERT_FALSE(MissionParam::GetKeys().empty());
    // Two weeks pass a Sunday and stay inside the periods of the table.
    for (int day = 0; day < 14; ++day) {
        Missions().CreateMissionList();
        DoEverything();
        Missions().RegularJudge();
        TakeEveryReward();
        Advance(TimeSpan::FromDays(1));
    }
    for (const int id : MissionParam::GetKeys()) {
        const auto row = MissionParam::Get(id);
        EXPECT_EQ(State(id), M::eEnd) << fmt::format("mission {} 「{}」, condition {}", id, row->m_Name,
                                                     row->m_ConditionID);
    }
}

}  // namespace
}  // namespace tw
