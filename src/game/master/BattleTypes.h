// The enumerations, limits and small stored records of a battle. This header includes no table, so that tables and
// saved records can include it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Fields.h"

namespace tw {

/// What a unit on the battle grid is: a commander's troops (Normal) or a building. The numbers are stored and sent.
enum class eUnitType {
    Normal = -1,
    Headquarters,
    Tower,
    FoodStorehouse,
    Gate,
    Turrent,
    Yagura,
    ReinforceYagura,
    Tenshu,
};

namespace BattleUtil {

enum class eCorps { East, West, Enemy };

/// The footprint of a building; see GetGridScaleSize.
enum class eGridScale { One, Two_horizon, Two_vertical, Four, Three_horizon, Three_vertical, Six, Eight };

enum class eBGMNumber { Domination = 6, Extermination = 7, EventBattle = 8, PlayingBattle = 10 };

// Limits on what status changes can make of a range or an area.
inline constexpr int MOVE_RANGE_MIN = 1;
inline constexpr int ATTACK_RANGE_MIN = 1;
inline constexpr int SKILL_RANGE_MAX = 15;
inline constexpr int SKILL_RANGE_MIN = 1;
inline constexpr int SKILL_AREA_MAX = 10;
inline constexpr int SKILL_AREA_MIN = 1;
/// What an army-wide area becomes when it is narrowed: one selected unit.
inline constexpr int SKILL_AREA_ALL_MINUSINIT = 1001;
/// The floor of a statistic after gear.
inline constexpr int PARAM_MIN = 1;

// These travel in the same fields as real damage. Test for them before adding up or showing a value.
inline constexpr int MISS_DAMAGE = -1;
inline constexpr int UNDISP_DAMAGE = -2;
inline constexpr int AVOID_SKILL_DMG = -3;

inline constexpr int DROP_CARD_MAX = 10;
inline constexpr int DROP_GEAR_MAX = 10;

inline constexpr bool SKILL_RECORD_ON = true;
inline constexpr bool LORD_CBATTLE_SKILL = true;

/// Scout areas from the narrowest to the widest. 1 to 99 are squares, 400 + n is a diamond of reach n.
inline constexpr std::array VISIBLEAREA_HIERARCHY{1,   401, 2,   402, 3,   403, 4,   404, 5,   405, 6,
                                                  406, 7,   407, 8,   408, 9,   409, 10,  410, 11};
/// The scout areas that the animation of a widening or narrowing steps through.
inline constexpr std::array VISIBLEAREA_HIERARCHY_INSKILL{1, 401, 2, 402, 403, 404, 405, 406, 407, 408, 409, 410};

/// A computer unit of a local raid between two battles.
struct RaidUnitData {
    int user_id = 0;
    int hp = 0;
    int x = 0;
    int y = 0;
    FIELDS(user_id, hp, x, y);
};

/// A unit's place in a local raid's acting order: the unit as the histories name it, and the priority that the order
/// dice have given it so far.
struct RaidLinePlace {
    int user_id = 0;
    int deck_id = 0;
    int speed = 0;
    FIELDS(user_id, deck_id, speed);
    bool operator==(const RaidLinePlace&) const = default;
};

/// A local raid's acting order as the raid was stored, which decides whose unit the lord commands next.
struct RaidActingLine {
    /// In the line's order, the acting unit first.
    std::vector<RaidLinePlace> places;
    /// Where the order dice's draws stood, their bits as a signed number.
    int64_t dice = 0;
    /// The turn whose opening the line has taken, if any: a raid taken up again within it does not move the line once
    /// more.
    std::optional<int> openedTurn;
    FIELDS(places, dice, openedTurn);
    bool operator==(const RaidActingLine&) const = default;
};

/// The player's progress in one local raid.
struct RaidData {
    int raid_id = 0;
    int level = 0;
    bool open = false;
    int deck_index = 0;
    int mission_id = 0;
    int lose_cnt = 0;
    std::vector<RaidUnitData> unit_data;
    FIELDS(raid_id, level, open, deck_index, mission_id, lose_cnt, unit_data);
};

/// A card of a deck that is stored for a local raid.
struct UnitCardData {
    int cardID = 0;
    int level = 0;
    FIELDS(cardID, level);
};

/// How often the player has entered one battle.
struct JoinCnt {
    int battle_id = 0;
    int cnt = 0;
    FIELDS(battle_id, cnt);
};

}  // namespace BattleUtil
}  // namespace tw
