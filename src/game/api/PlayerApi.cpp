/*
 * Prices coin and building time in gems, using the rates that the login reply brought.
 */
#include "game/api/PlayerApi.h"

namespace tw {
namespace {

constexpr int kCoinPerGem = 1;
constexpr int kSecondsPerGem = 2;

std::optional<int> GemsFor(int64_t amount, int amountPerGem) {
    // A rate of 0 means that there is no such exchange, and it would divide by zero below.
    if (amountPerGem <= 0) return std::nullopt;
    // Rounds up: at 100 for a gem, 101 gives (101 + 99) / 100 = 2, and 0 gives 0.
    return static_cast<int>((amount + amountPerGem - 1) / amountPerGem);
}

}  // namespace

std::optional<int> RDHPlayerLogin::GemsForCoin(int64_t coin) const {
    return GemsFor(coin, At(exchangeRate, kCoinPerGem));
}

std::optional<int> RDHPlayerLogin::GemsForSeconds(int64_t seconds) const {
    return GemsFor(seconds, At(exchangeRate, kSecondsPerGem));
}

}  // namespace tw
