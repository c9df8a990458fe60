/*
 * Checks the rules and texts of the exchanges without opening their windows. Goods and shops are
 * built by small helpers, passed through the functions that sort, lock, count and describe them,
 * and the results are compared with fixed lists and strings. Tests in the Exchanges fixture start
 * from a fresh lord, because sold-out buildings and locked gear depend on what the lord owns. The
 * merchant's sums need no lord and run without the fixture.
 */
#include <gtest/gtest.h>

#include "game/api/ShopApi.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/exchange/ExchangeConfirmWindow.h"
#include "game/exchange/ExchangeLists.h"
#include "game/exchange/ExchangeWindows.h"
#include "game/exchange/KomeZeniTrade.h"
#include "game/master/GameMessage.h"
#include "game/master/GearData.h"
#include "messages/exchange.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

constexpr int kExchangeBuilding = 5001001;  // opened only at the exchanges
constexpr int kSword = 1001001;

// A limit of 0, the default, means that the good can be bought without limit.
std::shared_ptr<RDHTypes::ExchangeShopItem> Good(int id, GameServer::ePresentKind kind, int itemId = 0, int count = 0,
                                                 int max = 0) {
    return std::make_shared<RDHTypes::ExchangeShopItem>(
        RDHTypes::ExchangeShopItem{.id = id, .name = "品", .kind = kind, .itemId = itemId, .count = count, .max = max});
}

// A permanent value of 0 makes a limited shop and 1 a permanent one; the sorting into tabs depends
// on it.
RDHTypes::ExchangeShop Shop(int id, int permanent, std::vector<std::shared_ptr<RDHTypes::ExchangeShopItem>> items) {
    return {.id = id, .permanent = permanent, .end_date = DateTime(2026, 3, 5, 9, 5, 0), .items = std::move(items)};
}

// Keeps the order of the tab, so comparing the result checks both which goods are in it and how
// they are arranged.
std::vector<int> Ids(const ExchangeShopFrame::Tab& tab) {
    std::vector<int> ids;
    for (const ExchangeItemPtr& item : tab.items) ids.push_back(item->m_Item->id);
    return ids;
}

struct Exchanges : testing::Test {
    Exchanges() { LoadFreshLord(); }
};

TEST_F(Exchanges, WhatIsLeftAndSoldOutFollowTheLimitAndTheTownsBuildings) {
    using GameServer::ePresentKind;
    // What is left is the limit less the count, but not below 0: 2 of 5 leaves 3, while 7 of 5
    // would be -2 and gives 0. Without a limit the number left is 0 too, so it cannot by itself
    // mean sold out. The last row shows that a building is sold out after one purchase even with
    // no limit.
    const struct {
        ePresentKind kind;
        int itemId, count, max;
        int left;
        bool soldOut;
        const char* shown;
    } cases[] = {
        {ePresentKind::ITEM, 1, 4, 0, 0, false, "無制限"},  // no limit is never sold out by its count
        {ePresentKind::ITEM, 1, 5, 5, 0, true, "0個"},
        {ePresentKind::ITEM, 1, 7, 5, 0, true, "0個"},  // bought past the limit still shows 0
        {ePresentKind::ITEM, 1, 2, 5, 3, false, "3個"},
        {ePresentKind::BUILDING, kExchangeBuilding, 1, 0, 0, true, "無制限"},  // bought once
    };
    for (const auto& c : cases) {
        const ExchangeItemInfo info{.m_Item = Good(1, c.kind, c.itemId, c.count, c.max)};
        EXPECT_EQ(info.GetItemCount(), c.left) << c.count << "/" << c.max;
        EXPECT_EQ(info.IsSoldOut(), c.soldOut) << c.count << "/" << c.max;
        EXPECT_EQ(exchange::CountText(info), c.shown);
    }
    // The same object is asked before and after the purchase, with its count still 0. The answer
    // must therefore come from the town's buildings at the moment of the call.
    const ExchangeItemInfo building{.m_Item = Good(1, ePresentKind::BUILDING, kExchangeBuilding)};
    EXPECT_FALSE(building.IsSoldOut());
    RDHRyo_ShopBuy bought;
    bought.buildingIds = {kExchangeBuilding};
    UserDataManager::Instance().GetBuildingLockManager().OnBuyBuilding(bought);
    EXPECT_TRUE(building.IsSoldOut()) << "the town has it already";
}

