/*
 * Works out what an exchange shows about one good from the shop record that the good shares: how
 * many are left, whether it is sold out, and its texts. Nothing is cached, so after CountPurchase
 * raises the record's count, the next call of GetItemCount, IsSoldOut or CountText already gives
 * the new state. The gear helpers walk the player's owned gear afresh at each call.
 */
#include "game/exchange/ExchangeItem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/GearData.h"
#include "game/shop/ShopBuildingListInfoWindow.h"
#include "game/ui/ItemParam.h"

namespace tw {

int ExchangeItemInfo::GetItemCount() const {
    if (!m_Item) return 0;
    return std::max(0, m_Item->max - m_Item->count);
}

bool ExchangeItemInfo::IsSoldOut() const {
    if (!m_Item) return false;
    // A max of 0 stands for no limit, and GetItemCount gives 0 for it too, so the limit is tested
    // first. With max 3 and count 3 the good is sold out.
    if (m_Item->max >= 1 && GetItemCount() == 0) return true;
    if (m_Item->kind != GameServer::ePresentKind::BUILDING) return false;
    // One purchase uses up a building even without a limit, and so does a building that the town
    // has opened by other means.
    return m_Item->count >= 1 || UserDataManager::Instance().GetBuildingLockManager().IsOpend(m_Item->itemId);
}

namespace exchange {

std::string TimeText(int seconds) {
    return ShopBuildingListInfoWindow::CreateTimeString(TimeSpan::FromSeconds(seconds));
}

std::string EndText(const ExchangeItemInfo& info) {
    if (!info.m_bLimit) return {};
    const DateTime& end = info.m_EndDate;
    return fmt::format("{}年{}月{}日{}時{}分まで", end.Year(), end.Month(), end.Day(), end.Hour(), end.Minute());
}

std::string CountText(const ExchangeItemInfo& info) {
    if (!info.m_Item || info.m_Item->max == 0) return "無制限";
    return fmt::format("{}個", info.GetItemCount());
}

void CountPurchase(RDHTypes::ExchangeShopItem& item) {
    item.count = std::min(item.count + 1, item.max);
}

void EnsureHeldItems() {
    ItemParam::Ensure();
}

bool OwnsGear(int gearId) {
    const auto gear = OwnedGear().GetAllGearArray();
    return std::ranges::any_of(gear, [&](const GearPtr& held) { return held && held->gearId == gearId; });
}

int HeldGearCount(const RDHTypes::ExchangeShopItem& item) {
    if (item.kind != GameServer::ePresentKind::GEAR) return 0;
    for (const GearPtr& held : OwnedGear().GetAllGearArray()) {
        if (held && held->gearId == item.itemId) return held->count;
    }
    return 0;
}

}  // namespace exchange
}  // namespace tw
