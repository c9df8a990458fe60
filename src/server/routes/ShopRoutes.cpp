// The gem store: its packs, their purchase through the platform's store, and the spending of gems.
#include <fmt/format.h>

#include "base/Number.h"
#include "game/api/ShopApi.h"
#include "game/master/item_param.h"
#include "platform/Crypto.h"
#include "server/routes/Counts.h"
#include "server/routes/Shops.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Players.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {

// The nonce goes out in hex, two digits a byte, so these 16 bytes make a text of 32 characters.
constexpr int kNonceBytes = 16;

/// The packs of the platform's store: two full rows of the gem menu.
const std::vector<RDHTypes::ShopItem>& Packs() {
    // Built on the first call and then shared by reference. The handlers compare an iterator from
    // one call of Packs() with the end() of another, which holds only because both calls give the
    // same vector.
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

namespace shops {

// ---- The gem store ----

void GetList(Call&, const NoBody&, RDHShopGet_List& reply) {
    reply.shopItems = Packs();
}

// Only one purchase is pending for each player: preparing another pack replaces the first, and a
// payload already handed out for the first then fails the product check in CreditPurchase.
void PreparePurchase(Call& call, const PreparePurchaseBody& body, RDHBase&) {
    const auto pack = std::ranges::find(Packs(), body.productId, &RDHTypes::ShopItem::productId);
    RefuseIf(pack == Packs().end(), GameServer::eResult::SHOP_ITEM_NOT_FOUND);
    call.account.Notes().pendingProduct = body.productId;
}

/// The payload names the prepared pack, its gems, the player and a one-time nonce. The store hands it back to
/// "/store/purchase" once the platform has taken the money, and only then are the gems credited.
void GetPayload(Call& call, const NoBody&, RDHShopGet_Payload& reply) {
    PlayerNotes& notes = call.account.Notes();
    // Before anything is prepared the note is empty and matches no pack, so the request is
    // refused.
    const auto pack = std::ranges::find(Packs(), notes.pendingProduct, &RDHTypes::ShopItem::productId);
    RefuseIf(pack == Packs().end(), GameServer::eResult::SHOP_ITEM_NOT_FOUND);
    const StorePayload payload{.productId = pack->productId,
                               .quantity = pack->quantity,
                               .playerId = call.account.Id(),
                               .nonce = Crypto::ToHex(Crypto::RandomBytes(kNonceBytes))};
    // The notes keep only the digest, while the nonce itself travels in the payload. Asking again
    // replaces the digest, so only the latest payload can be credited.
    notes.purchaseNonce = Digest(payload.nonce);
    reply.payload = JsonMapper::ToJson(payload);
}

// Opens a spending of gems. The id is kept in the notes until FinishRyoConsumption names it, and a
// second start replaces the first.
void ConsumeRyoStart(Call& call, const NoBody&, RDHShopConsume_Ryo_Start& reply) {
    reply.transactionId = Crypto::ToHex(Crypto::RandomBytes(16));
    call.account.Notes().gemTransaction = reply.transactionId;
}

void FinishRyoConsumption(Call& call, const GemConsumptionBody& body, GemReply& reply) {
    PlayerNotes& notes = call.account.Notes();
    // The test for an empty note matters: once the id has been cleared, a request with an empty
    // transactionId would otherwise match it.
    RefuseIf(notes.gemTransaction.empty() || body.transactionId != notes.gemTransaction,
             GameServer::eResult::TRANSACTION_NOT_FOUND);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, body.ryo);
    // Cleared after the spending, so that one id pays once. If SpendGems throws, this line is not
    // reached.
    notes.gemTransaction.clear();
    TellGems(player, reply);
}

/// No phone's store sells through the local server, so none of their receipts is one that it issued.
template <class Body>
void RefuseReceipt(Call&, const Body&, GemReply&) {
    Refuse(GameServer::eResult::TRANSACTION_NOT_FOUND);
}

// GetPayload stores a new nonce digest, so unlike GetList it is not marked as only reading.
const RouteGroup kShops([](Router& router) {
    using namespace GameServer;
    router.On(Shop::Get_List, GetList).OnlyReads();
    router.On(Shop::Prepare_Purchase, PreparePurchase, {{"productId", Counts::kDeviceId}});
    router.On(Shop::Get_Payload, GetPayload);
    router
        .On(Shop::Purchase_At_Google_Play, RefuseReceipt<GooglePlayReceiptBody>,
            {{"productId", Counts::kDeviceId}, {"purchaseToken", Counts::kToken}})
        .OnlyReads();
    router.On(Shop::Purchase_At_App_Store, RefuseReceipt<AppStoreReceiptBody>, {{"receipt", Counts::kReceipt}})
        .OnlyReads();
    router.On(Shop::Consume_Ryo_Start, ConsumeRyoStart);
    router.Pays(Shop::Finish_Ryo_Consumption, FinishRyoConsumption, {{"transactionId", Counts::kRequestId}});
});

}  // namespace shops
}  // namespace

// Works without a Call: the payload names the player, and the account's notes must confirm what it
// says. The steps run from parsing, through the match of nonce and product, to the credit and the
// clearing of the notes.
int CreditPurchase(Store& store, const std::string& payloadText, const DateTime& now) {
    using GameServer::eResult;
    StorePayload payload;
    try {
        payload = JsonMapper::ToObject<StorePayload>(payloadText);
    } catch (const JsonError&) {
        Refuse(eResult::INVALID_JSON_SCHEMA);
    }
    RefuseIf(payload.nonce.empty(), eResult::INVALID_PARAMETERS);
    Account account(store, payload.playerId);
    PlayerNotes& notes = account.Notes();
    // An empty note means that no payload is outstanding, either because none was handed out or
    // because the last one has been credited.
    RefuseIf(notes.purchaseNonce.empty() || Digest(payload.nonce) != notes.purchaseNonce ||
                 payload.productId != notes.pendingProduct,
             eResult::TRANSACTION_NOT_FOUND);
    const auto pack = std::ranges::find(Packs(), payload.productId, &RDHTypes::ShopItem::productId);
    RefuseIf(pack == Packs().end(), eResult::SHOP_ITEM_NOT_FOUND);
    RDHTypes::Player& player = account.Record();
    // The gems come from the pack and not from the payload's quantity, so an altered quantity
    // changes nothing. A refusal here leaves before Flush, with the nonce still stored for another
    // attempt.
    Gain(player.unlimitedRyo, pack->quantity, eResult::PURCHASE_RYO_OVERFLOW);
    player.ryoLastAddedAt = now;
    // Clearing both notes makes the credit happen once: the same payload sent again finds an empty
    // nonce and gets TRANSACTION_NOT_FOUND.
    notes.purchaseNonce.clear();
    notes.pendingProduct.clear();
    // The account is local to this function, so the new balance and the cleared notes are written
    // here, before the balance is returned.
    account.Flush();
    return player.Ryo();
}

}  // namespace tw::Server
