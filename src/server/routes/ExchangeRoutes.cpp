// The gem, battle-point and ticket exchanges, and the rice and coin merchant.
#include <fmt/format.h>

#include <algorithm>

#include "game/api/GearApi.h"
#include "game/api/ShopApi.h"
#include "game/master/ExchangeGoods.h"
#include "game/master/item_param.h"
#include "server/ServerContent.h"
#include "server/referee/Exchanges.h"
#include "server/routes/Counts.h"
#include "server/routes/Shops.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"

namespace tw::Server {
namespace {

constexpr float kRicePerCoin = 0.8F;
constexpr float kCoinPerRice = 0.8F;

namespace exchanges {

/// The three exchanges, by what they are paid in. The number is part of the key of a bought count.
enum class Currency { Gems = 0, BattlePoints = 1, Tickets = 2 };

const std::vector<CatalogueShop>& Catalogue(const Call& call, Currency currency) {
    const ExchangeCatalogue& catalogue = call.content.exchanges;
    switch (currency) {
        case Currency::Gems: return catalogue.gems;
        case Currency::BattlePoints: return catalogue.battlePoints;
        case Currency::Tickets: return catalogue.tickets;
    }
    return catalogue.gems;
}

/// Where the lord's purchases of a good in one shop, or in one sale of a limited shop, are counted.
std::string CountKey(Currency currency, int shopId, int itemId) {
    return fmt::format("{}/{}/{}", static_cast<int>(currency), shopId, itemId);
}

/// The open shops with the lord's bought counts.
std::vector<RDHTypes::ExchangeShop> ShopsFor(Call& call, Currency currency) {
    std::vector<RDHTypes::ExchangeShop> shops = OpenShops(Catalogue(call, currency), call.now);
    const std::map<std::string, int>& purchases = call.account.Notes().purchases;
    for (RDHTypes::ExchangeShop& shop : shops) {
        // The catalogue names the shops' pages within the server's site.
        if (!shop.url.empty()) shop.url = call.siteAddress + shop.url;
        for (auto& item : shop.items) {
            const auto found = purchases.find(CountKey(currency, shop.id, item->id));
            item->count = found == purchases.end() ? 0 : found->second;
        }
    }
    return shops;
}

/// The exchanges whose goods of gear may be locked, as their lists show them.
bool LocksGoods(Currency currency) {
    return currency != Currency::Gems;
}

bool OwnsGear(const Account& account, int gearId) {
    return std::ranges::any_of(account.All<RDHTypes::DeckGear>(Kind::kGear),
                               [&](const RDHTypes::DeckGear& gear) { return gear.gearId == gearId && gear.count > 0; });
}

struct Choice {
    RDHTypes::ExchangeShopItem item;
    const CatalogueShop* shop = nullptr;
};

/// Finds the good of a purchase in a shop that is open now and counts it, or refuses: 821 for a good that no shop
/// has or that is locked for the lord, 822 for one whose sale has ended, 823 for one that the lord has bought as often
/// as he may, a building that he has opened already included. Paying is the caller's; a refusal of his keeps the count,
/// since nothing is kept.
Choice Choose(Call& call, Currency currency, const BuyBody& body) {
    using GameServer::eResult;
    const SaleRef sale = FindSale(Catalogue(call, currency), body.shopId);
    RefuseIf(!sale.shop, eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST);
    const auto item = std::ranges::find(sale.shop->items, body.id, &RDHTypes::ExchangeShopItem::id);
    RefuseIf(item == sale.shop->items.end(), eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST);
    // A locked good is offered to nobody who owns none of its gear.
    RefuseIf(LocksGoods(currency) && IsLockedGood(*item, [&](int gearId) { return OwnsGear(call.account, gearId); }),
             eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST);
    if (sale.shop->permanent == 0) {
        const int running = SaleAt(*sale.shop, call.now);
        RefuseIf(sale.sale < running, eResult::BATTLEPOINTSHOP_ITEM_EXPIRED);
        RefuseIf(sale.sale > running, eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST);
    }
    PlayerNotes& notes = call.account.Notes();
    int& count = notes.purchases[CountKey(currency, body.shopId, item->id)];
    RefuseIf(item->max > 0 && count >= item->max, eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT);
    RefuseIf(item->kind == GameServer::ePresentKind::BUILDING &&
                 (count > 0 || std::ranges::find(notes.buildingIds, item->itemId) != notes.buildingIds.end()),
             eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT);
    ++count;
    return {*item, sale.shop};
}

/// Gives the good. Goods of the other kind are items of the item table; items are not in the reply, and the next
/// item list tells them.
template <class Reply>
void Deliver(Call& call, const RDHTypes::ExchangeShopItem& item, Reply& reply) {
    const bool other = item.kind == GameServer::ePresentKind::OTHER;
    Gains gains;
    GiveReward(call.account, other ? GameServer::ePresentKind::ITEM : item.kind, item.itemId, item.amount, item.level,
               call.now, gains);
    reply.commanders = gains.commanders;
    reply.gears = gains.gears;
    reply.buildingIds = gains.buildingIds;
    if constexpr (requires { reply.otherIds; }) {
        if (other) reply.otherIds.push_back(item.itemId);
    }
}

RDHTypes::DeckItem Held(int itemId, int count) {
    const item_param::Ptr row = item_param::Get(itemId);
    return {.itemId = itemId, .name = row ? row->m_Name : "", .count = count, .manageId = itemId};
}

/// Turns the lord's tickets that have expired into what replaces them, once: afterwards he holds none of them.
std::shared_ptr<RDHTypes::ExpiredItemConvertInfo> ConvertExpired(Call& call) {
    auto info = std::make_shared<RDHTypes::ExpiredItemConvertInfo>();
    for (const TicketConversion& conversion : call.content.exchanges.conversions) {
        if (call.now < conversion.expires) continue;
        const int held = ItemCount(call.account, conversion.itemId);
        if (held <= 0) continue;
        const int64_t given = int64_t{held} * conversion.rate;
        AddItems(call.account, conversion.itemId, -held);
        AddItems(call.account, conversion.into, Checked(given));
        info->expiredItems.push_back(Held(conversion.itemId, held));
        info->resultItems.push_back(Held(conversion.into, static_cast<int>(given)));
    }
    if (info->expiredItems.empty()) return nullptr;
    return info;
}

// ---- The exchanges ----

void RyoShopList(Call& call, const NoBody&, RDHRyo_ShopGet_List& reply) {
    reply.shops = ShopsFor(call, Currency::Gems);
}

void RyoShopBuy(Call& call, const BuyBody& body, RDHRyo_ShopBuy& reply) {
    const Choice choice = Choose(call, Currency::Gems, body);
    SpendGems(call.account.Record(), choice.item.cost);
    Deliver(call, choice.item, reply);
    reply.ryo = call.account.Record().Ryo();
}

void PointShopList(Call& call, const NoBody&, RDHBattle_Point_ShopGet_List& reply) {
    reply.shops = ShopsFor(call, Currency::BattlePoints);
}

void PointShopBuy(Call& call, const BuyBody& body, RDHBattle_Point_ShopBuy& reply) {
    const Choice choice = Choose(call, Currency::BattlePoints, body);
    RDHTypes::Player& player = call.account.Record();
    Pay(player.battlePoint, choice.item.cost, GameServer::eResult::BATTLEPOINT_SHORTAGE);
    Deliver(call, choice.item, reply);
    reply.battle_point = player.battlePoint;
}

void TicketShopList(Call& call, const NoBody&, RDHTicket_ShopGet_List& reply) {
    reply.convertInfo = ConvertExpired(call);
    reply.shops = ShopsFor(call, Currency::Tickets);
}

void TicketShopBuy(Call& call, const BuyBody& body, RDHTicket_ShopBuy& reply) {
    const Choice choice = Choose(call, Currency::Tickets, body);
    const int ticket = choice.shop->ticket_id;
    RefuseIf(choice.item.cost < 0, GameServer::eResult::INVALID_PARAMETERS);
    RefuseIf(ItemCount(call.account, ticket) < choice.item.cost, GameServer::eResult::COMMON_ITEM_SHORTAGE);
    const int left = AddItems(call.account, ticket, -choice.item.cost);
    Deliver(call, choice.item, reply);
    reply.ticket = Held(ticket, left);
}

// ---- The merchant ----

void MerchantList(Call& call, const NoBody&, RDHMerchantGetlist& reply) {
    const RDHTypes::MerchantData merchant = Merchant(call);
    reply.merchants = merchant.merchants;
    reply.description = merchant.description;
    reply.endAt = merchant.endAt;
    reply.zeni_kome = merchant.zeni_kome;
    reply.kome_zeni = merchant.kome_zeni;
}

/// Rice for coin or coin for rice. The device holds the lord's coin and rice and applies the trade itself; the
/// record has only the totals of the last login or sale, which the device has outgrown since, so the trade is not
/// measured against them: the record follows it. Yet no lord trades more than his storehouses can hold.
void MerchantExchange(Call& call, const MerchantTradeBody& body, RDHMerchantExchange& reply) {
    RDHTypes::Player& player = call.account.Record();
    RefuseIf(body.kome < 0 || body.ryo < 0 || (body.kome > 0) == (body.ryo > 0) ||
                 body.kome > PurseCap(player, Purse::Rice) || body.ryo > PurseCap(player, Purse::Coin),
             GameServer::eResult::INVALID_PARAMETERS);
    if (body.kome > 0) {
        reply.gainedZeni = static_cast<int64_t>(static_cast<float>(body.kome) * kCoinPerRice);
        AddToPurse(player, Purse::Rice, -body.kome);
        AddToPurse(player, Purse::Coin, reply.gainedZeni);
    } else {
        reply.gainedKome = static_cast<int64_t>(static_cast<float>(body.ryo) * kRicePerCoin);
        AddToPurse(player, Purse::Coin, -body.ryo);
        AddToPurse(player, Purse::Rice, reply.gainedKome);
    }
    reply.ryo = player.Ryo();
}

const RouteGroup kExchanges([](Router& router) {
    using namespace GameServer;
    router.On(Ryo_Shop::Get_List, RyoShopList).OnlyReads();
    router.Pays(Ryo_Shop::Buy, RyoShopBuy, {{"requestId", Counts::kRequestId}});
    router.On(Battle_Point_Shop::Get_List, PointShopList).OnlyReads();
    router.Pays(Battle_Point_Shop::Buy, PointShopBuy, {{"requestId", Counts::kRequestId}});
    router.On(Ticket_Shop::Get_List, TicketShopList).MostlyReads();
    router.Pays(Ticket_Shop::Buy, TicketShopBuy, {{"requestId", Counts::kRequestId}});
    router.On(GameServer::Merchant::Getlist, MerchantList).OnlyReads();
    router.Pays(GameServer::Merchant::Exchange, MerchantExchange, {{"requestId", Counts::kRequestId}});
});

}  // namespace exchanges
}  // namespace

RDHTypes::MerchantData Merchant(const Call& call) {
    RDHTypes::MerchantData merchant;
    merchant.description = "米と銭の両替を承ります。";
    merchant.endAt = call.Today() + TimeSpan::FromDays(1);
    merchant.zeni_kome = kRicePerCoin;
    merchant.kome_zeni = kCoinPerRice;
    return merchant;
}

}  // namespace tw::Server
