// One good of an exchange as its list and panels show it, and the texts that they share.
#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "game/api/records/Shop.h"

namespace tw {

/// A good of a shop with what the list needs to show and sell it. The good itself is the very record of the shop's
/// list reply, so that a count raised after a purchase shows wherever the good is shown.
struct ExchangeItemInfo {
    std::shared_ptr<RDHTypes::ExchangeShopItem> m_Item;
    DateTime m_EndDate;
    int m_nShopID = 0;
    bool m_bLimit = false;  ///< From a shop of limited time.
    bool m_bLock = false;   ///< Gear that only those who own it may buy; the gem exchange locks nothing.

    /// How many the player may still buy: max − count, and 0 below 1.
    int GetItemCount() const;
    /// Bought up to a limit, or a building that was bought or that the town has opened already.
    bool IsSoldOut() const;
};
using ExchangeItemPtr = std::shared_ptr<ExchangeItemInfo>;

namespace exchange {

/// The largest unit of a span that is not zero and the next one: "1日1時間", "59分59秒"; empty for 0.
std::string TimeText(int seconds);
/// "2026年3月5日9時5分まで" for the limited goods, empty for the others.
std::string EndText(const ExchangeItemInfo& info);
/// The remaining count with "個", or "無制限" for a good without a limit.
std::string CountText(const ExchangeItemInfo& info);

/// Raises the bought count after a purchase, capped at the limit even when that is 0, as the list has always shown.
void CountPurchase(RDHTypes::ExchangeShopItem& item);

/// Makes sure that the store of the lord's items and the tickets' icons is there: the exchanges show tickets and are
/// paid in them. Made by the first exchange that opens, it fetches both at once and outlives every exchange.
void EnsureHeldItems();

/// Whether the player owns gear of this id; the lock rule of the exchanges.
bool OwnsGear(int gearId);
/// The count of the first owned gear of this id, or 0; for gear goods only.
int HeldGearCount(const RDHTypes::ExchangeShopItem& item);

}  // namespace exchange
}  // namespace tw
