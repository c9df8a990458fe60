#pragma once

#include <cstdint>

#include "game/cards/PackedSlots.h"
#include "game/master/GearData.h"

namespace tw {

/// The ten places of gear chosen for sale, in the order in which they were chosen.
class GearSaleSlots : public PackedSlots<GearPtr> {
public:
    static constexpr int ICON_NUM = 10;

    GearSaleSlots() : PackedSlots(ICON_NUM) {}

    /// The price of the chosen gear: one table price for each place, whatever its piece count.
    int64_t SaleMoney() const;
};

}  // namespace tw
