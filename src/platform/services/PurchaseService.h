// The platform's store, where the player pays for gems. The game hands it the product and the payload that the game
// server gave for the purchase, and then asks once a frame how it went.
//
// The desktop form takes no money. It hands the payload to the store route of the game server ("store_url" and
// "purchase"), which credits the gems once for each payload, and reports that server's answer. Without that setting
// purchases are not supported, nor with it empty.
#pragma once

#include <optional>
#include <string>

namespace tw::PurchaseService {

enum class eOutcome {
    None,  ///< No purchase yet.
    Waiting,
    Succeeded,
    Cancelled,  ///< The player changed their mind in the store.
    Failed,
    NotSupported,
};

/// Starts a purchase; the one before it, if it still waits, is dropped and may or may not have been paid. The payload
/// names the product to the server; `productId` is what the store sells.
void BuyProduct(const std::string& productId, const std::string& payload);
/// How the last purchase went. Main thread only; the answer comes on a later frame.
eOutcome GetOutcome();
/// The gem balance that the store reported with the last success.
std::optional<int> GetRyo();
/// Forgets the last purchase, and drops it if it still waits.
void Release();

}  // namespace tw::PurchaseService
