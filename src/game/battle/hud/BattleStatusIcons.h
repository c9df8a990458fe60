// The five marks beside a unit's badge that tell whether its status change raises or lowers its parameters or its
// tolerances, or puts it in an abnormal state; and what a cancelling skill takes away from them. Scene-free.
#pragma once

#include <array>

#include "game/master/BattleSkillEffects.h"
#include "game/master/BattleSkillTypes.h"

namespace tw {

class BattleUnit;

namespace BattleStatusIcons {

using BattleSkillParam::eStatusChangRoughType;
using Values = BattleSkillParam::ByValueType<float>;
using Cancels = BattleSkillParam::ByValueType<BattleSkillParam::eChangeCancelState>;
/// What a cancel took away from each value type.
enum class eChangeStatus { NONE, UP, DOWN };
using Cancelled = BattleSkillParam::ByValueType<eChangeStatus>;

inline constexpr int ICON_COUNT = static_cast<int>(eStatusChangRoughType::Max);
/// The marks' object names, in the order of eStatusChangRoughType.
inline constexpr std::array<const char*, ICON_COUNT> ICON_NAMES{
    "UpDownIcon_param_up", "UpDownIcon_param_down", "UpDownIcon_tole_up", "UpDownIcon_tole_down", "UpDownIcon_state"};

/// Whether mark `type` has a reason among the values; without one the unit's gear may give the up marks one.
bool IsSCRoughTypeExist(const Values& values, eStatusChangRoughType type, const BattleUnit& unit);
/// Takes away from `values` what the cancel kinds remove, and says for each type whether it was a raise or a cut.
Cancelled Cancel(Values& values, const Cancels& cancels);

}  // namespace BattleStatusIcons
}  // namespace tw
