// What the shops' group shares with the others.
#pragma once

#include "game/api/records/Shop.h"
#include "server/Route.h"

namespace tw::Server {

/// The merchant of the day, with his rates of rice and coin.
RDHTypes::MerchantData Merchant(const Call& call);

}  // namespace tw::Server
