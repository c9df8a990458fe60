// Gear and items as the server describes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw::RDHTypes {

struct ExtraAbility {
    int value = 0;
    int abilityType = 0;  ///< A GearExtraAbilityParam::eExtraAbilityType.
    FIELDS(value, abilityType);
};

/// All the pieces that the player holds of one gear.
struct DeckGear {
    int manageId = 0;
    int gearId = 0;
    int count = 0;
    int level = 0;
    int exp = 0;
    int limitBreakNum = 0;
    int protect = 0;
    std::vector<ExtraAbility> extraAbilities;
    std::shared_ptr<ExtraAbility> grantExtraAbility;  ///< Drawn, but neither set nor cancelled yet; null for none.
    DateTime date;                                    ///< When it was obtained.
    FIELDS(manageId, gearId, count, level, exp, limitBreakNum, protect, extraAbilities, grantExtraAbility, date);
};

/// One stack of an item.
struct DeckItem {
    int itemId = 0;
    std::string name;
    int count = 0;
    int manageId = 0;
    DateTime date;
    FIELDS(itemId, name, count, manageId, date);
};

struct PlayersItem {
    int itemId = 0;
    int itemCnt = 0;
    FIELDS(itemId, itemCnt);
};

}  // namespace tw::RDHTypes
