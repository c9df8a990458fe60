#pragma once

#include <array>
#include <string>

#include "engine/Math.h"
#include "game/master/GearParam.h"

namespace tw {

/// What every screen that shows gear shares: the sprite names of a gear's icon and rank frame, the names of the gear
/// kinds and of the statistics that extra abilities raise.
struct GearUtil {
    /// The kinds of gear, by `m_Kind`.
    static constexpr std::array<const char*, 12> GEAR_KIND_NAME{"刀剣", "具足", "兜", "書画", "茶器",   "旗指物",
                                                                "槍",   "鉄砲", "馬", "弓",   "忍道具", "兵器"};
    static constexpr const char* GEAR_ICON_BODY = "SmallGear_";
    /// Rank-S gear below this level cannot have its limit broken.
    static constexpr int REQUIRE_LIMIT_BREAK_LEVEL_RANK_S = GearParam::kLimitBreakLevelRankS;

    /// "SmallGear_" + the page in two digits + the icon's running number over all pages (256 to a page) in four.
    static std::string CreateGearIconTextureName(int textureID);
    /// "SmallGear_flame_" + the rank's letter; C for a rank outside B to S.
    static std::string CreateGearIconFrameTextureName(int rank);
    /// The same by the row's rank, and C without a row. A broken limit changes nothing.
    static std::string CreateGearIconFrameTextureName(const GearParam::Ptr& row, bool bLimitBrake);
    /// The statistic that an extra ability of this type raises; empty for an unknown type.
    static std::string GetExtraAbilityParamName(int type);
    /// The statistic followed by the value with one sign: "武力+3", "武力-3", "武力+0".
    static std::string GetExtraAbilityText(int type, int value);
    /// The name of a kind; empty for a kind that has none.
    static std::string GetKindName(int kind);

    /// Raised and lowered values.
    static constexpr Color LABELCOLOR_UP{1, 0.5f, 0, 1};
    static constexpr Color LABELCOLOR_DOWN{0, 0.75f, 1, 1};
    /// 1 when a bonus raises the statistic, -1 when it lowers it, 0 when neither or without a row. It raises with a
    /// fixed amount above 0 or, without one, a multiplier above 1; it lowers with a fixed amount below 0 or a
    /// multiplier between 0 and 1.
    static int GetAddValueTrend(const GearParam::Ptr& row, GearParam::eStat stat);
    /// The trend's colour: up, down or white.
    static Color GetAddValueColor(const GearParam::Ptr& row, GearParam::eStat stat);
    /// By the sign of a plain amount, such as agility.
    static Color GetAmountColor(int amount);
    /// Whether a deck wears the gear of this management id; no deck does before the server has been asked.
    static bool IsWorn(int managementID);
};

}  // namespace tw
