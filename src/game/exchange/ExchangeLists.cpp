/*
 * Turns the shops of a list reply into the tabs of each exchange. GemTabs, PointTabs and
 * TicketTabs pick shops with FindShop and pass them to TabOf, which wraps the matching goods with
 * their shop's id, end date and lock state. The position in the returned list is the tab's index,
 * so the order of the entries must agree with the screen's tab objects. A missing shop still
 * yields an empty tab, which keeps the later indexes in place.
 */
#include "game/exchange/ExchangeLists.h"

#include <algorithm>

#include "game/master/ExchangeGoods.h"

namespace tw::exchange {
namespace {

using GameServer::ePresentKind;
using Shop = std::shared_ptr<RDHTypes::ExchangeShop>;

// With no kinds given the tab takes every good of the shop; otherwise a good whose kind is not
// listed is left out. Null entries are skipped in both cases.
ExchangeShopFrame::Tab TabOf(const Shop& shop, bool limited, bool lockable,
                             std::initializer_list<ePresentKind> kinds = {}) {
    ExchangeShopFrame::Tab tab{.shop = shop};
    if (!shop) return tab;
    const auto add = [&](const std::shared_ptr<RDHTypes::ExchangeShopItem>& item) {
        tab.items.push_back(std::make_shared<ExchangeItemInfo>(ExchangeItemInfo{.m_Item = item,
                                                                                .m_EndDate = shop->end_date,
                                                                                .m_nShopID = shop->id,
                                                                                .m_bLimit = limited,
                                                                                .m_bLock = lockable && IsLock(*item)}));
    };
    if (kinds.size() == 0) {
        for (const auto& item : shop->items) {
            if (item) add(item);
        }
        return tab;
    }
    // One walk per kind, so that the kinds come in the order given and each in the shop's order.
    for (const ePresentKind kind : kinds) {
        for (const auto& item : shop->items) {
            if (item && item->kind == kind) add(item);
        }
    }
    return tab;
}

}  // namespace

Shop FindShop(const std::vector<RDHTypes::ExchangeShop>& shops, int permanent, int skip) {
    for (const RDHTypes::ExchangeShop& shop : shops) {
        if (shop.permanent != permanent) continue;
        // Only shops that match use up the skip. With skip 1 the first match lowers it to 0 and is
        // passed over, and the second is returned.
        if (skip-- > 0) continue;
        // The shop is copied, so a tab may outlive the reply's vector, while the goods stay shared
        // because the shop holds them by pointer.
        return std::make_shared<RDHTypes::ExchangeShop>(shop);
    }
    return nullptr;
}

int FirstTab(const Tabs& tabs, int usual) {
    const auto hasGoods = [&](int tab) {
        return tab >= 0 && tab < static_cast<int>(tabs.size()) && !tabs[static_cast<size_t>(tab)].items.empty();
    };
    if (hasGoods(usual)) return usual;
    for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab) {
        if (hasGoods(tab)) return tab;
    }
    // No tab has goods, so the usual one is kept within range: 7 of 5 tabs gives 4, and an empty
    // list gives 0.
    return std::clamp(usual, 0, std::max(0, static_cast<int>(tabs.size()) - 1));
}

bool IsLock(const RDHTypes::ExchangeShopItem& item) {
    return IsLockedGood(item, OwnsGear);
}

Tabs GemTabs(const std::vector<RDHTypes::ExchangeShop>& shops) {
    const Shop limited = FindShop(shops, 0);
    // Looked up once, so the four permanent tabs hold the same shop object.
    const Shop normal = FindShop(shops, 1);
    return {TabOf(limited, true, false), TabOf(normal, false, false, {ePresentKind::BUILDING}),
            TabOf(normal, false, false, {ePresentKind::COMMANDER}), TabOf(normal, false, false, {ePresentKind::GEAR}),
            TabOf(normal, false, false, {ePresentKind::OTHER})};
}

Tabs PointTabs(const std::vector<RDHTypes::ExchangeShop>& shops) {
    const Shop normal = FindShop(shops, 1);
    return {TabOf(FindShop(shops, 0), true, true), TabOf(FindShop(shops, 0, 1), true, true),
            TabOf(normal, false, true, {ePresentKind::GEAR, ePresentKind::COMMANDER}),
            TabOf(normal, false, true, {ePresentKind::BUILDING}), TabOf(normal, false, true, {ePresentKind::ITEM})};
}

Tabs TicketTabs(const std::vector<RDHTypes::ExchangeShop>& shops) {
    return {TabOf(FindShop(shops, 0), true, true), TabOf(FindShop(shops, 0, 1), true, true),
            TabOf(FindShop(shops, 1), false, true)};
}

}  // namespace tw::exchange
