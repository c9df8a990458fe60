/*
 * Works out how a skill, a piece of gear or a roulette changes a unit's status, and keeps the
 * records that say which effect runs for how many turns. For a skill, the old status and the skill
 * are each spread into one float per value kind, combined kind by kind and written back through
 * `SetStatusChangeTargetValue`. `calcStatusChangeRecord` works from the status it is given and
 * drops the records of a kind that stands at 0 there, so the new status has to be computed before
 * its records. The tables at the top tie ailments to protections and serve both halves.
 */
#include "game/rules/turn/StatusArithmetic.h"

#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"

namespace tw {

using Records = StatusArithmetic::Records;

namespace {

using Values = BattleSkillParam::ByValueType<float>;
using V = BattleSkillParam::eValueType;

/// The switches that a skill turns on, with the protection that guards each, in the order of the status's counters.
struct Switch {
    BattleSkillParam::eValueType kind;
    int RDHTypes::StatusChange::*guard;  ///< Null when nothing guards it.
};
// A kind listed here is handled as on or off and never reaches `Merge`. A new switch needs a row
// here, and one in `kSpentOnBlock` too if blocking it should use up a protection.
constexpr Switch kSwitches[] = {
    {V::SealSkill, &RDHTypes::StatusChange::prevent_seal_skill},
    {V::DisCounter, &RDHTypes::StatusChange::prevent_disable_counter},
    {V::DisAttack, &RDHTypes::StatusChange::prevent_disable_attack},
    {V::DisRecovey, &RDHTypes::StatusChange::prevent_deadly_blow},
    {V::Poison, &RDHTypes::StatusChange::prevent_poison},
    {V::SealAvoid, nullptr},
};

/// The protections, their counters and the columns of a skill that give or take them.
struct Protection {
    BattleSkillParam::eValueType kind;
    int RDHTypes::StatusChange::*counter;
    int BattleSkillParam::Element::*inSkill;
};
// One table drives the dropping of negative columns, the counting down of records, the theft of
// protections and the clamp at 0, so a protection added here is picked up by all of them.
constexpr Protection kProtections[] = {
    {V::PSealSkill, &RDHTypes::StatusChange::prevent_seal_skill, &BattleSkillParam::Element::m_PreventSealSkill},
    {V::PDisCounter, &RDHTypes::StatusChange::prevent_disable_counter, &BattleSkillParam::Element::m_PreventDisCounter},
    {V::PDisAttack, &RDHTypes::StatusChange::prevent_disable_attack, &BattleSkillParam::Element::m_PreventDisAttack},
    {V::PDeadlyBlow, &RDHTypes::StatusChange::prevent_deadly_blow, &BattleSkillParam::Element::m_PreventDeadlyBlow},
    {V::PPoison, &RDHTypes::StatusChange::prevent_poison, &BattleSkillParam::Element::m_PreventPoison},
};

/// A blocked switch spends the protection of these kinds; DisRecovey and SealAvoid spend nothing.
constexpr std::pair<BattleSkillParam::eValueType, int RDHTypes::StatusChange::*> kSpentOnBlock[] = {
    {V::SealSkill, &RDHTypes::StatusChange::prevent_seal_skill},
    {V::DisCounter, &RDHTypes::StatusChange::prevent_disable_counter},
    {V::DisAttack, &RDHTypes::StatusChange::prevent_disable_attack},
    {V::Poison, &RDHTypes::StatusChange::prevent_poison},
};

/// The ailment bits that a list of successes can refuse, with their kinds.
constexpr std::pair<BattleSkillParam::eStateChange, BattleSkillParam::eValueType> kChanceStates[] = {
    {BattleSkillParam::eStateChange::SealSkill, V::SealSkill},
    {BattleSkillParam::eStateChange::DisableCounter, V::DisCounter},
    {BattleSkillParam::eStateChange::DisableAttack, V::DisAttack},
    {BattleSkillParam::eStateChange::Poison, V::Poison},
    {BattleSkillParam::eStateChange::SealAvoid, V::SealAvoid},
};

// Kinds that need a matching record of success whenever a list of successes is given;
// `IsSuccessStatusChangeSkill` lets other kinds through without one.
constexpr BattleSkillParam::eValueType kChanceKinds[] = {
    V::SealSkill, V::DisCounter, V::DisAttack, V::Poison, V::PoisonDecreaseRate, V::ProbabPursuit, V::SealAvoid};
// Kinds whose old and new values add up, where other kinds multiply or compound.
constexpr BattleSkillParam::eValueType kSummedKinds[] = {
    V::Move,         V::Range,        V::Recovery,   V::SkillRange,   V::SkillArea,
    V::PSealSkill,   V::PDisCounter,  V::PDisAttack, V::PDeadlyBlow,  V::DropCardRate,
    V::DropZeniRate, V::DropKomeRate, V::PPoison,    V::OverRecovery, V::AvoidRateChange};
/// Flags that an Up cancel clears and a Down cancel leaves.
constexpr BattleSkillParam::eValueType kKeptFlags[] = {V::Incubation, V::Revive, V::DefenceInvalid, V::Scapegoat,
                                                       V::AddPenetrate};

/// The five outcomes of a roulette: the status's flag, the protection compared, the kind of its record.
struct RouletteOutcome {
    int RDHTypes::StatusChange::*flag;
    int RDHTypes::StatusChange::*guard;
    BattleSkillParam::eValueType record;
};
// The order counts: both roulette methods take the first row that matches. The row with `V::None`
// changes the status but leaves no record.
constexpr RouletteOutcome kRoulette[] = {
    {&RDHTypes::StatusChange::seal_skill, &RDHTypes::StatusChange::prevent_seal_skill, V::SealSkill},
    {&RDHTypes::StatusChange::disable_counter, &RDHTypes::StatusChange::prevent_disable_counter, V::DisCounter},
    {&RDHTypes::StatusChange::deadly_blow, &RDHTypes::StatusChange::prevent_deadly_blow, V::None},
    {&RDHTypes::StatusChange::disable_attack, &RDHTypes::StatusChange::prevent_disable_attack, V::DisAttack},
    {&RDHTypes::StatusChange::disable_recovery, nullptr, V::DisRecovey},
};

// Takes the constant tables as well as the vector of prevented kinds, since it relies only on
// `std::end` and a range search.
bool Among(const auto& kinds, BattleSkillParam::eValueType kind) {
    return std::ranges::find(kinds, kind) != std::end(kinds);
}

// `neutral` is the level above which a value counts as raised; two values that both lie below
// `low` are compounded.
struct Thresholds {
    float neutral, low;
};

// The default covers factors, where 1 means no change, a value above 1 is a raise and a value
// below 0 is a decrease.
Thresholds ThresholdsOf(BattleSkillParam::eMeanType mean) {
    switch (mean) {
        case BattleSkillParam::eMeanType::OverZero_LessZero: return {0, 0};
        case BattleSkillParam::eMeanType::LessZero_OverOne: return {0, 1};
        default: return {1, 0};
    }
}

/// Two decreases compound: -0.2 and -0.3 give -0.44, and never less than -1.
float Compound(float a, float b) {
    // With -0.2 and -0.3 the remaining share is 0.8 * 0.7 = 0.56, so `t` is 0.44 and the result
    // -0.44.
    const float t = 1 - (a + 1) * (b + 1);
    return t > 1 ? -1 : -t;
}

/// A new value of a kind without cancel, when neither value is 0.
float Merge(BattleSkillParam::eValueType kind, float v, float c) {
    const BattleSkillParam::eMeanType mean = BattleSkillParam::UPDOWN_TYPE[kind];
    const auto [neutral, low] = ThresholdsOf(mean);
    // A raise and a decrease wipe each other out whatever their sizes. For a kind with neutral 0,
    // +2 against -1 gives 0 and not 1, because this test comes before the sum.
    const bool conflict = mean == BattleSkillParam::eMeanType::LessZero_OverOne
                              ? (v < 0 && c > 1) || (v > 1 && c < 0)
                              : (v > neutral && c < 0) || (v < 0 && c > neutral);
    if (conflict) return 0;
    // Nothing is running yet, so the new value stands alone. Without this exit a product or a
    // compound would treat 0 as a real value.
    if (c == 0) return v;
    if (Among(kSummedKinds, kind)) return v + c;
    // Two raises multiply: 1.2 and 1.5 give 1.8. Amplitudes are stored as offsets from 1, so 0.1
    // and 0.2 become 1.1 * 1.2 - 1 = 0.32.
    if (v > neutral && c > neutral) {
        const bool amplitude = kind == V::AmplitudeLow || kind == V::AmplitudeHigh;
        return amplitude ? (v + 1) * (c + 1) - 1 : v * c;
    }
    // Two decreases compound. Whatever fits no case above, such as a new 1.2 over a running 0.5
    // with neutral 1, ends with the new value replacing the old.
    if (v < low && c < low) return Compound(v, c);
    return v;
}

/// Whether a cancel of this direction clears the value.
bool Clears(BattleSkillParam::eChangeCancelState cancel, BattleSkillParam::eValueType kind, float c) {
    using enum BattleSkillParam::eChangeCancelState;
    // Past this line a direction other than Up is read as Down, so the caller must sort out None
    // beforehand.
    if (cancel == All) return true;
    const BattleSkillParam::eMeanType mean = BattleSkillParam::UPDOWN_TYPE[kind];
    const float neutral = ThresholdsOf(mean).neutral;
    switch (mean) {
        case BattleSkillParam::eMeanType::OverOne_LessZero:
        // For a factor, an Up cancel clears 1.3 and leaves -0.2, and a Down cancel does the
        // reverse.
        case BattleSkillParam::eMeanType::OverZero_LessZero: return cancel == Up ? c > neutral : c < 0;
        // Here the directions are swapped: values below 0 go with Up and values above 1 go with
        // Down.
        case BattleSkillParam::eMeanType::LessZero_OverOne: return cancel == Up ? c < 0 : c > 1;
        case BattleSkillParam::eMeanType::Flag:
            return cancel == Up ? Among(kKeptFlags, kind) : c == 1 && !Among(kKeptFlags, kind);
        default: return false;
    }
}

/// The skill's value vector without the changes of skill range and area that cannot act on the target.
void DropIdleSkillChanges(const BattleSkillParam::Element& elem, const BattleUnit& target, Values& v) {
    if (v[V::SkillRange] == 0 && v[V::SkillArea] == 0) return;
    // The target's first skill is the measure, the second only when there is no first.
    BattleSkillParam::Ptr own = target.GetBattleSkill(0);
    if (!own) own = target.GetBattleSkill(1);
    // Without a skill of its own the target has no range or area to change, so raises are dropped
    // along with cuts.
    if (!own) {
        v[V::SkillRange] = v[V::SkillArea] = 0;
        return;
    }
    // Only cuts are tested from here on. A range of 1 or less cannot shrink, and an area cut is
    // idle when the computed area id equals the present one. Leaving such values in would give the
    // target an effect, and later a record, for nothing.
    if (elem.m_ChangeSRange < 0 && own->m_SkillRange <= 1) v[V::SkillRange] = 0;
    if (elem.m_ChangeSArea < 0 && BattleSkillParam::CalcSkillAreaID(own->m_AreaID, elem.m_ChangeSArea) == own->m_AreaID)
        v[V::SkillArea] = 0;
}

// A negative column means that the skill takes protection away, which `RemovePreventCount` does.
// Left in the vector it would also be merged as a change of the counter.
void DropNegativeProtections(Values& v) {
    for (const Protection& protection : kProtections) v[protection.kind] = std::max(v[protection.kind], 0.0f);
}

// These are upper limits only, so decreases pass untouched. It has to run on the merged status,
// since two raises that are each below the limit can exceed it together. A target without a job
// row is not capped.
void CapByJob(const BattleUnit& target, RDHTypes::StatusChange& n, int avoidSkillMax) {
    const auto job = BattleJobParam::Get(target.TableJob(), 0);
    if (!job) return;
    n.atk = std::min(n.atk, job->m_MaxAtkRate);
    n.def = std::min(n.def, job->m_MaxDefRate);
    // A job whose normal attack reaches one cell gets no change of range at all, neither up nor
    // down.
    if (job->m_normalAttackRange == 1) n.range = 0;
    n.amplitude_low = std::min(n.amplitude_low, job->m_MaxDamageAmplitude);
    n.amplitude_high = std::min(n.amplitude_high, job->m_MaxDamageAmplitude);
    n.skill_damage = std::min(n.skill_damage, job->m_MaxSDUpRate);
    n.skill_fix_damage = std::min(n.skill_fix_damage, job->m_MaxSFDUpRate);
    n.avoid_rate_change = std::min(n.avoid_rate_change, avoidSkillMax);
}

void RemoveKind(Records& records, BattleSkillParam::eValueType kind) {
    std::erase_if(records, [&](const StatusArithmetic::Record& r) { return r.changeType == static_cast<int>(kind); });
}

}  // namespace

// Gives back `sc1` with those values set to 0 that `sc2` opposes; nothing of `sc2` is added. An
// attack of 1.2 against -0.3 becomes 0, while 1.2 against 1.5 stays 1.2.
RDHTypes::StatusChange StatusArithmetic::AdjustStatusChange(const RDHTypes::StatusChange& sc1,
                                                            const RDHTypes::StatusChange& sc2) {
    using RDHTypes::StatusChange;
    StatusChange n = BattleUtil::CloneStatusChange(sc1);
    const auto unlessAgainst = [](float& value, float other, float pivot) {
        if ((value > pivot && other < 0) || (value < 0 && other > pivot)) value = 0;
    };
    // Factors pivot on 1, so a value from 0 to 1 neither opposes nor is opposed.
    for (float StatusChange::*factor :
         {&StatusChange::atk, &StatusChange::def, &StatusChange::skill, &StatusChange::spear, &StatusChange::horse,
          &StatusChange::archer, &StatusChange::gun, &StatusChange::ninja, &StatusChange::gun_horse,
          &StatusChange::gate, &StatusChange::turrent, &StatusChange::Yagura, &StatusChange::Reinforce,
          &StatusChange::Tenshu, &StatusChange::skill_damage, &StatusChange::skill_fix_damage}) {
        unlessAgainst(n.*factor, sc2.*factor, 1);
    }
    // Offsets pivot on 0, so any two values of opposite sign clash.
    for (float StatusChange::*offset :
         {&StatusChange::range, &StatusChange::mobility, &StatusChange::amplitude_low, &StatusChange::amplitude_high}) {
        unlessAgainst(n.*offset, sc2.*offset, 0);
    }
    for (int StatusChange::*offset :
         {&StatusChange::skill_range, &StatusChange::skill_area, &StatusChange::avoid_rate_change}) {
        if ((n.*offset > 0 && sc2.*offset < 0) || (n.*offset < 0 && sc2.*offset > 0)) n.*offset = 0;
    }
    const int scout = sc1.scoutArea, other = sc2.scoutArea;
    n.scoutArea = (scout >= 1 && other <= 1) || (scout <= 1 && other >= 1) ? 0 : scout;
    return n;
}

// Builds the new status from nothing, kind by kind, out of `v` (what the skill brings), `c` (what
// is running) and `k` (what the skill cancels). With `type` other than None just that kind may
// change. `prevent` lets protections block switches, and `cancel` applies the skill's cancels in
// place of its changes. A null `successRecords` means that no ailment is refused for want of a
// success.
RDHTypes::StatusChange StatusArithmetic::AdjustStatusChange(const RDHTypes::StatusChange& prevSC, const Skill& elem,
                                                            const BattleUnit& target, bool prevent, eValueType type,
                                                            bool cancel, const Records* successRecords) const {
    Values v = GetValueTypesByElem(elem);
    const Values c = BattleSkillParam::GetValueTypesByStatusChange(prevSC);
    const auto k = GetCancelTypesByElem(elem);

    DropIdleSkillChanges(elem, target, v);
    // A refused ailment is taken out before the loop, which then sees a skill that does not carry
    // it. Poison takes its rate along, since the rate means nothing without the poison.
    if (successRecords) {
        for (auto [state, kind] : kChanceStates) {
            if (!elem.Inflicts(state) || IsSuccessStatusChangeSkill(successRecords, kind, nullptr)) continue;
            v[kind] = 0;
            if (kind == V::Poison) v[V::PoisonDecreaseRate] = 0;
        }
    }
    DropNegativeProtections(v);

    RDHTypes::StatusChange n;
    ValueTypes prevented;
    // The kinds are visited in the order of the enum, and `n` and `prevented` fill up on the way.
    // The poison rate below depends on that order.
    for (int x = 0; x < BattleSkillParam::kValueTypeCount; ++x) {
        const auto kind = static_cast<eValueType>(x);
        float d = c[kind];
        const auto* sw = std::ranges::find(kSwitches, kind, &Switch::kind);
        // A kind outside the requested one is carried over as it was. It cannot simply be skipped,
        // because `n` starts out fresh.
        if (type != V::None && type != kind) {
            d = c[kind];
        } else if (sw != std::end(kSwitches)) {
            d = !cancel && v[kind] > 0 ? 1 : c[kind];
            // A standing switch goes off only with a cancel code of 2 or more; a lower code leaves
            // it on.
            if (cancel && d == 1) d = static_cast<int>(k[kind]) < 2 ? 1 : 0;
            // The guard is read from the status before the skill, so a protection granted by the
            // same skill does not stop its ailment. A blocked switch keeps its old value and is
            // noted for the spending after the loop.
            if (prevent && v[kind] > 0 && sw->guard && prevSC.*sw->guard >= 1) {
                d = c[kind];
                prevented.push_back(kind);
            }
        } else if (kind == V::PoisonDecreaseRate) {
            // This reads the poison flag already written to `n`, so Poison must come before
            // PoisonDecreaseRate in the enum. Without poison the rate is 0; a blocked or
            // cancelling skill keeps the old rate; otherwise the rates add up.
            if (n.poison == 0)
                d = 0;
            else if (Among(prevented, V::Poison))
                d = c[kind];
            else
                d = cancel ? c[kind] : v[kind] + c[kind];
        } else if (cancel) {
            // None has to be ruled out here, because `Clears` would take it for Down.
            if (k[kind] != BattleSkillParam::eChangeCancelState::None && Clears(k[kind], kind, c[kind])) d = 0;
        } else if (v[kind] != 0) {
            // Survive keeps the better of the two values and ProbabPursuit the one already
            // running, so neither stacks when it is applied again.
            if (kind == V::Survive)
                d = c[kind] == 0 ? v[kind] : std::max(v[kind], c[kind]);
            else if (kind == V::ProbabPursuit)
                d = c[kind] != 0 ? c[kind] : v[kind];
            else
                d = Merge(kind, v[kind], c[kind]);
        }
        SetStatusChangeTargetValue(d, &elem, kind, n);
    }

    CapByJob(target, n, m_battle.settings.avoidSkillMax);
    // Spending waits until the loop is over, since the loop writes these counters itself and would
    // overwrite an earlier deduction. A kind is noted at most once, so one skill spends one point
    // of it: a counter of 2 that blocks a seal ends at 1.
    for (auto [kind, counter] : kSpentOnBlock) {
        if (Among(prevented, kind)) n.*counter -= 1;
    }
    return n;
}

// Combines the gear's attack or defence factor with the running one by the same ideas as `Merge`,
// and leaves the other kinds of the status as they were.
RDHTypes::StatusChange StatusArithmetic::AdjustGearStatusChange(const GearParam::Element& gear,
                                                                const RDHTypes::StatusChange& sc, eValueType type) {
    RDHTypes::StatusChange n = CloneStatusChange(sc);
    float value = 0;
    if (type == V::Atk || type == V::Def) {
        const float g = type == V::Atk ? gear.m_AtkAdd_Atk : gear.m_AtkAdd_Def;
        const float cur = type == V::Atk ? sc.atk : sc.def;
        // A gear value from 0 to 1 changes nothing. Beyond that, opposites give 0, two raises
        // multiply (1.2 and 1.5 give 1.8), two decreases compound, and with no raise or decrease
        // running the gear's value is taken as it is.
        if (g >= 0 && g <= 1)
            value = cur;
        else if ((cur > 1 && g < 0) || (cur < 0 && g > 1))
            value = 0;
        else if (cur > 1 && g > 1)
            value = cur * g;
        else if (cur < 0 && g < 0)
            value = Compound(cur, g);
        else
            value = g;
    }
    SetStatusChangeTargetValue(value, nullptr, type, n);
    return n;
}

// `r_sc` is the status that carries the roulette's result and `sc` the one it falls on; the answer
// is a changed copy of `sc`. A result without a flag set changes nothing.
RDHTypes::StatusChange StatusArithmetic::AdjustRouletteStatusChange(const RDHTypes::StatusChange& r_sc,
                                                                    const RDHTypes::StatusChange& sc) {
    RDHTypes::StatusChange n = CloneStatusChange(sc);
    const auto outcome = std::ranges::find_if(kRoulette, [&](const RouletteOutcome& o) { return r_sc.*o.flag == 1; });
    if (outcome == std::end(kRoulette)) return n;
    // A higher counter in `sc` than in the result means that the protection was used up on the
    // blow: with 2 against 1 the copy ends at 1 and the flag is not raised. An outcome without a
    // guard cannot be stopped.
    if (outcome->guard && sc.*outcome->guard > r_sc.*outcome->guard)
        n.*outcome->guard = r_sc.*outcome->guard;
    else
        n.*outcome->flag = 1;
    return n;
}

void StatusArithmetic::calcRoulletteStatusChangeRecord(const RDHTypes::StatusChange& r_sc,
                                                       const RDHTypes::StatusChange& sc, const Skill& elem,
                                                       int playerId, int deckId, int index, Records& records) {
    // The flag must also stand in `sc`, so an outcome that was blocked and was not running before
    // leaves no record.
    const auto outcome =
        std::ranges::find_if(kRoulette, [&](const RouletteOutcome& o) { return r_sc.*o.flag == 1 && sc.*o.flag == 1; });
    if (outcome == std::end(kRoulette) || outcome->record == V::None) return;
    records.push_back(CreateSCRecord(playerId, deckId, elem.m_Turn, outcome->record, index, elem.m_ID, 0, 0));
}

// Brings the record list in line with `sc`, the status after the change, for a skill or, when
// there is none, for gear. With `addRecord` false it only removes records.
void StatusArithmetic::calcStatusChangeRecord(const Skill* elem, const RDHTypes::StatusChange& sc, int playerId,
                                              int deckId, int index, Records& record_list,
                                              const Records* statusChangeRecords, bool addRecord,
                                              const GearParam::Element* gear_elem,
                                              const ValueTypes* preventTypes) const {
    const Values c = BattleSkillParam::GetValueTypesByStatusChange(sc);
    if (elem) {
        Values v = GetValueTypesByElem(*elem);
        DropNegativeProtections(v);
        for (int x = 0; x < BattleSkillParam::kValueTypeCount; ++x) {
            const auto kind = static_cast<eValueType>(x);
            // A value of 0 has ended, by a cancel or by opposites, so its records go whether or
            // not this skill carries the kind.
            if (c[kind] == 0) {
                RemoveKind(record_list, kind);
                continue;
            }
            if (v[kind] == 0) continue;
            // Scouting of the same size renews the effect: the old record is replaced so that two
            // do not run side by side.
            if (kind == V::ScoutArea && elem->m_ScoutArea == sc.scoutArea) RemoveKind(record_list, kind);
            if (!addRecord || !IsSuccessStatusChangeSkill(statusChangeRecords, kind, preventTypes)) continue;
            record_list.push_back(CreateSCRecord(playerId, deckId, elem->m_Turn, kind, index, elem->m_ID, 0,
                                                 static_cast<float>(GetCnt_PreventCount(kind, *elem))));
        }
        return;
    }
    if (!gear_elem || !statusChangeRecords || statusChangeRecords->empty()) return;
    // Gear does not name its kind, so the first record of the list supplies it. The range check
    // keeps a stray number from being used as an index into the values.
    const auto kind = static_cast<eValueType>(statusChangeRecords->front().changeType);
    if (kind < V::Atk || kind > V::SealAvoid) return;
    if (c[kind] == 0) return RemoveKind(record_list, kind);
    const float gearValue = kind == V::Atk ? gear_elem->m_AtkAdd_Atk : kind == V::Def ? gear_elem->m_AtkAdd_Def : 0;
    if (gearValue == 0 || !addRecord || !IsSuccessStatusChangeSkill(statusChangeRecords, kind, preventTypes)) return;
    record_list.push_back(
        CreateSCRecord(playerId, deckId, gear_elem->m_AtkAdd_Turn, kind, 0, 0, gear_elem->m_EnumValue, 0));
}

// Passes neither a list of successes nor prevented kinds, so each kind that the skill carries and
// that still stands in `sc` gets a record.
void StatusArithmetic::calcStatusChangeRecord(const Skill* elem, const RDHTypes::StatusChange& sc, int playerId,
                                              int deckId, int index, Records& records, bool) const {
    Records list = records;
    calcStatusChangeRecord(elem, sc, playerId, deckId, index, list, nullptr, true, nullptr, nullptr);
    records = std::move(list);
}

// A blocked ailment fails before anything else is looked at. After that a kind without a chance,
// or a call without a list, counts as a success.
bool StatusArithmetic::IsSuccessStatusChangeSkill(const Records* statusChangeRecords, eValueType valueType,
                                                  const ValueTypes* preventTypes) const {
    const bool blockable =
        valueType == V::SealSkill || valueType == V::DisCounter || valueType == V::DisAttack || valueType == V::Poison;
    if (preventTypes && blockable && Among(*preventTypes, valueType)) return false;
    if (!Among(kChanceKinds, valueType) || !statusChangeRecords) return true;
    for (const Record& record : *statusChangeRecords) {
        if (record.changeType != static_cast<int>(valueType)) continue;
        // Against the CPU a record of the kind is enough. Otherwise the battle's callback must
        // recognise one as belonging to the skill being played, and without a callback the kind
        // fails.
        if (m_battle.settings.vsCPU) return true;
        const auto& playing = m_battle.settings.isRecordOfPlayingSkill;
        if (playing && playing(record)) return true;
    }
    return false;
}

// Charges the points lost between two statuses to the records that granted them, so that the `pt`
// of the records follows the counters.
void StatusArithmetic::CalcStatusChangeRecordCount(const RDHTypes::StatusChange& prevSC,
                                                   const RDHTypes::StatusChange& newSC, Records& end_records,
                                                   Records& record_list, eValueType targetType) {
    for (const Protection& protection : kProtections) {
        if (targetType != V::None && targetType != protection.kind) continue;
        int spent = prevSC.*protection.counter - newSC.*protection.counter;
        if (spent < 1) continue;
        // Records that are ending pay first, then the running ones. With 2 spent, an ending record
        // of 1 and a running one of 3, the first is used up and removed and the second keeps 2.
        for (Records* list : {&end_records, &record_list}) {
            for (Record& record : *list) {
                if (record.changeType != static_cast<int>(protection.kind)) continue;
                while (spent >= 1 && record.pt > 0) {
                    record.pt -= 1;
                    --spent;
                }
            }
            std::erase_if(
                *list, [&](const Record& r) { return r.changeType == static_cast<int>(protection.kind) && r.pt <= 0; });
            if (spent < 1) break;
        }
    }
}

// Theft of protection: a counter of 3 with a column of -2 becomes 1, and with -5 it stops at 0.
// Positive columns are ignored here because `AdjustStatusChange` adds them.
void StatusArithmetic::RemovePreventCount(const Skill& elem, RDHTypes::StatusChange& sc) {
    for (const Protection& protection : kProtections) {
        const int taken = elem.*protection.inSkill;
        int& counter = sc.*protection.counter;
        if (taken < 0 && counter > 0) counter = std::max(counter + taken, 0);
    }
}

// Lengthens or shortens the running effects by the skill's turns. It only ever sets `recalc` to
// true, so the caller has to clear it before the call.
void StatusArithmetic::CalcChangeRecordSkillTurn(const BattleUnit& player, const Skill& elem,
                                                 const Records& end_records, RDHTypes::StatusChange& newSC,
                                                 Records& record_list, bool& recalc) const {
    const auto shifted = [&](const Record& r) {
        return CreateSCRecord(r.user_id, r.deck_id, r.turn + elem.m_ChangeTurn, static_cast<eValueType>(r.changeType),
                              r.skill_index, r.skill_id, 0, 0);
    };
    Records running;
    for (const Record& record : record_list) {
        // An effect left with less than one turn is dropped: 2 turns and a change of -2 leave 0.
        // `newSC` still holds its value, which is what `recalc` reports.
        if (record.turn + elem.m_ChangeTurn < 1)
            recalc = true;
        else
            running.push_back(shifted(record));
    }
    record_list = std::move(running);
    // Shortening cannot bring back what has just ended, so the ended records are left alone.
    if (elem.m_ChangeTurn < 0) return;
    for (const Record& ended : end_records) {
        record_list.push_back(shifted(ended));
        // An effect whose skill can no longer be found comes back as a record only.
        const BattleSkillParam::Ptr skill = m_battle.GetRecordSkill(player, ended);
        // The revived skill is applied for the record's own kind only, without protections or
        // chances, since it already landed once.
        if (skill) {
            newSC = AdjustStatusChange(newSC, *skill, player, false, static_cast<eValueType>(ended.changeType), false,
                                       nullptr);
        }
    }
}

// The index, the skill id and the gear id are neighbouring ints that the compiler will not tell
// apart, and their order differs from the record's fields. Naming the fields keeps the body right;
// callers must mind the order.
StatusArithmetic::Record StatusArithmetic::CreateSCRecord(int user_id, int deck_id, int turn, eValueType type,
                                                          int index, int skill_id, int gear_id, float pt) {
    return {.turn = turn,
            .changeType = static_cast<int>(type),
            .pt = pt,
            .skill_id = skill_id,
            .skill_index = index,
            .gear_id = gear_id,
            .user_id = user_id,
            .deck_id = deck_id};
}

void StatusArithmetic::SetStatusChangeTargetValue(float value, const Skill* elem, eValueType type,
                                                  RDHTypes::StatusChange& sc) {
    // Kinds outside this span have no field to write, so they are ignored and callers may loop
    // over all kinds.
    if (type < V::Atk || type > V::SealAvoid) return;
    // This field is a list, which one float cannot carry. The value only decides whether the
    // skill's own list goes in; without a skill the list is emptied.
    if (type == V::DropCardRate) {
        sc.drop_card_rate = value > 0 && elem ? elem->m_DropCardRate : std::vector<float>{};
        return;
    }
    SetStatusValue(sc, type, value);
    // A counter of protections does not go below 0, whatever the arithmetic gave.
    for (const Protection& protection : kProtections) {
        if (protection.kind == type) sc.*protection.counter = std::max(sc.*protection.counter, 0);
    }
}

// The rate is cut to whole percent before the draw: 0.255 becomes 25 and succeeds on a draw of 25
// or less. Each call takes a number from the battle's random source, so extra calls or another
// order change later draws.
bool judgeStatusChange(Battle& battle, float changeRate) {
    constexpr float kPercent = 100;
    return static_cast<int>(changeRate * kPercent) >= battle.RandomRangeTSafe(0, 100);
}

}  // namespace tw
