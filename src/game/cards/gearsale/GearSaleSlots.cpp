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

int GearSaleSlots::IndexOfName(const std::string& name) {
    if (!name.starts_with("Icon")) return -1;
    const std::string digits = name.substr(4);
    if (digits.empty() || digits.size() > 2 || !std::ranges::all_of(digits, ::isdigit)) return -1;
    const int index = std::stoi(digits);
    return index >= 1 && index <= ICON_NUM ? index - 1 : -1;
}

}  // namespace tw