TEST_F(Exchanges, TimesEndsAndTheCountAfterAPurchase) {
    EXPECT_EQ(exchange::TimeText(0), "");
    // 90000 seconds are 86400 + 3600, one day and one hour; 3599 are 59 * 60 + 59. A time of 0
    // gives no text at all.
    EXPECT_EQ(exchange::TimeText(90000), "1日1時間");
    EXPECT_EQ(exchange::TimeText(3599), "59分59秒");
    const ExchangeItemInfo limited{.m_Item = Good(1, GameServer::ePresentKind::ITEM),
                                   .m_EndDate = DateTime(2026, 3, 5, 9, 5, 0),
                                   .m_bLimit = true};
    EXPECT_EQ(exchange::EndText(limited), "2026年3月5日9時5分まで");
    // With neither the limited mark nor an end date set, the text is empty.
    EXPECT_EQ(exchange::EndText({.m_Item = Good(1, GameServer::ePresentKind::ITEM)}), "");

    // The count is capped at the limit, even a limit of 0, as the lists have always shown it.
    RDHTypes::ExchangeShopItem limit{.count = 2, .max = 3};
    exchange::CountPurchase(limit);
    EXPECT_EQ(limit.count, 3);
    // 2 + 1 reaches the limit of 3; a further purchase would make 4 and is held at 3.
    exchange::CountPurchase(limit);
    EXPECT_EQ(limit.count, 3);
    RDHTypes::ExchangeShopItem unlimited{.count = 0, .max = 0};
    exchange::CountPurchase(unlimited);
    EXPECT_EQ(unlimited.count, 0);
}

