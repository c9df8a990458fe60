// What bounds the battles that the device resolves, as a client that is not the game tries them: a battle begins only
// within its row's levels, period and tries; a series' clear counts only after its battles were begun in order; and
// an ally's help pays once for each battle begun with his unit and once for each joint building. Each refusal leaves
// the record as it was.
#include <sqlite3.h>

#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/MissionApi.h"
#include "game/api/RankingApi.h"
#include "game/api/TownApi.h"
#include "game/master/BuildingParam.h"
#include "game/master/MissionParam.h"
#include "game/master/TownRecord.h"
#include "platform/Crypto.h"
#include "server/BattleLord.h"

namespace tw {
namespace {

namespace Local_Battle = GameServer::Local_Battle;
using GameServer::eResult;

class ServerBattleBounds : public BattleLord {
protected:
    /// The server's clock as the device writes an end, in Japan time.
    std::string EndAt() const { return Now().ToString("yyyy-MM-dd HH:mm:ss"); }
    /// The card of the first party of the battle, at its level, claimed under a new id.
    eResult ClaimLeader(const CpuBattleRow& row) {
        const auto party = cpu_party_list::Get(row.m_Party[0]);
        if (!party) return eResult::BATTLE_LOCAL_NOT_EXIST;
        return server
            .Send(Local_Battle::Getcard_With_Level, {.cardArousals = {0},
                                                     .partyId = row.m_Party[0],
                                                     .cardIds = {party->m_LeaderID},
                                                     .cardLvs = {party->m_LeaderLv},
                                                     .requestId = ++m_requestId})
            .resultCode;
    }
    /// How many records the store keeps for the player, and their bytes.
    std::pair<int64_t, int64_t> Stored(int playerId) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*), total(length(value)) FROM holdings WHERE player = ?", -1, &query,
                           nullptr);
        sqlite3_bind_int(query, 1, playerId);
        std::pair<int64_t, int64_t> stored;
        if (sqlite3_step(query) == SQLITE_ROW)
            stored = {sqlite3_column_int64(query, 0), static_cast<int64_t>(sqlite3_column_double(query, 1))};
        sqlite3_finalize(query);
        sqlite3_close(db);
        return stored;
    }
    int TriesLeft(int missionId) {
        for (const auto& tries : server.Send(GameServer::Mission::Get_Challenge_List).list) {
            if (tries.id == missionId) return tries.challengeNum;
        }
        return -1;
    }

private:
    int64_t m_requestId = 500;
};

TEST_F(ServerBattleBounds, ABattleBeginsOnlyWithinItsLevelsAndPeriod) {
    OpenEveryLevel(false);
    const int level = Holdings().player.level;
    const auto above = FirstBattle([&](const CpuBattleRow& row) { return row.m_LvMin > level; });
    const auto below = FirstBattle([&](const CpuBattleRow& row) { return row.m_LvMax < level; });
    const auto seasonal = FirstBattle([](const CpuBattleRow& row) {
        return row.m_LimitPeriodID > 0 && row.m_ConsecutiveBattleID > 0 && row.m_NextBattleID > 0;
    });
    const double opens = SecondsAt(seasonal->m_LimitStartDateTime);
    const double closes = SecondsAt(seasonal->m_LimitEndDateTime);
    const auto refused = [&](const char* what, double at, const CpuBattleRow& row, eResult expected) {
        SCOPED_TRACE(what);
        StandAt(at);
        const std::string before = Record();
        EXPECT_EQ(Start(row.m_ID), expected);
        Later(kPlayed);
        EXPECT_EQ(ClaimLeader(row), eResult::BATTLE_LOCAL_NOT_EXIST) << "nothing was begun";
        EXPECT_EQ(Record(), before);
    };
    refused("a battle above the lord's levels", kNoon, *above, eResult::BATTLE_ENTRY_UNDER_LV);
    refused("a battle below them", kNoon, *below, eResult::BATTLE_ENTRY_OVER_LV);
    CpuBattleRow unknown;
    unknown.m_ID = 999999;
    refused("a battle of no row", kNoon, unknown, eResult::BATTLE_LOCAL_NOT_EXIST);
    // The seasonal series is for lords of its levels.
    RaiseTo(seasonal->m_LvMin);
    refused("a seasonal battle after its period", closes + 1, *seasonal, eResult::BATTLE_FIELD_CLOSED);
    refused("a seasonal battle before it", opens - 1, *seasonal, eResult::BATTLE_FIELD_CLOSED);
    // Within its period and levels it begins, and its series goes on past the period's end.
    StandAt(kNoon);
    Begin(seasonal->m_ID);
    StandAt(closes + 1);
    EXPECT_EQ(Start(seasonal->m_NextBattleID), eResult::SUCCESS);
}

