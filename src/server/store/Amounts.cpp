/*
 * Changes the amounts a player holds, with the sum checked first: Change refuses a result outside
 * 0 and the largest int, while AddToPurse cuts coin and rice to the lord's cap and FollowTotal
 * refuses a total past it.
 */
#include "server/store/Amounts.h"

#include <algorithm>
#include <limits>

#include "game/master/LevelParam.h"

namespace tw::Server {

void Change(int& held, int64_t change, GameServer::eResult shortage, GameServer::eResult overflow) {
    // Added in 64 bits, so that 2147483647 + 1 reaches the overflow check instead of wrapping.
    const int64_t sum = int64_t{held} + change;
    RefuseIf(sum < 0, shortage);
    RefuseIf(sum > std::numeric_limits<int>::max(), overflow);
    held = static_cast<int>(sum);
}

int Checked(int64_t amount) {
    RefuseIf(amount < 0 || amount > std::numeric_limits<int>::max(), GameServer::eResult::INVALID_PARAMETERS);
    return static_cast<int>(amount);
}

namespace {

int& Held(RDHTypes::Player& player, Purse purse) {
    return purse == Purse::Coin ? player.zeni : player.food;
}

}  // namespace

int PurseCap(const RDHTypes::Player& player, Purse purse) {
    const LevelParam::Ptr row = LevelParam::Get(player.level);
    if (!row) return std::numeric_limits<int>::max();
    return purse == Purse::Coin ? row->trade_max : row->food_max;
}

void FollowTotal(RDHTypes::Player& player, Purse purse, int64_t total) {
    RefuseIf(total < 0 || total > PurseCap(player, purse), GameServer::eResult::INVALID_PARAMETERS);
    Held(player, purse) = static_cast<int>(total);
}

void AddToPurse(RDHTypes::Player& player, Purse purse, int64_t change) {
    int& held = Held(player, purse);
    // With 950 held and a cap of 1000, adding 100 gives 1000 and taking 2000 gives 0.
    held = static_cast<int>(std::clamp<int64_t>(int64_t{held} + change, 0, PurseCap(player, purse)));
}

}  // namespace tw::Server
