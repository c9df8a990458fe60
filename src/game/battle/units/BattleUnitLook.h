// How a unit of the battle board names its pictures: by side, job, facing and frame.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/master/CardParam.h"
#include "game/master/GridCell.h"
#include "game/rules/BattleUtil.h"

namespace tw::BattleUnitLook {

/// The clip names of each facing, in the order eLT, eRT, eRB, eLB.
inline constexpr const char* ANIM2DNAME_IDLE[] = {"idle_lt", "idle_rt", "idle_rb", "idle_lb"};
inline constexpr const char* ANIM2DNAME_MOVE[] = {"move_lt", "move_rt", "move_rb", "move_lb"};
inline constexpr const char* ANIM2DNAME_ATTACK[] = {"attack_lt", "attack_rt", "attack_rb", "attack_lb"};

/// A clip of sprite frames: its first picture's number, how many pictures, and how many frames each is held (one
/// entry holds them all alike).
struct Clip {
    int first = 1;
    int count = 2;
    std::vector<int> holds{10};

    int Hold(int i) const { return holds.size() == 1 ? holds[0] : holds[static_cast<size_t>(i) % holds.size()]; }
};

/// The pictures of a soldier's clip, by what the clip's name contains; a job without attack pictures of its own
/// strikes with its standing ones.
Clip ClipOf(CardParam::eJobType job, std::string_view clipName);

/// How far into its strike a job's blow lands, in seconds; -1 for a job whose shot lands only once the strike is over
/// (an archer's arrows, or a job without pictures). `ranged` is a strike from afar (see StrikesFromAfar).
float HitSeconds(CardParam::eJobType job, bool ranged);

/// Whether a ninja or a gun horseman strikes from afar rather than next to its target: with its own strike ("_lA")
/// and its own timing.
bool StrikesFromAfar(CardParam::eJobType job, GridCell from, GridCell to);

/// "unit_" + side colour + job + facing letter + two-digit number, for picture `i` of a clip. A side or job without
/// pictures leaves its part empty; the lancer's attack pictures above 6 repeat from 3.
std::string UnitSpriteName(BattleUtil::eCorps corps, CardParam::eJobType job, std::string_view clipName, int i);

/// The share of a soldier's picture, from its top, that stays above the water while it stands in water.
float FillInWater(CardParam::eJobType job, std::string_view sprite);

/// The shadow under a soldier: a long one under horses.
std::string ShadowSpriteName(CardParam::eJobType job);

/// The name of a facing's clip of a kind ("idle", "move" or "attack"); eNone counts as eLT.
std::string ClipName(const char* const (&names)[4], eDirection direction);

/// How far the board spreads a formation: the board's soldiers are large for their cells, so that a formation at its
/// written size would stand as one clump.
inline constexpr float kFormationScale = 1.5f;

/// Members are drawn at this share of the commander's size.
inline constexpr float UNIT_SCALE = 0.85f;

/// Turns an offset written for a unit facing eLT to the facing.
Vector2 RotLTtoDir(Vector2 pos, eDirection dir);

/// The places of the commander (first) and of the members of member slots 0, 1, ... in grid units from the unit's
/// cell: the formation of `members` (0 to 5; any other count stands alone) in its variant `type` (clamped to the
/// variants that it has), scaled by `scale` and turned to the facing.
std::vector<Vector2> GetFormationAllMembers(int members, int type, float scale, eDirection dir);

/// The place of one figure of a formation (0 the commander, i + 1 the member of slot i; clamped to the formation)
/// for each facing, in the order eLT, eRT, eRB, eLB: where it walks beside the route on a side of that facing.
std::array<Vector2, 4> GetFormationAllDir(int members, int type, float scale, int memberIdx);

/// Every cell of a walk along the corners of its route, in walking order.
std::vector<GridCell> CreateDetailRoute(const std::vector<GridCell>& corners);

}  // namespace tw::BattleUnitLook
