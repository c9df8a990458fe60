#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/SearchApi.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CardParam.h"
#include "game/master/SearchParam.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Search = GameServer::Search;

constexpr int kPatrol = 24;
constexpr int kStages = 5;
constexpr int64_t kMorning = 1798592400;  ///< 10:00 in Japan on a game day, far from the day's turn at four.
constexpr int kDay = 86400;

/// A stocked lord whose first deck holds two commanders of one card: one new, one at the level his breaks allow.
class ServerExpeditionExp : public testing::Test {
protected:
    ServerExpeditionExp() {
        LoadMasterData();
        StandAt(0);
        login = server.Stock();
        EXPECT_EQ(server.Send(GameServer::Player::Login, {.uuid = login.uuid}).resultCode,
                  GameServer::eResult::SUCCESS);
        self = server.Send(GameServer::Player::Get_All).player.id;
        cardId = server.Send(GameServer::Player::Get_All).commanders.at(0).cardId;
        const CardParam::Ptr row = CardParam::Get(cardId);
        evolution = CardEvolutionParam::OfRarity(row->m_Rarity);
        const ManageIdsReply added =
            server.Send(GameServer::Debug::Add_Commanders_With_Level,
                        {.playerId = self, .cardIds = {cardId, cardId}, .cardLvs = {1, evolution->m_LvRequire}});
        EXPECT_EQ(added.manageIds.size(), 2U);
        fresh = added.manageIds.at(0);
        capped = added.manageIds.at(1);
        EXPECT_EQ(server
                      .Send(GameServer::Commander::Setdeck,
                            {.deckId = 0, .deck = {.id = 0, .name = "探索", .manageIds = {fresh, capped}}})
                      .resultCode,
                  GameServer::eResult::SUCCESS);
    }

    RDHTypes::DeckCard Card(int manageId) {
        return server.Send(GameServer::Commander::Getparam, {.manageId = manageId}).card;
    }

    void StandAt(int days) {
        server.Test("clock", fmt::format(R"({{"atSeconds": {}}})", kMorning + int64_t{days} * kDay));
    }

    RDHPlayerLogin LogInAt(int days) {
        StandAt(days);
        return server.Send(GameServer::Player::Login, {.uuid = login.uuid});
    }

    ServerProcess server;
    LoginBody login;
    int self = 0;
    int cardId = 0;
    CardEvolutionParam::Ptr evolution;
    int fresh = 0;
    int capped = 0;
};

TEST_F(ServerExpeditionExp, TheDeckGainsTheStagesExperienceOnceAndNoLoginTellsTheRisesAgain) {
    using GameServer::eResult;
    const ExpeditionBody expedition{.startData = {.search_id = kPatrol, .deck_id = 0}};
    const RDHTypes::DeckCard cap = Card(capped);
    ASSERT_EQ(server.Send(Search::Start, expedition).resultCode, eResult::SUCCESS);
    int earned = 0;
    for (int stage = 1; stage <= kStages; ++stage) {
        if (stage > 1) {
            ASSERT_EQ(server.Send(Search::Proceed, expedition).resultCode, eResult::SUCCESS);
        }
        const RDHSearchGet_Status settled = server.Send(
            GameServer::Debug::Search_Skip, {.playerId = self, .forceResult = 1, .startData = expedition.startData});
        ASSERT_EQ(settled.resultData.result_status, 1);
        EXPECT_EQ(settled.resultData.card_exp, SearchParam::Get(kPatrol)->Root(stage).m_CardExp);
        earned += settled.resultData.card_exp;
        // Asking again tells the same outcome and books nothing yet.
        EXPECT_EQ(server.Send(Search::Get_Status, expedition).resultData.card_exp, settled.resultData.card_exp);
        EXPECT_EQ(Card(fresh).exp, 0);
    }
    ASSERT_GT(earned, 0);

    const RDHSearchGet_Reward reward = server.Send(Search::Get_Reward, expedition);
    ASSERT_EQ(reward.resultCode, eResult::SUCCESS);
    ASSERT_EQ(reward.rewardData.deckcards.size(), 2U);
    const RDHTypes::DeckCard risen = reward.rewardData.deckcards[0];
    EXPECT_EQ(risen.manageId, fresh);
    EXPECT_EQ(risen.exp, earned) << "each card of the deck gains the whole of it";
    const auto start = CardLevelParam::Get(evolution->m_levelupTableId, risen.level);
    const auto next = CardLevelParam::Get(evolution->m_levelupTableId, risen.level + 1);
    ASSERT_TRUE(start);
    EXPECT_GT(risen.level, 1);
    EXPECT_LE(start->m_Exp, risen.exp) << "the level is the one that the table gives the experience";
    if (next) {
        EXPECT_LT(risen.exp, next->m_Exp);
    }
    EXPECT_EQ(reward.rewardData.deckcards[1].level, cap.level) << "a commander at his cap stays there";
    EXPECT_EQ(Card(fresh).exp, earned);
    EXPECT_EQ(Card(capped).level, cap.level);

    // Paid once: the deck is home, and a second claim, as after a lost answer, is told the first answer and gives
    // nothing more; once the device asks the searches anything else, the expedition is gone.
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).rewardData.deckcards[0].exp, risen.exp);
    EXPECT_EQ(server.Send(Search::Get_Status, expedition).resultCode, eResult::SEARCH_NOT_EXIST);
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).resultCode, eResult::SEARCH_NOT_EXIST);
    EXPECT_EQ(Card(fresh).exp, earned);

    // The device tells who rose from the cards that came home, so no login tells it again, not even the next day's
    // with its bonus.
    EXPECT_TRUE(LogInAt(0).lvup_commanders.empty());
    const RDHPlayerLogin nextDay = LogInAt(1);
    ASSERT_TRUE(nextDay.loginBonus);
    EXPECT_TRUE(nextDay.lvup_commanders.empty());
}

}  // namespace
}  // namespace tw
