/*
 * Loads what each storehouse holds, keyed by level and building class together, since both
 * storehouses use the same level numbers.
 */
#include "game/master/StoreParam.h"

namespace tw {

static void ReadStore(const CsvRow& cells, StoreParam::Rows& rows) {
    using Class = BuildingParam::eBuildingClass;
    const auto storehouse = cells.As<Class>(0);
    // Rows of other classes are skipped.
    if (storehouse != Class::eMoneyStore && storehouse != Class::eRiceStore) return;
    rows.Add({cells.Int(1), storehouse}, {.m_Lv = cells.Int(1), .m_StoreMax = cells.Int(2)});
}

MASTER_TABLE(StoreParam, "StoreParam", ReadStore);

}  // namespace tw
