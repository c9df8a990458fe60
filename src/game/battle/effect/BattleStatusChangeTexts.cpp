/*
 * Turns a change of a unit's status into the short texts shown for it, each with a kind that gives
 * its colour. SetStatusChangeStr picks a builder by the effect shown: tolerances, cancelled
 * states, a longer effect, or the general one, which reads the skill or, without a skill, the
 * gear. The builders compare the skill's values with the status before and after the change, and
 * share the rule that a change which only brings an opposite one back to 0 gets an offset text.
 * Texts are returned while kinds are appended to the caller's list, so that list must be empty on
 * entry for their indexes to match.
 */
#include "game/battle/effect/BattleStatusChangeTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/battle/hud/BattleStatusText.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/GameMessage.h"
#include "messages/battle_status.h"
#include "messages/battle_status_texts.h"
#include "messages/skill_window.h"

namespace tw::StatusChangeTexts {

namespace {

using GameMessage::eID;
using GameMessage::eKeyword;
using RDHTypes::StatusChange;
using Skill = BattleSkillParam::Element;
using BattleSkillParam::eChangeCancelState;
using BattleSkillParam::eMeanType;
using BattleSkillParam::eStateChange;

/// Collects texts and their kinds side by side.
struct Texts {
    // Refers to the caller's list, so the kinds are written straight into it, behind whatever it
    // already holds.
    std::vector<eTextType>& types;
    std::vector<std::string> texts;
    void Add(std::string text, eTextType type) {
        texts.push_back(std::move(text));
        types.push_back(type);
    }
    void Add(eID id, eTextType type) { Add(GameMessage::Get(id), type); }
};

std::string WithNumber(eID id, int number) {
    return GameMessage::Get(id, eKeyword::NUM1, std::to_string(number));
}

// ---- Tolerances

struct ToleranceColumn {
    float Skill::*skill;
    float StatusChange::*status;
    eID name;
};
// Pairs each tolerance of a skill with the status value it changes and with its name. The texts
// come out in this order. The size must follow the rows: a row too few would leave an entry with
// null member pointers, which the loop over the table would then use.
const std::array<ToleranceColumn, 15> kToleranceColumns{{
    {&Skill::m_Skill, &StatusChange::skill, Msg::BattleText_UseSkill_Tolerance1_Skill},
    {&Skill::m_Lancer, &StatusChange::spear, Msg::BattleText_UseSkill_Tolerance1_Spea},
    {&Skill::m_Cavalry, &StatusChange::horse, Msg::BattleText_UseSkill_Tolerance1_Horse},
    {&Skill::m_Archer, &StatusChange::archer, Msg::BattleText_UseSkill_Tolerance1_Bow},
    {&Skill::m_Gunner, &StatusChange::gun, Msg::BattleText_UseSkill_Tolerance1_Gun},
    {&Skill::m_Ninja, &StatusChange::ninja, Msg::BattleText_UseSkill_Tolerance1_Ninja},
    {&Skill::m_GunCavalry, &StatusChange::gun_horse, Msg::BattleText_UseSkill_Tolerance1_GHorse},
    {&Skill::m_Head, &StatusChange::head, Msg::BattleText_UseSkill_Tolerance1_Head},
    {&Skill::m_Tower, &StatusChange::tower, Msg::BattleText_UseSkill_Tolerance1_Tower},
    {&Skill::m_FoodStorehouse, &StatusChange::food_warehouse, Msg::BattleText_UseSkill_Tolerance1_Whouse},
    {&Skill::m_Gate, &StatusChange::gate, Msg::BattleText_UseSkill_Tolerance1_Gate},
    {&Skill::m_Turrent, &StatusChange::turrent, Msg::BattleText_UseSkill_Tolerance1_Turrent},
    {&Skill::m_Yagura, &StatusChange::Yagura, Msg::BattleText_UseSkill_Tolerance1_Yagura},
    {&Skill::m_Reinforce, &StatusChange::Reinforce, Msg::BattleText_UseSkill_Tolerance1_Reinforce},
    {&Skill::m_Tenshu, &StatusChange::Tenshu, Msg::BattleText_UseSkill_Tolerance1_Tenshu},
}};

// One protection against an ailment: the skill's number, where a positive value grants it and a
// negative one takes it away, the status that counts it, and a text for either case.
struct Protection {
    int Skill::*skill;
    int StatusChange::*status;
    eID added, removed;
};
const std::array<Protection, 5> kProtections{{
    {&Skill::m_PreventDeadlyBlow, &StatusChange::prevent_deadly_blow, Msg::BattleText_UseSkill_Add_PreventDeadlyBlow,
     Msg::BattleText_UseSkill_Remove_PreventDeadlyBlow},
    {&Skill::m_PreventSealSkill, &StatusChange::prevent_seal_skill, Msg::BattleText_UseSkill_Add_PreventSealSkill,
     Msg::BattleText_UseSkill_Remove_PreventSealSkill},
    {&Skill::m_PreventDisAttack, &StatusChange::prevent_disable_attack, Msg::BattleText_UseSkill_Add_PreventDisAttack,
     Msg::BattleText_UseSkill_Remove_PreventDisAttack},
    {&Skill::m_PreventDisCounter, &StatusChange::prevent_disable_counter,
     Msg::BattleText_UseSkill_Add_PreventDisCounter, Msg::BattleText_UseSkill_Remove_PreventDisCounter},
    {&Skill::m_PreventPoison, &StatusChange::prevent_poison, Msg::BattleText_UseSkill_Add_PreventPoison,
     Msg::BattleText_UseSkill_Remove_PreventPoison},
}};

// ---- Ups and downs of the other builder

/// A pair of rules on one rate or offset: the up is tried first, the down only when the up did not apply. A text
/// that only undid a change of the other direction reads as its offset text.
struct UpDown {
    float value;    ///< The skill's number.
    float upAbove;  ///< The up applies above this (at or above it when `upInclusive`).
    bool upInclusive;
    bool hasGreat;              ///< An up from 1.5 and a down to -0.5 read as great.
    eID up, upGreat, upOffset;  ///< upOffset when the status was below `offUpBelow` and the new one is 0.
    eID down, downGreat, downOffset;
    float sc, newSC;
    float offUpBelow;
    float offDownAbove;  ///< The down's offset: sc above this (at or above with `offDownInclusive`).
    bool offDownInclusive;
};

// Only a PowerUp can give the up text and only a PowerDown the down text; other effects add
// nothing. For a rate, 1.2 reads as up, 1.5 as great and exactly 1 as nothing, while -0.2 reads as
// down and -0.5 as great. The offset goes before both: an up of 1.5 on a status of -0.3 that ends
// at 0 reads as the offset, not as great.
void AddUpDown(Texts& out, eDispUnitEffect eff, const UpDown& r) {
    const bool isUp = eff == eDispUnitEffect::PowerUp;
    const bool isDown = eff == eDispUnitEffect::PowerDown;
    const bool upApplies = isUp && (r.upInclusive ? r.value >= r.upAbove : r.value > r.upAbove);
    if (upApplies) {
        if (r.sc < r.offUpBelow && r.newSC == 0)
            out.Add(r.upOffset, eTextType::OffSetting);
        else
            out.Add(r.hasGreat && r.value >= 1.5f ? r.upGreat : r.up, eTextType::Up);
    } else if (isDown && r.value < 0) {
        if ((r.offDownInclusive ? r.sc >= r.offDownAbove : r.sc > r.offDownAbove) && r.newSC == 0)
            out.Add(r.downOffset, eTextType::OffSetting);
        else
            out.Add(r.hasGreat && r.value <= -0.5f ? r.downGreat : r.down, eTextType::Down);
    }
}

/// The attack and defence rates, as a skill's m_Attack / m_Diffence or a gear's bonus: up above 1 (great from 1.5),
/// down below 0 (great from -0.5).
void AddRate(Texts& out, eDispUnitEffect eff, float value, float sc, float newSC, eID first) {
    // The six messages must follow each other in the order up, great up, up offset, down, great
    // down, down offset, because the ids are counted from the first.
    AddUpDown(out, eff,
              {.value = value,
               .upAbove = 1,
               .upInclusive = false,
               .hasGreat = true,
               .up = first,
               .upGreat = first + 1,
               .upOffset = first + 2,
               .down = first + 3,
               .downGreat = first + 4,
               .downOffset = first + 5,
               .sc = sc,
               .newSC = newSC,
               .offUpBelow = 0,
               .offDownAbove = 1,
               .offDownInclusive = false});
}

/// A change without a great text: up above `threshold`, down below 0, and the down's offset when the status stood
/// above `threshold`. Rates take 1 for it, offsets 0.
void AddPlain(Texts& out, eDispUnitEffect eff, float threshold, float value, float sc, float newSC, eID up,
              eID upOffset, eID down, eID downOffset) {
    // The great ids repeat the plain ones; with hasGreat off they are not read. With threshold 1 a
    // value of 0.5 gives no text, with threshold 0 it is an up.
    AddUpDown(out, eff,
              {.value = value,
               .upAbove = threshold,
               .upInclusive = false,
               .hasGreat = false,
               .up = up,
               .upGreat = up,
               .upOffset = upOffset,
               .down = down,
               .downGreat = down,
               .downOffset = downOffset,
               .sc = sc,
               .newSC = newSC,
               .offUpBelow = 0,
               .offDownAbove = threshold,
               .offDownInclusive = false});
}

/// A count of squares: "+N" up and "-N" down, with offsets like an offset of AddPlain. The up needs `upAllowed`, the
/// down `downAllowed`.
void AddSquares(Texts& out, eDispUnitEffect eff, float value, float sc, float newSC, bool upAllowed, bool downAllowed,
                eID up, eID upOffset, eID down, eID downOffset) {
    // The sign is carried by the choice of message, so the number is given without it and cut to
    // whole squares: -2 shows as a down with 2.
    const int squares = static_cast<int>(std::abs(value));
    if (eff == eDispUnitEffect::PowerUp && upAllowed && value > 0) {
        // When not allowed, the offset text is left out as well, since the permission is tested
        // before it.
        if (sc < 0 && newSC == 0)
            out.Add(upOffset, eTextType::OffSetting);
        else
            out.Add(WithNumber(up, squares), eTextType::Up);
    } else if (eff == eDispUnitEffect::PowerDown && downAllowed && value < 0) {
        if (sc > 0 && newSC == 0)
            out.Add(downOffset, eTextType::OffSetting);
        else
            out.Add(WithNumber(down, squares), eTextType::Down);
    }
}

// ---- Ailments

struct Ailment {
    // The state tells whether a roulette landed on this ailment; the other field counts the
    // protections against it.
    int StatusChange::*state;
    int StatusChange::*prevent;
    eValueType valueType;
    eID inflicted, failed, prevented, preventionEnds;
};

/// Sealed skills, disabled counters and disabled attacks: inflicted, missed, or taken by a protection.
void AddBlockableAilment(Texts& out, const Change& change, const Ailment& a) {
    // Any unit type other than Normal wards the ailment off, whatever the success callback would
    // say.
    if (change.unitType != eUnitType::Normal) return out.Add(a.prevented, eTextType::OffSetting);
    bool success = false;
    // The returned text is used only for a miss; on success the protection below decides which
    // text fits.
    std::string failed = GetStatusChangeMessage(change, a.valueType, a.inflicted, a.failed, success);
    // A miss is good news for the unit, so it gets the colour of an up.
    if (!success) return out.Add(std::move(failed), eTextType::Up);
    // Here the ailment was inflicted with no protection in its way. Otherwise the count after the
    // change decides: from 2 to 1 reads as prevented, from 1 to 0 as the end of the protection.
    if (change.sc.*a.prevent < 1) return out.Add(a.inflicted, eTextType::Down);
    if (change.newSC.*a.prevent == 0) return out.Add(a.preventionEnds, eTextType::Down);
    out.Add(a.prevented, eTextType::OffSetting);
}

/// The ailments that a protection can take, with their texts.
constexpr std::array<std::pair<eStateChange, Ailment>, 3> kBlockableAilments{{
    {eStateChange::SealSkill,
     {&StatusChange::seal_skill, &StatusChange::prevent_seal_skill, eValueType::SealSkill,
      Msg::BattleText_UseSkill_SealSkill, Msg::BattleText_UseSkill_SealSkillFailed,
      Msg::BattleText_UseSkill_PreventSealSkill, Msg::BattleText_UseSkill_PreventSealSkillEnd}},
    {eStateChange::DisableCounter,
     {&StatusChange::disable_counter, &StatusChange::prevent_disable_counter, eValueType::DisCounter,
      Msg::BattleText_UseSkill_DisCounter, Msg::BattleText_UseSkill_DisCounterFailed,
      Msg::BattleText_UseSkill_PreventDisCounter, Msg::BattleText_UseSkill_PreventDisCounterEnd}},
    {eStateChange::DisableAttack,
     {&StatusChange::disable_attack, &StatusChange::prevent_disable_attack, eValueType::DisAttack,
      Msg::BattleText_UseSkill_DisAttack, Msg::BattleText_UseSkill_DisAttackFailed,
      Msg::BattleText_UseSkill_PreventDisAttack, Msg::BattleText_UseSkill_PreventDisAttackEnd}},
}};

const Ailment& BlockableAilment(eStateChange state) {
    // The state must be in the table, because the result of the search is used without a test for
    // the end. The three cases that call this are its three rows; a new case needs a row too.
    return std::ranges::find(kBlockableAilments, state, &std::pair<eStateChange, Ailment>::first)->second;
}

/// Poison: missed, inflicted or warded off by a building, or taken by a protection or ending one.
void AddPoison(Texts& out, const Change& change) {
    // Unlike the other ailments, poison asks for success before it looks at the unit type, so a
    // miss on a building reads as a miss. The type matters only when no protection was held.
    bool success = false;
    std::string failed = GetStatusChangeMessage(change, eValueType::Poison, Msg::BattleText_UseSkill_Poison,
                                                Msg::BattleText_UseSkill_PoisonFailed, success);
    if (!success)
        out.Add(std::move(failed), eTextType::Up);
    else if (change.sc.prevent_poison < 1)
        change.unitType == eUnitType::Normal ? out.Add(Msg::BattleText_UseSkill_Poison, eTextType::Down)
                                             : out.Add(Msg::BattleText_UseSkill_PreventPoison, eTextType::OffSetting);
    else if (change.newSC.prevent_poison != 0)
        out.Add("毒 無効！", eTextType::OffSetting);
    else
        out.Add("毒 無効解除！", eTextType::Down);
}

// Goes through the bits of the skill's state mask from the lowest up, so the texts follow the
// order of the enum. The caller must have made sure that there is a skill.
void AddStateChanges(Texts& out, const Change& change) {
    const Skill& skill = *change.skill;
    const bool roulette = skill.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette;
    // SealAvoid is the last bit looked at; a state placed after it in the enum would need a new
    // bound here.
    for (int bit = 0; bit <= static_cast<int>(eStateChange::SealAvoid); ++bit) {
        if ((skill.m_StateChange & (1 << bit)) == 0) continue;
        const auto state = static_cast<eStateChange>(bit);
        // A roulette shows only the state that it landed on, the one that the new status holds.
        const auto landed = [&](int StatusChange::*field) { return !roulette || change.newSC.*field == 1; };
        // Lets the end of the loop see whether this state added a text.
        const size_t before = out.texts.size();
        switch (state) {
            case eStateChange::SealSkill:
            case eStateChange::DisableCounter:
            case eStateChange::DisableAttack: {
                const Ailment& ailment = BlockableAilment(state);
                if (landed(ailment.state)) AddBlockableAilment(out, change, ailment);
                break;
            }
            case eStateChange::DisableRecovery:
                if (landed(&StatusChange::disable_recovery))
                    out.Add(Msg::BattleText_UseSkill_DisRecovery, eTextType::Down);
                break;
            // This case and the others that continue pass by the roulette test at the end: they
            // are told even on a roulette and do not end the search.
            case eStateChange::DoomCnt: out.Add("死の宣告！", eTextType::Down); continue;
            case eStateChange::Poison: AddPoison(out, change); continue;
            case eStateChange::SealAvoid: {
                // Success picks both the text and its colour: a hit reads as a down, a miss as an
                // up.
                bool success = false;
                std::string text =
                    GetStatusChangeMessage(change, eValueType::SealAvoid, Msg::BattleText_UseSkill_SealAvoid,
                                           Msg::BattleText_UseSkill_SealAvoidFailed, success);
                out.Add(std::move(text), success ? eTextType::Down : eTextType::Up);
                continue;
            }
            // These two states have no text here.
            case eStateChange::DeadlyBlow:
            case eStateChange::Incubation: continue;
        }
        // The roulette lands on one state, so the search ends with the first that gave a text.
        // Standing outside the switch, the break leaves the loop.
        if (roulette && out.texts.size() > before) break;
    }
}

// For these values the message table holds the text for cancelling a down, and the id after it is
// the one for cancelling an up. Other values use one id for both. A value added here needs its two
// messages next to each other.
bool IsUpCancelNext(eValueType type) {
    switch (type) {
        case eValueType::Atk:
        case eValueType::Def:
        case eValueType::Move:
        case eValueType::Range:
        case eValueType::AmplitudeLow:
        case eValueType::AmplitudeHigh:
        case eValueType::SkillDamage:
        case eValueType::FixDamage: return true;
        default: return false;
    }
}

/// What a skill's texts read: the skill, the status before it and after it, and whether it raises or lowers.
struct SkillChange {
    // Takes the skill by reference without a test, so it may be built only when the change has
    // one; SetStatusChangeStr_Other makes sure of that first. The references point into the
    // change, which must outlive this object.
    SkillChange(const Change& change, eDispUnitEffect eff)
        : skill(*change.skill),
          sc(change.sc),
          nsc(change.newSC),
          U(eff == eDispUnitEffect::PowerUp),
          D(eff == eDispUnitEffect::PowerDown) {}
    // The order of the members matters: the users unpack them by position into skill, sc, nsc, U
    // and D. Swapping the two statuses would still compile, as their types are the same, but would
    // turn before and after around in the tests.
    const Skill& skill;
    const StatusChange& sc;
    const StatusChange& nsc;
    const bool U;
    const bool D;
};

/// The values that a unit fights with: attack, defence, movement, range, skill turns, skill damage and avoidance.
void AddFightingValues(Texts& out, eDispUnitEffect eff, const Change& change) {
    const auto& [skill, sc, nsc, U, D] = SkillChange(change, eff);

    // The calls below fix the order in which the texts are shown.
    AddRate(out, eff, skill.m_Attack, sc.atk, nsc.atk, Msg::BattleText_UseSkill_AtkUp);
    AddRate(out, eff, skill.m_Diffence, sc.def, nsc.def, Msg::BattleText_UseSkill_DefUp);
    AddSquares(out, eff, skill.m_Move, sc.mobility, nsc.mobility, true, true, Msg::BattleText_UseSkill_MovUp,
               Msg::BattleText_UseSkill_MovUpOffsetDown, Msg::BattleText_UseSkill_MovDown,
               Msg::BattleText_UseSkill_MovDownOffsetUp);
    // A range text also depends on the unit: an up needs a base range below its maximum, a down a
    // base range above the minimum.
    AddSquares(out, eff, skill.m_Range, sc.range, nsc.range,
               change.baseRange<change.maxAttackRange, change.baseRange> BattleUtil::ATTACK_RANGE_MIN,
               Msg::BattleText_UseSkill_RngUp, Msg::BattleText_UseSkill_RngUpOffsetDown,
               Msg::BattleText_UseSkill_RngDown, Msg::BattleText_UseSkill_RngDownOffsetUp);

    // A main keep's skill turns cannot be moved, so it says that the change was warded off.
    const bool keep = change.unitType == eUnitType::Tenshu;
    if (U && skill.m_EffectSkillPoint >= 1)
        keep ? out.Add(Msg::BattleText_UseSkill_PreventSTurnReduce, eTextType::OffSetting)
             : out.Add(Msg::BattleText_UseSkill_SkillPointUp, eTextType::Up);
    else if (D && skill.m_EffectSkillPoint < 0)
        keep ? out.Add(Msg::BattleText_UseSkill_PreventSTurnDelay, eTextType::OffSetting)
             : out.Add(Msg::BattleText_UseSkill_SkillPointDown, eTextType::Down);

    // Skill damage and fixed damage are rates, so 1 is the threshold: 1.2 is an up, 1 gives
    // nothing and -0.2 is a down.
    AddPlain(out, eff, 1, skill.m_ChangeSDamage, sc.skill_damage, nsc.skill_damage,
             Msg::BattleText_UseSkill_SkillDamageUp, Msg::BattleText_UseSkill_SkillDamageUpOffset,
             Msg::BattleText_UseSkill_SkillDamageDown, Msg::BattleText_UseSkill_SkillDamageDownOffset);
    AddPlain(out, eff, 1, skill.m_ChangeSFDamage, sc.skill_fix_damage, nsc.skill_fix_damage,
             Msg::BattleText_UseSkill_FixDamageUp, Msg::BattleText_UseSkill_FixDamageUpOffset,
             Msg::BattleText_UseSkill_FixDamageDown, Msg::BattleText_UseSkill_FixDamageDownOffset);
    // The avoidance rate goes up from 1 on, with 1 included, and the same holds for the earlier
    // status in the offset of a down. A rate of 1 that a PowerDown with a negative value brings to
    // 0 therefore reads as an offset.
    AddUpDown(out, eff,
              {.value = static_cast<float>(skill.m_AvoidRateChange),
               .upAbove = 1,
               .upInclusive = true,
               .hasGreat = false,
               .up = Msg::BattleText_UseSkill_AvoidRateUp,
               .upGreat = Msg::BattleText_UseSkill_AvoidRateUp,
               .upOffset = Msg::BattleText_UseSkill_AvoidRateDownOffset,
               .down = Msg::BattleText_UseSkill_AvoidRateDown,
               .downGreat = Msg::BattleText_UseSkill_AvoidRateDown,
               .downOffset = Msg::BattleText_UseSkill_AvoidRateUpOffset,
               .sc = static_cast<float>(sc.avoid_rate_change),
               .newSC = static_cast<float>(nsc.avoid_rate_change),
               .offUpBelow = 0,
               .offDownAbove = 1,
               .offDownInclusive = true});
}

/// A skill's reach narrowed, recovery over turns, the spread of damage, a reflection, and the marks a skill grants.
void AddReachRecoveryAndMarks(Texts& out, eDispUnitEffect eff, const Change& change) {
    const auto& [skill, sc, nsc, U, D] = SkillChange(change, eff);

    // Told only when the status really moved and ends below 0: from 0 to -1 gives a text, while
    // staying at -1 or falling from 1 to 0 gives none.
    if (skill.m_ChangeSRange < 0 && D && sc.skill_range != nsc.skill_range && nsc.skill_range < 0)
        out.Add(WithNumber(Msg::BattleText_UseSkill_SkillRangeDown, std::abs(skill.m_ChangeSRange)), eTextType::Down);
    if (skill.m_ChangeSArea < 0 && D && sc.skill_area != nsc.skill_area && nsc.skill_area < 0)
        out.Add(WithNumber(Msg::BattleText_UseSkill_SkillAreaDown, std::abs(skill.m_ChangeSArea)), eTextType::Down);
    if (U && skill.m_Cure > 0) out.Add(Msg::BattleText_UseSkill_AutoRecovery, eTextType::Up);
    if (U && skill.m_OverCure > 0)
        out.Add("超過" + GameMessage::Get(Msg::BattleText_UseSkill_AutoRecovery), eTextType::Up);

    // These are offsets around 0 and not rates, so any value above 0 is an up and any below 0 a
    // down.
    AddPlain(out, eff, 0, skill.m_amplitudeLow, sc.amplitude_low, nsc.amplitude_low,
             Msg::BattleText_UseSkill_AmplitudeLowUp, Msg::BattleText_UseSkill_AmplitudeLowUpOffsetDown,
             Msg::BattleText_UseSkill_AmplitudeLowDown, Msg::BattleText_UseSkill_AmplitudeLowDownOffsetUp);
    AddPlain(out, eff, 0, skill.m_amplitudeHigh, sc.amplitude_high, nsc.amplitude_high,
             Msg::BattleText_UseSkill_AmplitudeHighUp, Msg::BattleText_UseSkill_AmplitudeHighUpOffsetDown,
             Msg::BattleText_UseSkill_AmplitudeHighDown, Msg::BattleText_UseSkill_AmplitudeHighDownOffsetUp);

    // Reflection is an effect of its own: with it neither U nor D is set, so of all the tests here
    // only the next two can add a text.
    const bool reflect = eff == eDispUnitEffect::Reflect;
    if (reflect && skill.m_ReflectSkill > 0) out.Add(Msg::BattleText_UseSkill_Reflect_Skill, eTextType::Up);
    if (reflect && skill.m_ReflectAttack > 0) out.Add(Msg::BattleText_UseSkill_Reflect_Attack, eTextType::Up);
    if (U && skill.m_AddPenetrate > 0) out.Add(Msg::BattleText_UseSkill_Penetrate, eTextType::Up);
    if (U && skill.m_DefenceInvalid > 0) out.Add(Msg::BattleText_UseSkill_DefenceInvalid, eTextType::Up);
    // The pursuit is told only if it succeeded; without a success callback it counts as a success.
    if (U && skill.m_ProbabPursuitRate > 0 && (!change.succeeded || change.succeeded(eValueType::ProbabPursuit)))
        out.Add(Msg::BattleText_UseSkill_ProbabPursuit, eTextType::Up);
}

}  // namespace

// Kinds and colours are tied together here; whatever is neither an up nor a down gets the offset
// colour.
Color ColorOf(eTextType type) {
    switch (type) {
        case eTextType::Up: return BattleStatusText::LABELCOLOR_UP;
        case eTextType::Down: return BattleStatusText::LABELCOLOR_DOWN;
        case eTextType::OffSetting: break;
    }
    return LABELCOLOR_OFFSET;
}

std::string GetStatusChangeMessage(const Change& change, eValueType valueType, eID successID, eID failureID,
                                   bool& success) {
    // An empty callback means that nothing can miss. The flag is set before the message is chosen,
    // and callers use it to pick the kind or to go on to the protections.
    success = !change.succeeded || change.succeeded(valueType);
    return GameMessage::Get(success ? successID : failureID);
}

// The first four effects are settled by the effect alone. For the others the skill has precedence,
// and with neither skill nor gear the result is empty.
std::vector<std::string> SetStatusChangeStr(std::vector<eTextType>& textsType, eDispUnitEffect d_eff,
                                            const Change& change) {
    switch (d_eff) {
        case eDispUnitEffect::UpTolerance:
        case eDispUnitEffect::DownTolerance: return SetStatusChangeStr_Tolerance(textsType, d_eff, change);
        case eDispUnitEffect::CancelState: return SetStatusChangeStr_Cancel(textsType, change);
        case eDispUnitEffect::UpEffectTurn: {
            Texts out{textsType};
            out.Add(Msg::BattleText_UseSkill_SkillTurnUp, eTextType::Up);
            return out.texts;
        }
        default:
            return change.skill ? SetStatusChangeStr_Other(textsType, d_eff, change)
                                : SetStatusChangeStr_Gear(textsType, d_eff, change);
    }
}

// A tolerance reads the other way round from attack and defence: a value below 0 is good for the
// unit and a value above 1 is bad. So 1.5 reads as a down, 2 as a great down, -0.3 as an up and -1
// as full immunity. Values from 0 to 1 give no text.
std::vector<std::string> SetStatusChangeStr_Tolerance(std::vector<eTextType>& textsType, eDispUnitEffect d_eff,
                                                      const Change& change) {
    Texts out{textsType};
    if (!change.skill) return out.texts;
    const Skill& skill = *change.skill;
    const bool up = d_eff == eDispUnitEffect::UpTolerance;
    const bool down = d_eff == eDispUnitEffect::DownTolerance;
    for (const ToleranceColumn& column : kToleranceColumns) {
        // The skill's value v chooses the direction and strength; the status before (a) and after
        // (b) only decide whether it was an offset. A v of 1.5 on a status of -0.3 that ends at 0
        // reads as an offset.
        const float v = skill.*column.skill, a = change.sc.*column.status, b = change.newSC.*column.status;
        const std::string name = GameMessage::Get(column.name);
        if (down && v > 1) {
            if (a < 0 && b == 0)
                out.Add(name + GameMessage::Get(Msg::BattleText_UseSkill_Tolerance2_DownOffsetUp),
                        eTextType::OffSetting);
            else
                out.Add(name + GameMessage::Get(v >= 2 ? Msg::BattleText_UseSkill_Tolerance2_DownGreate
                                                       : Msg::BattleText_UseSkill_Tolerance2_Down),
                        eTextType::Down);
        } else if (up && v < 0) {
            if (a > 1 && b == 0)
                out.Add(name + GameMessage::Get(Msg::BattleText_UseSkill_Tolerance2_UpOffsetDown),
                        eTextType::OffSetting);
            else
                out.Add(name + GameMessage::Get(v == -1 ? Msg::BattleText_UseSkill_Tolerance2_UpNull
                                                        : Msg::BattleText_UseSkill_Tolerance2_Up),
                        eTextType::Up);
        }
    }
    // These marks are gains only, so there is no text for them on a DownTolerance.
    if (up && skill.m_Revive > 0) out.Add(Msg::BattleText_UseSkill_Revive, eTextType::Up);
    if (up && skill.m_SurviveRate > 0) out.Add(Msg::BattleText_UseSkill_Survive, eTextType::Up);
    if (up && skill.m_Scapegoat > 0) out.Add(Msg::BattleText_UseSkill_Scapegoat, eTextType::Up);
    // A grant is told whatever the unit held before, but a loss only when it held a protection to
    // lose.
    for (const Protection& p : kProtections) {
        const int value = skill.*p.skill;
        if (up && value > 0)
            out.Add(p.added, eTextType::Up);
        else if (change.sc.*p.status > 0 && down && value < 0)
            out.Add(WithNumber(p.removed, value), eTextType::Down);
    }
    return out.texts;
}

// Tells for each kind of value whether the skill's cancel met something to cancel. Cancelling a
// gain lowers the unit and is shown as a down; cancelling a loss or an ailment is shown as an up.
std::vector<std::string> SetStatusChangeStr_Cancel(std::vector<eTextType>& textsType, const Change& change) {
    Texts out{textsType};
    if (!change.skill) return out.texts;
    // The values, the cancels, the messages and the up or down meanings are all read with the same
    // index, the number of the value type, so the four have to keep the same order and length.
    const auto values = BattleSkillParam::GetValueTypesByStatusChange(change.sc);
    const auto cancels = BattleSkillParam::GetCancelTypesByElem(*change.skill);
    const auto& messages = BattleSkillParam::GetGameMessageByElem();
    for (int i = 0; i < BattleSkillParam::kValueTypeCount; ++i) {
        const auto type = static_cast<eValueType>(i);
        const eMeanType mean = BattleSkillParam::UPDOWN_TYPE[i];
        const float v = values[i];
        const eChangeCancelState c = cancels[i];
        // The doom count has no id in the table of cancel texts.
        const eID m = messages[i] == eID{0} ? Msg::BattleText_UseSkill_DoomCancel : messages[i];
        // A cancel of All counts for both directions, so one flag for each spares the branches
        // below a third case.
        const bool cancelsUp = c == eChangeCancelState::Up || c == eChangeCancelState::All;
        const bool cancelsDown = c == eChangeCancelState::Down || c == eChangeCancelState::All;
        if (mean == eMeanType::ScoutArea) continue;
        if (type == eValueType::DefenceInvalid) {
            // Here any cancel will do, in whichever direction, as long as the mark is set.
            if (v == 1 && c != eChangeCancelState::None) out.Add(m, eTextType::Down);
        } else if (mean == eMeanType::OverOne_LessZero || mean == eMeanType::OverZero_LessZero) {
            // A rate counts as raised above 1 and an offset above 0; both count as lowered below
            // 0. A rate of 1.3 under a cancel of Up gives a down text, and under a cancel of Down
            // nothing.
            const float threshold = mean == eMeanType::OverOne_LessZero ? 1 : 0;
            if (v > threshold && cancelsUp)
                out.Add(IsUpCancelNext(type) ? m + 1 : m, eTextType::Down);
            else if (v < 0 && cancelsDown)
                out.Add(m, eTextType::Up);
        } else if (mean == eMeanType::LessZero_OverOne) {
            // For tolerances the signs are reversed: below 0 is the gain, so a cancel of Up meets
            // -0.3 and gives the name followed by the cancel text, coloured as a down.
            if (v < 0 && cancelsUp)
                out.Add(GameMessage::Get(m) + GameMessage::Get(Msg::BattleText_UseSkill_Tolerance2_UpCancel),
                        eTextType::Down);
            else if (v > 0 && cancelsDown)
                out.Add(GameMessage::Get(m) + GameMessage::Get(Msg::BattleText_UseSkill_Tolerance2_DownCancel),
                        eTextType::Up);
        } else if (type == eValueType::Incubation) {
            continue;
        } else if (type == eValueType::Revive || type == eValueType::Scapegoat || type == eValueType::AddPenetrate) {
            // These are gains of the unit, so cancelling them lowers it.
            if (v == 1 && cancelsUp) out.Add(m, eTextType::Down);
        } else if (v == 1 && cancelsDown) {
            // What is left are states that harm the unit, so a cancel of Down or All frees it from
            // them.
            out.Add(m, eTextType::Up);
        }
    }
    return out.texts;
}

// A gear has no skill to read, so the records of the new status tell which values it touched. Only
// attack and defence have texts, and each matching record is handled by itself, so two records of
// one kind can give the same text twice.
std::vector<std::string> SetStatusChangeStr_Gear(std::vector<eTextType>& textsType, eDispUnitEffect eff,
                                                 const Change& change) {
    Texts out{textsType};
    if (!change.gear) return out.texts;
    for (const RDHTypes::StatusChangeRecord& record : change.newSCRecord) {
        if (record.changeType == static_cast<int>(eValueType::Atk))
            AddRate(out, eff, change.gear->m_AtkAdd_Atk, change.sc.atk, change.newSC.atk,
                    Msg::BattleText_UseSkill_AtkUp);
        else if (record.changeType == static_cast<int>(eValueType::Def))
            AddRate(out, eff, change.gear->m_AtkAdd_Def, change.sc.def, change.newSC.def,
                    Msg::BattleText_UseSkill_DefUp);
    }
    return out.texts;
}

std::vector<std::string> SetStatusChangeStr_Other(std::vector<eTextType>& textsType, eDispUnitEffect eff,
                                                  const Change& change) {
    Texts out{textsType};
    if (!change.skill) return out.texts;
    AddFightingValues(out, eff, change);
    AddReachRecoveryAndMarks(out, eff, change);
    // Ailments come last and belong to a PowerDown only, so a skill that both raises and inflicts
    // does not list them with its gains.
    if (eff == eDispUnitEffect::PowerDown) AddStateChanges(out, change);
    return out.texts;
}

}  // namespace tw::StatusChangeTexts
