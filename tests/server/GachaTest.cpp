// The gachas of the local server: what a draw costs and gives, once, and what it refuses without taking anything.
#include <gmock/gmock.h>

#include "game/api/DebugApi.h"
#include "game/api/GachaApi.h"
#include "game/api/GearApi.h"
#include "game/api/PlayerApi.h"
#include "game/master/GachaParam.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Gacha = GameServer::Gacha;
namespace Player = GameServer::Player;

/// A rich account, logged in.
class ServerGacha : public testing::Test {
protected:
    ServerGacha() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
    }

    std::shared_ptr<RDHTypes::Gacha> Listed(int id) {
        const RDHGachaGet_List list = server.Send(Gacha::Get_List);
        const auto found = std::ranges::find_if(list.gachas, [&](const auto& gacha) { return gacha->id == id; });
        return found == list.gachas.end() ? nullptr : *found;
    }

    int Tickets(int itemId) {
        const ItemsReply items = server.Send(GameServer::Item::Getlist);
        const auto found = std::ranges::find_if(items.items, [&](const auto& item) { return item.itemId == itemId; });
        return found == items.items.end() ? 0 : found->count;
    }

    static const GachaRow& Row(auto test) { return *GachaParam::First(test); }

    ServerProcess server;
};

TEST_F(ServerGacha, ATenDrawIsPaidOnceAndItsCardsStayAfterARestart) {
    const GachaRow& tenDraw = Row([](const GachaRow& row) { return row.m_Ryo > 0 && row.m_DrawCount == 10; });
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const int heldBefore = Tickets(tenDraw.m_GiftItem);
    const RDHGachaPlay drawn = server.Send(Gacha::Play, {.id = tenDraw.m_Id, .cnt = 1});
    ASSERT_EQ(drawn.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(drawn.Ryo(), before.player.Ryo() - tenDraw.m_Ryo);
    ASSERT_EQ(drawn.commanders.size(), static_cast<size_t>(tenDraw.m_DrawCount + tenDraw.m_BonusCards));
    EXPECT_GE(CardParam::Get(drawn.commanders.back().cardId)->m_Rarity, tenDraw.m_GuaranteedRarity);
    EXPECT_TRUE(drawn.resultItems.has_value());
    EXPECT_EQ(drawn.refresh, 0);
    // The draw's gift comes with it: its gear, and one record for each item, which the player now holds.
    ASSERT_EQ(drawn.gears.size(), tenDraw.m_GiftGear > 0 ? 1u : 0u);
    ASSERT_EQ(drawn.playersItems.size(), static_cast<size_t>(tenDraw.m_GiftItems));
    EXPECT_EQ(Tickets(tenDraw.m_GiftItem), heldBefore + tenDraw.m_GiftItems);

    server.Restart();
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.Ryo(), drawn.Ryo());
    EXPECT_EQ(after.commanders.size(), before.commanders.size() + drawn.commanders.size());
    const RDHGearGetlist gears = server.Send(GameServer::Gear::Getlist);
    for (const RDHTypes::DeckGear& gear : drawn.gears) {
        EXPECT_TRUE(std::ranges::any_of(gears.gears, [&](const auto& g) { return g.manageId == gear.manageId; }));
    }
    for (const RDHTypes::DeckCard& card : drawn.commanders) {
        EXPECT_TRUE(std::ranges::any_of(after.commanders, [&](const auto& c) { return c.manageId == card.manageId; }));
    }
}

// The close-up of a gacha's featured commander is asked for only by a draw that brought him.
TEST_F(ServerGacha, OnlyADrawThatBringsTheFeaturedCommanderAsksForHisCloseUp) {
    const GachaRow& featuring = Row([](const GachaRow& row) { return row.m_LimitedCommanderId > 0; });
    const int someoneElse = GachaParam::Drawable(4).front()->m_EnumValue;
    ASSERT_NE(someoneElse, featuring.m_LimitedCommanderId);
    for (const auto& [drawn, refresh] : {std::pair{someoneElse, 0}, {featuring.m_LimitedCommanderId, 1}}) {
        // A fresh stocked lord for each, since one draw of eleven fills the box of the first.
        ASSERT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
        server.Test("draw", fmt::format(R"({{"card": {}}})", drawn));
        const RDHGachaPlay reply = server.Send(Gacha::Play, {.id = featuring.m_Id, .cnt = 1});
        ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS) << "drawn " << drawn;
        EXPECT_EQ(reply.refresh, refresh) << "drawn " << drawn;
    }
}

