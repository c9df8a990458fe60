// Every change of an amount that a player holds: coin, rice, gems, points, experience and counts of things. Each is
// checked here, so that no request takes what the player does not hold and no sum wraps around.
#pragma once

#include <cstdint>

#include "server/Route.h"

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

}  // namespace tw::Server
