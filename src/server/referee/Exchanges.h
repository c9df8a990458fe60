// The goods of the exchange shops as the content lists them, and the sales that run at a given time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Shop.h"

namespace tw::Server {

/// A shop of the catalogue. A permanent one is always open. A limited one holds sales of `days` days one after the
/// other from `anchor`; each sale is a shop of its own, with an id of its own, so that what a lord bought in one sale
/// does not count in the next and a purchase from a sale that has ended is told apart from one of a good that never
/// was.
struct CatalogueShop {
    int id = 0;
    std::string name;
    std::string message;
    std::string url;  ///< Below the server's site.
    int permanent = 1;
    DateTime anchor;
    int days = 0;
    int ticket_id = 0;
    std::vector<RDHTypes::ExchangeShopItem> items;
    FIELDS(id, name, message, url, permanent, anchor, days, ticket_id, items);
};

/// A ticket that is worth nothing after `expires`: what a lord holds of it then is turned into `rate` of `into` each.
struct TicketConversion {
    int itemId = 0;
    DateTime expires;
    int into = 0;
    int rate = 1;
    FIELDS(itemId, expires, into, rate);
};

struct ExchangeCatalogue {
    std::vector<CatalogueShop> gems;
    std::vector<CatalogueShop> battlePoints;
    std::vector<CatalogueShop> tickets;
    std::vector<TicketConversion> conversions;
    FIELDS(gems, battlePoints, tickets, conversions);

    /// Reads the catalogue's JSON; an absent file is an empty catalogue. Throws std::runtime_error for one that does
    /// not parse or that names a shop twice.
    static ExchangeCatalogue Load(const std::string& path);
};

/// Where a shop id points: the shop of the catalogue, and for a limited one the number of its sale.
struct SaleRef {
    const CatalogueShop* shop = nullptr;
    int sale = 0;
};

/// The gear of the battle-point goods that stay locked until their buyer owns such a gear.
std::set<int> LockableGear(const ExchangeCatalogue& catalogue);

/// A limited sale's shop id: the catalogue's id times this, plus the sale's number.
inline constexpr int kSalesPerShop = 10000;

/// The shops that are open at `now`, as the list request tells them, with their goods' bought counts at 0.
std::vector<RDHTypes::ExchangeShop> OpenShops(const std::vector<CatalogueShop>& catalogue, const DateTime& now);
/// The shop that an id sent back names, whether open or not; none for an id that no shop ever had.
SaleRef FindSale(const std::vector<CatalogueShop>& catalogue, int shopId);
/// The number of the sale that runs at `now`, and its end.
int SaleAt(const CatalogueShop& shop, const DateTime& now);
DateTime SaleEnd(const CatalogueShop& shop, int sale);

}  // namespace tw::Server