// The cards of a draw follow from what the server keeps of the lord: asked again from his records as they stood, as
// after a refusal, which keeps nothing, each draw brings the same cards as before. His seed is made with his first
// draw, which comes before.
TEST_F(ServerGacha, ADrawAskedAgainFromTheSameRecordsBringsTheSameCards) {
    const GachaRow& single =
        Row([](const GachaRow& row) { return row.m_Ryo > 0 && row.m_DrawCount == 1 && row.m_LimitNum == 0; });
    const RDHPlayerGet_All all = server.Send(Player::Get_All);
    ASSERT_EQ(server.Send(GameServer::Debug::Levelup, {.playerId = all.player.id, .level = 99}).resultCode,
              GameServer::eResult::SUCCESS)
        << "room for the cards drawn";
    const auto draws = [&] {
        std::vector<int> cards;
        for (int draw = 0; draw < 4; ++draw) {
            const RDHGachaPlay drawn = server.Send(Gacha::Play, {.id = single.m_Id, .cnt = 1});
            EXPECT_EQ(drawn.resultCode, GameServer::eResult::SUCCESS);
            for (const RDHTypes::DeckCard& card : drawn.commanders) cards.push_back(card.cardId);
        }
        return cards;
    };
    draws();
    const std::string before = server.DataFolder() + "/before";
    server.CopyStoreTo(before);
    const std::vector<int> drawn = draws();
    ASSERT_EQ(drawn.size(), 4U);
    server.PutStoreBackFrom(before);
    EXPECT_EQ(draws(), drawn);
}

TEST_F(ServerGacha, ALimitedGachaLeavesTheListOnceItIsUsedUp) {
    const GachaRow& limited = Row([](const GachaRow& row) { return row.m_LimitNum == 1; });
    ASSERT_TRUE(Listed(limited.m_Id));
    ASSERT_EQ(server.Send(Gacha::Play, {.id = limited.m_Id, .cnt = 1}).resultCode, GameServer::eResult::SUCCESS);
    EXPECT_FALSE(Listed(limited.m_Id));
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    EXPECT_EQ(server.Send(Gacha::Play, {.id = limited.m_Id, .cnt = 1}).resultCode,
              GameServer::eResult::GACHA_COUNT_EXCEEDED);
    EXPECT_EQ(server.Send(Player::Get_All).player.Ryo(), before.player.Ryo());
}

TEST_F(ServerGacha, PointDrawsCostFiveHundredEachUpToTen) {
    using GameServer::eResult;
    const GachaRow& points = Row([](const GachaRow& row) { return row.m_FriendPoint > 0; });
    const int held = server.Send(Player::Get_All).player.friendPoint;
    ASSERT_GE(held, 1500);
    const RDHGachaPlay drawn = server.Send(Gacha::Play, {.id = points.m_Id, .cnt = 3});
    ASSERT_EQ(drawn.resultCode, eResult::SUCCESS);
    EXPECT_EQ(drawn.commanders.size(), 3U);
    EXPECT_EQ(drawn.friendPoint, held - 1500);
    EXPECT_EQ(server.Send(Gacha::Play, {.id = points.m_Id, .cnt = 11}).resultCode, eResult::INVALID_PARAMETERS);
    const GachaRow& gems = Row([](const GachaRow& row) { return row.m_Ryo > 0; });
    EXPECT_EQ(server.Send(Gacha::Play, {.id = gems.m_Id, .cnt = 2}).resultCode, eResult::INVALID_PARAMETERS);
}

