// The short texts that float over a unit when a skill or its gear changes its status: stat ups and downs,
// tolerances, cancelled effects, protections and ailments, each with the kind that gives its colour and direction.
// Scene-free: it reads rows and statuses and returns texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/api/records/StatusChange.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BattleTypes.h"
#include "game/master/GearParam.h"

namespace tw::GameMessage {
enum class eID : int;
}

namespace tw::StatusChangeTexts {

using BattleSkillParam::eDispUnitEffect;
using BattleSkillParam::eValueType;

/// `OffSetting`: the change only cancelled one of the other direction.
enum class eTextType { Up = 0, Down = 1, OffSetting = 2 };

/// The colour of a cancelling text; raised and lowered values take the status window's colours.
inline constexpr Color LABELCOLOR_OFFSET{1, 1, 0, 1};
Color ColorOf(eTextType type);

/// What the texts of one change are built from.
struct Change {
    const BattleSkillParam::Element* skill = nullptr;  ///< Null for a change made by gear.
    const GearParam::Element* gear = nullptr;          ///< The acting unit's gear, for a change made by gear.
    RDHTypes::StatusChange sc;                         ///< In force before the change.
    RDHTypes::StatusChange newSC;
    std::vector<RDHTypes::StatusChangeRecord> newSCRecord;
    eUnitType unitType = eUnitType::Normal;  ///< Of the unit that the change lands on.
    int baseRange = 1;                       ///< Its attack range before any status.
    int maxAttackRange = 1;                  ///< Its job's cap.
    /// Whether the new records show that a kind left to chance took hold; null counts every kind as taken.
    std::function<bool(eValueType)> succeeded;
};

/// The texts of a change of kind `d_eff`, in the order shown; one kind per text is appended to `textsType`.
std::vector<std::string> SetStatusChangeStr(std::vector<eTextType>& textsType, eDispUnitEffect d_eff,
                                            const Change& change);

std::vector<std::string> SetStatusChangeStr_Tolerance(std::vector<eTextType>& textsType, eDispUnitEffect d_eff,
                                                      const Change& change);
/// What the skill cancels of `change.sc`: cancelling an up reads as a down and the other way round.
std::vector<std::string> SetStatusChangeStr_Cancel(std::vector<eTextType>& textsType, const Change& change);
std::vector<std::string> SetStatusChangeStr_Gear(std::vector<eTextType>& textsType, eDispUnitEffect eff,
                                                 const Change& change);
std::vector<std::string> SetStatusChangeStr_Other(std::vector<eTextType>& textsType, eDispUnitEffect eff,
                                                  const Change& change);

/// The text of `successID` when the new records show that `valueType` took hold, else that of `failureID`.
std::string GetStatusChangeMessage(const Change& change, eValueType valueType, GameMessage::eID successID,
                                   GameMessage::eID failureID, bool& success);

}  // namespace tw::StatusChangeTexts
