// Buying gems, and spending gems, battle points, tickets, coin and rice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Shop.h"

namespace tw {

// ---- The gem store ----

struct RDHShopGet_List : RDHBase {
    std::vector<RDHTypes::ShopItem> shopItems;
    REPLY_FIELDS(shopItems);
};
ENDPOINT(25, Shop, Get_List, "shop/get_list", NoBody, RDHShopGet_List);

struct PreparePurchaseBody {
    std::string productId;
    GameServer::eDevicePlatform platform{};
    FIELDS(productId, platform);
};
ENDPOINT(30, Shop, Prepare_Purchase, "shop/prepare_purchase", PreparePurchaseBody, RDHBase);

struct RDHShopGet_Payload : RDHBase {
    std::string payload;  ///< Goes to the platform's store with the product id.
    REPLY_FIELDS(payload);
};
ENDPOINT(28, Shop, Get_Payload, "shop/get_payload", NoBody, RDHShopGet_Payload);

/// The phones' own receipts. The desktop buys through the store's stand-in, so a receipt of a phone's store is never
/// the game's to send; the local server refuses every one.
struct GooglePlayReceiptBody {
    std::string productId;
    std::string purchaseToken;
    FIELDS(productId, purchaseToken);
};
ENDPOINT(24, Shop, Purchase_At_Google_Play, "shop/purchase_at_google_play", GooglePlayReceiptBody, GemReply);

struct AppStoreReceiptBody {
    std::string receipt;
    FIELDS(receipt);
};
ENDPOINT(29, Shop, Purchase_At_App_Store, "shop/purchase_at_app_store", AppStoreReceiptBody, GemReply);

struct RDHShopConsume_Ryo_Start : RDHBase {
    std::string transactionId;
    REPLY_FIELDS(transactionId);
};
ENDPOINT(26, Shop, Consume_Ryo_Start, "shop/consume_ryo_start", NoBody, RDHShopConsume_Ryo_Start);

struct GemConsumptionBody {
    int ryo = 0;
    int subId = 0;
    std::string transactionId;
    int usageId = 0;
    FIELDS(ryo, subId, transactionId, usageId);
};
ENDPOINT(27, Shop, Finish_Ryo_Consumption, "shop/finish_ryo_consumption", GemConsumptionBody, GemReply);

// ---- The exchange shops. Each purchase gives the new balance of its currency. ----

/// `requestId` names one purchase: the same id sent again, after its reply was lost, is answered as the first time
/// and paid once. Without one, or with an empty one, every request is a purchase of its own.
struct BuyBody {
    int shopId = 0;
    int id = 0;
    std::optional<std::string> requestId;
    FIELDS(shopId, id, requestId);
};

struct RDHRyo_ShopGet_List : RDHBase {
    std::vector<RDHTypes::RyoShop> shops;
    REPLY_FIELDS(shops);
};
ENDPOINT(115, Ryo_Shop, Get_List, "ryo_shop/get_list", NoBody, RDHRyo_ShopGet_List);

struct RDHRyo_ShopBuy : RDHBase {
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<int> buildingIds;
    std::vector<int> otherIds;
    int ryo = 0;
    REPLY_FIELDS(commanders, gears, buildingIds, otherIds, ryo);
};
ENDPOINT(114, Ryo_Shop, Buy, "ryo_shop/buy", BuyBody, RDHRyo_ShopBuy);

struct RDHBattle_Point_ShopGet_List : RDHBase {
    std::vector<RDHTypes::BattlePointShop> shops;
    REPLY_FIELDS(shops);
};
ENDPOINT(131, Battle_Point_Shop, Get_List, "battle_point_shop/get_list", NoBody, RDHBattle_Point_ShopGet_List);

struct RDHBattle_Point_ShopBuy : RDHBase {
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<int> buildingIds;
    int zeni = 0;
    int food = 0;
    int battle_point = 0;
    REPLY_FIELDS(commanders, gears, buildingIds, zeni, food, battle_point);
};
ENDPOINT(130, Battle_Point_Shop, Buy, "battle_point_shop/buy", BuyBody, RDHBattle_Point_ShopBuy);

struct RDHTicket_ShopGet_List : RDHBase {
    std::vector<RDHTypes::TicketShop> shops;
    std::shared_ptr<RDHTypes::ExpiredItemConvertInfo> convertInfo;
    REPLY_FIELDS(shops, convertInfo);
};
ENDPOINT(9, Ticket_Shop, Get_List, "ticket_shop/get_list", NoBody, RDHTicket_ShopGet_List);

struct RDHTicket_ShopBuy : RDHBase {
    std::vector<RDHTypes::DeckCard> commanders;
    std::vector<RDHTypes::DeckGear> gears;
    std::vector<int> buildingIds;
    std::vector<int> otherIds;
    RDHTypes::DeckItem ticket;
    REPLY_FIELDS(commanders, gears, buildingIds, otherIds, ticket);
};
ENDPOINT(8, Ticket_Shop, Buy, "ticket_shop/buy", BuyBody, RDHTicket_ShopBuy);

// ---- The merchant ----

struct RDHMerchantGetlist : RDHBase {
    std::vector<RDHTypes::Merchant> merchants;
    std::string description;
    DateTime endAt;
    float zeni_kome = 0;  ///< Rice for one coin.
    float kome_zeni = 0;  ///< Coin for one rice.
    REPLY_FIELDS(merchants, description, endAt, zeni_kome, kome_zeni);
};
ENDPOINT(80, Merchant, Getlist, "merchant/getlist", NoBody, RDHMerchantGetlist);

struct MerchantTradeBody {
    int64_t kome = 0;  ///< The rice offered.
    int64_t ryo = 0;   ///< Despite its name, the coin offered.
    int merchantId = 0;
    int64_t zeni = 0;
    std::optional<std::string> requestId;  ///< As a purchase's: a trade sent again is made once.
    FIELDS(kome, ryo, merchantId, zeni, requestId);
};
struct RDHMerchantExchange : RDHBase {
    int64_t gainedKome = 0;
    int64_t gainedZeni = 0;
    int ryo = 0;
    REPLY_FIELDS(gainedKome, gainedZeni, ryo);
};
ENDPOINT(81, Merchant, Exchange, "merchant/exchange", MerchantTradeBody, RDHMerchantExchange);

}  // namespace tw
