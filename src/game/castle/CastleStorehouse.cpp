/*
 * Holds the coin and rice pools between the buildings that fill them and the purse they empty
 * into. A town is bound first, then its storehouses are set, and then UpdateStoreMax works out the
 * maxima; until then these are 0 and Add can store nothing. Both goods run through the same code,
 * with a Side naming the fields that differ.
 */
#include "game/castle/CastleStorehouse.h"

#include <algorithm>
#include <tuple>

#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CitySkillParam.h"
#include "game/master/LevelParam.h"
#include "game/master/StoreParam.h"

namespace tw {

DEFINE_COMPONENT(CastleStorehouse) {
    HANDLERS(OnClickButtonCoin, OnClickButtonKome);
}

/// One of the two pools with what belongs to it: its maximum, the purse it empties into, and that purse's cap.
struct CastleStorehouse::Side {
    // These are references, so Pay and UpdateStoreMax change the component's own pool and the
    // player's purse through a Side, even a const one.
    int64_t& pool;
    int64_t& maximum;
    int64_t& purse;
    int LevelRow::*cap;
    BuildingParam::eBuildingClass storeClass;
};

CastleStorehouse::Side CastleStorehouse::CoinSide() {
    return {m_MoneyPool, m_MoneyPoolMax, PlayerData().zeni, &LevelRow::trade_max,
            BuildingParam::eBuildingClass::eMoneyStore};
}

CastleStorehouse::Side CastleStorehouse::RiceSide() {
    return {m_RicePool, m_RicePoolMax, PlayerData().kome, &LevelRow::food_max,
            BuildingParam::eBuildingClass::eRiceStore};
}

void CastleStorehouse::Awake() {
    Instance = this;
}

void CastleStorehouse::Setup() {
    SetCastleData(&UserDataManager::Instance().GetSelectedCastleDataManager());
}

// Binding null is allowed and empties both pools.
void CastleStorehouse::SetCastleData(CastleDataManager* town) {
    m_DataManager = town;
    m_MoneyPool = town ? town->zeni : 0;
    m_RicePool = town ? town->kome : 0;
}

void CastleStorehouse::SetStorehouses(const std::vector<BuildingDataPtr>& buildings) {
    const auto firstOf = [&](BuildingParam::eBuildingClass storeClass) -> BuildingDataPtr {
        for (const BuildingDataPtr& building : buildings) {
            const auto row = BuildingParam::Get(building->buildingID());
            if (row && row->m_Class == storeClass) return building;
        }
        return nullptr;
    };
    m_ZeniStore = firstOf(BuildingParam::eBuildingClass::eMoneyStore);
    m_KomeStore = firstOf(BuildingParam::eBuildingClass::eRiceStore);
}

const CardData* CastleStorehouse::Lord() const {
    if (!m_DataManager || m_DataManager->loadManageID <= 0) return nullptr;
    return UserDataManager::Instance().GetCardManager().GetCardDataByManageId(m_DataManager->loadManageID).get();
}

// `store` must not be null. The lord's skill is added to the capacity and may lower it, but not
// below 0: 1000 with a bonus of 200 gives 1200, and 1000 with -1200 gives 0.
int64_t CastleStorehouse::MaximumWith(const BuildingDataPtr& store, BuildingParam::eBuildingClass storeClass,
                                      const CardData* lord) const {
    const auto building = BuildingParam::Get(store->buildingID());
    const auto capacity = building ? StoreParam::Get(building->m_BuildingLv, storeClass) : nullptr;
    int64_t maximum = capacity ? capacity->m_StoreMax : 0;
    if (const auto skill = lord ? lord->GetCitySkillParam() : nullptr) {
        maximum += storeClass == BuildingParam::eBuildingClass::eRiceStore ? skill->m_KomeStore : skill->m_ZeniStore;
        if (maximum < 1) maximum = 0;
    }
    return maximum;
}

void CastleStorehouse::RestartProducers(BuildingParam::eBuildingClass storeClass) {
    if (!m_DataManager) return;
    for (const BuildingDataPtr& building : m_DataManager->GetBuildingList()) {
        building->SetupProductTimeForPayStore(storeClass);
    }
}

void CastleStorehouse::UpdateStoreMax(bool resetProductTime) {
    const CardData* lord = Lord();
    for (auto [side, store, button] :
         {std::tuple{CoinSide(), m_ZeniStore, &m_Zeni}, std::tuple{RiceSide(), m_KomeStore, &m_Kome}}) {
        // Without its storehouse or a capacity row for its level, a side keeps its pool as it is.
        const auto building = store ? BuildingParam::Get(store->buildingID()) : nullptr;
        if (!building || !StoreParam::Get(building->m_BuildingLv, side.storeClass)) continue;
        // Tested against the old maximum, before the next line replaces it: a pool at 500 of 500
        // was full even if the new maximum is 800. A maximum of 0 was never worked out and does
        // not count as full.
        if (side.maximum > 0 && side.pool >= side.maximum && resetProductTime) RestartProducers(side.storeClass);
        side.maximum = MaximumWith(store, side.storeClass, lord);
        if (side.maximum >= side.pool) continue;
        side.pool = side.maximum;
        WriteThrough();
        SetFlicker(*button, true);
    }
}

// Refuses for fullness only when both goods are paid and both pools are full. Otherwise it returns
// true, and what does not fit is lost: 50 coins into 480 of 500 leave 500.
bool CastleStorehouse::Add(int64_t coins, int64_t rice) {
    if (TownScreen::Instance && TownScreen::Instance->IsVisitingAlly()) return false;
    if (!m_DataManager) return false;
    if (coins >= 1 && rice >= 1 && IsMoneyPooiFilled() && IsRicePoolFilled()) return false;
    m_MoneyPool = std::min(m_MoneyPoolMax, m_MoneyPool + coins);
    m_RicePool = std::min(m_RicePoolMax, m_RicePool + rice);
    WriteThrough();
    return true;
}

// Puts the whole pool into the purse, then returns what exceeds the cap. With 300 in the pool, 900
// in the purse and a cap of 1000, the purse ends at 1000, the pool keeps 200 and the result is
// 100.
int CastleStorehouse::Pay(const Side& side) {
    const int64_t old = side.pool;
    side.purse += old;
    if (old >= side.maximum) RestartProducers(side.storeClass);
    const auto level = LevelParam::Get(PlayerData().level);
    // Without a row for the player's level there is no cap, and the whole pool moves.
    const int64_t cap = level ? (*level).*side.cap : side.purse;
    if (side.purse > cap) {
        // The minimum keeps the pool from growing beyond its old stock if the purse was above the
        // cap beforehand.
        side.pool = std::min(side.purse - cap, old);
        side.purse = cap;
    } else {
        side.pool = 0;
    }
    WriteThrough();
    return static_cast<int>(old - side.pool);
}

int CastleStorehouse::PayMoney() {
    return Pay(CoinSide());
}

int CastleStorehouse::PayRice() {
    return Pay(RiceSide());
}

// Only compares and changes no pool: 500 in a pool against a maximum of 350 reports 150. A side
// without a storehouse has a maximum of 0 here, so its whole pool is reported.
bool CastleStorehouse::IsWarningUpdateStoreMax(const CardData* lord, int& coins, int& rice) const {
    const auto cut = [&](const BuildingDataPtr& store, BuildingParam::eBuildingClass storeClass, int64_t pool) {
        const int64_t maximum = store ? MaximumWith(store, storeClass, lord) : 0;
        return static_cast<int>(std::max<int64_t>(pool - maximum, 0));
    };
    coins = cut(m_ZeniStore, BuildingParam::eBuildingClass::eMoneyStore, m_MoneyPool);
    rice = cut(m_KomeStore, BuildingParam::eBuildingClass::eRiceStore, m_RicePool);
    return coins > 0 || rice > 0;
}

void CastleStorehouse::ClearPool() {
    m_MoneyPool = 0;
    m_RicePool = 0;
}

void CastleStorehouse::WriteThrough() {
    if (!m_DataManager) return;
    m_DataManager->zeni = m_MoneyPool;
    m_DataManager->kome = m_RicePool;
}

// Lets go of the town and its storehouses but leaves the pools and maxima standing; with no town
// bound, Add refuses.
void CastleStorehouse::Clear() {
    m_DataManager = nullptr;
    m_ZeniStore = nullptr;
    m_KomeStore = nullptr;
}

void CastleStorehouse::Delete() {
    Clear();
    Object()->Destroy();
}

// Delete leaves Instance as it is, so it is emptied here.
void CastleStorehouse::DestructForReturnTitle() {
    Delete();
    Instance = {};
}

}  // namespace tw
