/*
 * Follows the raid table in two stages: the master tables and the player's raid records become
 * battle regulations, then the list controller filters and orders regulations into rows. The other
 * checks cover reward points, the time-left text and the ending of a raid, whose state lives in
 * the player data. The fixture resets the static `opening` before and after each test and clears
 * the world after it, so that nothing carries over.
 */
#include <gmock/gmock.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/lobby/RaidEntries.h"
#include "game/lobby/RaidTable.h"
#include "game/master/cpu_battle_list.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

class RaidTable : public MissionWorld {
protected:
    RaidTable() {
        RaidTableScreen::opening.Reset();
        PlayerData().level = 80;
    }
    ~RaidTable() override {
        RaidTableScreen::opening.Reset();
        World::Clear();
    }

    static constexpr int kRaid = 101;

    /// The battles of the tables that belong to the raid.
    static std::vector<int> RaidBattles() {
        // The expected ids come from the master tables, so the counts follow the data. A caller
        // has to assert that the list isn't empty, or a comparison of sizes would pass with
        // nothing listed.
        std::vector<int> ids;
        for (const int id : cpu_battle_list::GetIDList()) {
            if (cpu_battle_list::Get(id)->m_RaidBattleID == kRaid) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(RaidTable, OnlyOpenRaidsAreListedWithTheStageOfTheirLevel) {
    EXPECT_EQ(RaidEntries::raidCpuBattleListToBattleRegulation(0), std::nullopt) << "no raid records at all";
    const auto battles = RaidBattles();
    ASSERT_FALSE(battles.empty());
    PlayerData().AddRaidData(kRaid, 5, false, 0, 0);
    // With a record present the optional holds a value, here an empty list, so "no records" and
    // "none open" can be told apart.
    EXPECT_TRUE(RaidEntries::raidCpuBattleListToBattleRegulation(0)->empty()) << "a closed raid is not offered";

    PlayerData().FindRaidData(kRaid)->open = true;
    const auto entries = *RaidEntries::raidCpuBattleListToBattleRegulation(0);
    ASSERT_EQ(entries.size(), battles.size());
    const auto stage = cpu_battle_list_raid_battle::GetByLevel(kRaid, 5);
    ASSERT_TRUE(stage);
    EXPECT_EQ(entries[0]->name, stage->m_Name);
    EXPECT_EQ(entries[0]->map_id, stage->m_MapID);
    EXPECT_EQ(entries[0]->rb_reward_battle_point, stage->m_RewardBattlePoint);
    EXPECT_GT(entries[0]->end_date.Year(), 3000);
    EXPECT_EQ(RaidEntries::raidCpuBattleListToBattleRegulation(1)->size(), 0u) << "a target that is no raid battle";
}

TEST_F(RaidTable, BattlePointsHalveWithEachRetreatButNotBelowTen) {
    // A reward that starts below ten is not raised to it: 5 stays 5.
    EXPECT_EQ(RaidEntries::BattlePointReward(5, 0), std::pair(5, std::string("5")));
    EXPECT_EQ(RaidEntries::BattlePointReward(100, 2), std::pair(25, std::string("25(撤退数:2)")));
    EXPECT_EQ(RaidEntries::BattlePointReward(100, 4).first, 10);
    // Four retreats take 100 to 6, which the floor lifts to 10. Forty would be more than a 32-bit
    // int can be shifted by, so the count can't go straight into a shift.
    EXPECT_EQ(RaidEntries::BattlePointReward(100, 40).first, 10) << "many retreats halve no further than to nothing";
}

TEST_F(RaidTable, TheTimeLeftShowsItsTwoLargestParts) {
    // A part that is zero is left out, as the single day below shows, and a time already past
    // reads as 0 seconds.
    EXPECT_EQ(RaidEntries::TimeLeftText(TimeSpan::FromDays(2) + TimeSpan::FromHours(3)), "あと2日3時間");
    EXPECT_EQ(RaidEntries::TimeLeftText(TimeSpan::FromDays(1)), "あと1日");
    EXPECT_EQ(RaidEntries::TimeLeftText(TimeSpan::FromMinutes(59)), "あと59分");
    EXPECT_EQ(RaidEntries::TimeLeftText(TimeSpan::FromSeconds(-5)), "あと0秒");
}

TEST_F(RaidTable, TheListShowsTheNewestBattleFirstWithinTheLevel) {
    using List = RaidTableListController;
    std::vector<List::RegulationPtr> raw;
    for (const int id : {3, 7, 5}) {
        auto entry = std::make_shared<RDHTypes::BattleRegulation>();
        entry->id = entry->battle_id = id;
        entry->type = 3;
        raw.push_back(entry);
    }
    // Battle 7 has the highest id, but its range of 90 to 99 excludes level 80.
    raw[1]->lv_min = 90;
    raw[1]->lv_max = 99;
    const auto rows = List::CreateRegulationList(raw, 0, nullptr, 80);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->battle_id, 5);
    EXPECT_EQ(rows[1]->battle_id, 3);
    // The 3 can't be matching the type, which all three entries share; it leaves one of the two
    // rows.
    EXPECT_EQ(List::CreateRegulationList(raw, 3, nullptr, 80).size(), 1u);
}

// A raid whose time is up was ended again by its cell on every frame, and each time the message opened again.
TEST_F(RaidTable, ARaidIsEndedOnceInAVisit) {
    PlayerData().AddRaidData(kRaid, 5, true, 2, 0);
    const auto screen = SceneObject::Create("Raids")->AddComponent<RaidTableManager>();
    EXPECT_TRUE(screen->ClearRaidBattleData(kRaid, true, false));
    EXPECT_FALSE(PlayerData().GetRaidData(kRaid).open);
    EXPECT_EQ(PlayerData().GetRaidData(kRaid).deck_index, 0);
    // The second call finds the raid closed, and its false tells the caller that nothing was ended
    // this time.
    EXPECT_FALSE(screen->ClearRaidBattleData(kRaid, true, false));
}

}  // namespace
}  // namespace tw
