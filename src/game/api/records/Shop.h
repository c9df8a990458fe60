// The gem store, the exchange shops, the merchant, presents and notices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/records/Codes.h"
#include "game/api/records/Gear.h"

namespace tw::RDHTypes {

/// A pack of gems in the platform's store.
struct ShopItem {
    int id = 0;
    std::string productId;
    std::string name;
    int quantity = 0;
    int price = 0;  ///< In yen.
    int priceTier = 0;
    GameServer::eDevicePlatform platform{};
    FIELDS(id, productId, name, quantity, price, priceTier, platform);
};

struct ExchangeShopItem {
    int id = 0;
    std::string name;
    GameServer::ePresentKind kind{};
    int itemId = 0;  ///< In the table of that kind.
    int level = 0;
    int amount = 0;
    int cost = 0;
    int count = 0;     ///< How many the player has bought.
    int max = 0;       ///< How many one player may buy; 0 for any number.
    int lockable = 0;  ///< 1 for gear that is sold only to those who own it already.
    FIELDS(id, name, kind, itemId, level, amount, cost, count, max, lockable);
};
using RyoShopItem = ExchangeShopItem;

/// A shop that is paid in gems, battle points or tickets.
struct ExchangeShop {
    int id = 0;
    std::string name;
    std::string message;
    std::string url;
    int permanent = 0;  ///< 1, or 0 for one that closes at `end_date`.
    DateTime end_date;
    int ticket_id = 0;  ///< The item that pays in a ticket shop.
    std::vector<std::shared_ptr<ExchangeShopItem>> items;
    FIELDS(id, name, message, url, permanent, end_date, ticket_id, items);
};
using RyoShop = ExchangeShop;
using BattlePointShop = ExchangeShop;
using TicketShop = ExchangeShop;

/// Items that have expired, and at the same index what the server has turned each into.
struct ExpiredItemConvertInfo {
    std::vector<DeckItem> expiredItems;
    std::vector<DeckItem> resultItems;
    FIELDS(expiredItems, resultItems);
};

struct Merchant {
    int id = 0;
    int ryo = 0;
    int zeni = 0;
    int kome = 0;
    FIELDS(id, ryo, zeni, kome);
};

struct MerchantData {
    std::vector<Merchant> merchants;
    std::string description;
    DateTime endAt;
    float zeni_kome = 0;  ///< Rice for one coin.
    float kome_zeni = 0;  ///< Coin for one rice.
    FIELDS(merchants, description, endAt, zeni_kome, kome_zeni);
};

/// A present, or a treasure box won in battle.
struct PresentBox {
    int id = 0;
    std::string title;
    std::string message;
    GameServer::ePresentKind kind{};
    int itemId = 0;  ///< In the table of that kind.
    int amount = 0;
    int level = 0;
    int cardArousal = 0;
    GameServer::eTreasureBoxType treasureBoxType{};
    int boxKind = 0;
    DateTime createdAt;
    DateTime expireAt;  ///< Up to the Unix epoch, this means 31 days after `createdAt`.
    FIELDS(id, title, message, kind, itemId, amount, level, cardArousal, treasureBoxType, boxKind, createdAt, expireAt);
};

/// A notice, with the gifts that reading it brings.
struct Notice {
    int id = 0;
    std::string title;
    std::string body;
    DateTime startAt;
    DateTime endAt;
    bool isRead = false;
    int zeni = 0;
    int food = 0;
    int ryo = 0;
    int friendPoint = 0;
    int commanderId = 0;
    int itemId = 0;
    int buildingId = 0;
    int specialityId = 0;
    int bgId = 0;
    int effectId = 0;
    FIELDS(id, title, body, startAt, endAt, isRead, zeni, food, ryo, friendPoint, commanderId, itemId, buildingId,
           specialityId, bgId, effectId);
};

}  // namespace tw::RDHTypes
