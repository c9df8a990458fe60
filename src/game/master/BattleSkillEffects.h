// What a battle skill does, read by value type: for the status arithmetic, the AI, the playback and the card windows.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/api/records/StatusChange.h"
#include "game/master/BattleSkillParam.h"

namespace tw {
struct CityBattleSkillRow;
}
namespace tw::GameMessage {
enum class eID : int;
}

namespace tw::BattleSkillParam {

/// One entry for each value type. It can be indexed by the type or by its number.
template <class T>
struct ByValueType : std::array<T, kValueTypeCount> {
    using std::array<T, kValueTypeCount>::operator[];
    T& operator[](eValueType type) { return (*this)[static_cast<size_t>(type)]; }
    const T& operator[](eValueType type) const { return (*this)[static_cast<size_t>(type)]; }
};

/// Empty for a type without an icon.
extern const ByValueType<std::string_view> IconSpriteName;
extern const ByValueType<eMeanType> UPDOWN_TYPE;
/// 0 a statistic, 1 a tolerance or protection, 2 an ailment.
extern const ByValueType<int> ROUGH_TYPE;

/// The lasting changes that the skill makes: all 0 for a skill without m_Turn. Poison reads 128, other states 1.
ByValueType<float> GetValueTypesByElem(const Element& skill);
ByValueType<float> GetValueTypesByStatusChange(const RDHTypes::StatusChange& status);
ByValueType<eChangeCancelState> GetCancelTypesByElem(const Element& skill);
/// The text for cancelling each type, or the name of a tolerance. The id 0 means none.
const ByValueType<GameMessage::eID>& GetGameMessageByElem();

/// Writes one type's field, truncating for whole-number fields. DropCardRate, which is a list, is left alone.
void SetStatusValue(RDHTypes::StatusChange& status, eValueType type, float value);

/// The first record of this type, or null.
const RDHTypes::StatusChangeRecord* GetValueRecord(std::span<const RDHTypes::StatusChangeRecord> records,
                                                   eValueType type);

/// The number of status changes that the skill applies, leaving out the eStatusChangeType bits of `IgnoreBit`. With
/// `damage` it is 0 for a skill that deals none. A change of durations counts only when `hasRecords`.
int GetCnt_StatusChange(const Element& skill, bool damage, int IgnoreBit, bool hasRecords = false);
int GetCnt_PowerUpStatus(const Element& skill);
/// The short form of the playback has no step of its own for a narrowed range or area, so they count here.
int GetCnt_PowerDownStatus(const Element& skill, bool isSimpleIndirectSkillEffect);
int GetCnt_UpToleranceSkill(const Element& skill);
/// With `useEffect`, taking a protection away counts as well.
int GetCnt_DownToleranceSkill(const Element& skill, bool useEffect);
int GetCnt_ChangeToleranceSkill(const Element& skill);
int GetCnt_ChangeCancelSkill(const Element& skill);
bool IsChangeCancelSkill(const Element& skill);

/// Protections against: sealed skills, disabled counters, disabled attacks, deadly blows, poison.
using PreventCounts = std::array<int, 5>;
PreventCounts GetPreventCount(const Element& skill);
PreventCounts GetPreventCount(const RDHTypes::StatusChange& status);
/// The skill's value for a protection type; 0 for any other type.
int GetCnt_PreventCount(eValueType type, const Element& skill);
bool IsReducePreventSkill(const Element& skill);
/// 1 when the skill takes away a protection that the status holds, else 0.
int GetCnt_ReducePreventSkill(const Element& skill, const RDHTypes::StatusChange& status);

/// Protections, revival, ambush and a few other states do not count.
bool IsEmptyStatusChange(const RDHTypes::StatusChange& status);
/// Whether the skill can reach a unit with this status, which may be lying in ambush.
bool IsSkillTargetToIncubationUnit(const RDHTypes::StatusChange& status, const Element& skill,
                                   bool skillUser_sameTarget);

/// A town lord's skill as a battle skill for the lord's own army. Null gives null.
Ptr GetElemFromCBattleSkillParam(const CityBattleSkillRow* city, bool vsCPU);

}  // namespace tw::BattleSkillParam
