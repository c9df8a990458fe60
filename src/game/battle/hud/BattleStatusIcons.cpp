/*
 * Decides from a status change's value table which marks have a reason to show, and zeroes the
 * entries that a cancelling skill takes away. Both jobs walk the value types one by one and let
 * UPDOWN_TYPE say which sign or size of a value is a raise and which a cut. The cancel edits the
 * caller's table in place, so a mark asked for afterwards with the same table no longer finds the
 * removed entries. Gear is read from the unit and not from the table, so a mark that gear gives
 * outlasts a cancel.
 */
#include "game/battle/hud/BattleStatusIcons.h"

#include "game/master/GearParam.h"
#include "game/rules/BattleUnit.h"

namespace tw::BattleStatusIcons {
namespace {

using BattleSkillParam::eChangeCancelState;
using BattleSkillParam::eMeanType;
using BattleSkillParam::eValueType;

constexpr int kStateGroup = 2;

/// The status group of a mark (0 parameters, 1 tolerances, 2 states) and whether it is the up mark.
struct Mark {
    int group;
    bool up;
};

Mark MarkOf(eStatusChangRoughType type) {
    switch (type) {
        case eStatusChangRoughType::ParamUp: return {0, true};
        case eStatusChangRoughType::ParamDown: return {0, false};
        case eStatusChangRoughType::ToleranceUp: return {1, true};
        case eStatusChangRoughType::ToleranceDown: return {1, false};
        default: return {kStateGroup, false};
    }
}

// Expects a v other than 0, which the caller has checked; for the state group that is already the
// whole test.
bool Passes(eValueType kind, float v, const Mark& mark, const BattleUnit& unit) {
    if (mark.group == kStateGroup) return true;
    switch (BattleSkillParam::UPDOWN_TYPE[kind]) {
        // The direction comes from the unit's own scout area status, not from v, which only had to
        // be non-zero to get here.
        case eMeanType::ScoutArea: return mark.up ? unit.GetScoutAreaStatus() > 0 : unit.GetScoutAreaStatus() < 0;
        // For a factor, 1.2 lights the up mark and -0.2 the down mark, while 0.5 lights neither.
        case eMeanType::OverOne_LessZero: return mark.up ? v > 1 : v < 0;
        case eMeanType::OverZero_LessZero: return mark.up ? v > 0 : v < 0;
        // The signs are turned round here: -0.3 lights the up mark and 0.3 the down mark, with no
        // neutral stretch between 0 and 1.
        case eMeanType::LessZero_OverOne: return mark.up ? v < 0 : v > 0;
        case eMeanType::Flag:
            // Defence ignoring counts for the parameter-up mark only when set; other flags only ever raise.
            if (kind == eValueType::DefenceInvalid) return mark.up && mark.group == 0 && v == 1;
            return mark.up;
        default: return false;
    }
}

bool GearGives(eStatusChangRoughType type, const BattleUnit& unit) {
    const GearParam::Ptr gear = GearParam::Get(unit.gearID, unit.gearLV);
    if (!gear) return false;
    if (type == eStatusChangRoughType::ParamUp) return gear->m_Damage_rate > 1;
    if (type == eStatusChangRoughType::ToleranceUp) {
        // Reviving gear counts only while the unit's flag is 1; a damage cut counts regardless of
        // it.
        return gear->m_DamageCutRate > 0 || (gear->m_Revive > 0 && unit.reviveGearFlg == 1);
    }
    return false;
}

bool CancelsUp(eChangeCancelState c) {
    return c == eChangeCancelState::Up || c == eChangeCancelState::All;
}
bool CancelsDown(eChangeCancelState c) {
    return c == eChangeCancelState::Down || c == eChangeCancelState::All;
}

}  // namespace

bool IsSCRoughTypeExist(const Values& values, eStatusChangRoughType type, const BattleUnit& unit) {
    const Mark mark = MarkOf(type);
    for (int i = 0; i < BattleSkillParam::kValueTypeCount; ++i) {
        const auto kind = static_cast<eValueType>(i);
        const float v = values[i];
        // Zero stands for no change and has to be skipped before the test, since the state group
        // would let it pass.
        if (v == 0 || BattleSkillParam::ROUGH_TYPE[kind] != mark.group) continue;
        if (Passes(kind, v, mark, unit)) return true;
    }
    return GearGives(type, unit);
}

Cancelled Cancel(Values& values, const Cancels& cancels) {
    Cancelled result{};
    for (int i = 0; i < BattleSkillParam::kValueTypeCount; ++i) {
        const auto kind = static_cast<eValueType>(i);
        float& v = values[i];
        const eChangeCancelState c = cancels[i];
        // Reads of v must come before this call, which overwrites it; types that never reach it
        // stay NONE in the result.
        const auto cancel = [&](eChangeStatus as) {
            v = 0;
            result[i] = as;
        };
        switch (BattleSkillParam::UPDOWN_TYPE[kind]) {
            case eMeanType::ScoutArea: break;
            case eMeanType::OverOne_LessZero:
            case eMeanType::OverZero_LessZero: {
                if (kind == eValueType::DefenceInvalid) break;
                // A factor is a raise only above 1, a plain amount above 0: with Up cancelled, 1.5
                // goes in both cases, but 0.5 only as a plain amount.
                const float threshold = BattleSkillParam::UPDOWN_TYPE[kind] == eMeanType::OverOne_LessZero ? 1 : 0;
                if (v > threshold && CancelsUp(c)) {
                    cancel(eChangeStatus::UP);
                } else if (v < 0 && CancelsDown(c)) {
                    cancel(eChangeStatus::DOWN);
                }
                break;
            }
            case eMeanType::LessZero_OverOne:
                if (v < 0 && CancelsUp(c)) {
                    cancel(eChangeStatus::UP);
                } else if (v > 0 && CancelsDown(c)) {
                    cancel(eChangeStatus::DOWN);
                }
                break;
            case eMeanType::Flag:
                if (kind == eValueType::DefenceInvalid) {
                    if (v == 1 && c != eChangeCancelState::None) cancel(eChangeStatus::UP);
                } else if (v == 1) {
                    if (kind == eValueType::Revive) {
                        // Reviving is a raise, so a cancel of Down alone leaves it standing.
                        if (CancelsUp(c)) cancel(eChangeStatus::UP);
                    } else if (kind == eValueType::Scapegoat || kind == eValueType::AddPenetrate) {
                        if (c != eChangeCancelState::None) cancel(eChangeStatus::UP);
                    } else if (CancelsDown(c)) {
                        // The reflecting flags go with the Down cancels like the flags left over
                        // here, yet are reported as a lost raise.
                        const bool raise = kind == eValueType::ReflectSkill || kind == eValueType::ReflectAttack;
                        cancel(raise ? eChangeStatus::UP : eChangeStatus::DOWN);
                    }
                } else if (v > 0 && CancelsDown(c)) {
                    if (kind == eValueType::Poison) cancel(eChangeStatus::DOWN);
                    // The rate goes along with the poison, but is not reported as a cut of its
                    // own.
                    if (kind == eValueType::PoisonDecreaseRate) v = 0;
                }
                break;
            default: break;
        }
    }
    return result;
}

}  // namespace tw::BattleStatusIcons
