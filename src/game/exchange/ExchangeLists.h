// How each exchange sorts the shops of its list reply into its tabs.
#pragma once

#include <vector>

#include "game/api/records/Shop.h"
#include "game/exchange/ExchangeShopFrame.h"

namespace tw::exchange {

using Tabs = std::vector<ExchangeShopFrame::Tab>;

/// The first shop of the reply whose `permanent` is the given one, skipping `skip` such shops; null for none.
std::shared_ptr<RDHTypes::ExchangeShop> FindShop(const std::vector<RDHTypes::ExchangeShop>& shops, int permanent,
                                                 int skip = 0);
/// The tab to open: the usual one, or when that has no goods the first tab that has some, so that no goods are out of
/// reach behind a hidden bar.
int FirstTab(const Tabs& tabs, int usual);

/// Gear that only those who own it may buy, while the player owns none.
bool IsLock(const RDHTypes::ExchangeShopItem& item);

/// The gem exchange: every good of the limited shop, then the permanent shop's buildings, commanders, gear and
/// others, in the order of its tabs. Nothing is locked.
Tabs GemTabs(const std::vector<RDHTypes::ExchangeShop>& shops);
/// The battle-point exchange: the two limited shops, then the permanent shop's gear and commanders, its buildings,
/// and its items.
Tabs PointTabs(const std::vector<RDHTypes::ExchangeShop>& shops);
/// The ticket exchange: the two limited shops and the permanent one, each with all its goods.
Tabs TicketTabs(const std::vector<RDHTypes::ExchangeShop>& shops);

}  // namespace tw::exchange
