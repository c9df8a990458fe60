// What the shops' group shares with the others.
#pragma once

#include "game/api/records/Shop.h"
#include "server/routes/Route.h"

namespace tw::Server {

class Store;

/// What shop/get_payload hands the store for a purchase.
struct StorePayload {
    std::string productId;
    int quantity = 0;  ///< Gems.
    int playerId = 0;
    std::string nonce;
    FIELDS(productId, quantity, playerId, nonce);
};

/// Credits the gems of a purchase whose payload the store hands back, once. Returns the new balance. Throws Refusal
/// for a payload that names no prepared purchase.
int CreditPurchase(Store& store, const std::string& payload, const DateTime& now);

/// The merchant of the day, with his rates of rice and coin.
RDHTypes::MerchantData Merchant(const Call& call);

}  // namespace tw::Server
