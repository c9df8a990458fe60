/*
 * Turns owned gear and the player's holdings into plain values that the enhancement screen can
 * display, without touching any widget. GearInfo::Of pairs a gear with its table row, and that
 * pair feeds the panel decision, the next-level preview and the list. Nothing here changes the
 * gear passed in, and no state is kept between calls. A missing row is possible, so the panel
 * decision checks for it and the list drops such gear before sorting.
 */
#include "game/gear/enpower/GearEnpowerRules.h"

#include <algorithm>

namespace tw {

std::shared_ptr<GearInfo> GearInfo::Of(const GearPtr& gear) {
    if (!gear) return nullptr;
    return std::make_shared<GearInfo>(GearInfo{gear, GearParam::Get(gear)});
}

namespace GearEnpowerRules {

// The order of the checks matters: the highest level wins over a due limit break, and both win
// over an ordinary level-up. Fields that a branch does not set keep the defaults of LevelUpPanel,
// so they stay hidden or disabled.
LevelUpPanel DecideLevelUpPanel(const GearInfo* info, const Holdings& holdings) {
    LevelUpPanel panel;
    if (!info || !info->gearData || !info->gearParam) {
        panel.itemLevelUpShown = holdings.itemLevelUpOpen;
        return panel;
    }
    const GearData& gear = *info->gearData;
    const GearRow& row = *info->gearParam;
    const bool rankS = row.m_Rank == GearParam::RankS;
    if (gear.level >= row.m_GearLevelMax) {
        panel.kind = ePanel::eMaxLevel;
        // At the highest level, rank S shows the limit-break button and other ranks the item
        // button; both stay disabled.
        panel.limitBreakShown = rankS;
        panel.itemLevelUpShown = !rankS;
        return panel;
    }
    if (GearParam::IsLimitBreakDue(gear.level, gear.limitBreakNum, row)) {
        panel.kind = ePanel::eLimitBreakDue;
        panel.mask = true;
        panel.nextLevelShown = true;
        panel.limitBreakShown = true;
        panel.limitBreakEnabled = holdings.limitBreakItems > 0;
        return panel;
    }
    panel.kind = ePanel::eLevelUp;
    panel.cost = row.m_GearLevelUpOugon;
    panel.costShort = holdings.battlePoint < panel.cost;
    // Either lack blocks the level-up. With a cost of 500 and 3 copies needed, 500 points and 3
    // copies pass, while 499 points or 2 copies do not.
    const bool isShort = panel.costShort || gear.count < row.m_GearLevelUpCount;
    panel.mask = isShort;
    panel.nextLevelShown = true;
    panel.costShown = true;
    panel.levelUpEnabled = !isShort;
    panel.itemLevelUpShown = holdings.itemLevelUpOpen;
    // Depends on the item alone, so this button can be usable while the mask covers the preview
    // for want of points or copies.
    panel.itemLevelUpEnabled = holdings.levelUpItems > 0;
    return panel;
}

GearInfoPtr CreateLevelUpGearInfo(const GearInfo& info) {
    if (!info.gearData) return nullptr;
    // A deep enough copy to raise the level without altering the owned gear.
    auto next = std::make_shared<GearData>(*info.gearData);
    ++next->level;
    next->limitBreakNum = 0;
    next->grantExtraAbility = nullptr;
    return std::make_shared<GearInfo>(GearInfo{next, GearParam::Get(next->gearId, next->level)});
}

int CountOfType(const std::vector<RDHTypes::DeckItem>& items, item_param::eType type) {
    int count = 0;
    for (const RDHTypes::DeckItem& item : items) {
        // Stacks add up: two entries of the type with counts 3 and 4 give 7.
        if (item_param::GetType(item.itemId) == type) count += item.count;
    }
    return count;
}

namespace {

/// The one key of each order. Higher levels, ranks and later dates come first.
bool Before(const GearInfo& a, const GearInfo& b, eGearSortType sort) {
    switch (sort) {
        case eGearSortType::eID: return a.gearData->gearId < b.gearData->gearId;
        case eGearSortType::eLevel: return a.gearData->level > b.gearData->level;
        case eGearSortType::eKind: return a.gearParam->m_Kind < b.gearParam->m_Kind;
        case eGearSortType::eRank: return a.gearParam->m_Rank > b.gearParam->m_Rank;
        case eGearSortType::eGet: return a.gearData->getDate > b.gearData->getDate;
    }
    // Reached only for a value outside the enum; all entries then count as equal and the list
    // keeps its order.
    return false;
}

}  // namespace

std::vector<GearInfoPtr> ListGear(const std::vector<GearPtr>& owned, eGearSortType sort) {
    std::vector<GearInfoPtr> list;
    for (const GearParam::Ptr& row : GearParam::GetAll()) {
        // Level 1 rows stand for the kinds, so the rows of higher levels add no repeats.
        if (!row || row->m_GearLevel != 1) continue;
        const auto held =
            std::ranges::find_if(owned, [&](const GearPtr& gear) { return gear && gear->gearId == row->m_EnumValue; });
        if (held == owned.end()) continue;
        GearInfoPtr info = GearInfo::Of(*held);
        // Before reads gearParam unchecked, so entries without a row must not get into the list.
        if (info->gearParam) list.push_back(std::move(info));
    }
    // Stable, so gear with equal keys, such as two at level 5, stays in the table's order.
    std::ranges::stable_sort(list, [sort](const GearInfoPtr& a, const GearInfoPtr& b) { return Before(*a, *b, sort); });
    return list;
}

int IndexOfGear(const std::vector<GearInfoPtr>& list, int managementID) {
    const auto found = std::ranges::find_if(
        list, [&](const GearInfoPtr& info) { return info->gearData->managementID == managementID; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace GearEnpowerRules
}  // namespace tw
