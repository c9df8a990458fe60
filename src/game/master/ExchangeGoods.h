// What the exchanges that are paid in battle points and tickets offer a lord, as their lists show it and as the server
// sells it.
#pragma once

#include "game/api/records/Shop.h"

namespace tw {

/// A good of gear that is sold only to those who own that gear already is locked for a lord who owns none: the list
/// shows it under a cover and offers no purchase of it. `ownsGear(gearId)` tells whether he owns gear of that id.
template <class OwnsGear>
bool IsLockedGood(const RDHTypes::ExchangeShopItem& item, OwnsGear&& ownsGear) {
    return item.lockable == 1 && item.kind == GameServer::ePresentKind::GEAR && !ownsGear(item.itemId);
}

}  // namespace tw
