/*
 * Copies a gear record of the API field by field into the base structure that the save stores.
 */
#include "game/master/GearData.h"

namespace tw {

// dataID is not named here and so stays 0, and the date becomes ticks.
GearData::GearData(const RDHTypes::DeckGear& gear)
    : GearDataStructure{.getDate = gear.date.Ticks(),
                        .exp = gear.exp,
                        .level = gear.level,
                        .protect = gear.protect,
                        .gearId = gear.gearId,
                        .managementID = gear.manageId,
                        .count = gear.count,
                        .limitBreakNum = gear.limitBreakNum,
                        .extraAbilities = gear.extraAbilities,
                        .grantExtraAbility = gear.grantExtraAbility} {}

}  // namespace tw
