/*
 * Loads the exchange catalogue from JSON and converts between its shops and the shop ids of the
 * open list. Load checks the shops first, because the sale arithmetic divides by a shop's days and
 * packs shop and sale into one number. OpenShops builds the list for a given time, and FindSale
 * takes such an id apart again.
 */
#include "server/referee/Exchanges.h"

#include <set>
#include <stdexcept>

#include "base/Json.h"
#include "platform/Files.h"

namespace tw::Server {
namespace {

// Ids from 1 to 9999, unique within one list, keep listed ids apart: a permanent shop goes by its
// own id, a limited one by 10000 or more.
void CheckShops(const std::vector<CatalogueShop>& shops, const std::string& path) {
    std::set<int> ids;
    for (const CatalogueShop& shop : shops) {
        if (shop.id <= 0 || shop.id >= kSalesPerShop || !ids.insert(shop.id).second)
            throw std::runtime_error(path + ": the shop id " + std::to_string(shop.id) + " is out of range or twice");
        if (shop.permanent == 0 && shop.days <= 0)
            throw std::runtime_error(path + ": the limited shop " + std::to_string(shop.id) + " needs its days");
    }
}

int64_t SaleTicks(const CatalogueShop& shop) {
    return TimeSpan::FromDays(shop.days).Ticks();
}

}  // namespace

std::set<int> LockableGear(const ExchangeCatalogue& catalogue) {
    std::set<int> gear;
    for (const CatalogueShop& shop : catalogue.battlePoints) {
        for (const RDHTypes::ExchangeShopItem& item : shop.items) {
            if (item.lockable == 1 && item.kind == GameServer::ePresentKind::GEAR) gear.insert(item.itemId);
        }
    }
    return gear;
}

ExchangeCatalogue ExchangeCatalogue::Load(const std::string& path) {
    const std::optional<std::string> text = Files::Read(path);
    if (!text) return {};
    ExchangeCatalogue catalogue;
    try {
        catalogue = JsonMapper::ToObject<ExchangeCatalogue>(*text);
    } catch (const JsonError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    for (const auto* shops : {&catalogue.gems, &catalogue.battlePoints, &catalogue.tickets}) CheckShops(*shops, path);
    return catalogue;
}

// With an anchor of 1 March and 7 days, 15 March gives 14 / 7 = sale 2. SaleEnd puts its end on 22
// March, an instant that already counts as sale 3.
int SaleAt(const CatalogueShop& shop, const DateTime& now) {
    if (shop.permanent != 0 || now < shop.anchor) return -1;
    return static_cast<int>((now - shop.anchor).Ticks() / SaleTicks(shop));
}

DateTime SaleEnd(const CatalogueShop& shop, int sale) {
    return shop.anchor + TimeSpan::FromTicks(SaleTicks(shop) * (sale + 1));
}

std::vector<RDHTypes::ExchangeShop> OpenShops(const std::vector<CatalogueShop>& catalogue, const DateTime& now) {
    std::vector<RDHTypes::ExchangeShop> open;
    for (const CatalogueShop& shop : catalogue) {
        RDHTypes::ExchangeShop listed{.id = shop.id,
                                      .name = shop.name,
                                      .message = shop.message,
                                      .url = shop.url,
                                      .permanent = shop.permanent,
                                      .end_date = DateTime::MaxValue(),
                                      .ticket_id = shop.ticket_id};
        if (shop.permanent == 0) {
            const int sale = SaleAt(shop, now);
            // Sale number 10000 would run into the ids of the next shop.
            if (sale < 0 || sale >= kSalesPerShop) continue;
            listed.id = shop.id * kSalesPerShop + sale;
            listed.end_date = SaleEnd(shop, sale);
        }
        // Each listed good is a copy, so changes to it leave the catalogue alone.
        for (const RDHTypes::ExchangeShopItem& item : shop.items)
            listed.items.push_back(std::make_shared<RDHTypes::ExchangeShopItem>(item));
        open.push_back(std::move(listed));
    }
    return open;
}

// Id 30002 gives shop 3, sale 2, without asking whether that sale has begun. The result points
// into `catalogue`, which must outlive it.
SaleRef FindSale(const std::vector<CatalogueShop>& catalogue, int shopId) {
    for (const CatalogueShop& shop : catalogue) {
        if (shop.permanent != 0 && shop.id == shopId) return {&shop, 0};
        if (shop.permanent == 0 && shopId / kSalesPerShop == shop.id) return {&shop, shopId % kSalesPerShop};
    }
    return {};
}

}  // namespace tw::Server
