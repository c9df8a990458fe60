// Every change of an amount that a player holds: coin, rice, gems, points, experience and counts of things. Each is
// checked here, so that no request takes what the player does not hold and no sum wraps around.
#pragma once

#include <cstdint>

#include "game/api/records/Player.h"
#include "server/routes/Route.h"

namespace tw::Server {

/// Adds `change`, which may be negative, to `held`. Throws Refusal `shortage`, having changed nothing, when the sum
/// would be below 0, and `overflow` when it would pass the largest int.
void Change(int& held, int64_t change, GameServer::eResult shortage,
            GameServer::eResult overflow = GameServer::eResult::INVALID_PARAMETERS);
/// Takes `cost`, which must not be negative, from `held`.
inline void Pay(int& held, int64_t cost, GameServer::eResult shortage) {
    RefuseIf(cost < 0, GameServer::eResult::INVALID_PARAMETERS);
    Change(held, -cost, shortage);
}
/// Adds what the server gives, which cannot be short.
inline void Gain(int& held, int64_t gain, GameServer::eResult overflow = GameServer::eResult::INVALID_PARAMETERS) {
    Change(held, gain, GameServer::eResult::INVALID_PARAMETERS, overflow);
}

/// An amount from 0 up to the largest int, as a device reports its totals. Throws Refusal INVALID_PARAMETERS.
int Checked(int64_t amount);

/// The lord's coin and rice are his device's, and the record follows them; but the device holds neither past what
/// the lord's level lets his storehouses keep.
enum class Purse { Coin, Rice };

/// The most of it that the lord can hold at his level: the largest int at a level that the table lacks.
int PurseCap(const RDHTypes::Player& player, Purse purse);
/// Sets the record to the device's total, from 0 up to the lord's cap. Throws Refusal INVALID_PARAMETERS, having
/// changed nothing, for any other.
void FollowTotal(RDHTypes::Player& player, Purse purse, int64_t total);
/// Adds `change`, which may be negative, to the record's coin or rice, keeping it within 0 and the cap, as the device
/// keeps its own.
void AddToPurse(RDHTypes::Player& player, Purse purse, int64_t change);

}  // namespace tw::Server
