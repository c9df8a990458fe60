/*
 * Sums the table prices of the chosen gear in 64 bits; gear without a table row adds nothing.
 */
#include "game/cards/gearsale/GearSaleSlots.h"

#include <algorithm>
#include <string>

#include "game/master/GearParam.h"

namespace tw {

int64_t GearSaleSlots::SaleMoney() const {
    int64_t total = 0;
    for (const GearPtr& gear : m_Slots) {
        if (const GearParam::Ptr row = GearParam::Get(gear)) total += row->m_SaleBaseMoney;
    }
    return total;
}

}  // namespace tw
