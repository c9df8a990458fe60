/*
 * The constructor does all the work in one pass over the town's buildings: it adds up the hourly
 * production, counts three kinds of building and takes the covered cells off the lord's square.
 * The town is held by a plain pointer that is not owned here, so it has to outlive this object and
 * its copies wherever m_DataManager is read.
 */
#include "game/castle/select/CastleSelectDetailData.h"

#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"

namespace tw {
namespace {

constexpr float kSecondsPerHour = 3600;

}  // namespace

CastleSelectDetailData::CastleSelectDetailData(CastleDataManager* record, int townID)
    : m_TownID(townID), m_DataManager(record) {
    const LevelParam::Ptr level = LevelParam::Get(UserDataManager::Instance().GetPlayerDataManager().level);
    // The open land is a square whose side depends on the player's level: a grid_num of 20 gives
    // 400 cells. Without a row for the level the count starts at 0.
    const int side = level ? level->grid_num : 0;
    m_EnptyGridNum = side * side;
    // Without a town the whole square counts as free, and the other figures stay 0.
    if (!record) return;
    using eItem = BuildingParam::eBuildingItem;
    for (const BuildingDataPtr& building : record->GetBuildingList()) {
        const BuildingParam::Ptr row = BuildingParam::Get(building->buildingID());
        if (!row) continue;
        // The test for a product time above 0 also keeps perHour from dividing by zero.
        if (BuildingUtil::IsProductableState(building->GetDataRaw()) && row->m_ProductTime > 0) {
            // Multiplied before dividing, so that a whole number per hour stays whole: 20 every 600 seconds would
            // come out above 120 the other way round, and the summary rounds it up.
            const auto perHour = [&](int product) {
                return static_cast<float>(product) * kSecondsPerHour / static_cast<float>(row->m_ProductTime);
            };
            // The two goods are tested separately, so a building that yields both adds to both
            // sums.
            if (row->m_Meal > 0) m_MealProduct += perHour(building->CalcKomeProduct(townID));
            if (row->m_Commerce > 0) m_CommerceProduct += perHour(building->CalcZeniProduct(townID));
        }
        switch (row->m_Item) {
            case eItem::eCommerce: ++m_CommerceBuildingNum; break;
            case eItem::eDecoration: ++m_DecorationBuildingNum; break;
            case eItem::eMeal: ++m_MealBuildingNum; break;
            default: break;
        }
        // Taken off for each building with a master row, whatever its kind and whether or not it
        // produces now.
        m_EnptyGridNum -= row->m_GridNum;
    }
}

}  // namespace tw
