// A paying request that the device sends again, after its answer was lost on the way, is answered as the first time
// and pays nothing more; anything else is a request of its own.
#include <gmock/gmock.h>

#include <regex>

#include "game/api/LocalBattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using GameServer::eResult;

class ServerResend : public testing::Test {
protected:
    ServerResend() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
    }

    /// The lord's record and holdings, without the clock.
    std::string Holdings() {
        const httplib::Result reply = server.Post("player/get_all", "0");
        EXPECT_TRUE(reply);
        return reply ? std::regex_replace(reply->body, std::regex("\"serverTime\":\"[^\"]*\""), "") : "";
    }
    /// A present of the box that brings gems, which the server holds.
    int GemPresent() {
        const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 100});
        for (const auto& entry : box.entries) {
            if (entry->kind == GameServer::ePresentKind::RYO) return entry->id;
        }
        ADD_FAILURE() << "no present of gems";
        return 0;
    }

    ServerProcess server;
};

TEST_F(ServerResend, ARequestIdNamesOneRequestOfOneEndpoint) {
    // A battle with a card of its own, and a raid with a party on its first stage, each begun as the device begins it.
    const auto battle = cpu_battle_list::Where([](const CpuBattleRow& row) { return row.m_CardID > 0; }).at(0);
    const auto raid = cpu_battle_list::Where([](const CpuBattleRow& row) { return row.m_RaidBattleID > 0; }).at(0);
    const auto stage = cpu_battle_list_raid_battle::GetByLevel(raid->m_RaidBattleID, 1);
    ASSERT_NE(stage, nullptr);
    const auto party = cpu_party_list::Get(stage->m_Party[0]);
    ASSERT_NE(party, nullptr);
    // Begun past the lobby, whatever the lord's level, and played to their end.
    server.Test("levels", R"({"open": 1})");
    for (const int begun : {battle->m_ID, raid->m_ID})
        ASSERT_EQ(server.Send(GameServer::Local_Battle::Start, {.battleId = begun}).resultCode, eResult::SUCCESS);
    server.Test("clock", R"({"offsetSeconds": 600})");

    const RewardCardsBody cards{
        .cardArousals = {0}, .cardIds = {battle->m_CardID}, .battleId = battle->m_ID, .requestId = 7};
    const CommandersReply claimed = server.Send(GameServer::Local_Battle::Getbattlecard, cards);
    ASSERT_EQ(claimed.resultCode, eResult::SUCCESS);
    const std::string after = Holdings();

    // Another claim under the same id at the same endpoint is refused, and changes nothing.
    RewardCardsBody other = cards;
    other.cardIds = {101000};
    EXPECT_EQ(server.Send(GameServer::Local_Battle::Getbattlecard, other).resultCode, eResult::INVALID_PARAMETERS);
    EXPECT_EQ(Holdings(), after);

    // The same id at another endpoint is that endpoint's own: it is never answered with the cards' claim.
    const RDHLocal_RaidGetreward raidReward = server.Send(
        GameServer::Local_Raid::Getreward,
        {.cardIds = {party->m_LeaderID}, .cardLvs = {party->m_LeaderLv}, .battleId = stage->m_ID, .requestId = 7});
    ASSERT_EQ(raidReward.resultCode, eResult::SUCCESS);
    ASSERT_EQ(raidReward.commanders.size(), 1U);
    EXPECT_NE(raidReward.commanders[0].manageId, claimed.commanders.at(0).manageId);
}

TEST_F(ServerResend, ATakeSentAgainAtOnceOrAfterARestartIsAnsweredAsTheFirst) {
    const int present = GemPresent();
    const RDHPresent_BoxTake taken = server.Send(GameServer::Present_Box::Take, {.id = present});
    ASSERT_EQ(taken.resultCode, eResult::SUCCESS);
    const std::string after = Holdings();

    // The server dies before the answer is out; the device sends the take again to the server that comes back.
    server.Send(GameServer::Present_Box::Take, {.id = present});
    server.KillAndRestart();
    const RDHPresent_BoxTake again = server.Send(GameServer::Present_Box::Take, {.id = present});
    EXPECT_EQ(again.resultCode, eResult::SUCCESS);
    EXPECT_EQ(again.Ryo(), taken.Ryo());
    EXPECT_EQ(Holdings(), after);
    // Asked after anything else, it is a take of a present that has gone.
    EXPECT_EQ(server.Send(GameServer::Present_Box::Take, {.id = present}).resultCode,
              eResult::PRESENT_BOX_ENTRY_NOT_FOUND);
}

TEST_F(ServerResend, ARefusedRequestBetweenMakesTheSameTakeARequestOfItsOwn) {
    const int present = GemPresent();
    ASSERT_EQ(server.Send(GameServer::Present_Box::Take, {.id = present}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Present_Box::Take, {.id = 999999}).resultCode,
              eResult::PRESENT_BOX_ENTRY_NOT_FOUND);
    EXPECT_EQ(server.Send(GameServer::Present_Box::Take, {.id = present}).resultCode,
              eResult::PRESENT_BOX_ENTRY_NOT_FOUND);
}

// A purchase that may be made again and again is made again: the memory takes no second purchase for a lost one.
TEST_F(ServerResend, ASecondPurchaseOfRoomIsMadeAndPaidForAgain) {
    const RDHPlayerGet_All before = server.Send(GameServer::Player::Get_All);
    const auto first = server.Send(GameServer::Player::Increase_Commander_Capacity);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    const auto second = server.Send(GameServer::Player::Increase_Commander_Capacity);
    ASSERT_EQ(second.resultCode, eResult::SUCCESS);
    EXPECT_GT(second.extraCommanderCapacity, first.extraCommanderCapacity);
    EXPECT_LT(second.Ryo(), first.Ryo());
    EXPECT_LT(first.Ryo(), before.player.Ryo());
}

}  // namespace
}  // namespace tw