TEST_F(ServerGacha, ATicketDrawSpendsOneTicketAndNoneWithoutIt) {
    using GameServer::eResult;
    const GachaRow& ticket = Row([](const GachaRow& row) { return row.m_TicketId > 0; });
    const int tickets = Tickets(ticket.m_TicketId);
    ASSERT_GT(tickets, 0);
    ASSERT_EQ(server.Send(Gacha::Play, {.id = ticket.m_Id, .cnt = 1}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(Tickets(ticket.m_TicketId), tickets - ticket.m_TicketCnt);

    // A new lord holds no tickets.
    const std::string uuid = Crypto::NewGuid();
    ASSERT_EQ(server.Send(Player::Signup, {.name = "黒田官兵衛", .uuid = uuid}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Player::Login, {.uuid = uuid}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(Tickets(ticket.m_TicketId), 0);
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    EXPECT_NE(server.Send(Gacha::Play, {.id = ticket.m_Id, .cnt = 1}).resultCode, eResult::SUCCESS);
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.commanders.size(), before.commanders.size());
    EXPECT_EQ(after.player.Ryo(), before.player.Ryo());
}

// A full box is refused before anything is paid or counted: the draw is the request's one piece of work.
TEST_F(ServerGacha, AFullBoxRefusesTheDrawAndKeepsEverything) {
    using GameServer::eResult;
    const GachaRow& tenDraw = Row([](const GachaRow& row) { return row.m_Ryo > 0 && row.m_DrawCount == 10; });
    RDHGachaPlay drawn;
    do {
        drawn = server.Send(Gacha::Play, {.id = tenDraw.m_Id, .cnt = 1});
    } while (drawn.resultCode == eResult::SUCCESS);
    ASSERT_EQ(drawn.resultCode, eResult::COMMANDER_MAX_COUNT);
    const GachaRow& limited = Row([](const GachaRow& row) { return row.m_LimitNum == 1; });
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    EXPECT_EQ(server.Send(Gacha::Play, {.id = limited.m_Id, .cnt = 1}).resultCode, eResult::COMMANDER_MAX_COUNT);
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.Ryo(), before.player.Ryo());
    EXPECT_EQ(after.commanders.size(), before.commanders.size());
    EXPECT_TRUE(Listed(limited.m_Id));
}

TEST_F(ServerGacha, TheRatesListTheShareOfEveryCardOfTheDrawAndOfTheBonus) {
    const GachaRow& tenDraw = Row([](const GachaRow& row) { return row.m_BonusCards > 0; });
    for (const int guaranteed : {0, 1}) {
        const RDHGachaGet_Commander_List rates =
            server.Send(Gacha::Get_Commander_List, {.id = tenDraw.m_Id, .kakuteiFlag = guaranteed});
        ASSERT_EQ(rates.resultCode, GameServer::eResult::SUCCESS);
        float total = 0;
        for (const RDHTypes::GachaCommander& card : rates.commanders) {
            total += card.rate;
            if (guaranteed == 1) {
                EXPECT_GE(card.rarity, tenDraw.m_GuaranteedRarity) << card.name;
            }
        }
        EXPECT_NEAR(total, 100, 0.1);
    }
}

// The page behind 提供割合 names every commander that the lineup lists, with the chance that the lineup gives him, for
// the draw and for the cards that the ten-draw adds; the list points each gacha at its own page.
TEST_F(ServerGacha, TheRatesPageNamesEachCommanderAtTheLineupsRate) {
    const GachaRow& tenDraw = Row([](const GachaRow& row) { return row.m_BonusCards > 0; });
    const std::string address = Listed(tenDraw.m_Id)->probability_url;
    ASSERT_THAT(address, testing::EndsWith("/pages/gacha_rates/" + std::to_string(tenDraw.m_Id)));
    const httplib::Result page = server.Client().Get(address.substr(address.find("/pages/")));
    ASSERT_TRUE(page && page->status == 200);
    for (const int guaranteed : {0, 1}) {
        const RDHGachaGet_Commander_List rates =
            server.Send(Gacha::Get_Commander_List, {.id = tenDraw.m_Id, .kakuteiFlag = guaranteed});
        ASSERT_FALSE(rates.commanders.empty());
        for (const RDHTypes::GachaCommander& card : rates.commanders) {
            EXPECT_THAT(page->body, testing::HasSubstr(card.name));
            EXPECT_THAT(page->body, testing::HasSubstr(fmt::format("{:.3f}%", card.rate))) << card.name;
        }
    }
    EXPECT_EQ(server.Client().Get("/pages/gacha_rates/0")->status, 404);
}

// The tutorial's first draw is free, as its navigator says: the pick takes no gems, is made once, and a card that
// was not offered is refused without using the pick up.
TEST_F(ServerGacha, TheTutorialsPickIsFreeAndMadeOnce) {
    using GameServer::eResult;
    const RDHGachaFlyingget_List offered = server.Send(Gacha::Flyingget_List);
    ASSERT_FALSE(offered.items.empty());
    const int card = offered.items.front()[0];
    const RDHPlayerGet_All before = server.Send(Player::Get_All);

    EXPECT_EQ(server.Send(Gacha::Flyingget, {.cardIds = {card + 1}}).resultCode, eResult::GACHA_FLYING_CARD_NOT_EXIST);
    const CommandersReply picked = server.Send(Gacha::Flyingget, {.cardIds = {card}});
    ASSERT_EQ(picked.resultCode, eResult::SUCCESS);
    ASSERT_EQ(picked.commanders.size(), 1U);
    EXPECT_EQ(picked.commanders.front().cardId, card);
    // Sent again at once, after a lost answer, the pick is answered with the card that it gave.
    EXPECT_EQ(server.Send(Gacha::Flyingget, {.cardIds = {card}}).commanders.at(0).manageId,
              picked.commanders.front().manageId);

    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.Ryo(), before.player.Ryo());
    EXPECT_EQ(after.player.friendPoint, before.player.friendPoint);
    EXPECT_EQ(after.commanders.size(), before.commanders.size() + 1);
    EXPECT_EQ(server.Send(Gacha::Flyingget, {.cardIds = {card}}).resultCode, eResult::GACHA_FLYING_GET_LIMIT_EXCEEDED);
}

}  // namespace
}  // namespace tw
