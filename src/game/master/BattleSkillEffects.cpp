/*
 * Describes each value type once, in a table that tells where the type lives in a skill and in a
 * status, and how it is shown. The per-type arrays come from walking that table, so their indexes
 * agree with eValueType. The counting functions instead name the fields of a skill directly, so a
 * new value type needs a table row and also a place in the counts that should see it. A town
 * lord's skill is first converted to an Element, after which the same functions apply to it. The
 * data shared between calls is constant.
 */
#include "game/master/BattleSkillEffects.h"

#include <algorithm>
#include <variant>

#include "game/master/CitySkillParam.h"
#include "messages/battle_status.h"

namespace tw::BattleSkillParam {

using RDHTypes::StatusChange;
using RDHTypes::StatusChangeRecord;

namespace {

using E = Element;
using S = StatusChange;

/// Where a value type is found in a skill and in a status, and how it is shown.
struct ValueKind {
    // Either a field of the skill, or a state that has no field of its own there and is asked for
    // through Inflicts. ValueOf has an overload for each case.
    std::variant<float E::*, int E::*, std::vector<float> E::*, eStateChange> inSkill;
    // A status has a field for every type, states included, so no eStateChange alternative is
    // needed here.
    std::variant<float S::*, int S::*, std::vector<float> S::*> inStatus;
    // Null for a type that has no cancel field; GetCancelTypesByElem then reports state 0.
    int E::*cancel;
    eMeanType mean;
    int rough;
    std::string_view icon;
    GameMessage::eID message;
};

// The names give the side that counts as up, then the side that counts as down. An attack rate of
// 1.2 is up and -0.2 is down, while 0.8 is neither. Tolerances run the other way: below 0 is the
// gain and above 1 the loss.
constexpr eMeanType kRate = eMeanType::OverOne_LessZero, kOffset = eMeanType::OverZero_LessZero,
                    kTaken = eMeanType::LessZero_OverOne, kFlag = eMeanType::Flag, kScout = eMeanType::ScoutArea;
constexpr int kStatistic = 0, kTolerance = 1, kAilment = 2;

// In the order of eValueType.
constexpr ValueKind kKinds[] = {
    {&E::m_Attack, &S::atk, &E::m_AtkCngCancel, kRate, kStatistic, "UI_battle_stus_atk",
     Msg::BattleText_UseSkill_AtkDownCancel},
    {&E::m_Diffence, &S::def, &E::m_DefCngCancel, kRate, kStatistic, "UI_battle_stus_def",
     Msg::BattleText_UseSkill_DefDownCancel},
    {&E::m_Move, &S::mobility, &E::m_MovCngCancel, kOffset, kStatistic, "UI_battle_stus_move",
     Msg::BattleText_UseSkill_MovDownCancel},
    {&E::m_Range, &S::range, &E::m_RanCngCancel, kOffset, kStatistic, "UI_battle_stus_range",
     Msg::BattleText_UseSkill_RngDownCancel},
    {&E::m_Archer, &S::archer, &E::m_ArcCngCancel, kTaken, kTolerance, "UI_battle_stus_arrow",
     Msg::BattleText_UseSkill_Tolerance1_Bow},
    {&E::m_Lancer, &S::spear, &E::m_LanCngCancel, kTaken, kTolerance, "UI_battle_stus_spear",
     Msg::BattleText_UseSkill_Tolerance1_Spea},
    {&E::m_Cavalry, &S::horse, &E::m_CavCngCancel, kTaken, kTolerance, "UI_battle_stus_horse",
     Msg::BattleText_UseSkill_Tolerance1_Horse},
    {&E::m_Gunner, &S::gun, &E::m_GunCngCancel, kTaken, kTolerance, "UI_battle_stus_gun",
     Msg::BattleText_UseSkill_Tolerance1_Gun},
    {&E::m_Ninja, &S::ninja, &E::m_NinCngCancel, kTaken, kTolerance, "UI_battle_stus_syuriken",
     Msg::BattleText_UseSkill_Tolerance1_Ninja},
    {&E::m_GunCavalry, &S::gun_horse, &E::m_GCaCngCancel, kTaken, kTolerance, "UI_battle_stus_gunhorse",
     Msg::BattleText_UseSkill_Tolerance1_GHorse},
    {&E::m_Skill, &S::skill, &E::m_SklCngCancel, kTaken, kTolerance, "UI_battle_stus_atkskill",
     Msg::BattleText_UseSkill_Tolerance1_Skill},
    {&E::m_Cure, &S::recovery, &E::m_RecCngCancel, kOffset, kStatistic, "UI_battle_stus_turnheal",
     Msg::BattleText_UseSkill_RecoveryCancel},
    {eStateChange::SealSkill, &S::seal_skill, &E::m_SSkCngCancel, kFlag, kAilment, "UI_battle_stus_skillstop",
     Msg::BattleText_UseSkill_SealSkillCancel},
    {eStateChange::DisableCounter, &S::disable_counter, &E::m_DCtCngCancel, kFlag, kAilment,
     "UI_battle_stus_counterstop", Msg::BattleText_UseSkill_DisCounterCancel},
    {eStateChange::DisableAttack, &S::disable_attack, &E::m_DAkCngCancel, kFlag, kAilment, "UI_battle_stus_attackrstop",
     Msg::BattleText_UseSkill_DisAttackCancel},
    {eStateChange::DoomCnt, &S::doomCnt, &E::m_DomCngCancel, kFlag, kAilment, "", {}},
    {eStateChange::Incubation, &S::incubation, &E::m_IncCngCancel, kFlag, kTolerance, "UI_battle_stus_incubation", {}},
    {eStateChange::DisableRecovery, &S::disable_recovery, &E::m_DRcCngCancel, kFlag, kAilment,
     "UI_battle_stus_healstop", Msg::BattleText_UseSkill_DisRecoveryCancel},
    {&E::m_ScoutArea, &S::scoutArea, nullptr, kScout, kStatistic, "UI_battle_stus_light", {}},
    {&E::m_ChangeSRange, &S::skill_range, &E::m_SRgCngCancel, kOffset, kStatistic, "UI_battle_stus_rangeskill",
     Msg::BattleText_UseSkill_SkillRangeDownCancel},
    {&E::m_ChangeSArea, &S::skill_area, &E::m_SArCngCancel, kOffset, kStatistic, "UI_battle_stus_area",
     Msg::BattleText_UseSkill_SkillAreaDownCancel},
    {&E::m_PreventSealSkill, &S::prevent_seal_skill, nullptr, kFlag, kTolerance, "UI_battle_stus_skillguard", {}},
    {&E::m_PreventDisCounter,
     &S::prevent_disable_counter,
     nullptr,
     kFlag,
     kTolerance,
     "UI_battle_stus_counterguard",
     {}},
    {&E::m_PreventDisAttack, &S::prevent_disable_attack, nullptr, kFlag, kTolerance, "UI_battle_stus_attackrguard", {}},
    {&E::m_PreventDeadlyBlow, &S::prevent_deadly_blow, nullptr, kFlag, kTolerance, "UI_battle_stus_ichigekiguard", {}},
    {&E::m_DropCardRate, &S::drop_card_rate, nullptr, kOffset, kStatistic, "UI_main_takara_00", {}},
    {&E::m_DropZeniRate, &S::drop_zeni_rate, nullptr, kOffset, kStatistic, "UI_main_zeni_00", {}},
    {&E::m_DropKomeRate, &S::drop_kome_rate, nullptr, kOffset, kStatistic, "UI_main_kome_L_00", {}},
    {&E::m_Head, &S::head, nullptr, kTaken, kTolerance, "UI_main_button_R_11",
     Msg::BattleText_UseSkill_Tolerance1_Head},
    {&E::m_Tower, &S::tower, nullptr, kTaken, kTolerance, "", Msg::BattleText_UseSkill_Tolerance1_Tower},
    {&E::m_FoodStorehouse, &S::food_warehouse, nullptr, kTaken, kTolerance, "",
     Msg::BattleText_UseSkill_Tolerance1_Whouse},
    {&E::m_Gate, &S::gate, &E::m_GatCngCancel, kTaken, kTolerance, "UI_battle_stus_jomon",
     Msg::BattleText_UseSkill_Tolerance1_Gate},
    {&E::m_Turrent, &S::turrent, &E::m_TurCngCancel, kTaken, kTolerance, "UI_battle_stus_juza",
     Msg::BattleText_UseSkill_Tolerance1_Turrent},
    {&E::m_Yagura, &S::Yagura, &E::m_YagCngCancel, kTaken, kTolerance, "UI_battle_stus_yagura",
     Msg::BattleText_UseSkill_Tolerance1_Yagura},
    {&E::m_Reinforce, &S::Reinforce, nullptr, kTaken, kTolerance, "", Msg::BattleText_UseSkill_Tolerance1_Reinforce},
    {&E::m_Tenshu, &S::Tenshu, &E::m_TenCngCancel, kTaken, kTolerance, "UI_battle_stus_tensyu",
     Msg::BattleText_UseSkill_Tolerance1_Tenshu},
    {&E::m_ReflectSkill, &S::reflect_skill, &E::m_ReflectSkillCancel, kFlag, kTolerance,
     "UI_battle_stus_skillreflection", Msg::BattleText_UseSkill_ReflectSkillCancel},
    {eStateChange::Poison, &S::poison, &E::m_PoisonCancel, kFlag, kAilment, "UI_battle_stus_poison",
     Msg::BattleText_UseSkill_PoisionCancel},
    {&E::m_PoisonDecreaseRate, &S::poison_decrease_rate, &E::m_PoisonCancel, kFlag, kAilment, "UI_battle_stus_poison",
     Msg::BattleText_UseSkill_PoisionCancel},
    {&E::m_Revive, &S::revive, &E::m_ReviveCancel, kFlag, kTolerance, "UI_battle_stus_omamori",
     Msg::BattleText_UseSkill_ReviveCancel},
    {&E::m_DefenceInvalid, &S::defence_invalid, &E::m_DefenceInvalidCancel, kFlag, kStatistic,
     "UI_battle_stus_guardthrough", Msg::BattleText_UseSkill_DefenceInvalidCancel},
    {&E::m_PreventPoison, &S::prevent_poison, nullptr, kFlag, kTolerance, "UI_battle_stus_poisonguard", {}},
    {&E::m_ReflectAttack, &S::reflect_attack, &E::m_ReflectAttackCancel, kFlag, kTolerance,
     "UI_battle_stus_attackreflection", Msg::BattleText_UseSkill_ReflectAttackCancel},
    {&E::m_amplitudeLow, &S::amplitude_low, &E::m_AmplitudeLowCancel, kOffset, kStatistic,
     "UI_battle_stus_damegevaiue_lowest", Msg::BattleText_UseSkill_AmplitudeLowDownCancel},
    {&E::m_amplitudeHigh, &S::amplitude_high, &E::m_AmplitudeHighCancel, kOffset, kStatistic,
     "UI_battle_stus_damegevaiue_max", Msg::BattleText_UseSkill_AmplitudeHighDownCancel},
    {&E::m_ProbabPursuitRate, &S::probab_pursuit_rate, &E::m_ProbabPursuitCancel, kOffset, kStatistic,
     "UI_battle_stus_doubleattack", Msg::BattleText_UseSkill_ProbabPursuitCancel},
    {&E::m_SurviveRate, &S::survive_rate, &E::m_SurviveCancel, kOffset, kTolerance, "UI_battle_stus_kuishibari",
     Msg::BattleText_UseSkill_SurviveCancel},
    {&E::m_Scapegoat, &S::scapegoat, &E::m_ScapegoatCancel, kFlag, kTolerance, "UI_battle_stus_migawari",
     Msg::BattleText_UseSkill_ScapegoatCancel},
    {&E::m_ChangeSDamage, &S::skill_damage, &E::m_SDmCngCancel, kRate, kStatistic, "UI_battle_stus_skilldamegevalue",
     Msg::BattleText_UseSkill_SkillDamageDownCancel},
    {&E::m_AddPenetrate, &S::penetrate, &E::m_PenetrateCancel, kFlag, kStatistic, "UI_battle_stus_skillthrough",
     Msg::BattleText_UseSkill_PenetrateCancel},
    {&E::m_ChangeSFDamage, &S::skill_fix_damage, &E::m_SFDmCngCancel, kRate, kStatistic,
     "UI_battle_stus_fixdamegevalue", Msg::BattleText_UseSkill_FixDamageDownCancel},
    {&E::m_OverCure, &S::over_recovery, &E::m_ORecCngCancel, kOffset, kStatistic, "UI_battle_stus_turnheal",
     Msg::BattleText_UseSkill_OverRecoveryCancel},
    {&E::m_AvoidRateChange, &S::avoid_rate_change, &E::m_ARCngCancel, kOffset, kStatistic, "UI_battle_stus_avoid",
     Msg::BattleText_UseSkill_AvoidRateDownCancel},
    {eStateChange::SealAvoid, &S::seal_avoid, &E::m_SAvCancel, kFlag, kAilment, "UI_battle_stus_avoidstop",
     Msg::BattleText_UseSkill_SealAvoidCancel},
};
// Guards the length alone. It keeps ForEachKind from writing past its array, but two swapped rows
// would still compile and give each type the other's fields, icon and message.
static_assert(std::size(kKinds) == kValueTypeCount);

// Calls the function on each row in turn and stores the results at the same positions, so entry n
// belongs to value type n. It is constexpr because the icon, meaning and message tables are built
// at compile time, while the skill and status readers use it at run time.
template <class Function>
constexpr auto ForEachKind(Function valueOf) {
    ByValueType<decltype(valueOf(kKinds[0]))> values{};
    std::ranges::transform(kKinds, values.begin(), valueOf);
    return values;
}

// The plain case beside the list overload below. Whole-number fields convert to float on the way
// in, which lets one array hold every type.
float AsValue(float number) {
    return number;
}

/// A list of drop rates reads as its first rate above 0.
float AsValue(const std::vector<float>& rates) {
    // For {0, 0.3, 0.5} this finds 0.3. An empty list, or one without a rate above 0, reads as 0.
    const auto found = std::ranges::find_if(rates, [](float rate) { return rate > 0; });
    return found == rates.end() ? 0 : *found;
}

// Serves skills and statuses alike, since the member pointer names the field and AsValue flattens
// its type.
float ValueOf(const auto& record, auto field) {
    return AsValue(record.*field);
}

// Chosen over the template above when the source is an eStateChange, because a plain function wins
// over an equally good template.
float ValueOf(const Element& skill, eStateChange state) {
    if (!skill.Inflicts(state)) return 0;
    // Poison gives its own bit rather than 1, so code that compares state values with 1 must treat
    // it separately.
    return state == eStateChange::Poison ? 1 << static_cast<int>(state) : 1;
}

// Adds one for each value that is not exactly 0, whatever its sign. The fold has no start value,
// so a call without arguments does not compile; the same goes for the helpers below.
int CountSet(auto... values) {
    return ((values != 0) + ...);
}

// The limit is what separates a gain from no change: callers pass 1 for rates and 0 for offsets
// and chances.
int CountAbove(float limit, auto... values) {
    return ((values > limit) + ...);
}

int CountNegative(auto... values) {
    return ((values < 0) + ...);
}

int CountStates(const Element& skill, auto... states) {
    return (skill.Inflicts(states) + ...);
}

// The one list behind the up, down and change counts of tolerances, so a tolerance left out here
// is missed by all three. The callers only count entries, so the order carries no meaning.
std::array<float, 15> Tolerances(const Element& e) {
    return {e.m_Skill, e.m_Lancer,     e.m_Cavalry, e.m_Archer,    e.m_Gunner,
            e.m_Ninja, e.m_GunCavalry, e.m_Head,    e.m_Tower,     e.m_FoodStorehouse,
            e.m_Gate,  e.m_Turrent,    e.m_Yagura,  e.m_Reinforce, e.m_Tenshu};
}

int CountIf(const auto& values, auto test) {
    return static_cast<int>(std::ranges::count_if(values, test));
}

// Compares with the type's own default value instead of 0, so that it also accepts the
// eChangeCancelState entries that GetCnt_ChangeCancelSkill passes.
constexpr auto kIsSet = [](auto value) { return value != decltype(value){}; };
constexpr auto kIsNegative = [](auto value) { return value < 0; };

}  // namespace

// The extern declarations in the header give these three tables external linkage; constexpr alone
// would keep them private to this source file. Being built at compile time, they are also ready
// before any start-up code runs.
constexpr ByValueType<std::string_view> IconSpriteName = ForEachKind([](const ValueKind& kind) { return kind.icon; });
constexpr ByValueType<eMeanType> UPDOWN_TYPE = ForEachKind([](const ValueKind& kind) { return kind.mean; });
constexpr ByValueType<int> ROUGH_TYPE = ForEachKind([](const ValueKind& kind) { return kind.rough; });

ByValueType<float> GetValueTypesByElem(const Element& skill) {
    // Values mean something only while they last, so a skill of 0 turns reads as all zeros, even
    // if its fields are filled. A negative m_Turn passes this test, whereas GetCnt_StatusChange
    // treats it like 0.
    if (skill.m_Turn == 0) return {};
    return ForEachKind([&](const ValueKind& kind) {
        // The variant's current alternative picks the ValueOf overload: a member pointer reads the
        // field, a state asks Inflicts.
        return std::visit([&](auto source) { return ValueOf(skill, source); }, kind.inSkill);
    });
}

// Unlike the skill reader, it checks no duration: what the status holds is what it returns. Poison
// therefore reads as the field's own number here.
ByValueType<float> GetValueTypesByStatusChange(const StatusChange& status) {
    return ForEachKind([&](const ValueKind& kind) {
        return std::visit([&](auto field) { return ValueOf(status, field); }, kind.inStatus);
    });
}

ByValueType<eChangeCancelState> GetCancelTypesByElem(const Element& skill) {
    return ForEachKind(
        [&](const ValueKind& kind) { return static_cast<eChangeCancelState>(kind.cancel ? skill.*kind.cancel : 0); });
}

const ByValueType<GameMessage::eID>& GetGameMessageByElem() {
    // Static, so the returned reference stays valid after the call.
    static constexpr auto messages = ForEachKind([](const ValueKind& kind) { return kind.message; });
    return messages;
}

void SetStatusValue(StatusChange& status, eValueType type, float value) {
    // Must come before the lookup, since the type becomes an index into kKinds. Atk and SealAvoid
    // are its first and last rows, so a type outside them writes nothing.
    if (type < eValueType::Atk || type > eValueType::SealAvoid) return;
    const auto& field = kKinds[static_cast<int>(type)].inStatus;
    // get_if yields a pointer to the stored member pointer, hence two stars: one fetches the
    // member pointer, the other applies it to the status. At most one of the two tests succeeds. A
    // list field matches neither, which is how DropCardRate stays untouched.
    if (const auto* real = std::get_if<float S::*>(&field)) status.** real = value;
    // The cast drops the fraction: 2.7 is stored as 2 and -0.5 as 0.
    if (const auto* whole = std::get_if<int S::*>(&field)) status.** whole = static_cast<int>(value);
}

// Compares the type's number with changeType. The result points into the caller's records, so it
// must not outlive them.
const StatusChangeRecord* GetValueRecord(std::span<const StatusChangeRecord> records, eValueType type) {
    const auto found = std::ranges::find(records, static_cast<int>(type), &StatusChangeRecord::changeType);
    return found == records.end() ? nullptr : &*found;
}

// Counts in two stages: changes that work at once, then those that need turns. With m_Attack 1.2,
// m_Range 2 and nothing else set, 3 turns give 2, the Range bit in IgnoreBit lowers that to 1, and
// 0 turns give 0.
int GetCnt_StatusChange(const Element& e, bool damage, int IgnoreBit, bool hasRecords) {
    if (damage && !e.DealsDamage()) return 0;
    namespace Bit = eStatusChangeType;
    using enum eStateChange;
    // Reduces a value to true or false, so an ignored change and an unset one look the same to
    // CountSet.
    const auto unlessIgnored = [&](int bit, auto value) { return !(IgnoreBit & bit) && value != 0; };

    // These count whatever m_Turn says. The job needs its own comparison because its unset value
    // is eInvalid, which need not be 0.
    const int atOnce = CountSet(
        unlessIgnored(Bit::EffectSkillPoint, e.m_EffectSkillPoint), unlessIgnored(Bit::ScoutArea, e.m_ScoutArea),
        hasRecords && unlessIgnored(Bit::ChangeTurn, e.m_ChangeTurn), e.m_ChangeSDamage, e.m_ChangeSFDamage,
        unlessIgnored(Bit::ChangeSRange, e.m_ChangeSRange), unlessIgnored(Bit::ChangeSArea, e.m_ChangeSArea),
        e.m_ChangeJob != CardParam::eJobType::eInvalid);
    if (e.m_Turn <= 0) return atOnce;

    // The tolerances to troops and skills and the protections are absent;
    // GetCnt_ChangeToleranceSkill has those. Building tolerances, reflections, m_Revive,
    // m_Scapegoat and m_SurviveRate appear in both, so adding the two results counts them twice.
    return atOnce +
           CountSet(e.m_Attack, e.m_Diffence, unlessIgnored(Bit::Range, e.m_Range), e.m_Move, e.m_Cure, e.m_OverCure,
                    e.m_Head, e.m_Tower, e.m_FoodStorehouse, e.m_Gate, e.m_Turrent, e.m_Yagura, e.m_Reinforce,
                    e.m_Tenshu, e.m_ReflectSkill, e.m_ReflectAttack, e.m_AddPenetrate, e.m_Revive,
                    e.m_PoisonDecreaseRate, e.m_DefenceInvalid, e.m_Scapegoat, e.m_amplitudeLow, e.m_amplitudeHigh,
                    e.m_AvoidRateChange) +
           CountStates(e, SealSkill, DisableCounter, DisableAttack, DisableRecovery, Poison, SealAvoid) +
           CountSet(unlessIgnored(Bit::Incubation, e.Inflicts(Incubation)),
                    unlessIgnored(Bit::DoomCnt, e.Inflicts(DoomCnt)),
                    unlessIgnored(Bit::ProbabPursuit, e.m_ProbabPursuitRate > 0)) +
           CountAbove(0, AsValue(e.m_DropCardRate), e.m_DropZeniRate, e.m_DropKomeRate, e.m_SurviveRate);
}

// Skill points count without turns; the rest needs m_Turn above 0. Rates must exceed 1 and offsets
// 0, so an attack of 1.2 and a range of 1 give 2, while an attack of exactly 1 adds nothing. Lying
// in ambush counts as a gain.
int GetCnt_PowerUpStatus(const Element& e) {
    const int atOnce = e.m_EffectSkillPoint > 0;
    if (e.m_Turn <= 0) return atOnce;
    return atOnce + CountAbove(1, e.m_Attack, e.m_Diffence, e.m_ChangeSDamage, e.m_ChangeSFDamage) +
           CountAbove(0, e.m_Range, e.m_Move, e.m_Cure, e.m_DefenceInvalid, e.m_DropZeniRate, e.m_DropKomeRate,
                      AsValue(e.m_DropCardRate), e.m_amplitudeLow, e.m_amplitudeHigh, e.m_ProbabPursuitRate,
                      e.m_AddPenetrate, e.m_OverCure, e.m_AvoidRateChange) +
           e.Inflicts(eStateChange::Incubation);
}

int GetCnt_PowerDownStatus(const Element& e, bool isSimpleIndirectSkillEffect) {
    // Skill points work without turns, so a skill that changes them goes on to the count even when
    // m_Turn is 0.
    if (e.m_Turn == 0 && e.m_EffectSkillPoint == 0) return 0;
    using enum eStateChange;
    // Lowered values are negative, for rates as well as offsets. The states listed beneath are the
    // harmful ones; Incubation is left out because GetCnt_PowerUpStatus counts it.
    return CountNegative(e.m_Attack, e.m_Diffence, e.m_Range, e.m_Move, e.m_EffectSkillPoint, e.m_amplitudeLow,
                         e.m_amplitudeHigh, e.m_ChangeSDamage, e.m_ChangeSFDamage, e.m_AvoidRateChange) +
           CountStates(e, SealSkill, DisableCounter, DoomCnt, DisableAttack, DisableRecovery, Poison, SealAvoid) +
           (isSimpleIndirectSkillEffect ? CountNegative(e.m_ChangeSRange, e.m_ChangeSArea) : 0);
}

// A tolerance improves when it is negative, a protection when its count is positive. A skill with
// turns, m_Archer -0.2 and m_PreventPoison 1 gives 2.
int GetCnt_UpToleranceSkill(const Element& e) {
    if (e.m_Turn == 0) return 0;
    return CountIf(Tolerances(e), kIsNegative) + CountIf(GetPreventCount(e), [](int count) { return count > 0; }) +
           CountAbove(0, e.m_Revive, e.m_Scapegoat, e.m_SurviveRate);
}

// Taking protections away is counted even for a skill of 0 turns, whereas worse tolerances need a
// duration. A tolerance of 1.5 counts; one of exactly 1 does not.
int GetCnt_DownToleranceSkill(const Element& e, bool useEffect) {
    return (useEffect ? CountIf(GetPreventCount(e), kIsNegative) : 0) +
           (e.m_Turn != 0 ? CountIf(Tolerances(e), [](float rate) { return rate > 1; }) : 0);
}

// Counts changes in either direction, so a tolerance of 0.5 counts here although the up and down
// counts both pass it over. The sum of those two can thus be smaller than this result.
int GetCnt_ChangeToleranceSkill(const Element& e) {
    if (e.m_Turn == 0) return 0;
    return CountIf(Tolerances(e), kIsSet) + CountIf(GetPreventCount(e), kIsSet) +
           CountSet(e.m_ReflectSkill, e.m_ReflectAttack, e.m_Revive, e.m_SurviveRate, e.m_Scapegoat);
}

// Counts value types, not cancel fields. Poison and its decrease rate share m_PoisonCancel, so a
// skill that cancels nothing but poison gives 2.
int GetCnt_ChangeCancelSkill(const Element& skill) {
    return CountIf(GetCancelTypesByElem(skill), kIsSet);
}

bool IsChangeCancelSkill(const Element& skill) {
    return GetCnt_ChangeCancelSkill(skill) > 0;
}

// The order must match the overload for a status, because GetCnt_ReducePreventSkill compares the
// two arrays position by position.
PreventCounts GetPreventCount(const Element& e) {
    return {e.m_PreventSealSkill, e.m_PreventDisCounter, e.m_PreventDisAttack, e.m_PreventDeadlyBlow,
            e.m_PreventPoison};
}

PreventCounts GetPreventCount(const StatusChange& s) {
    return {s.prevent_seal_skill, s.prevent_disable_counter, s.prevent_disable_attack, s.prevent_deadly_blow,
            s.prevent_poison};
}

// Returns the stored number rather than a count of changes, so it is negative for a skill that
// takes the protection away.
int GetCnt_PreventCount(eValueType type, const Element& skill) {
    switch (type) {
        case eValueType::PSealSkill: return skill.m_PreventSealSkill;
        case eValueType::PDisCounter: return skill.m_PreventDisCounter;
        case eValueType::PDisAttack: return skill.m_PreventDisAttack;
        case eValueType::PDeadlyBlow: return skill.m_PreventDeadlyBlow;
        case eValueType::PPoison: return skill.m_PreventPoison;
        default: return 0;
    }
}

// Looks at the skill alone; whether the target has such a protection to lose is left to
// GetCnt_ReducePreventSkill.
bool IsReducePreventSkill(const Element& skill) {
    return std::ranges::any_of(GetPreventCount(skill), kIsNegative);
}

int GetCnt_ReducePreventSkill(const Element& skill, const StatusChange& status) {
    const PreventCounts change = GetPreventCount(skill), held = GetPreventCount(status);
    for (size_t i = 0; i < change.size(); ++i) {
        // Both must be at the same position: -1 against a held 2 is a loss, but -1 against a held
        // 0 changes nothing. The first match settles it, so losing several protections still gives
        // 1.
        if (change[i] < 0 && held[i] > 0) return 1;
    }
    return 0;
}

// The fields are listed by hand and not taken from kKinds, so a new state leaves a status reading
// as empty until it is added here. The last three count only above 0; a negative pursuit rate does
// not make a status non-empty.
bool IsEmptyStatusChange(const StatusChange& s) {
    return CountSet(s.archer, s.atk, s.deadly_blow, s.def, s.disable_counter, s.disable_attack, s.skill_range,
                    s.skill_area, s.doomCnt, s.food_warehouse, s.gun, s.gun_horse, s.head, s.horse, s.intll, s.mobility,
                    s.ninja, s.range, s.recovery, s.scoutArea, s.seal_skill, s.skill, s.spear, s.str, s.tower, s.gate,
                    s.turrent, s.Yagura, s.reflect_skill, s.reflect_attack, s.amplitude_low, s.amplitude_high, s.poison,
                    s.penetrate, s.avoid_rate_change, s.seal_avoid) == 0 &&
           CountAbove(0, s.probab_pursuit_rate, s.poison_decrease_rate, s.over_recovery) == 0;
}

// A unit whose incubation is not 1 can be reached by every skill. One in ambush is reached when
// the user targets itself or its like, as the caller reports in skillUser_sameTarget, when the
// skill cancels the ambush, or when it deals damage.
bool IsSkillTargetToIncubationUnit(const StatusChange& status, const Element& skill, bool skillUser_sameTarget) {
    const auto cancel = static_cast<eChangeCancelState>(skill.m_IncCngCancel);
    // Ambush counts as a gain, so cancelling gains or cancelling everything ends it; other cancel
    // states do not uncover the unit.
    const bool uncovers = cancel == eChangeCancelState::Up || cancel == eChangeCancelState::All;
    return status.incubation != 1 || skillUser_sameTarget || uncovers || skill.DealsDamage();
}

// Copies field by field into a new Element, so the counts and value readers above work on town
// skills too. What is not assigned, such as the cancel fields, m_ScoutArea, m_ChangeTurn and
// m_ChangeJob, keeps the default of Element. A new field in the town row has no effect in battle
// until it is copied here.
Ptr GetElemFromCBattleSkillParam(const CityBattleSkillRow* city, bool vsCPU) {
    if (!city) return nullptr;
    auto skill = std::make_shared<Element>();
    skill->m_TargetType = eTargetType::Player;
    skill->m_Name = city->m_Name;
    skill->m_Lv = city->m_Lv;
    skill->m_LvMax = city->m_LvMax;
    skill->m_LvIntelligence = city->m_LvIntelligence;
    skill->m_Attack = city->m_Attack;
    skill->m_Diffence = city->m_Diffence;
    skill->m_AvoidRateChange = city->m_AvoidRateChange;
    skill->m_Skill = city->m_Skill;
    skill->m_Archer = city->m_Archer;
    skill->m_Lancer = city->m_Lancer;
    skill->m_Cavalry = city->m_Cavalry;
    skill->m_Gunner = city->m_Gunner;
    skill->m_Ninja = city->m_Ninja;
    skill->m_GunCavalry = city->m_GunCavalry;
    skill->m_Head = city->m_Head;
    skill->m_Tower = city->m_Tower;
    skill->m_FoodStorehouse = city->m_FoodStorehouse;
    skill->m_Gate = city->m_Gate;
    skill->m_Turrent = city->m_Turrent;
    skill->m_Yagura = city->m_Yagura;
    skill->m_Reinforce = city->m_Reinforce;
    skill->m_Tenshu = city->m_Tenshu;
    skill->m_Range = city->m_Range;
    skill->m_Move = city->m_Move;
    skill->m_Cure = city->m_Cure;
    skill->m_OverCure = city->m_OverCure;
    skill->m_ChangeSRange = city->m_ChangeSRange;
    skill->m_ChangeSArea = city->m_ChangeSArea;
    skill->m_EffectSkillPoint = city->m_EffectSkillPoint;
    skill->m_Turn = city->m_Turn;
    skill->m_TargetCondition = city->m_TargetCondition;
    skill->m_PreventSealSkill = city->m_PreventSealSkill;
    skill->m_PreventDisAttack = city->m_PreventDisAttack;
    skill->m_PreventDisCounter = city->m_PreventDisCounter;
    skill->m_PreventDeadlyBlow = city->m_PreventDeadlyBlow;
    skill->m_PreventPoison = city->m_PreventPoison;
    skill->m_Explanation = city->m_Explanation;
    skill->m_StateChange = city->m_StateChange;
    skill->m_ReflectSkill = city->m_ReflectSkill;
    skill->m_ReflectAttack = city->m_ReflectAttack;
    skill->m_PoisonDecreaseRate = city->m_PoisonDecreaseRate;
    skill->m_DefenceInvalid = city->m_DefenceInvalid;
    skill->m_ProbabPursuitMax = city->m_ProbabPursuitMax;
    skill->m_ProbabPursuitRate = city->m_ProbabPursuitRate;
    skill->m_SurviveRate = city->m_SurviveRate;
    skill->m_Scapegoat = city->m_Scapegoat;
    skill->m_ChangeSDamage = city->m_ChangeSDamage;
    skill->m_ChangeSFDamage = city->m_ChangeSFDamage;
    skill->m_Revive = city->m_Revive;
    skill->m_ClanRestriction = city->m_ClanRestriction;
    skill->m_amplitudeLow = city->m_AmplitudeLow;
    skill->m_amplitudeHigh = city->m_AmplitudeHigh;
    // This flag and m_AddPenetrate below come from fields with different names, so a search for
    // the battle name alone does not find their source.
    skill->m_OverSoldierMax = city->m_OverCureFlg;
    skill->m_AddPenetrate = city->m_SkillReflectPenetrate;
    // vsCPU selects one of two sets of drop rates. Cards, zeni and kome must all follow the same
    // choice, or one skill would mix both sets.
    const auto& cardRates = vsCPU ? city->m_DropCardRate : city->m_DropCardRate_PtP;
    // Copies the rates one by one, so the town row's container need not be of the same type as the
    // skill's vector.
    skill->m_DropCardRate.assign(cardRates.begin(), cardRates.end());
    skill->m_DropZeniRate = vsCPU ? city->m_DropZeniRate : city->m_DropZeniRate_PtP;
    skill->m_DropKomeRate = vsCPU ? city->m_DropKomeRate : city->m_DropKomeRate_PtP;
    return skill;
}

}  // namespace tw::BattleSkillParam