TEST_F(Exchanges, EachExchangeSortsItsShopsIntoItsTabs) {
    using GameServer::ePresentKind;
    // Two limited and two permanent shops, with goods of seven kinds in the first permanent one.
    // Ids 1 and 2 occur in both shop 10 and shop 20, so the shop's id is needed to tell those
    // goods apart.
    const std::vector<RDHTypes::ExchangeShop> shops = {
        Shop(10, 0, {Good(1, ePresentKind::GEAR), Good(2, ePresentKind::ITEM)}),
        Shop(20, 1,
             {Good(1, ePresentKind::COMMANDER), Good(2, ePresentKind::GEAR), Good(3, ePresentKind::BUILDING),
              Good(4, ePresentKind::OTHER), Good(5, ePresentKind::ITEM), Good(6, ePresentKind::COMMANDER),
              Good(7, ePresentKind::ZENI)}),
        Shop(30, 1, {Good(9, ePresentKind::GEAR)}),  // a second permanent shop is left out
        Shop(40, 0, {Good(8, ePresentKind::COMMANDER)}),
    };
    // Tab 0 takes the first limited shop; the others take buildings, commanders, gear and OTHER
    // from the first permanent shop. Goods 5 and 7, of kinds ITEM and ZENI, appear in no tab here,
    // nor does anything from shops 30 and 40.
    const exchange::Tabs gems = exchange::GemTabs(shops);
    ASSERT_EQ(gems.size(), 5u);
    EXPECT_EQ(Ids(gems[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(gems[1]), (std::vector<int>{3}));
    EXPECT_EQ(Ids(gems[2]), (std::vector<int>{1, 6}));
    EXPECT_EQ(Ids(gems[3]), (std::vector<int>{2}));
    EXPECT_EQ(Ids(gems[4]), (std::vector<int>{4}));
    EXPECT_TRUE(gems[0].items[0]->m_bLimit);
    EXPECT_EQ(gems[0].items[0]->m_nShopID, 10);
    EXPECT_EQ(gems[1].items[0]->m_nShopID, 20);
    // Compares pointers: the tab shares the good with the shop, so a count changed through one is
    // seen through the other.
    EXPECT_EQ(gems[1].items[0]->m_Item, shops[1].items[2]) << "the very good of the reply";

    const exchange::Tabs points = exchange::PointTabs(shops);
    EXPECT_EQ(Ids(points[1]), (std::vector<int>{8})) << "the second limited shop";
    // Within shop 20 the commanders 1 and 6 stand around gear 2, so the result 2, 1, 6 shows that
    // the tab is gathered kind by kind.
    EXPECT_EQ(Ids(points[2]), (std::vector<int>{2, 1, 6})) << "gear before commanders";
    EXPECT_EQ(Ids(points[3]), (std::vector<int>{3}));
    EXPECT_EQ(Ids(points[4]), (std::vector<int>{5}));

    const exchange::Tabs tickets = exchange::TicketTabs(shops);
    ASSERT_EQ(tickets.size(), 3u);
    // The last ticket tab keeps the permanent shop's goods in the order of the reply, including
    // the kinds that the gem tabs leave out.
    EXPECT_EQ(Ids(tickets[2]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "every kind";
    EXPECT_FALSE(tickets[2].items[0]->m_bLimit);

    // No goods out of reach: an empty usual tab gives way to the first with goods.
    EXPECT_EQ(exchange::FirstTab(gems, 1), 1);
    const exchange::Tabs onlyLimited = exchange::GemTabs({Shop(10, 0, {Good(1, ePresentKind::GEAR)})});
    // Tab 1 is empty and tab 0 has a good, so 0 is chosen. When every tab is empty, as in the next
    // check, the usual tab's index comes back unchanged.
    EXPECT_EQ(exchange::FirstTab(onlyLimited, 1), 0);
    EXPECT_EQ(exchange::FirstTab(exchange::GemTabs({}), 1), 1);
}

TEST_F(Exchanges, GearForOwnersIsLockedUntilTheLordOwnsIt) {
    // Both goods are the same sword; apart from the id they differ only in this mark, so the lock
    // must come from it.
    auto twin = Good(2, GameServer::ePresentKind::GEAR, kSword);
    twin->lockable = 1;
    const std::vector<RDHTypes::ExchangeShop> shops = {
        Shop(20, 1, {Good(1, GameServer::ePresentKind::GEAR, kSword), twin})};
    const exchange::Tabs before = exchange::PointTabs(shops);
    EXPECT_FALSE(before[2].items[0]->m_bLock);
    EXPECT_TRUE(before[2].items[1]->m_bLock);
    EXPECT_FALSE(exchange::GemTabs(shops)[3].items[1]->m_bLock) << "the gem exchange locks nothing";

    RDHTypes::DeckGear owned{.manageId = 1, .gearId = kSword, .count = 1, .level = 1};
    UserDataManager::Instance().GetGearManager().Add(std::make_shared<GearData>(owned));
    // The tabs are built again, now that the lord owns a gear with the sword's id.
    EXPECT_FALSE(exchange::PointTabs(shops)[2].items[1]->m_bLock);
}

TEST_F(Exchanges, ARefusalSaysWhatWentWrongInTheExchangesOwnTerms) {
    using exchange::eCurrency;
    using GameServer::eResult;
    // The good's name and the ticket's name are both passed in each time. A shortage of tickets
    // names the ticket, while an expired good or a reached limit names the good.
    const auto text = [](eCurrency currency, eResult result) {
        return exchange::ErrorMessage(currency, result, "村正", "武功の札");
    };
    EXPECT_EQ(text(eCurrency::Gems, eResult::ERROR), "通信エラーが発生しました");
    EXPECT_EQ(text(eCurrency::Gems, eResult::RYO_SHORTAGE), GameMessage::Get(Msg::GoldShopErrorMessageText1));
    EXPECT_EQ(text(eCurrency::BattlePoints, eResult::BATTLEPOINT_SHORTAGE),
              GameMessage::Get(Msg::GoldShopErrorMessageText1));
    EXPECT_EQ(text(eCurrency::Tickets, eResult::COMMON_ITEM_SHORTAGE), "武功の札が足りません");
    EXPECT_EQ(text(eCurrency::Gems, eResult::BATTLEPOINTSHOP_ITEM_EXPIRED),
              "村正" + GameMessage::Get(Msg::GoldShopErrorMessageText3));
    EXPECT_EQ(text(eCurrency::BattlePoints, eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT),
              "村正" + GameMessage::Get(Msg::GoldShopErrorMessageText4));
    // Another exchange's shortage is no shortage here.
    EXPECT_EQ(text(eCurrency::Gems, eResult::BATTLEPOINT_SHORTAGE), "交換エラーが発生しました。\nエラーコード:232");
    EXPECT_EQ(text(eCurrency::BattlePoints, eResult::RYO_SHORTAGE), "交換エラーが発生しました。\nエラーコード:209");
}

TEST_F(Exchanges, TheConversionTextStopsAtTheShorterList) {
    // The expired item and the result at the same index make one line. With two expired items and
    // one result, the second item has no partner and is left out.
    RDHTypes::ExpiredItemConvertInfo info;
    info.expiredItems = {{.itemId = 6, .name = "年越しの札", .count = 3},
                         {.itemId = 1, .name = "鍛錬の砥石", .count = 2}};
    info.resultItems = {{.itemId = 4, .name = "登用札", .count = 3}};
    EXPECT_EQ(CommonTicketExchange::ConvertText(info),
              "有効期限の過ぎたアイテムを\n別のアイテムに変換します\n年越しの札x3枚→登用札x0枚+3枚");
    // The second pair now gets its line. Lines are joined by a break with none after the last, and
    // the counter differs by item: 枚 for the tickets, 個 for the stone and the steel.
    info.resultItems.push_back({.itemId = 12, .name = "玉鋼", .count = 1});
    EXPECT_EQ(CommonTicketExchange::ConvertText(info),
              "有効期限の過ぎたアイテムを\n別のアイテムに変換します\n年越しの札x3枚→登用札x0枚+3枚\n"
              "鍛錬の砥石x2個→玉鋼x0個+1個");
    info.resultItems.clear();
    EXPECT_EQ(CommonTicketExchange::ConvertText(info), "有効期限の過ぎたアイテムを\n別のアイテムに変換します\n");
}

TEST(Merchant, TheYieldIsReckonedInSinglePrecisionAndTheStepsKeepToTheHolding) {
    // The rate is a percentage and the fraction is dropped: 3 at 50 gives 1.5 and so 1, and 1 at
    // 50 gives 0.
    EXPECT_EQ(merchant::Yield(3, 50), 1);
    EXPECT_EQ(merchant::Yield(1, 50), 0);
    // Single precision shows here: 100 * 1.15 rounds to exactly 115, whereas in double precision
    // it falls just short and would be cut to 114.
    EXPECT_EQ(merchant::Yield(100, 115), 115);
    // Amounts past 32 bits travel whole.
    EXPECT_EQ(merchant::Yield(5'000'000'000, 80), static_cast<int64_t>(5'000'000'000.0F * 0.8F));
    // The arguments are the amount, the step and the holding. 0 + 1000 is held at 250, 20 - 100 is
    // raised to 0, and 5,000,100,000 is held at 5,000,050,000.
    EXPECT_EQ(merchant::Stepped(0, 1000, 250), 250);
    EXPECT_EQ(merchant::Stepped(20, -100, 250), 0);
    EXPECT_EQ(merchant::Stepped(5'000'000'000, 100000, 5'000'050'000), 5'000'050'000);
    // The trade type names what is given away: Zeni puts 銭 first and Kome puts 米 first, while the
    // colours stay with the positions. The last argument chooses between the question before the
    // trade and the statement after it.
    EXPECT_EQ(merchant::TradeText(merchant::TradeType::Zeni, 500, 400, false),
              "銭[00bfff] 500 [ffffff]と、米[ff8000] 400 [ffffff]を\n交換しますか？");
    EXPECT_EQ(merchant::TradeText(merchant::TradeType::Kome, 3, 1, true),
              "米[00bfff] 3 [ffffff]と、銭[ff8000] 1 [ffffff]を\n交換しました。");
}

}  // namespace
}  // namespace tw
