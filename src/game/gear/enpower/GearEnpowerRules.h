// What the gear enhancement screen decides without a scene: the state of its level-up panel, the preview of the next
// level, the order of its list and the item counts of a reply.
#pragma once

#include <vector>

#include "game/api/records/Gear.h"
#include "game/gear/enpower/GearInfo.h"
#include "game/master/item_param.h"

namespace tw {

/// The five orders of the gear lists, by the values that the sort windows use.
enum class eGearSortType { eID, eLevel, eKind, eRank, eGet };

namespace GearEnpowerRules {

/// What the player holds that the level-up panel weighs.
struct Holdings {
    int battlePoint = 0;
    int levelUpItems = 0;
    int limitBreakItems = 0;
    /// The item level-up is switched on for this game.
    bool itemLevelUpOpen = false;
};

/// Which of the four looks the level-up panel takes for a gear.
enum class ePanel { eNoGear, eMaxLevel, eLimitBreakDue, eLevelUp };

/// Everything that the panel shows and allows for one gear.
struct LevelUpPanel {
    ePanel kind = ePanel::eNoGear;
    /// The cover over the next level's panel, which says that the level-up is not possible now.
    bool mask = false;
    bool nextLevelShown = false;
    /// The arrow between the panels, the battle-point cost and the copies gauge.
    bool costShown = false;
    int cost = 0;
    bool costShort = false;
    bool levelUpEnabled = false;
    bool itemLevelUpShown = false;
    bool itemLevelUpEnabled = false;
    bool limitBreakShown = false;
    bool limitBreakEnabled = false;
};

/// Decides the panel for a gear, or for none. Copies and points equal to the cost are enough.
LevelUpPanel DecideLevelUpPanel(const GearInfo* gear, const Holdings& holdings);

/// The gear at its next level, for the preview: the same entry one level up, with no limit breaks and no undecided
/// ability. Its row is null past the table's last level.
GearInfoPtr CreateLevelUpGearInfo(const GearInfo& gear);

/// The sum of the counts of a reply's items of one type; 0 when it has none.
int CountOfType(const std::vector<RDHTypes::DeckItem>& items, item_param::eType type);

/// One entry for each kind of gear that the player holds, in the table's order of kinds, the first owned entry of a
/// kind standing for it, then ordered by `sort` with the one key of that order. Gear without a row is left out.
std::vector<GearInfoPtr> ListGear(const std::vector<GearPtr>& owned, eGearSortType sort);

/// Where a gear stands in a list, by its management id; -1 when it is not there.
int IndexOfGear(const std::vector<GearInfoPtr>& list, int managementID);

}  // namespace GearEnpowerRules
}  // namespace tw