// A battle that a mission limits is won as often a day as the mission's tries allow: a won battle uses its try when
// the device reports it, or, unreported, when the next battle begins, and never both.
TEST_F(ServerBattleBounds, ALimitedBattleIsWonNoMoreOftenThanItsTriesAllow) {
    const auto mission = MissionParam::Where(
        [](const MissionRow& row) { return row.m_LimitChallengeNum > 0 && !row.m_ClearCPUBattleIDList.empty(); });
    ASSERT_FALSE(mission.empty());
    const int missionId = mission.front()->m_ID;
    const auto battle = cpu_battle_list::Get(mission.front()->m_ClearCPUBattleIDList.front());
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(mission.front()->m_LimitChallengeNum, 3);
    // A lord of the battle's levels who is on the mission: he has cleared those before it, but not it.
    server.SignUpNewLord("毛利元就");
    RaiseTo(std::max(battle->m_LvMin, mission.front()->m_ConditionLv));
    for (const int before : mission.front()->m_MissionIDList) {
        if (before != -1) ClearInStore(before);
    }
    const auto report = [&](const std::string& endAt) {
        return server.Send(GameServer::Mission::Decrease_Challenge_Num, {.missionId = missionId, .endAt = endAt});
    };

    Begin(battle->m_ID);
    ASSERT_EQ(ClaimLeader(*battle), eResult::SUCCESS);
    const std::string firstEnd = EndAt();
    Later(kPlayed);
    Begin(battle->m_ID);
    ASSERT_EQ(TriesLeft(missionId), 2) << "the first win, unreported, used its try as the next battle began";
    EXPECT_EQ(report(firstEnd).challengeNum, 2) << "and its late report uses none";
    ASSERT_EQ(ClaimLeader(*battle), eResult::SUCCESS);
    EXPECT_EQ(report(EndAt()).challengeNum, 1);
    EXPECT_EQ(report(EndAt()).challengeNum, 1) << "the same report again";
    Begin(battle->m_ID);
    EXPECT_EQ(TriesLeft(missionId), 1) << "the reported win uses no second try";
    ASSERT_EQ(ClaimLeader(*battle), eResult::SUCCESS);

    const std::string before = Record();
    EXPECT_EQ(Start(battle->m_ID), eResult::CHALLENG_NUM_SHORTAGE);
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(TriesLeft(missionId), 1) << "the refused battle took nothing";
    // A lost battle uses no try: the one begun last is lost, and the lord begins another.
    const auto other = FirstBattle([&](const CpuBattleRow& row) {
        return row.m_ID != battle->m_ID && row.m_RaidBattleID == 0 && row.m_LvMin <= battle->m_LvMin &&
               battle->m_LvMin <= row.m_LvMax;
    });
    Begin(other->m_ID);
    EXPECT_EQ(TriesLeft(missionId), 0) << "the last win used its try as another battle began";
    EXPECT_EQ(Start(battle->m_ID), eResult::CHALLENG_NUM_SHORTAGE);
}

