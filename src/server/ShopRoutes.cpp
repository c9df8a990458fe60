// The gem store, the gem, battle-point and ticket exchange shops, and the merchant.
#include <fmt/format.h>

#include "base/Number.h"
#include "game/api/ShopApi.h"
#include "game/master/item_param.h"
#include "platform/Crypto.h"
#include "server/Amounts.h"
#include "server/Grants.h"
#include "server/Players.h"
#include "server/Shops.h"
#include "server/Store.h"

namespace tw::Server {
namespace {

using GameServer::ePresentKind;
using RDHTypes::ExchangeShop;
using RDHTypes::ExchangeShopItem;

// Both rates are below one, so changing back and forth loses: 100 rice gives 80 coin, and 80 coin
// gives 64 rice.
constexpr float kRicePerCoin = 0.8F;
constexpr float kCoinPerRice = 0.8F;
constexpr int kTicketShop = 1;
// Written as hex, 16 bytes make a nonce of 32 characters.
constexpr int kNonceBytes = 16;

/// The packs of the platform's store: two full rows of the gem menu.
const std::vector<RDHTypes::ShopItem>& Packs() {
    // Built on the first call and shared from then on. The lookups below compare an iterator from
    // one call of Packs() with end() from another, which works because both calls return the same
    // vector.
    static const std::vector<RDHTypes::ShopItem> packs = {
        {1, "jp.tarnwick.ryo.50", "宝玉 50個", 50, 120, 1, GameServer::eDevicePlatform::Android},
        {2, "jp.tarnwick.ryo.280", "宝玉 280個", 280, 600, 5, GameServer::eDevicePlatform::Android},
        {3, "jp.tarnwick.ryo.600", "宝玉 600個", 600, 1200, 10, GameServer::eDevicePlatform::Android},
        {4, "jp.tarnwick.ryo.1600", "宝玉 1600個", 1600, 3000, 25, GameServer::eDevicePlatform::Android},
        {5, "jp.tarnwick.ryo.2500", "宝玉 2500個", 2500, 4800, 40, GameServer::eDevicePlatform::Android},
        {6, "jp.tarnwick.ryo.4000", "宝玉 4000個", 4000, 7200, 60, GameServer::eDevicePlatform::Android},
        {7, "jp.tarnwick.ryo.6000", "宝玉 6000個", 6000, 9600, 80, GameServer::eDevicePlatform::Android},
        {8, "jp.tarnwick.ryo.8000", "宝玉 8000個", 8000, 12000, 100, GameServer::eDevicePlatform::Android},
    };
    return packs;
}

// A `max` of 0 means no limit on purchases. The level is not set here, so a good keeps the
// record's default, which Deliver passes on.
ExchangeShopItem Good(int id, const char* name, ePresentKind kind, int itemId, int amount, int cost, int max) {
    return {.id = id, .name = name, .kind = kind, .itemId = itemId, .amount = amount, .cost = cost, .max = max};
}

/// The three exchange shops: paid in gems, in battle points, and in tickets.
enum class Currency { Gems, BattlePoints, Tickets };

// The list and its goods are built anew on each call. ShopsFor can therefore write one player's
// counts into the goods without another player seeing them.
std::vector<ExchangeShop> Shops(Currency currency) {
    // A permanent shop skips the expiry check in Choose, so the end date has no effect while
    // `permanent` is 1.
    const ExchangeShop base{.id = 1, .permanent = 1, .end_date = DateTime(2099, 12, 31)};
    ExchangeShop shop = base;
    switch (currency) {
        case Currency::Gems:
            shop.name = "宝玉交換所";
            shop.message = "宝玉で品々と交換できます。";
            shop.items = {
                std::make_shared<ExchangeShopItem>(Good(1, "秘伝の書", ePresentKind::COMMANDER, 10000004, 1, 50, 5)),
                std::make_shared<ExchangeShopItem>(
                    Good(2, "十連登用札", ePresentKind::ITEM, item_param::e_GachaTicket10, 1, 250, 3))};
            break;
        case Currency::BattlePoints:
            shop.name = "戦功交換所";
            shop.message = "戦で得た黄金で品々と交換できます。";
            shop.items = {std::make_shared<ExchangeShopItem>(
                              Good(1, "免許皆伝の書", ePresentKind::COMMANDER, 10000002, 1, 300, 0)),
                          std::make_shared<ExchangeShopItem>(
                              Good(2, "鍛錬の砥石", ePresentKind::ITEM, item_param::e_GearEnpower, 1, 200, 0)),
                          std::make_shared<ExchangeShopItem>(
                              Good(3, "玉鋼", ePresentKind::ITEM, item_param::e_GearLimitBreak, 1, 800, 10))};
            break;
        case Currency::Tickets:
            shop.id = kTicketShop;
            shop.name = "チケット交換所";
            shop.message = "ガチャ券を品々と交換できます。";
            // The item that serves as money here; TicketShopBuy reads it from this field, so the
            // price is taken in the same ticket that the list shows.
            shop.ticket_id = item_param::e_GachaTicket10;
            shop.items = {
                std::make_shared<ExchangeShopItem>(Good(1, "銀の米俵丸", ePresentKind::COMMANDER, 10006002, 1, 1, 0))};
            break;
    }
    return {shop};
}

/// Where a purchase is counted. Goods of which a player may buy only so many are counted by the month, from four
/// in the morning of its first day.
std::string CountKey(const Call& call, Currency currency, int shop, const ExchangeShopItem& item) {
    // The day comes from Today() and not from the clock, so the month changes together with the
    // game's day.
    const DateTime day = call.Today();
    const std::string month = item.max > 0 ? fmt::format("/{}-{}", day.Year(), day.Month()) : "";
    // The first gem good in March 2026 counts under "0/1/1/2026-3", the unlimited ticket good
    // under "2/1/1" for good. The currency's number is part of the key, so a new order of the enum
    // would mix up the counts that players already have.
    return fmt::format("{}/{}/{}{}", static_cast<int>(currency), shop, item.id, month);
}

/// The shop's list with the player's counts of purchases.
std::vector<ExchangeShop> ShopsFor(Call& call, Currency currency) {
    std::vector<ExchangeShop> shops = Shops(currency);
    for (ExchangeShop& shop : shops) {
        for (auto& item : shop.items) {
            item->count = call.account.Notes().purchases[CountKey(call, currency, shop.id, *item)];
        }
    }
    return shops;
}

/// Finds the good and counts the purchase. Paying is the caller's.
ExchangeShopItem Choose(Call& call, Currency currency, const BuyBody& body) {
    // The temporary list lives as long as the loop, and that is why the good is returned as a copy
    // and not by reference.
    for (const ExchangeShop& shop : Shops(currency)) {
        if (shop.id != body.shopId) continue;
        RefuseIf(shop.permanent == 0 && shop.end_date < call.now, eResult::BATTLEPOINTSHOP_ITEM_EXPIRED);
        for (const auto& item : shop.items) {
            if (item->id != body.id) continue;
            // A reference into the player's notes, so that the increment below is the stored count
            // itself. The key is made as in ShopsFor, which keeps the list and the limit in step.
            int& count = call.account.Notes().purchases[CountKey(call, currency, shop.id, *item)];
            // With a limit of 3, the counts 0, 1 and 2 pass and 3 is refused. Goods without a
            // limit are counted too but never refused here.
            RefuseIf(item->max > 0 && count >= item->max, eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT);
            ++count;
            return *item;
        }
    }
    // Reached when no shop or no good has the asked id. Refuse does not come back, so there is
    // nothing to return.
    Refuse(eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST);
}

// ---- The gem store ----

void GetList(Call&, const NoBody&, RDHShopGet_List& reply) {
    reply.shopItems = Packs();
}

// First step of a purchase: the product is checked against the packs and remembered. GetPayload
// reads it next, and CreditPurchase compares it and clears it. Preparing another pack replaces the
// one before.
void PreparePurchase(Call& call, const PreparePurchaseBody& body, RDHBase&) {
    const auto pack = std::ranges::find(Packs(), body.productId, &RDHTypes::ShopItem::productId);
    RefuseIf(pack == Packs().end(), eResult::SHOP_ITEM_NOT_FOUND);
    call.account.Notes().pendingProduct = body.productId;
}

/// The payload names the prepared pack, its gems, the player and a one-time nonce. The store hands it back to
/// "/store/purchase" once the platform has taken the money, and only then are the gems credited.
void GetPayload(Call& call, const NoBody&, RDHShopGet_Payload& reply) {
    PlayerNotes& notes = call.account.Notes();
    // The pack is looked up again from the notes. Once CreditPurchase has cleared the product, no
    // pack matches, so a new payload needs a new PreparePurchase.
    const auto pack = std::ranges::find(Packs(), notes.pendingProduct, &RDHTypes::ShopItem::productId);
    RefuseIf(pack == Packs().end(), eResult::SHOP_ITEM_NOT_FOUND);
    const StorePayload payload{.productId = pack->productId,
                               .quantity = pack->quantity,
                               .playerId = call.account.Id(),
                               .nonce = Crypto::ToHex(Crypto::RandomBytes(kNonceBytes))};
    // The notes keep the digest alone; the nonce itself travels in the payload. Each new payload
    // overwrites the digest, so an earlier payload of the same player no longer matches.
    notes.purchaseNonce = Digest(payload.nonce);
    reply.payload = JsonMapper::ToJson(payload);
}

// Opens a spending of gems and hands out its id, which FinishRyoConsumption must get back. A
// second start replaces the id of the first.
void ConsumeRyoStart(Call& call, const NoBody&, RDHShopConsume_Ryo_Start& reply) {
    reply.transactionId = Crypto::ToHex(Crypto::RandomBytes(16));
    call.account.Notes().gemTransaction = reply.transactionId;
}

void FinishRyoConsumption(Call& call, const GemConsumptionBody& body, GemReply& reply) {
    PlayerNotes& notes = call.account.Notes();
    // The check for an empty id comes first, since otherwise an empty id in the request would
    // match when no spending is open.
    RefuseIf(notes.gemTransaction.empty() || body.transactionId != notes.gemTransaction,
             eResult::TRANSACTION_NOT_FOUND);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, body.ryo);
    // The id is used up here, so sending the same request again is refused and the gems are not
    // spent twice.
    notes.gemTransaction.clear();
    TellGems(player, reply);
}

// ---- The exchange shops ----

template <class Reply>
void Deliver(Call& call, const ExchangeShopItem& item, Reply& reply) {
    // GiveReward gathers what it gave in `gains`. The replies of the three shops have these fields
    // under the same names, so one template serves them.
    Gains gains;
    GiveReward(call.account, item.kind, item.itemId, item.amount, item.level, call.now, gains);
    reply.commanders = gains.commanders;
    reply.gears = gains.gears;
    reply.buildingIds = gains.buildingIds;
}

void RyoShopList(Call& call, const NoBody&, RDHRyo_ShopGet_List& reply) {
    reply.shops = ShopsFor(call, Currency::Gems);
}

void RyoShopBuy(Call& call, const BuyBody& body, RDHRyo_ShopBuy& reply) {
    const ExchangeShopItem item = Choose(call, Currency::Gems, body);
    SpendGems(call.account.Record(), item.cost);
    Deliver(call, item, reply);
    // Read after paying and delivering, so the balance is the one that the purchase leaves.
    reply.ryo = call.account.Record().Ryo();
}

void PointShopList(Call& call, const NoBody&, RDHBattle_Point_ShopGet_List& reply) {
    reply.shops = ShopsFor(call, Currency::BattlePoints);
}

void PointShopBuy(Call& call, const BuyBody& body, RDHBattle_Point_ShopBuy& reply) {
    const ExchangeShopItem item = Choose(call, Currency::BattlePoints, body);
    RDHTypes::Player& player = call.account.Record();
    Pay(player.battlePoint, item.cost, eResult::BATTLEPOINT_SHORTAGE);
    Deliver(call, item, reply);
    reply.battle_point = player.battlePoint;
}

void TicketShopList(Call& call, const NoBody&, RDHTicket_ShopGet_List& reply) {
    reply.shops = ShopsFor(call, Currency::Tickets);
}

void TicketShopBuy(Call& call, const BuyBody& body, RDHTicket_ShopBuy& reply) {
    const ExchangeShopItem item = Choose(call, Currency::Tickets, body);
    // Shops returns exactly one shop for each currency, so front() is the ticket shop.
    const int ticket = Shops(Currency::Tickets).front().ticket_id;
    // The stock is checked before the negative amount is booked, so the number of tickets cannot
    // fall below zero here.
    RefuseIf(ItemCount(call.account, ticket) < item.cost, eResult::COMMON_ITEM_SHORTAGE);
    const int left = AddItems(call.account, ticket, -item.cost);
    Deliver(call, item, reply);
    const item_param::Ptr row = item_param::Get(ticket);
    reply.ticket = {.itemId = ticket, .name = row ? row->m_Name : "", .count = left, .manageId = ticket};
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

/// Rice for coin or coin for rice, from what the record says the player holds: the device's totals of its last
/// login or sale.
void MerchantExchange(Call& call, const MerchantTradeBody& body, RDHMerchantExchange& reply) {
    // Exactly one side of the trade must be positive: both zero and both positive are refused, and
    // so is a negative amount. `body.ryo` carries coin here, as the branch below takes it from
    // `zeni`.
    RefuseIf(body.kome < 0 || body.ryo < 0 || (body.kome > 0) == (body.ryo > 0), eResult::INVALID_PARAMETERS);
    RDHTypes::Player& player = call.account.Record();
    if (body.kome > 0) {
        // Fractions are dropped in the merchant's favour: 9 rice are worth 7.2 and bring 7 coin.
        // The gain is worked out from the request alone, before anything is taken.
        reply.gainedZeni = Truncate(static_cast<float>(body.kome) * kCoinPerRice);
        Pay(player.food, body.kome, eResult::FOOD_SHORTAGE);
        Gain(player.zeni, reply.gainedZeni);
    } else {
        reply.gainedKome = Truncate(static_cast<float>(body.ryo) * kRicePerCoin);
        Pay(player.zeni, body.ryo, kCoinShortage);
        Gain(player.food, reply.gainedKome);
    }
    // The trade moves food and coin only; the gem balance is reported as it stands.
    reply.ryo = player.Ryo();
}

// The handlers above are local to this file and reach the router through this table, so a new
// handler needs its line here.
const RouteGroup kShops([](Router& router) {
    using namespace GameServer;
    router.On(Shop::Get_List, GetList);
    router.On(Shop::Prepare_Purchase, PreparePurchase);
    router.On(Shop::Get_Payload, GetPayload);
    router.On(Shop::Consume_Ryo_Start, ConsumeRyoStart);
    router.On(Shop::Finish_Ryo_Consumption, FinishRyoConsumption);
    router.On(Ryo_Shop::Get_List, RyoShopList);
    router.On(Ryo_Shop::Buy, RyoShopBuy);
    router.On(Battle_Point_Shop::Get_List, PointShopList);
    router.On(Battle_Point_Shop::Buy, PointShopBuy);
    router.On(Ticket_Shop::Get_List, TicketShopList);
    router.On(Ticket_Shop::Buy, TicketShopBuy);
    router.On(GameServer::Merchant::Getlist, MerchantList);
    router.On(GameServer::Merchant::Exchange, MerchantExchange);
});

}  // namespace

// Last step of a purchase. It comes with no player's call, so it opens the account named in the
// payload and flushes it itself. The result is the player's new gem balance.
int CreditPurchase(Store& store, const std::string& payloadText, const DateTime& now) {
    StorePayload payload;
    try {
        payload = JsonMapper::ToObject<StorePayload>(payloadText);
    } catch (const JsonError&) {
        Refuse(eResult::INVALID_JSON_SCHEMA);
    }
    RefuseIf(payload.nonce.empty(), eResult::INVALID_PARAMETERS);
    Account account(store, payload.playerId);
    PlayerNotes& notes = account.Notes();
    // An empty digest means that no payload is waiting, or that it was credited already. The
    // product must also still be the prepared one, so preparing another pack after the payload was
    // made voids that payload.
    RefuseIf(notes.purchaseNonce.empty() || Digest(payload.nonce) != notes.purchaseNonce ||
                 payload.productId != notes.pendingProduct,
             eResult::TRANSACTION_NOT_FOUND);
    const auto pack = std::ranges::find(Packs(), payload.productId, &RDHTypes::ShopItem::productId);
    RefuseIf(pack == Packs().end(), eResult::SHOP_ITEM_NOT_FOUND);
    RDHTypes::Player& player = account.Record();
    // The amount comes from the pack table and not from the payload's own quantity.
    Gain(player.unlimitedRyo, pack->quantity, eResult::PURCHASE_RYO_OVERFLOW);
    player.ryoLastAddedAt = now;
    // Clearing both makes a payload good for one credit: a second delivery ends in
    // TRANSACTION_NOT_FOUND. The flush below comes after this, so the gems and the cleared nonce
    // are written together.
    notes.purchaseNonce.clear();
    notes.pendingProduct.clear();
    account.Flush();
    return player.Ryo();
}

RDHTypes::MerchantData Merchant(const Call& call) {
    RDHTypes::MerchantData merchant;
    merchant.description = "米と銭の両替を承ります。";
    // The offer runs to the end of the game's current day and is worked out anew on each call;
    // nothing of it is stored.
    merchant.endAt = call.Today() + TimeSpan::FromDays(1);
    // `zeni_kome` is the rice for one coin, `kome_zeni` the coin for one piece of rice.
    // MerchantExchange uses the same constants, so the rates shown are the rates paid.
    merchant.zeni_kome = kRicePerCoin;
    merchant.kome_zeni = kCoinPerRice;
    return merchant;
}

}  // namespace tw::Server
