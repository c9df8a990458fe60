#include "game/cards/gearsale/GearSaleSlots.h"

#include <algorithm>
#include <string>

#include "game/master/GearParam.h"

namespace tw {

bool GearSaleSlots::Add(const GearPtr& gear, int index) {
    if (!gear) return false;
    if (At(index)) {
        m_Slots[index] = gear;
        return true;
    }
    const auto empty = std::ranges::find(m_Slots, nullptr);
    if (empty == m_Slots.end()) return false;
    *empty = gear;
    return true;
}

void GearSaleSlots::Remove(const GearPtr& gear) {
    const auto found = std::ranges::find(m_Slots, gear);
    if (!gear || found == m_Slots.end()) return;
    std::move(found + 1, m_Slots.end(), found);
    m_Slots.back() = nullptr;
}

void GearSaleSlots::Trade(int dept, int dest) {
    if (At(dept) && At(dest)) std::swap(m_Slots[dept], m_Slots[dest]);
}

int GearSaleSlots::Count() const {
    return static_cast<int>(std::ranges::count_if(m_Slots, [](const GearPtr& g) { return g != nullptr; }));
}

std::vector<GearPtr> GearSaleSlots::Filled() const {
    std::vector<GearPtr> filled;
    for (const GearPtr& gear : m_Slots) {
        if (gear) filled.push_back(gear);
    }
    return filled;
}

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