// A client that begins battles and claims what they bring as fast as it can is paid nothing before each battle could
// have played, and the store keeps no more for it than the one battle of each kind that it began last.
TEST_F(ServerBattleBounds, AFloodOfBattlesBegunAndClaimedAtOncePaysNothingAndKeepsTheStoreSmall) {
    const auto battle = BattleWithAParty().row;
    const auto series = FirstBattle([](const CpuBattleRow& row) { return row.m_TreasureboxLotID > 0; });
    const auto raid = FirstBattle([](const CpuBattleRow& row) { return row.m_RaidBattleID > 0; });
    const auto stage = cpu_battle_list_raid_battle::GetByLevel(raid->m_RaidBattleID, 1);
    ASSERT_NE(stage, nullptr);
    const int self = PlayerId();
    // On the machine's running clock, which tells the time finer than a second.
    server.Test("clock", R"({"offsetSeconds": 0})");
    // The first battle of each kind makes its record.
    for (const int first : {battle->m_ID, raid->m_ID}) ASSERT_EQ(Start(first), eResult::SUCCESS);
    const std::string before = Record();
    const auto stored = Stored(self);
    constexpr int kRounds = 100;
    int paid = 0;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(Start(battle->m_ID), eResult::SUCCESS);
        paid += ClaimLeader(*battle) == eResult::SUCCESS;
        ASSERT_EQ(Start(series->m_ID), eResult::SUCCESS);
        paid += server
                    .Send(Local_Battle::Get_Treasure_Box_Consecutive,
                          {.treasureBoxLotId = series->m_TreasureboxLotID, .requestId = 9000 + round})
                    .Succeeded();
        ASSERT_EQ(Start(raid->m_ID), eResult::SUCCESS);
        paid += server.Send(GameServer::Local_Raid::Getreward, {.battleId = stage->m_ID, .requestId = 9500 + round})
                    .Succeeded();
    }
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Record(), before);
    const auto after = Stored(self);
    EXPECT_EQ(after.first, stored.first) << "records";
    EXPECT_LT(after.second, stored.second + 1024) << "bytes";
}

// A series counts for its ranking once its battles were begun in order on the server, each after the one before
// could have been won, with a count of turns that they could have taken.
TEST_F(ServerBattleBounds, ASeriesCountsOnlyAfterItsBattlesWereBegunInOrder) {
    const auto first = FirstBattle([](const CpuBattleRow& row) {
        const auto series = cpu_battle_list::GetConsecutiveBattleList(row.m_ConsecutiveBattleID);
        return row.m_ConsecutiveBattleID > 0 && row.m_LimitPeriodID == 0 && series.size() == 2 &&
               series.front()->m_ID == row.m_ID;
    });
    const auto last = cpu_battle_list::Get(first->m_NextBattleID);
    ASSERT_NE(last, nullptr);
    const int series = first->m_ConsecutiveBattleID;
    // The lord's turns in the series' ranking, 0 without a result.
    const auto ranked = [&] {
        return server
            .Send(GameServer::Ranking::Get_Consecutive_Battle_Turn_Ranking,
                  {.consecutiveBattleID = series, .offset = 0, .limit = 10})
            .turn;
    };
    const auto clear = [&](int turn) {
        return server.Send(Local_Battle::Clear_All_Consecutive, {.turn = turn, .consecutiveBattleId = series})
            .resultCode;
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        int turn;
        eResult expected;
    };
    const Case cases[] = {
        {"without any battle", [] {}, 10, eResult::BATTLE_LOCAL_NOT_EXIST},
        {"after its last battle alone", [&] { Begin(last->m_ID); }, 10, eResult::BATTLE_LOCAL_NOT_EXIST},
        {"after its first battle alone", [&] { Begin(first->m_ID); }, 10, eResult::BATTLE_LOCAL_NOT_EXIST},
        {"after the last battle begun before the first could have been won",
         [&] {
             EXPECT_EQ(Start(first->m_ID), eResult::SUCCESS);
             Begin(last->m_ID);
         },
         10, eResult::BATTLE_LOCAL_NOT_EXIST},
        {"with fewer turns than its battles",
         [&] {
             Begin(first->m_ID);
             Begin(last->m_ID);
         },
         1, eResult::COMMANDER_INVALID_BATTLE_LOCAL_TURN},
        {"with more turns than its battles allow",
         [&] {
             Begin(first->m_ID);
             Begin(last->m_ID);
         },
         first->m_Turn + last->m_Turn + 1, eResult::COMMANDER_INVALID_BATTLE_LOCAL_TURN},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.before();
        const std::string before = Record();
        EXPECT_EQ(clear(each.turn), each.expected);
        EXPECT_EQ(Record(), before);
        EXPECT_EQ(ranked(), 0);
    }
    // Begun in order, a battle lost and tried again on the way, it counts once.
    Begin(first->m_ID);
    Begin(last->m_ID);
    Begin(last->m_ID);
    ASSERT_EQ(clear(12), eResult::SUCCESS);
    const std::string cleared = Record();
    EXPECT_EQ(clear(11), eResult::BATTLE_LOCAL_NOT_EXIST) << "a second clear of the same battles";
    EXPECT_EQ(Record(), cleared);
    EXPECT_EQ(ranked(), 12);
}

