// The missions of battles against the computer pay only for the battles that the server saw won: by a claim of what a
// win brought, or by the device's report of a win that brought nothing to claim, each for the lord's last battle of
// its row and no sooner than its playback could have ended.
#include "game/api/MissionApi.h"
#include "game/master/MissionParam.h"
#include "server/BattleLord.h"

namespace tw {
namespace {

namespace Local_Battle = GameServer::Local_Battle;
using GameServer::eResult;

class ServerCpuBattleMissions : public BattleLord {
protected:
    ServerCpuBattleMissions() { server.SignUpNewLord("木下藤吉郎"); }

    eResult ReportWin(int battleId) { return server.Send(Local_Battle::Won, {.battleId = battleId}).resultCode; }
    eResult Claim(int missionId) {
        return server.Send(GameServer::Mission::Clear, {.missionId = missionId}).resultCode;
    }
    /// The first mission of the condition that lists just one battle, which asks for no other.
    static MissionParam::Ptr MissionOfOneBattle(int condition) {
        const auto rows = MissionParam::Where([&](const MissionRow& row) {
            return row.m_ConditionID == condition && row.m_LimitPeriodID <= 0 && row.m_LimitChallengeNum <= 0 &&
                   std::ranges::count_if(row.m_ClearCPUBattleIDList, [](int battle) { return battle > 0; }) == 1;
        });
        if (rows.empty()) ADD_FAILURE() << "no mission of condition " << condition << " fits";
        return rows.empty() ? std::make_shared<MissionRow>() : rows.front();
    }
    /// A lord who may start the mission: of its level, with those before it cleared.
    void OnMission(const MissionRow& row) {
        RaiseTo(std::max(row.m_ConditionLv, Holdings().player.level));
        for (const int before : row.m_MissionIDList) {
            if (before > 0) ClearInStore(before);
        }
    }
    /// A claim refused, which changes nothing.
    void ExpectRefused(int missionId, const char* why) {
        SCOPED_TRACE(why);
        const std::string before = Record();
        EXPECT_EQ(Claim(missionId), eResult::MISSION_NOT_CLEARED);
        EXPECT_EQ(Record(), before);
    }
};

// The same path for a mission that asks for every battle of its list won (601) and for one that counts its battles'
// wins (602): nothing begun, begun and reported too soon, another battle reported, then the battle reported won.
TEST_F(ServerCpuBattleMissions, AMissionOfAWonBattlePaysOnlyOnceTheServerSawThatBattleWon) {
    for (const int condition : {601, 602}) {
        SCOPED_TRACE(condition);
        const MissionParam::Ptr mission = MissionOfOneBattle(condition);
        const int battle = *std::ranges::find_if(mission->m_ClearCPUBattleIDList, [](int id) { return id > 0; });
        const auto other = FirstBattle([&](const CpuBattleRow& row) {
            return row.m_ID != battle && row.m_RaidBattleID == 0 && row.m_ConsecutiveBattleID <= 0;
        });
        OnMission(*mission);

        ExpectRefused(mission->m_ID, "no battle begun");
        EXPECT_EQ(ReportWin(battle), eResult::BATTLE_LOCAL_NOT_EXIST) << "a win of a battle never begun";
        ExpectRefused(mission->m_ID, "a win reported of a battle never begun");
        EXPECT_EQ(Start(battle), eResult::SUCCESS);
        EXPECT_EQ(ReportWin(battle), eResult::BATTLE_NOT_FINISHED);
        ExpectRefused(mission->m_ID, "a win reported before the battle could have been played");
        Later(kPlayed);
        ExpectRefused(mission->m_ID, "the battle begun and played, but not won");
        Begin(other->m_ID);
        EXPECT_EQ(ReportWin(battle), eResult::BATTLE_LOCAL_NOT_EXIST) << "a battle begun before the last";
        EXPECT_EQ(ReportWin(other->m_ID), eResult::SUCCESS);
        ExpectRefused(mission->m_ID, "another battle won");

        Begin(battle);
        EXPECT_EQ(ReportWin(battle), eResult::SUCCESS);
        EXPECT_EQ(ReportWin(battle), eResult::SUCCESS) << "the same report again";
        EXPECT_EQ(Claim(mission->m_ID), eResult::SUCCESS);
    }
}

// A mission of ten battles waits for the tenth, and a claim of what a win brought shows the win as the report does.
TEST_F(ServerCpuBattleMissions, AMissionOfManyBattlesWaitsForEachOfThemWon) {
    const auto rows = MissionParam::Where([](const MissionRow& row) {
        return row.m_ConditionID == 601 && row.m_LimitChallengeNum <= 0 &&
               std::ranges::count_if(row.m_ClearCPUBattleIDList, [](int battle) { return battle > 0; }) > 2;
    });
    ASSERT_FALSE(rows.empty());
    const MissionRow& mission = *rows.front();
    OnMission(mission);
    std::vector<int> listed;
    for (const int battle : mission.m_ClearCPUBattleIDList) {
        if (battle > 0) listed.push_back(battle);
    }
    const auto withCard = std::ranges::find_if(listed, [](int id) {
        const auto row = cpu_battle_list::Get(id);
        return row && row->m_CardID > 0 && row->m_ConsecutiveBattleID <= 0;
    });
    ASSERT_NE(withCard, listed.end()) << "a listed battle that brings its own card";
    for (const int battle : listed) {
        ExpectRefused(mission.m_ID, "a battle of the list not yet won");
        Begin(battle);
        if (battle != *withCard) {
            ASSERT_EQ(ReportWin(battle), eResult::SUCCESS);
            continue;
        }
        const auto row = cpu_battle_list::Get(battle);
        ASSERT_EQ(server
                      .Send(Local_Battle::Getbattlecard,
                            {.cardArousals = {0}, .cardIds = {row->m_CardID}, .battleId = battle, .requestId = 7})
                      .resultCode,
                  eResult::SUCCESS);
    }
    EXPECT_EQ(Claim(mission.m_ID), eResult::SUCCESS);
}

// A mission that counts more wins than it lists battles is paid only once the server has counted that many wins among
// them: each battle begun and won counts once, however often its win is reported or claimed.
TEST_F(ServerCpuBattleMissions, AMissionOfManyWinsCountsEachBattleWonOnce) {
    const auto rows = MissionParam::Where([](const MissionRow& row) {
        return row.m_ConditionID == MissionParam::kCpuRecordCondition && row.m_BattleWin > 1 &&
               row.m_LimitPeriodID <= 0 && row.m_LimitChallengeNum <= 0 &&
               std::ranges::any_of(MissionParam::CpuBattlesOf(row), [](int id) {
                   const auto battle = cpu_battle_list::Get(id);
                   return battle && battle->m_ConsecutiveBattleID <= 0 && battle->m_RaidBattleID == 0;
               });
    });
    ASSERT_FALSE(rows.empty()) << "a mission of many wins among its battles";
    const MissionRow& mission = *rows.front();
    const std::vector<int> listed = MissionParam::CpuBattlesOf(mission);
    const int battle = *std::ranges::find_if(listed, [](int id) {
        const auto row = cpu_battle_list::Get(id);
        return row && row->m_ConsecutiveBattleID <= 0 && row->m_RaidBattleID == 0;
    });
    OnMission(mission);
    for (int win = 1; win < mission.m_BattleWin; ++win) {
        Begin(battle);
        ASSERT_EQ(ReportWin(battle), eResult::SUCCESS);
        ASSERT_EQ(ReportWin(battle), eResult::SUCCESS) << "the same win reported again";
        ExpectRefused(mission.m_ID, "fewer wins than the mission asks");
    }
    Begin(battle);
    ASSERT_EQ(ReportWin(battle), eResult::SUCCESS);
    EXPECT_EQ(Claim(mission.m_ID), eResult::SUCCESS);
}

}  // namespace
}  // namespace tw
