// The battle and raid tables offer a lord only the battles that their gates let him begin, and the server begins no
// other for him: none while he holds more commanders than he may, and no battle or raid that no mission of his opens. A
// refused start changes nothing, and the same lord is admitted once he passes the gate.
#include "game/api/BattleApi.h"
#include "game/api/PsbApi.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "server/BattleLord.h"

namespace tw {
namespace {

using GameServer::eResult;

class ServerBattleGates : public BattleLord {
protected:
    ServerBattleGates() { server.SignUpNewLord("柴田勝家"); }

    eResult EnterField() {
        for (const auto& listed : server.Send(GameServer::Battle::Getlist).fields) {
            if (listed->status != GameServer::eBattleStatus::ENTRY) continue;
            return server
                .Send(GameServer::Battle::Entryfield,
                      {.fieldId = listed->id, .deckIds = {0}, .entrySide = GameServer::eSide::East})
                .resultCode;
        }
        ADD_FAILURE() << "no field battle takes entries";
        return eResult::BATTLE_FIELD_NOT_EXIST;
    }
    eResult EnterLobby() {
        const int lobby = server.Send(GameServer::Psb::Info).regulation.at(0).regulation_id;
        return server.Send(GameServer::Psb::Enter, {.deckIds = {0}, .regulationId = lobby}).resultCode;
    }
};

TEST_F(ServerBattleGates, ALordWithMoreCommandersThanHeMayHoldBeginsNoBattle) {
    const RDHPlayerGet_All all = Holdings();
    const LevelParam::Ptr level = LevelParam::Get(all.player.level);
    ASSERT_TRUE(level);
    const int room = level->commander_max + all.player.extraCommanderCapacity;
    const int more = room + 1 - static_cast<int>(all.commanders.size());
    ASSERT_EQ(server
                  .Send(GameServer::Debug::Add_Commanders,
                        {.playerId = all.player.id, .cardIds = std::vector<int>(more, all.commanders.at(0).cardId)})
                  .resultCode,
              eResult::SUCCESS);
    // The tutorial's battle is offered whatever the lord holds.
    const int battle =
        BattleWithAParty([](const CpuBattleRow& row) { return row.m_Type != cpu_battle_list::CPU_Tutorial; }).row->m_ID;
    const struct {
        const char* start;
        std::function<eResult()> begin;
    } starts[] = {
        {"a battle against the computer", [&] { return Start(battle); }},
        {"a field battle", [&] { return EnterField(); }},
        {"a one-to-one", [&] { return EnterLobby(); }},
    };

    const std::string before = Record();
    for (const auto& start : starts) {
        SCOPED_TRACE(start.start);
        EXPECT_EQ(start.begin(), eResult::COMMANDER_MAX_COUNT);
        EXPECT_EQ(Record(), before);
    }
    EXPECT_EQ(server.Send(GameServer::Local_Battle::Won, {.battleId = battle}).resultCode,
              eResult::BATTLE_LOCAL_NOT_EXIST)
        << "nothing was begun";

    // The next level's room holds them all.
    RaiseTo(all.player.level + 1);
    ASSERT_FALSE(
        LevelParam::IsOverCommanderCapacity(all.player.level + 1, all.player.extraCommanderCapacity, room + 1));
    EXPECT_EQ(Start(battle), eResult::SUCCESS);
    EXPECT_EQ(EnterField(), eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Battle::Cancel).resultCode, eResult::SUCCESS);
    EXPECT_EQ(EnterLobby(), eResult::SUCCESS);
}

// The battle table lists a battle against the computer outside a series only while a mission of won battles that
// lists it runs: the server begins it for a lord on whom such a mission could have started, and for no other.
TEST_F(ServerBattleGates, ABattleAgainstTheComputerBeginsOnlyWhileAMissionOfItsListRuns) {
    OpenEveryLevel(false);
    const auto opening = [](int battle) {
        return MissionParam::Where([&](const MissionRow& row) {
            return std::ranges::count(MissionParam::CpuBattlesOpenedBy(row), battle) > 0;
        });
    };
    // A battle that one mission alone opens, which follows on from a mission of battles that a new lord has not won.
    const auto afterBattles = [](const MissionRow& row) {
        return std::ranges::any_of(row.m_MissionIDList, [](int id) {
            const MissionParam::Ptr before = MissionParam::Get(id);
            return before && !MissionParam::CpuBattlesOpenedBy(*before).empty();
        });
    };
    const auto battle = FirstBattle([&](const CpuBattleRow& row) {
        const auto missions = opening(row.m_ID);
        return row.m_RaidBattleID == 0 && row.m_ConsecutiveBattleID <= 0 && row.m_LimitPeriodID <= 0 &&
               row.m_Type != cpu_battle_list::CPU_Tutorial && missions.size() == 1 &&
               missions.front()->m_LimitChallengeNum <= 0 && afterBattles(*missions.front());
    });
    const MissionRow& mission = *opening(battle->m_ID).front();
    const int level = std::max(battle->m_LvMin, mission.m_ConditionLv);
    ASSERT_LE(level, battle->m_LvMax);
    RaiseTo(level);
    const std::string before = Record();
    EXPECT_EQ(Start(battle->m_ID), eResult::BATTLE_LOCAL_NOT_EXIST) << "the missions before the mission not done";
    EXPECT_EQ(Record(), before);
    for (const int done : mission.m_MissionIDList) {
        if (done > 0) ClearInStore(done);
    }
    EXPECT_EQ(Start(battle->m_ID), eResult::SUCCESS);
}

// The raid table lists a raid only while a mission that opens it runs: the server begins it for a lord on whom that
// mission could have started, and for no other, nor once the mission's period has closed.
TEST_F(ServerBattleGates, ARaidBeginsOnlyWhileAMissionOpensIt) {
    OpenEveryLevel(false);
    const auto missions =
        MissionParam::Where([](const MissionRow& row) { return MissionParam::RaidOpenedBy(row) > 0; });
    ASSERT_FALSE(missions.empty());
    const MissionRow& mission = *missions.front();
    ASSERT_GT(mission.m_LimitPeriodID, 0) << "a mission of a period";
    const int raid = mission.m_ClearCPUBattleIDList.front();
    const auto refused = [&](const char* why) {
        SCOPED_TRACE(why);
        const std::string before = Record();
        EXPECT_EQ(Start(raid), eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
        EXPECT_EQ(Record(), before);
    };

    StandAt(SecondsAt(mission.m_LimitStartDateTime) + 3600);
    refused("a lord below the mission's level");
    RaiseTo(mission.m_ConditionLv);
    refused("the missions before it not done");
    for (const int before : mission.m_MissionIDList) {
        if (before > 0) ClearInStore(before);
    }
    EXPECT_EQ(Start(raid), eResult::SUCCESS);
    StandAt(SecondsAt(mission.m_LimitEndDateTime) + 1);
    refused("the mission's period closed");
}

}  // namespace
}  // namespace tw
