#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Fields.h"
#include "game/api/records/Gear.h"

namespace tw {

/// Gear as the user save stores it.
struct GearDataStructure {
    /// Only ever stored.
    int dataID = 0;
    /// In the ticks of DateTime.
    int64_t getDate = 0;
    int exp = 0;
    int level = 0;
    int protect = 0;
    /// The id of the kind's row at level 1.
    int gearId = 0;
    int managementID = 0;
    int count = 0;
    int limitBreakNum = 0;
    std::vector<RDHTypes::ExtraAbility> extraAbilities;
    /// What a grant has offered and the player has neither kept nor refused; null for nothing.
    std::shared_ptr<RDHTypes::ExtraAbility> grantExtraAbility;
    FIELDS(dataID, getDate, exp, level, protect, gearId, managementID, count, limitBreakNum, extraAbilities,
           grantExtraAbility);
};

/// All the pieces that the player holds of one kind of gear.
class GearData : public GearDataStructure {
public:
    GearData() = default;
    explicit GearData(const GearDataStructure& saved) : GearDataStructure(saved) {}
    explicit GearData(const RDHTypes::DeckGear& gear);

    static std::shared_ptr<GearData> Empty() { return std::make_shared<GearData>(); }
};

using GearPtr = std::shared_ptr<GearData>;

}  // namespace tw
