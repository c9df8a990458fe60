#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/master/GearData.h"

namespace tw {

/// The ten places of gear chosen for sale. They stay packed: the chosen gear fill the first places in the order in
/// which they were chosen, and the rest are empty.
class GearSaleSlots {
public:
    static constexpr int ICON_NUM = 10;

    /// Puts `gear` into place `index` when that is taken, else into the first empty place. False when nothing was
    /// placed: no gear, or every place taken.
    bool Add(const GearPtr& gear, int index = -1);
    /// Takes `gear` out and closes the gap.
    void Remove(const GearPtr& gear);
    /// Swaps two taken places; nothing when either is empty.
    void Trade(int dept, int dest);
    void Clear() { m_Slots.fill(nullptr); }

    GearPtr At(int index) const { return index >= 0 && index < ICON_NUM ? m_Slots[index] : nullptr; }
    int Count() const;
    bool IsEmpty() const { return !m_Slots[0]; }
    /// The taken places, in order.
    std::vector<GearPtr> Filled() const;
    /// The price of the chosen gear: one table price for each place, whatever its piece count.
    int64_t SaleMoney() const;

    /// The place named by a slot object, "Icon1" to "Icon10"; -1 for any other name.
    static int IndexOfName(const std::string& name);

private:
    std::array<GearPtr, ICON_NUM> m_Slots{};
};

}  // namespace tw
