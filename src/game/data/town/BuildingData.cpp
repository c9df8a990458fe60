/*
 * Wraps a building's stored record and works out from the master table what the record does not
 * hold: its kind, its next level and its yield. Levels are consecutive ids, so levelling up means
 * moving to the next id. The yield overloads form a chain from the selected town to a town id, to
 * its lord's factor, to the rounded product. Rows are looked up at each call, and a missing row
 * gives a yield of 0.
 */
#include "game/data/town/BuildingData.h"

#include <cmath>

#include "game/core/LocalClock.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CitySkillParam.h"

namespace tw {
namespace {

/// Keeps a product that is whole up to float error from rounding up: 10 × 1.1 gives 11.
constexpr float kProductTolerance = 0.0001f;

// Rounds up: 10 × 1.15 is 11.5 and gives 12. A base of 0 still gives 0, as the small negative
// value rounds up to zero.
int Product(int base, float coefficient) {
    return static_cast<int>(std::ceil(static_cast<float>(base) * coefficient - kProductTolerance));
}

}  // namespace

BuildingData::BuildingData(const BuildingDataStructure& record) : m_record(record) {
    SetBuildingID(record.buildingID);
}

void BuildingData::SetBuildingID(BuildingParam::eID id) {
    m_record.buildingID = id;
    if (const auto row = BuildingParam::Get(id)) m_BuildingSpecID = BuildingParam::SpecID(id, row->m_bRotate);
}

// A kind of 0 means not worked out yet, so the lookup is tried again at each call until the id has
// a row; the result is then kept, which is why the field is mutable.
int BuildingData::buildingSpecID() const {
    if (m_BuildingSpecID == 0) {
        if (const auto row = BuildingParam::Get(m_record.buildingID)) {
            m_BuildingSpecID = BuildingParam::SpecID(m_record.buildingID, row->m_bRotate);
        }
    }
    return m_BuildingSpecID;
}

// Relies on the table leaving an unused id after a building's last level; otherwise the next
// building would pass for a further level.
bool BuildingData::IsLevelUpEnable() const {
    return BuildingParam::Get(m_record.buildingID + 1) != nullptr;
}

void BuildingData::LevelUp() {
    if (IsLevelUpEnable()) SetBuildingID(m_record.buildingID + 1);
}

void BuildingData::SetPos(Vector2 position) {
    m_record.gridX = position.x;
    m_record.gridY = position.y;
}

// `townID` is an index into the user's towns; outside that range the factor is a neutral 1.
float BuildingData::LordCoefficient(int townID, bool coins) const {
    const UserDataManager& user = UserDataManager::Instance();
    if (townID < 0 || townID >= user.GetCastleDataManagerCount()) return 1;
    const int lordID = user.GetCastleDataManager(townID).loadManageID;
    const CardPtr lord = lordID > 0 ? user.GetCardManager().GetCardDataByManageId(lordID) : nullptr;
    return coins ? CitySkillParam::CalcZeniCoefficient(m_record.buildingID, lord.get())
                 : CitySkillParam::CalcKomeCoefficient(m_record.buildingID, lord.get());
}

int BuildingData::CalcZeniProduct() const {
    return CalcZeniProduct(PlayerData().selectedTownID);
}

int BuildingData::CalcZeniProduct(int townID) const {
    return CalcZeniProduct(LordCoefficient(townID, true));
}

// The argument type picks the overload: 1 means town 1, 1.0f a factor of one. A double would be
// ambiguous.
int BuildingData::CalcZeniProduct(float coefficient) const {
    const auto row = BuildingParam::Get(m_record.buildingID);
    return row ? Product(row->m_Commerce, coefficient) : 0;
}

int BuildingData::CalcKomeProduct() const {
    return CalcKomeProduct(PlayerData().selectedTownID);
}

int BuildingData::CalcKomeProduct(int townID) const {
    return CalcKomeProduct(LordCoefficient(townID, false));
}

int BuildingData::CalcKomeProduct(float coefficient) const {
    const auto row = BuildingParam::Get(m_record.buildingID);
    return row ? Product(row->m_Meal, coefficient) : 0;
}

// A building has a single product time, so one that yields both goods restarts when either pool is
// emptied. Any other class changes nothing.
void BuildingData::SetupProductTimeForPayStore(BuildingParam::eBuildingClass storeClass) {
    using enum BuildingParam::eBuildingClass;
    const auto row = BuildingParam::Get(m_record.buildingID);
    if (!row) return;
    const bool fillsThisPool =
        (storeClass == eRiceStore && row->m_Meal > 0) || (storeClass == eMoneyStore && row->m_Commerce > 0);
    if (fillsThisPool) m_record.nextProductTime = LocalClock::GetNowTime().AddSeconds(row->m_ProductTime);
}

}  // namespace tw
