#include "game/cards/UnitEditGearListSort.h"

#include "base/Lists.h"
#include "base/Text.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "messages/cards.h"

namespace tw {

std::array<std::string, UnitEditGearListSort::kCaptionNum> UnitEditGearListSort::SORTTYPE = {"50音順", "種別順",
                                                                                             "入手順", "全て"};

void UnitEditGearListSort::LoadCaptions() {
    const std::array ids{Msg::UnitEditListSortType11, Msg::UnitEditListSortType18, Msg::UnitEditListSortType10,
                         Msg::UnitEditListSortType17};
    // A table without the texts leaves the built-in captions.
    for (int key = 0; key < kCaptionNum; ++key) {
        if (auto text = GameMessage::GetOrNull(ids[key])) SORTTYPE[key] = std::move(*text);
    }
}

void UnitEditGearListSort::SetJobTypeLimit(const CardPtr& leader) {
    m_Leader = leader ? leader->Param() : nullptr;
}

bool UnitEditGearListSort::IsWearable(const GearData& gear) const {
    const GearParam::Ptr row = GearParam::Get(gear.gearId, gear.level);
    return row && m_Leader && row->Fits(*m_Leader);
}

namespace {

using GearSort = UnitEditGearListSort;

/// Above 0 when the first gear belongs after the second. Every key is a consistent order, so a stable merge gives
/// what bubble passes would.
int Compare(const GearSort& list, const GearData& first, const GearData& second, GearSort::eSortState state) {
    switch (state) {
        case GearSort::eName: {
            const GearParam::Ptr a = GearParam::Get(first.gearId, first.level);
            const GearParam::Ptr b = GearParam::Get(second.gearId, second.level);
            return Text::CompareKana(a ? a->m_Name : "", b ? b->m_Name : "");
        }
        case GearSort::eKind: {
            const GearParam::Ptr a = GearParam::Get(first.gearId, first.level);
            const GearParam::Ptr b = GearParam::Get(second.gearId, second.level);
            return (a ? a->m_Kind : 0) - (b ? b->m_Kind : 0);
        }
        case GearSort::eGet: return first.getDate > second.getDate ? 1 : -1;
        case GearSort::eSkillAll: return 0;
        case GearSort::eEnableEquip: return !list.IsWearable(first) && list.IsWearable(second) ? 1 : 0;
        default: return first.gearId < second.gearId ? -1 : first.gearId > second.gearId ? 1 : 0;
    }
}

}  // namespace

void UnitEditGearListSort::Sort(std::vector<GearPtr>& gear, eSortState state, bool wearableFirst) const {
    std::vector<eSortState> passes{eID, eName, eKind, state};
    if (wearableFirst) passes.push_back(eEnableEquip);
    for (const eSortState pass : passes) {
        StableSort(gear, [&](const GearPtr& a, const GearPtr& b) { return Compare(*this, *b, *a, pass) > 0; });
    }
    // Gear that the tables lack shows as an empty cell, which belongs after all that can be shown.
    std::ranges::stable_partition(gear, [](const GearPtr& g) { return GearParam::Get(g) != nullptr; });
}

UnitEditGearListSort::Marks UnitEditGearListSort::GetMarks(const GearData& gear, bool keepWornEnabled) const {
    const auto holds = [&](const std::vector<GearPtr>& list) {
        return std::ranges::any_of(list, [&](const GearPtr& g) { return g && g->managementID == gear.managementID; });
    };
    const Marks refused{.active = false, .stateText = NOT_TEXT, .showText = true};
    if (holds(m_SortieGearArray)) {
        if (keepWornEnabled) return {.showText = true, .sortieBackground = true};
        return {.active = false, .stateText = SORTIE_TEXT, .showText = true, .sortieBackground = true};
    }
    if (holds(m_SaleGearArray)) return {.active = false, .stateText = SALE_TEXT, .showText = true};
    // The server keeps protected gear from being sold.
    if (m_DataState == eDataState::eGearSale && gear.protect == 1)
        return {.active = false, .stateText = PROTECT_TEXT, .showText = true};
    // The sale screen has no leader, so none of the wear tests applies there.
    if (m_DataState != eDataState::eGearSale && !IsWearable(gear)) return refused;
    return {.active = !m_bDisableAll};
}

}  // namespace tw