// An ally's help pays him once for each battle that the lord began with his unit, and once for each joint building
// that the lord's towns hold, or that he may have raised since the server last saw them.
TEST_F(ServerBattleBounds, AnAllysHelpPaysOnceForEachBattleAndJointBuilding) {
    const std::string allyDevice = server.SignUpNewLord("上杉謙信");
    const int ally = PlayerId();
    const std::string lordDevice = server.SignUpNewLord("武田信玄");
    const int lord = PlayerId();
    ASSERT_EQ(server.Send(GameServer::Friend::Propose, {.playerId = ally}).resultCode, eResult::SUCCESS);
    server.LogIn(allyDevice);
    ASSERT_EQ(server.Send(GameServer::Friend::Accept, {.playerId = lord}).resultCode, eResult::SUCCESS);
    server.LogIn(lordDevice);
    const auto helped = FirstBattle([](const CpuBattleRow& row) { return row.m_reinforce && row.m_RaidBattleID == 0; });
    const auto unhelped =
        FirstBattle([](const CpuBattleRow& row) { return !row.m_reinforce && row.m_RaidBattleID == 0; });
    const auto support = [&](int playerId) {
        return server.Send(Local_Battle::Set_Support_Bonus, {.playerId = playerId}).resultCode;
    };

    // The bonus of a battle without the ally's unit, or for another than his, or before the battle could end.
    Begin(helped->m_ID);
    EXPECT_EQ(support(ally), eResult::BATTLE_LOCAL_NOT_EXIST);
    Begin(unhelped->m_ID, ally);
    EXPECT_EQ(support(ally), eResult::BATTLE_LOCAL_NOT_EXIST) << "a battle that takes no ally along";
    Begin(helped->m_ID, ally);
    EXPECT_EQ(support(lord), eResult::BATTLE_LOCAL_NOT_EXIST);
    EXPECT_EQ(Start(helped->m_ID, ally), eResult::SUCCESS);
    EXPECT_EQ(support(ally), eResult::BATTLE_NOT_FINISHED);
    // Paid once for the battle, however often asked.
    Later(kPlayed);
    for (int asked = 0; asked < 5; ++asked) support(ally);
    Begin(helped->m_ID, ally);
    EXPECT_EQ(support(ally), eResult::SUCCESS);

    // The lord's one town holds no joint building: the few that he may have raised since are paid for, no more.
    const auto joint = BuildingParam::Where([](const BuildingRow& row) { return row.m_Cooperation != 0; });
    ASSERT_FALSE(joint.empty());
    for (int asked = 0; asked < 15; ++asked) server.Send(GameServer::Coop_Building::Build, {.playerId = ally});
    const RDHPlayerLogin paid = server.Send(GameServer::Player::Login, {.uuid = allyDevice});
    ASSERT_TRUE(paid.socialBonus);
    EXPECT_EQ(paid.socialBonus->supportCnt, 2);
    const int raisedSinceSaved = paid.socialBonus->buildCnt;
    EXPECT_GT(raisedSinceSaved, 0);
    EXPECT_LT(raisedSinceSaved, 15);

    // A town saved with a joint building pays for one more.
    server.LogIn(lordDevice);
    TownRecord town = TownRecord::InitialTown();
    town.buildings.push_back({.buildingID = joint.front()->m_ID, .gridX = 20, .gridY = 20});
    ASSERT_EQ(server
                  .Send(GameServer::Town::Save,
                        {.name = "躑躅ヶ崎", .gridData = town.Encode(), .townCd = 1, .selectedTownCd = 1})
                  .resultCode,
              eResult::SUCCESS);
    for (int asked = 0; asked < 3; ++asked) server.Send(GameServer::Coop_Building::Build, {.playerId = ally});
    const RDHPlayerLogin more = server.Send(GameServer::Player::Login, {.uuid = allyDevice});
    ASSERT_TRUE(more.socialBonus);
    EXPECT_EQ(more.socialBonus->buildCnt, 1);
}

}  // namespace
}  // namespace tw
