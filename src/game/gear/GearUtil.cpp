/*
 * Turns values from the gear tables into sprite names, captions and colours, keeping no state.
 * Ranks, types and kinds outside their tables fall back to the C frame or an empty text instead of
 * indexing past the end. IsWorn differs from the rest in that it looks through the player's decks.
 */
#include "game/gear/GearUtil.h"

#include <fmt/format.h>

#include "game/core/assets/GearIconLoader.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"

namespace tw {

namespace {

constexpr std::array<const char*, 4> kFrameNames{"SmallGear_flame_C", "SmallGear_flame_B", "SmallGear_flame_A",
                                                 "SmallGear_flame_S"};
constexpr std::array<const char*, 5> kAbilityNames{"兵力", "武力", "防御力", "知力", "機敏さ"};

}  // namespace

// Texture 5 lies on page 0 with number 5, which gives "SmallGear_" + "00" + "0005".
std::string GearUtil::CreateGearIconTextureName(int textureID) {
    const int page = textureID / GearIconLoader::PAGE_GEAR_NUM;
    const int number = textureID % GearIconLoader::PAGE_GEAR_NUM + GearIconLoader::PAGE_GEAR_MAX * page;
    return fmt::format("{}{:02}{:04}", GEAR_ICON_BODY, page, number);
}

std::string GearUtil::CreateGearIconFrameTextureName(int rank) {
    // The rank itself is the index into kFrameNames, so the names must stay in the order of the
    // rank values.
    return rank >= GearParam::RankB && rank <= GearParam::RankS ? kFrameNames[rank] : kFrameNames[GearParam::RankC];
}

std::string GearUtil::CreateGearIconFrameTextureName(const GearParam::Ptr& row, bool) {
    return CreateGearIconFrameTextureName(row ? row->m_Rank : GearParam::RankC);
}

std::string GearUtil::GetExtraAbilityParamName(int type) {
    return type >= 0 && type < std::ssize(kAbilityNames) ? kAbilityNames[type] : "";
}

std::string GearUtil::GetExtraAbilityText(int type, int value) {
    // The value keeps its own sign; only a value without one gets the plus.
    return GetExtraAbilityParamName(type) + (value < 0 ? "" : "+") + std::to_string(value);
}

// A fixed amount is judged against 0 and a multiplier against 1: 0.8 raises as a fixed amount but
// lowers as a multiplier. A multiplier of exactly 1, or of 0 and below, counts as no change.
int GearUtil::GetAddValueTrend(const GearParam::Ptr& row, GearParam::eStat stat) {
    if (!row) return 0;
    const float value = GearParam::GetAddValue(row, stat);
    if (GearParam::IsFixParameter(row, stat)) return value > 0 ? 1 : value < 0 ? -1 : 0;
    if (value > 1) return 1;
    return value > 0 && value < 1 ? -1 : 0;
}

Color GearUtil::GetAddValueColor(const GearParam::Ptr& row, GearParam::eStat stat) {
    const int trend = GetAddValueTrend(row, stat);
    return trend > 0 ? LABELCOLOR_UP : trend < 0 ? LABELCOLOR_DOWN : Color::White();
}

Color GearUtil::GetAmountColor(int amount) {
    return amount > 0 ? LABELCOLOR_UP : amount < 0 ? LABELCOLOR_DOWN : Color::White();
}

std::string GearUtil::GetKindName(int kind) {
    return kind >= 0 && kind < std::ssize(GEAR_KIND_NAME) ? GEAR_KIND_NAME[kind] : "";
}

bool GearUtil::IsWorn(int managementID) {
    for (const auto& deck : OwnedGear().GetDeckArray()) {
        // Empty deck slots are skipped.
        if (deck && deck->gear_manageid == managementID) return true;
    }
    return false;
}

}  // namespace tw
