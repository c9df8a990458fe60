// The claims for what a battle on the device brought: each is granted, or charged, once for its request id, however
// often a lost answer makes the device send it again.
#include <gmock/gmock.h>

#include "game/api/LocalBattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Local_Battle = GameServer::Local_Battle;
namespace Local_Raid = GameServer::Local_Raid;

class ServerClaims : public testing::Test {
protected:
    ServerClaims() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
    }

    RDHPlayerGet_All Holdings() { return server.Send(GameServer::Player::Get_All); }
    int Presents() {
        const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 100});
        return box.entryCount + box.treasureCount;
    }

    ServerProcess server;
};

TEST_F(ServerClaims, AClaimSentAgainIsAnsweredAsBeforeAndGrantedOnce) {
    using GameServer::eResult;
    const RDHPlayerGet_All before = Holdings();
    const int presents = Presents();
    const DroppedCardsBody drop{
        .cardArousals = {0}, .partyId = 2, .cardIds = {101000}, .cardLvs = {3}, .requestId = 71};
    const CommandersReply first = server.Send(Local_Battle::Getcard_With_Level, drop);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    ASSERT_EQ(first.commanders.size(), 1u);
    const CommandersReply again = server.Send(Local_Battle::Getcard_With_Level, drop);
    ASSERT_EQ(again.resultCode, eResult::SUCCESS);
    ASSERT_EQ(again.commanders.size(), 1u);
    EXPECT_EQ(again.commanders[0].manageId, first.commanders[0].manageId);

    const RewardCardsBody reward{.cardArousals = {0}, .cardIds = {102000}, .battleId = 31, .requestId = 72};
    EXPECT_EQ(server.Send(Local_Battle::Getbattlecard, reward).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Battle::Getbattlecard, reward).resultCode, eResult::SUCCESS);

    const RaidRewardBody raid{.cardIds = {101000}, .cardLvs = {1}, .battleId = 1, .requestId = 73};
    const RDHLocal_RaidGetreward raidFirst = server.Send(Local_Raid::Getreward, raid);
    ASSERT_EQ(raidFirst.resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Raid::Getreward, raid).battle_point_total, raidFirst.battle_point_total);

    const TreasureLotBody box{.treasureBoxLotId = 1, .requestId = 74};
    ASSERT_EQ(server.Send(Local_Battle::Get_Treasure_Box_Consecutive, box).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Battle::Get_Treasure_Box_Consecutive, box).resultCode, eResult::SUCCESS);

    const GemReply paid = server.Send(Local_Raid::Cont, {.raidId = 1, .requestId = 75});
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Raid::Cont, {.raidId = 1, .requestId = 75}).Ryo(), paid.Ryo());

    server.Restart();
    const RDHPlayerGet_All after = Holdings();
    EXPECT_EQ(after.commanders.size(), before.commanders.size() + 3) << "one card of each claim";
    EXPECT_EQ(after.player.battlePoint, raidFirst.battle_point_total);
    EXPECT_EQ(after.player.Ryo(), paid.Ryo());
    EXPECT_EQ(Presents(), presents + 1) << "one treasure box";
}

TEST_F(ServerClaims, AClaimWithoutAnIdOrARefusedOneGrantsNothing) {
    using GameServer::eResult;
    const size_t held = Holdings().commanders.size();
    EXPECT_EQ(server.Send(Local_Battle::Getcard, {.partyId = 2, .cardIds = {101000}}).resultCode,
              eResult::INVALID_PARAMETERS);
    // A refusal is not remembered: the same id, once the claim is sound, is granted.
    EXPECT_EQ(server.Send(Local_Battle::Getcard, {.partyId = 2, .cardIds = {-5}, .requestId = 81}).resultCode,
              eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    EXPECT_EQ(Holdings().commanders.size(), held);
    EXPECT_EQ(server.Send(Local_Battle::Getcard, {.partyId = 2, .cardIds = {101000}, .requestId = 81}).resultCode,
              eResult::SUCCESS);
    EXPECT_EQ(Holdings().commanders.size(), held + 1);
}

// A won raid pays the battle points that the raid table promised for its stage, whatever fell, as the result tells a
// won raid from a lost one by them: the stage's own, halved for each retreat from it, and never below 10 after one.
TEST_F(ServerClaims, AWonRaidPaysWhatTheRaidTablePromisedForItsStage) {
    struct Case {
        const char* what;
        RaidRewardBody claim;
        int paid;
    };
    const Case cases[] = {
        {"the fort's first stage, nothing fallen", {.battleId = 101, .requestId = 91}, 10},
        {"its second stage, a card fallen",
         {.cardIds = {101000}, .cardLvs = {1}, .battleId = 102, .requestId = 92},
         20},
        {"the second stage after one retreat", {.retireCnt = 1, .battleId = 102, .requestId = 93}, 10},
        {"the first stage after one retreat, raised to 10", {.retireCnt = 1, .battleId = 101, .requestId = 94}, 10},
        {"the second stage after many", {.retireCnt = 40, .battleId = 102, .requestId = 95}, 10},
    };
    int points = Holdings().player.battlePoint;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const RDHLocal_RaidGetreward paid = server.Send(Local_Raid::Getreward, each.claim);
        ASSERT_EQ(paid.resultCode, GameServer::eResult::SUCCESS);
        EXPECT_EQ(paid.battle_point, each.paid);
        points += each.paid;
        EXPECT_EQ(paid.battle_point_total, points);
    }
    EXPECT_EQ(Holdings().player.battlePoint, points);
}

}  // namespace
}  // namespace tw
