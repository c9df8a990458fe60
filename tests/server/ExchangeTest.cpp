/*
 * Drives a game server through its gem, battle point, ticket and merchant trades, checking both
 * the reply and what the lord holds afterwards. A test first fetches a shop list, picks a shop and
 * a good from it by their properties, then sends a purchase with the ids found there. Balances are
 * read through separate requests before and after, so a refusal or a resend that still charged
 * would show. The fixtures give each test its own server process, one with a stocked lord and one
 * with a new lord, so no test sees another's purchases or clock changes.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "game/api/DebugApi.h"
#include "game/api/GearApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/ShopApi.h"
#include "server/BattleTotals.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Player = GameServer::Player;

// In seconds, 604800, the unit of the clock offset it is sent as.
constexpr double kAWeek = 7 * 86400;

// Picks the first shop whose `permanent` equals the argument: 0 finds a sale with an end date, 1
// the standing shop. The reference points into the caller's vector, so the reply must be kept in a
// named local; one taken from a temporary reply would dangle after the statement.
const RDHTypes::ExchangeShop& ShopOf(const std::vector<RDHTypes::ExchangeShop>& shops, int permanent) {
    const auto shop = std::ranges::find(shops, permanent, &RDHTypes::ExchangeShop::permanent);
    EXPECT_NE(shop, shops.end());
    return *shop;
}

// Finds the first good of a kind. The list holds pointers, hence the double dereference, and the
// result lives only as long as the shop it came from. Choosing by kind keeps the tests free of
// fixed good ids.
const RDHTypes::ExchangeShopItem& GoodOf(const RDHTypes::ExchangeShop& shop, GameServer::ePresentKind kind) {
    const auto good = std::ranges::find_if(shop.items, [&](const auto& item) { return item->kind == kind; });
    EXPECT_NE(good, shop.items.end());
    return **good;
}

// An item missing from the list counts as 0, so callers can compare holdings before and after
// without first asking whether the lord has any. The count is returned by value, which is why
// calls on a temporary reply are fine here, unlike with the two finders above.
int Held(const std::vector<RDHTypes::DeckItem>& items, int itemId) {
    const auto item = std::ranges::find(items, itemId, &RDHTypes::DeckItem::itemId);
    return item == items.end() ? 0 : item->count;
}

/// A rich lord, logged in: gems, battle points and twenty of every item, among them a ticket that has expired.
class ServerExchanges : public testing::Test {
protected:
    // The login is checked with EXPECT because googletest's ASSERT macros cannot be used in a
    // constructor.
    ServerExchanges() { EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS); }

    RDHPlayerGet_All All() { return server.Send(Player::Get_All); }

    // Members are constructed before the constructor body runs, so the process exists by the time
    // the login is sent.
    ServerProcess server;
};

TEST_F(ServerExchanges, AGoodOfTheWeekIsBoughtAsOftenAsItsLimitAndPaidForOnce) {
    const RDHRyo_ShopGet_List list = server.Send(GameServer::Ryo_Shop::Get_List);
    const RDHTypes::ExchangeShop& sale = ShopOf(list.shops, 0);
    const RDHTypes::ExchangeShopItem& card = GoodOf(sale, GameServer::ePresentKind::COMMANDER);
    // The rest of the test needs a limit of exactly one: the first purchase uses it up and the
    // second must meet it.
    ASSERT_EQ(card.max, 1);
    EXPECT_EQ(card.count, 0);
    // Taken before the purchase, as the expected gem balance and commander count are worked out
    // from it.
    const RDHPlayerGet_All before = All();

    const RDHRyo_ShopBuy bought = server.Send(GameServer::Ryo_Shop::Buy, {.shopId = sale.id, .id = card.id});
    ASSERT_EQ(bought.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(bought.ryo, before.player.Ryo() - card.cost);
    ASSERT_EQ(bought.commanders.size(), 1U);
    EXPECT_EQ(bought.commanders[0].cardId, card.itemId);

    // The same purchase again is past the limit: refused, and it takes nothing.
    EXPECT_EQ(server.Send(GameServer::Ryo_Shop::Buy, {.shopId = sale.id, .id = card.id}).resultCode,
              GameServer::eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT);
    // Read afresh from the server, since a matching purchase reply alone would not prove that the
    // refused second attempt left the gems and commanders as they were.
    const RDHPlayerGet_All after = All();
    EXPECT_EQ(after.player.Ryo(), bought.ryo);
    EXPECT_EQ(after.commanders.size(), before.commanders.size() + 1);
    const RDHRyo_ShopGet_List again = server.Send(GameServer::Ryo_Shop::Get_List);
    EXPECT_EQ(GoodOf(ShopOf(again.shops, 0), GameServer::ePresentKind::COMMANDER).count, 1);
}

TEST_F(ServerExchanges, ASaleThatHasEndedSellsNothingAndTheNextOneCountsAfresh) {
    const RDHRyo_ShopGet_List list = server.Send(GameServer::Ryo_Shop::Get_List);
    const RDHTypes::ExchangeShop& sale = ShopOf(list.shops, 0);
    const RDHTypes::ExchangeShopItem& card = GoodOf(sale, GameServer::ePresentKind::COMMANDER);
    ASSERT_EQ(server.Send(GameServer::Ryo_Shop::Buy, {.shopId = sale.id, .id = card.id}).resultCode,
              GameServer::eResult::SUCCESS);
    // The balance after the paid purchase, so that the check below concerns the late attempt
    // alone.
    const int gems = All().player.Ryo();

    // The doubled braces are fmt's escape for literal ones, so the server receives a JSON object
    // whose offsetSeconds is the week in seconds. From here on the server's time lies past the end
    // of the sale listed above.
    server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", kAWeek));
    // Uses the shop and good ids of the old list on purpose. The card was already bought once, yet
    // the expected answer is that the sale expired, not that the limit was reached.
    EXPECT_EQ(server.Send(GameServer::Ryo_Shop::Buy, {.shopId = sale.id, .id = card.id}).resultCode,
              GameServer::eResult::BATTLEPOINTSHOP_ITEM_EXPIRED);
    EXPECT_EQ(All().player.Ryo(), gems);

    const RDHRyo_ShopGet_List next = server.Send(GameServer::Ryo_Shop::Get_List);
    const RDHTypes::ExchangeShop& nextSale = ShopOf(next.shops, 0);
    EXPECT_NE(nextSale.id, sale.id);
    // The end dates lie exactly one week apart, so moving the clock by a week lands in the very
    // next sale, with none skipped. Its count of 0 then shows that purchases are counted per sale.
    EXPECT_EQ(nextSale.end_date - sale.end_date, TimeSpan::FromDays(7));
    EXPECT_EQ(GoodOf(nextSale, GameServer::ePresentKind::COMMANDER).count, 0);
}

TEST_F(ServerExchanges, RefusalsChangeNothing) {
    using GameServer::eResult;
    const RDHRyo_ShopGet_List gems = server.Send(GameServer::Ryo_Shop::Get_List);
    const RDHTypes::ExchangeShop& shop = ShopOf(gems.shops, 1);
    const RDHTypes::ExchangeShopItem& building = GoodOf(shop, GameServer::ePresentKind::BUILDING);
    // Uses up the building's limit so that the first case below can be refused for it. The
    // snapshot follows this purchase; taken earlier, it would include the building's price and the
    // final comparison would fail.
    ASSERT_EQ(server.Send(GameServer::Ryo_Shop::Buy, {.shopId = shop.id, .id = building.id}).resultCode,
              eResult::SUCCESS);
    const RDHPlayerGet_All before = All();

    // Each row changes one thing about a purchase: a good already bought, an unknown good, an
    // unknown shop, and the id following that of the running sale. The balance is compared once
    // after the whole loop, so a charge by any row would show there.
    const struct {
        int shopId;
        int id;
        eResult result;
    } cases[] = {
        {shop.id, building.id, eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT},  // a building is bought once
        {shop.id, 999, eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST},
        {999, building.id, eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST},
        {ShopOf(gems.shops, 0).id + 1, 1, eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST},  // a sale yet to come
    };
    for (const auto& c : cases) {
        // The ids are streamed into the failure message to tell which row failed.
        EXPECT_EQ(server.Send(GameServer::Ryo_Shop::Buy, {.shopId = c.shopId, .id = c.id}).resultCode, c.result)
            << c.shopId << " " << c.id;
    }
    const RDHPlayerGet_All after = All();
    EXPECT_EQ(after.player.Ryo(), before.player.Ryo());
    EXPECT_EQ(after.commanders.size(), before.commanders.size());
}

TEST_F(ServerExchanges, BattlePointsBuyGearAndItemsThatTheItemListTells) {
    const RDHBattle_Point_ShopGet_List list = server.Send(GameServer::Battle_Point_Shop::Get_List);
    const RDHTypes::ExchangeShop& shop = ShopOf(list.shops, 1);
    const RDHPlayerGet_All before = All();

    const RDHTypes::ExchangeShopItem& gear = GoodOf(shop, GameServer::ePresentKind::GEAR);
    const RDHBattle_Point_ShopBuy forGear =
        server.Send(GameServer::Battle_Point_Shop::Buy, {.shopId = shop.id, .id = gear.id});
    ASSERT_EQ(forGear.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(forGear.battle_point, before.player.battlePoint - gear.cost);
    ASSERT_EQ(forGear.gears.size(), 1U);

    const RDHTypes::ExchangeShopItem& item = GoodOf(shop, GameServer::ePresentKind::ITEM);
    // Counted just before the purchase, because a single purchase adds `amount` pieces, not
    // necessarily one: with 20 held and an amount of 5, the list must tell 25.
    const int held = Held(server.Send(GameServer::Item::Getlist).items, item.itemId);
    ASSERT_EQ(server.Send(GameServer::Battle_Point_Shop::Buy, {.shopId = shop.id, .id = item.id}).resultCode,
              GameServer::eResult::SUCCESS);
    EXPECT_EQ(Held(server.Send(GameServer::Item::Getlist).items, item.itemId), held + item.amount);
}

// A good of gear that the list locks until the lord owns that gear is sold to him only once he owns it, as the list
// offers it.
TEST_F(ServerExchanges, ALockedGoodIsSoldOnlyToALordWhoOwnsItsGear) {
    const RDHBattle_Point_ShopGet_List list = server.Send(GameServer::Battle_Point_Shop::Get_List);
    const RDHTypes::ExchangeShop& shop = ShopOf(list.shops, 1);
    const auto locked = std::ranges::find_if(shop.items, [](const auto& item) { return item->lockable == 1; });
    ASSERT_NE(locked, shop.items.end());
    // Looks for the same gear on sale without a lock. It is the means by which the lord comes to
    // own the gear during the test, so kind and item id must both match the locked good.
    const auto unlocked = std::ranges::find_if(shop.items, [&](const auto& item) {
        return item->lockable == 0 && item->kind == (*locked)->kind && item->itemId == (*locked)->itemId;
    });
    ASSERT_NE(unlocked, shop.items.end()) << "the same gear sold without a lock";
    // Asks the server anew at each call, so the same lambda can tell the state before and after a
    // purchase. The gear list is copied into a local that outlives the reply it came from.
    const auto owns = [&] {
        const auto gear = server.Send(GameServer::Gear::Getlist).gears;
        return std::ranges::any_of(gear, [&](const auto& held) { return held.gearId == (*locked)->itemId; });
    };
    // The refusal below means something only if the lord starts without this gear.
    ASSERT_FALSE(owns());
    const auto buy = [&](int id) {
        return server.Send(GameServer::Battle_Point_Shop::Buy, {.shopId = shop.id, .id = id}).resultCode;
    };

    const int points = All().player.battlePoint;
    // A locked good is refused with the same code as an id that is not in the shop, and costs no
    // points.
    EXPECT_EQ(buy((*locked)->id), GameServer::eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST);
    EXPECT_EQ(All().player.battlePoint, points);
    EXPECT_FALSE(owns());
    ASSERT_EQ(buy((*unlocked)->id), GameServer::eResult::SUCCESS);
    ASSERT_TRUE(owns());
    // The same id that was refused above now succeeds; the only purchase in between was that of
    // the unlocked gear.
    EXPECT_EQ(buy((*locked)->id), GameServer::eResult::SUCCESS);
}

TEST_F(ServerExchanges, ExpiredTicketsAreConvertedOnceAndShopsAreTakenInTheirOwnTicket) {
    // Must be read before the shop list is requested, because that request itself performs the
    // conversion.
    const int heldBefore = Held(server.Send(GameServer::Item::Getlist).items, 4);
    const RDHTicket_ShopGet_List first = server.Send(GameServer::Ticket_Shop::Get_List);
    ASSERT_TRUE(first.convertInfo);
    ASSERT_EQ(first.convertInfo->expiredItems.size(), 1U);
    ASSERT_EQ(first.convertInfo->resultItems.size(), 1U);
    const RDHTypes::DeckItem& expired = first.convertInfo->expiredItems[0];
    const RDHTypes::DeckItem& result = first.convertInfo->resultItems[0];
    EXPECT_EQ(expired.itemId, 6);
    EXPECT_EQ(result.itemId, 4);
    // Conversion is one for one: 20 expired tickets turn 20 held of item 4 into 40, and leave none
    // of item 6.
    EXPECT_EQ(result.count, expired.count);
    const ItemsReply items = server.Send(GameServer::Item::Getlist);
    EXPECT_EQ(Held(items.items, 6), 0);
    EXPECT_EQ(Held(items.items, 4), heldBefore + result.count);
    // Nothing is left to convert, so a second request carries no conversion at all.
    EXPECT_FALSE(server.Send(GameServer::Ticket_Shop::Get_List).convertInfo);

    // Each shop takes its own ticket.
    for (const int permanent : {0, 1}) {
        const RDHTypes::ExchangeShop& shop = ShopOf(first.shops, permanent);
        const RDHTypes::ExchangeShopItem& good = *shop.items[0];
        // Read inside the loop, after the conversion, so that the converted tickets are part of
        // the starting count and each shop is measured from its own ticket.
        const int tickets = Held(server.Send(GameServer::Item::Getlist).items, shop.ticket_id);
        const RDHTicket_ShopBuy bought = server.Send(GameServer::Ticket_Shop::Buy, {.shopId = shop.id, .id = good.id});
        ASSERT_EQ(bought.resultCode, GameServer::eResult::SUCCESS);
        EXPECT_EQ(bought.ticket.itemId, shop.ticket_id);
        EXPECT_EQ(bought.ticket.count, tickets - good.cost);
    }
}

TEST_F(ServerExchanges, APurchaseSentAgainUnderItsIdIsPaidOnceAndAnsweredAsTheFirstTime) {
    using GameServer::eResult;
    const RDHBattle_Point_ShopGet_List list = server.Send(GameServer::Battle_Point_Shop::Get_List);
    const RDHTypes::ExchangeShop& shop = ShopOf(list.shops, 1);
    // A `max` of 0 means no limit. The good is paid for four times below, which a limited one
    // might refuse for a reason other than the request id.
    const auto unlimited = std::ranges::find_if(shop.items, [](const auto& item) { return item->max == 0; });
    ASSERT_NE(unlimited, shop.items.end());
    const RDHTypes::ExchangeShopItem& good = **unlimited;
    // Compares addresses: `good` refers to the object in the list, so any entry with another
    // pointer is a different good.
    const RDHTypes::ExchangeShopItem& other =
        **std::ranges::find_if(shop.items, [&](const auto& item) { return item.get() != &good; });
    const auto buy = [&](int id, const char* requestId) {
        return server.Send(GameServer::Battle_Point_Shop::Buy, {.shopId = shop.id, .id = id, .requestId = requestId});
    };
    // The base for the sums below. With 1000 points and a cost of 100, the first purchase leaves
    // 900, its resend and the refused `other` leave that unchanged, and the next three purchases
    // leave 800, 700 and 600.
    const int points = All().player.battlePoint;

    const RDHBattle_Point_ShopBuy first = buy(good.id, "a");
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    const RDHBattle_Point_ShopBuy resent = buy(good.id, "a");
    ASSERT_EQ(resent.resultCode, eResult::SUCCESS);
    EXPECT_EQ(resent.battle_point, first.battle_point);
    EXPECT_EQ(resent.gears.size(), first.gears.size());
    // The resend's reply equals the first, which by itself would not rule out a second charge; the
    // balance does.
    EXPECT_EQ(All().player.battlePoint, points - good.cost);
    // The same id for another good is no resend.
    EXPECT_EQ(buy(other.id, "a").resultCode, eResult::INVALID_PARAMETERS);

    // A new id, or none, is a purchase of its own.
    EXPECT_EQ(buy(good.id, "b").battle_point, points - 2 * good.cost);
    EXPECT_EQ(buy(good.id, "").battle_point, points - 3 * good.cost);
    EXPECT_EQ(buy(good.id, "").battle_point, points - 4 * good.cost);

    // The merchant's trades too.
    const int rice = All().player.food;
    const RDHMerchantExchange trade = server.Send(GameServer::Merchant::Exchange, {.ryo = 100, .requestId = "c"});
    ASSERT_EQ(trade.resultCode, eResult::SUCCESS);
    // Without a gain above zero, the two comparisons below would hold even if the resend had been
    // traded again.
    ASSERT_GT(trade.gainedKome, 0);
    const RDHMerchantExchange again = server.Send(GameServer::Merchant::Exchange, {.ryo = 100, .requestId = "c"});
    EXPECT_EQ(again.gainedKome, trade.gainedKome);
    EXPECT_EQ(All().player.food, rice + trade.gainedKome);
}

// Unlike the stocked lord, this one starts with whatever a fresh sign-up gives, which the shortage
// and first-win tests depend on.
class ServerExchangesForANewLord : public testing::Test {
protected:
    ServerExchangesForANewLord() { server.SignUpNewLord("浅井長政"); }

    ServerProcess server;
};

TEST_F(ServerExchangesForANewLord, TooLittleOfTheCurrencyIsRefusedWithItsCode) {
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const RDHBattle_Point_ShopGet_List points = server.Send(GameServer::Battle_Point_Shop::Get_List);
    const RDHTypes::ExchangeShop& pointShop = ShopOf(points.shops, 1);
    // Any good will do, as long as it costs more than a new lord has; the first one listed is
    // taken.
    EXPECT_EQ(server.Send(GameServer::Battle_Point_Shop::Buy, {.shopId = pointShop.id, .id = pointShop.items[0]->id})
                  .resultCode,
              GameServer::eResult::BATTLEPOINT_SHORTAGE);
    const RDHTicket_ShopGet_List tickets = server.Send(GameServer::Ticket_Shop::Get_List);
    const RDHTypes::ExchangeShop& ticketShop = ShopOf(tickets.shops, 1);
    EXPECT_EQ(
        server.Send(GameServer::Ticket_Shop::Buy, {.shopId = ticketShop.id, .id = ticketShop.items[0]->id}).resultCode,
        GameServer::eResult::COMMON_ITEM_SHORTAGE);
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.commanders.size(), before.commanders.size());
    EXPECT_EQ(after.player.battlePoint, before.player.battlePoint);
}

// The ticket that the permanent ticket shop takes is earned in play: a new lord's first one-to-one win brings one,
// and it buys a good of the shop.
TEST_F(ServerExchangesForANewLord, AFirstOneToOneWinBringsATicketThatThePermanentTicketShopTakes) {
    using GameServer::eResult;
    namespace Mission = GameServer::Mission;
    const RDHTicket_ShopGet_List list = server.Send(GameServer::Ticket_Shop::Get_List);
    const RDHTypes::ExchangeShop& shop = ShopOf(list.shops, 1);
    // Starting from none ties the single ticket counted later to the mission's reward.
    ASSERT_EQ(Held(server.Send(GameServer::Item::Getlist).items, shop.ticket_id), 0);
    constexpr int kFirstOneToOneWin = 43;
    // Records one battle fought and won for this lord instead of playing it. It has to come before
    // the clear request, which is expected to succeed on that record; the reward is then claimed
    // as a separate step.
    WriteBattlesFought(server, server.Send(Player::Get_All).player.id, {.count = 1, .win = 1});
    ASSERT_EQ(server.Send(Mission::Clear, {.missionId = kFirstOneToOneWin}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Mission::Getreward, {.missionId = kFirstOneToOneWin}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(Held(server.Send(GameServer::Item::Getlist).items, shop.ticket_id), 1);

    // The projection compares goods by cost. The lord has one ticket, so only a good costing 1 can
    // be bought, and 1 - 1 leaves the 0 checked at the end.
    const auto cheapest = std::ranges::min_element(shop.items, {}, [](const auto& good) { return good->cost; });
    ASSERT_EQ((*cheapest)->cost, 1);
    const RDHTicket_ShopBuy bought =
        server.Send(GameServer::Ticket_Shop::Buy, {.shopId = shop.id, .id = (*cheapest)->id});
    ASSERT_EQ(bought.resultCode, eResult::SUCCESS);
    EXPECT_EQ(bought.ticket.count, 0);
}

TEST_F(ServerExchangesForANewLord, TheMerchantTradesWhatTheDeviceHoldsBeyondTheRecord) {
    using GameServer::eResult;
    // The device has earned far more rice than the record of its login says, but no more than the lord's level lets
    // him hold; the trade stands.
    const RDHPlayerGet_All before = server.Send(Player::Get_All);
    const int64_t rice = 20'000;
    // Makes sure the amount offered exceeds what the server has on record; otherwise the trade
    // would prove nothing about the surplus.
    ASSERT_GT(rice, before.player.food);
    const RDHMerchantExchange trade = server.Send(GameServer::Merchant::Exchange, {.kome = rice});
    ASSERT_EQ(trade.resultCode, eResult::SUCCESS);
    // The rate is applied in single precision and the fraction dropped: 20000 rice brings 16000.
    EXPECT_EQ(trade.gainedZeni, static_cast<int64_t>(static_cast<float>(rice) * 0.8F));
    // A trade names one currency with a positive amount. Gems alone are accepted here, while
    // giving both currencies, or a negative amount, is refused as invalid.
    EXPECT_EQ(server.Send(GameServer::Merchant::Exchange, {.ryo = 500}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Merchant::Exchange, {.kome = 10, .ryo = 10}).resultCode,
              eResult::INVALID_PARAMETERS);
    EXPECT_EQ(server.Send(GameServer::Merchant::Exchange, {.kome = -10}).resultCode, eResult::INVALID_PARAMETERS);
}

}  // namespace
}  // namespace tw
