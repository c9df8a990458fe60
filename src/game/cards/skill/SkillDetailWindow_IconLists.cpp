// The seven lists of effect icons of a battle or town skill row. Battle and town rows share most of their rules; where
// they differ, the town's form is named in the code.
#include <array>
#include <functional>
#include <optional>
#include <type_traits>

#include "base/Number.h"
#include "game/cards/skill/SkillDetailWindow.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/ClanParam.h"
#include "messages/battle_status.h"
#include "messages/skill_window.h"

namespace tw {
namespace {

using eValueType = BattleSkillParam::eValueType;
using Window = SkillDetailWindow;
using TextData = Window::TextData;
using DispIconNames = Window::DispIconNames;
using eID = GameMessage::eID;

// Both icons are given by sprite name, so entries that use them take the string constructor of
// TextData and never pass through IconOf.
constexpr const char* kSkillSpeedIcon = "UI_battle_stus_skillspeed";
constexpr const char* kDeadlyBlowIcon = "UI_battle_stus_ichigeki";
constexpr int kNoTurn = 0;  // the turn that the text forms take and do not use
// The size from which a raised or lowered attack or defence gets the stronger message. The limit
// itself counts: 1.5 and -1.5 both take the stronger text, 1.25 does not.
constexpr float kGreat = 1.5f;

// Row must be the plain type for this to match. The builders take `const Row&`, so deduction
// strips the const and the reference, and the test holds for a town row passed in any of those
// ways.
template <class Row>
constexpr bool kTown = std::is_same_v<Row, Window::TownRow>;

// Writes a minus sign for negative values but no plus sign, so a caller that wants "+10%" adds the
// "+" itself.
std::string D(int value) {
    return std::to_string(value);
}
/// A single-precision product cut toward zero: (1 - 0.8) × 100 gives 19.
int Truncated(float product) {
    return Truncate(product);
}
// Takes the share itself, such as 0.5, not a number already multiplied by 100, and the result
// carries its own percent sign. Callers therefore append only words after it.
std::string Percent(float value) {
    return FormatNumber(value, "0%");
}

// The fields that battle and town rows name differently.
float AmplitudeLow(const Window::BattleRow& row) {
    return row.m_amplitudeLow;
}
float AmplitudeLow(const Window::TownRow& row) {
    return row.m_AmplitudeLow;
}
float AmplitudeHigh(const Window::BattleRow& row) {
    return row.m_amplitudeHigh;
}
float AmplitudeHigh(const Window::TownRow& row) {
    return row.m_AmplitudeHigh;
}
// The two rows keep the value behind the penetration entry under quite different names; only its
// sign is used, as the entry shows no number.
int Penetrate(const Window::BattleRow& row) {
    return row.m_AddPenetrate;
}
int Penetrate(const Window::TownRow& row) {
    return row.m_SkillReflectPenetrate;
}
/// A battle row's amplitude counts from 1; a town row's is shown as it stands.
template <class Row>
float AmplitudeShown(float amplitude) {
    // The result goes to the float form of makeDescriptionText, which multiplies by 100 and drops
    // the sign. A battle amplitude of 0.25 becomes 1.25 and reads 125%, and -0.25 becomes 0.75 and
    // reads 75%. A town amplitude of 0.25 or -0.25 reads 25% either way.
    if constexpr (kTown<Row>) {
        return amplitude;
    } else {
        return amplitude + 1;
    }
}

/// A tolerance field with its icon and the first half of its message.
template <class Row>
struct Tolerance {
    // A pointer to member, so one table serves every row object: `e.*field` reads the value from
    // the row at hand. The type must be exactly float, as member pointers do not convert between
    // number types.
    float Row::*field;
    eValueType icon;
    eID unit;
};

// The order is the display order in both resistance lists and in the job power entries. The size
// is written out: a further entry without a larger size does not compile, while a size larger than
// the entries leaves null member pointers at the end, and reading through one is undefined.
template <class Row>
constexpr std::array<Tolerance<Row>, 11> kTolerances{{
    {&Row::m_Skill, eValueType::Skill, Msg::BattleText_UseSkill_Tolerance1_Skill},
    {&Row::m_Lancer, eValueType::Spear, Msg::BattleText_UseSkill_Tolerance1_Spea},
    {&Row::m_Cavalry, eValueType::Horse, Msg::BattleText_UseSkill_Tolerance1_Horse},
    {&Row::m_Archer, eValueType::Archer, Msg::BattleText_UseSkill_Tolerance1_Bow},
    {&Row::m_Gunner, eValueType::Gun, Msg::BattleText_UseSkill_Tolerance1_Gun},
    {&Row::m_Ninja, eValueType::Ninja, Msg::BattleText_UseSkill_Tolerance1_Ninja},
    {&Row::m_GunCavalry, eValueType::GunHorse, Msg::BattleText_UseSkill_Tolerance1_GHorse},
    {&Row::m_Gate, eValueType::Gate, Msg::BattleText_UseSkill_Tolerance1_Gate},
    {&Row::m_Turrent, eValueType::Turrent, Msg::BattleText_UseSkill_Tolerance1_Turrent},
    {&Row::m_Yagura, eValueType::Yagura, Msg::BattleText_UseSkill_Tolerance1_Yagura},
    {&Row::m_Tenshu, eValueType::Tenshu, Msg::BattleText_UseSkill_Tolerance1_Tenshu},
}};

/// A protection count with its icon and the messages of giving and of taking it away. Poison has no message.
template <class Row>
struct Prevention {
    // Above 0 the row gives that many protections, below 0 it takes them away, and 0 makes no
    // entry. The sign decides the list: ResistUp reads the positive counts, the battle form of
    // setupResistDownDispIconNames the negative ones.
    int Row::*field;
    eValueType icon;
    std::optional<eID> given, removed;
};

// A prevention without message ids must hold nullopt in both places, because the builders test the
// optional before they read it and otherwise fall back to the fixed poison text. The size is
// written out here too and has to follow the entries.
template <class Row>
const std::array<Prevention<Row>, 5> kPreventions{{
    {&Row::m_PreventSealSkill, eValueType::PSealSkill, Msg::BattleText_UseSkill_PreventSealSkill,
     Msg::BattleText_UseSkill_Remove_PreventSealSkill},
    {&Row::m_PreventDisAttack, eValueType::PDisAttack, Msg::BattleText_UseSkill_PreventDisAttack,
     Msg::BattleText_UseSkill_Remove_PreventDisAttack},
    {&Row::m_PreventDisCounter, eValueType::PDisCounter, Msg::BattleText_UseSkill_PreventDisCounter,
     Msg::BattleText_UseSkill_Remove_PreventDisCounter},
    {&Row::m_PreventDeadlyBlow, eValueType::PDeadlyBlow, Msg::BattleText_UseSkill_PreventDeadlyBlow,
     Msg::BattleText_UseSkill_Remove_PreventDeadlyBlow},
    {&Row::m_PreventPoison, eValueType::PPoison, std::nullopt, std::nullopt},
}};
// The blank at the end is part of the text: both users append the count directly, which gives "毒防止
// 2回" for a count of 2.
constexpr const char* kPoisonPrevention = "毒防止 ";

// The ailments of the bad-status list, in their order.
struct Ailment {
    // The enumerator's number is a bit position within m_StateChange, not a mask; Inflicts does
    // the shift.
    BattleSkillParam::eStateChange state;
    eValueType icon;
    eID message;
};
// The array takes its size from the entries, so a new ailment needs only a new line here.
// Incubation is left out on purpose of this table's use: a battle row shows it in the special
// list, and an entry here would show it twice.
constexpr std::array kAilments{
    Ailment{BattleSkillParam::eStateChange::DisableAttack, eValueType::DisAttack, Msg::BattleText_UseSkill_DisAttack},
    Ailment{BattleSkillParam::eStateChange::DisableCounter, eValueType::DisCounter,
            Msg::BattleText_UseSkill_DisCounter},
    Ailment{BattleSkillParam::eStateChange::SealSkill, eValueType::SealSkill, Msg::BattleText_UseSkill_SealSkill},
    Ailment{BattleSkillParam::eStateChange::DisableRecovery, eValueType::DisRecovey,
            Msg::BattleText_UseSkill_DisRecovery},
    Ailment{BattleSkillParam::eStateChange::Poison, eValueType::Poison, Msg::BattleText_UseSkill_Poison},
    Ailment{BattleSkillParam::eStateChange::SealAvoid, eValueType::SealAvoid, Msg::BattleText_UseSkill_SealAvoid},
};

// The shift binds tighter than `&`, so this moves the state's bit to the lowest place and then
// tests it. For a state numbered 2, a stateChange of 5 (binary 101) gives 1 and counts as set,
// while 3 (binary 011) gives 0. Several states can be set in one row, and each is tested alone.
bool Inflicts(int stateChange, BattleSkillParam::eStateChange state) {
    return (stateChange >> static_cast<int>(state) & 1) != 0;
}

// ---- The shared builders. ----

template <class Row>
void StatusUp(const Row& e, DispIconNames& list) {
    // Each value is tested by itself, so one row can fill this list and the lowered one at once,
    // for instance with attack up and defence down. A value of 0 appears in neither, and the order
    // of the tests is the order on screen.
    auto& out = list.textDataList;
    if (e.m_Attack > 0) {
        // The stronger text changes only the wording; the number is still the full share. An
        // attack of 1.5 takes the stronger message with 150%, one of 0.5 the plain message with
        // 50%.
        const eID id = e.m_Attack >= kGreat ? Msg::BattleText_UseSkill_AtkUpGreate : Msg::BattleText_UseSkill_AtkUp;
        out.emplace_back(eValueType::Atk, Window::makeDescriptionText(id, kNoTurn, e.m_Attack));
    }
    if (e.m_Diffence > 0) {
        const eID id = e.m_Diffence >= kGreat ? Msg::BattleText_UseSkill_DefUpGreate : Msg::BattleText_UseSkill_DefUp;
        out.emplace_back(eValueType::Def, Window::makeDescriptionText(id, kNoTurn, e.m_Diffence));
    }
    // The rate is already in whole percent, so it is passed as finished text: 10 reads "+10%". The
    // float form would multiply it by 100.
    if (e.m_AvoidRateChange > 0) {
        // The message's number stays 0; the rate follows it.
        out.emplace_back(eValueType::AvoidRateChange,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AvoidRateUp, 0, kNoTurn,
                                                     "+" + D(e.m_AvoidRateChange) + "%"));
    }
    // Move and range are amounts, not shares. They go into the message itself in place of
    // "<NUM1>", cut to a whole number first, so 2.5 would read as 2.
    if (e.m_Move > 0) {
        out.emplace_back(eValueType::Move,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_MovUp, Truncated(e.m_Move), kNoTurn, ""));
    }
    if (e.m_Range > 0) {
        out.emplace_back(eValueType::Range, Window::makeDescriptionText(Msg::BattleText_UseSkill_RngUp,
                                                                        Truncated(e.m_Range), kNoTurn, ""));
    }
    // The condition is known when the template is compiled, and for a town row the branch is
    // dropped before its fields are looked up. A town row therefore need not have the fields used
    // inside; a plain `if` would require them.
    if constexpr (!kTown<Row>) {
        if (e.m_ScoutArea > 0) {
            out.emplace_back(eValueType::ScoutArea,
                             Window::makeDescriptionText(Msg::BattleText_UseSkill_ExtendScoutArea, kNoTurn));
        }
    }
    // The value is a number of turns, with the unit added here: 2 reads "2ターン". The icon has no
    // value type in this list, hence the sprite name.
    if (e.m_EffectSkillPoint > 0) {
        out.emplace_back(kSkillSpeedIcon, Window::makeDescriptionText(Msg::BattleText_UseSkill_SkillPointUp,
                                                                      D(e.m_EffectSkillPoint) + "ターン"));
    }
    if (AmplitudeLow(e) > 0) {
        out.emplace_back(eValueType::AmplitudeLow,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AmplitudeLowUp, kNoTurn,
                                                     AmplitudeShown<Row>(AmplitudeLow(e))));
    }
    if (AmplitudeHigh(e) > 0) {
        out.emplace_back(eValueType::AmplitudeHigh,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AmplitudeHighUp, kNoTurn,
                                                     AmplitudeShown<Row>(AmplitudeHigh(e))));
    }
    // Damage factors count as raised above 1 and as lowered below 0; from 0 to 1 they show nowhere.
    if (e.m_ChangeSDamage > 1) {
        // The number is the whole factor, not the increase: 1.25 reads 125%.
        out.emplace_back(eValueType::SkillDamage, Window::makeDescriptionText(Msg::BattleText_UseSkill_SkillDamageUp,
                                                                              kNoTurn, e.m_ChangeSDamage));
    }
    if (e.m_ChangeSFDamage > 1) {
        out.emplace_back(eValueType::FixDamage, Window::makeDescriptionText(Msg::BattleText_UseSkill_FixDamageUp,
                                                                            kNoTurn, e.m_ChangeSFDamage));
    }
}

template <class Row>
void StatusDown(const Row& e, DispIconNames& list) {
    // The mirror of StatusUp. For most values the message already says that the value falls, so
    // the minus sign is removed on the way to the text; the avoid rate is one that keeps it.
    auto& out = list.textDataList;
    if (e.m_Attack < 0) {
        // The comparison is turned round for negative values: -1.5 and anything below it take the
        // stronger text. The float form of makeDescriptionText then shows the size alone, so -1.5
        // reads 150%.
        const eID id =
            e.m_Attack <= -kGreat ? Msg::BattleText_UseSkill_AtkDownGreate : Msg::BattleText_UseSkill_AtkDown;
        out.emplace_back(eValueType::Atk, Window::makeDescriptionText(id, kNoTurn, e.m_Attack));
    }
    if (e.m_Diffence < 0) {
        const eID id =
            e.m_Diffence <= -kGreat ? Msg::BattleText_UseSkill_DefDownGreate : Msg::BattleText_UseSkill_DefDown;
        out.emplace_back(eValueType::Def, Window::makeDescriptionText(id, kNoTurn, e.m_Diffence));
    }
    // The minus sign comes from the number itself, so -10 reads "-10%" and nothing is put in
    // front, unlike the raised form with its "+".
    if (e.m_AvoidRateChange < 0) {
        out.emplace_back(eValueType::AvoidRateChange,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AvoidRateDown, 0, kNoTurn,
                                                     D(e.m_AvoidRateChange) + "%"));
    }
    // Negated before the cut, so the message receives a positive number: -2 reads as 2.
    if (e.m_Move < 0) {
        out.emplace_back(eValueType::Move, Window::makeDescriptionText(Msg::BattleText_UseSkill_MovDown,
                                                                       Truncated(-e.m_Move), kNoTurn, ""));
    }
    if (e.m_Range < 0) {
        out.emplace_back(eValueType::Range, Window::makeDescriptionText(Msg::BattleText_UseSkill_RngDown,
                                                                        Truncated(-e.m_Range), kNoTurn, ""));
    }
    if constexpr (!kTown<Row>) {
        // This entry has no counterpart among the raised values: a positive skill range change
        // adds nothing to either status list.
        if (e.m_ChangeSRange < 0) {
            out.emplace_back(
                eValueType::SkillRange,
                Window::makeDescriptionText(Msg::BattleText_UseSkill_SkillRangeDown, -e.m_ChangeSRange, kNoTurn, ""));
        }
        if (e.m_ScoutArea < 0) {
            out.emplace_back(eValueType::ScoutArea,
                             Window::makeDescriptionText(Msg::BattleText_UseSkill_NarrowScoutArea, kNoTurn));
        }
    }
    // For -2, a battle row reads "2ターン" and a town row "-2ターン遅延". Both forms compile for both
    // rows, so an ordinary conditional is enough here.
    if (e.m_EffectSkillPoint < 0) {
        // A town row keeps its minus sign and says that the skill comes later.
        const std::string value =
            kTown<Row> ? D(e.m_EffectSkillPoint) + "ターン遅延" : D(-e.m_EffectSkillPoint) + "ターン";
        out.emplace_back(kSkillSpeedIcon, Window::makeDescriptionText(Msg::BattleText_UseSkill_SkillPointDown, value));
    }
    if (AmplitudeLow(e) < 0) {
        out.emplace_back(eValueType::AmplitudeLow,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AmplitudeLowDown, kNoTurn,
                                                     AmplitudeShown<Row>(AmplitudeLow(e))));
    }
    if (AmplitudeHigh(e) < 0) {
        out.emplace_back(eValueType::AmplitudeHigh,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AmplitudeHighDown, kNoTurn,
                                                     AmplitudeShown<Row>(AmplitudeHigh(e))));
    }
    if (e.m_ChangeSDamage < 0) {
        // Only factors below 0 get here, and the sign is dropped: -0.25 reads 25%. Raised factors
        // show the whole factor, so the numbers of the two lists are not on the same scale.
        out.emplace_back(eValueType::SkillDamage, Window::makeDescriptionText(Msg::BattleText_UseSkill_SkillDamageDown,
                                                                              kNoTurn, e.m_ChangeSDamage));
    }
    if (e.m_ChangeSFDamage < 0) {
        out.emplace_back(eValueType::FixDamage, Window::makeDescriptionText(Msg::BattleText_UseSkill_FixDamageDown,
                                                                            kNoTurn, e.m_ChangeSFDamage));
    }
}

// Tolerances are factors on what the unit suffers, so a negative one is a raised resistance.
// Tolerances come first, then protections that can absorb a number of hits, each group in its
// table's order.
template <class Row>
void ResistUp(const Row& e, DispIconNames& list) {
    auto& out = list.textDataList;
    // Multiplying by -100 turns the sign and the scale in one step: -0.25 gives 25 and reads 25%.
    // Values of 0 and above are left to the lowered resistances or, for a battle row without a
    // duration, to the special list.
    for (const Tolerance<Row>& tolerance : kTolerances<Row>) {
        const float value = e.*tolerance.field;
        if (value >= 0) continue;
        const float shown = value * -100.0f;
        out.emplace_back(tolerance.icon,
                         Window::makeDescriptionText(tolerance.unit, Msg::BattleText_UseSkill_Tolerance2_Up, kNoTurn,
                                                     Truncated(shown)));
    }
    for (const Prevention<Row>& prevention : kPreventions<Row>) {
        const int count = e.*prevention.field;
        if (count <= 0) continue;
        // A blank is added after a looked-up message but not after the fixed poison text, which
        // ends in one. Both then read the same way, with the count and "回" behind the blank.
        const std::string head = prevention.given ? GameMessage::Get(*prevention.given) + " " : kPoisonPrevention;
        out.emplace_back(prevention.icon, head + D(count) + "回");
    }
}

template <class Row>
void ToleranceDownRows(const Row& e, DispIconNames& list) {
    // A factor of 1.5 becomes 150, and taking off 100 leaves the extra share, 50%. The cut to a
    // whole number comes before the subtraction. Negative values have been shown by ResistUp
    // already, so a tolerance never stands in both lists.
    for (const Tolerance<Row>& tolerance : kTolerances<Row>) {
        const float value = e.*tolerance.field;
        if (value <= 0) continue;
        // Any factor above 0 shows, so one between 0 and 1 reads as a negative number.
        const float shown = value * 100.0f;
        list.textDataList.emplace_back(
            tolerance.icon, Window::makeDescriptionText(tolerance.unit, Msg::BattleText_UseSkill_Tolerance2_Down,
                                                        kNoTurn, Truncated(shown) - 100));
    }
}

// Makes one entry for each ailment whose bit is set. Only poison has a strength of its own; the
// others show the bare message for a town row, and the message with the chance for a battle row.
template <class Row>
void BadStatus(const Row& e, DispIconNames& list) {
    for (const Ailment& ailment : kAilments) {
        if (!Inflicts(e.m_StateChange, ailment.state)) continue;
        // The share of the full troop strength that poison takes, in whole percent: 0.25 gives 25.
        // It is used only in the poison texts, though it is worked out for each ailment that is
        // set.
        const int poisonShare = Truncated(e.m_PoisonDecreaseRate * 100.0f);
        std::string text;
        // A compile-time branch, because the chance is read from a field that the town row is not
        // asked for. The town text gives the poison damage without a chance.
        if constexpr (kTown<Row>) {
            text = ailment.state == BattleSkillParam::eStateChange::Poison
                       ? Window::makeDescriptionText(ailment.message,
                                                     "最大兵力の" + D(poisonShare) + "%のダメージを与える")
                       : GameMessage::Get(ailment.message);
        } else {
            // One chance serves every ailment of the row; there is no separate chance per state.
            // The poison text puts the damage in brackets behind it.
            const std::string chance = Percent(e.m_ChangeRateNormal);
            text = ailment.state == BattleSkillParam::eStateChange::Poison
                       ? Window::makeDescriptionText(ailment.message,
                                                     chance + "(最大兵力の" + D(poisonShare) + "%のダメージを与える)")
                       : GameMessage::Get(ailment.message) + " " + chance;
        }
        list.textDataList.emplace_back(ailment.icon, text);
    }
}

/// The special entries that town rows have too, in their order. A battle row puts its deadly blow after the healing
/// and its ambush after the defence-ignoring entry.
template <class Row>
void SpecialShared(const Row& e, DispIconNames& list, const std::function<void()>& afterHealing,
                   const std::function<void()>& afterDefenceIgnore) {
    // The two callbacks are places in the order, not conditions: each runs exactly once, even when
    // no healing or defence entry was made. They append to the same list, so whatever they add
    // lands between the shared entries.
    auto& out = list.textDataList;
    // The share is cut to a whole percent before it becomes text, so 0.25 reads 25%. It is passed
    // as a string, because the float form would multiply it by 100 again.
    if (e.m_Cure > 0) {
        out.emplace_back(eValueType::Recovery,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AutoRecovery, kNoTurn,
                                                     D(Truncated(e.m_Cure * 100.0f)) + "%"));
    }
    // Uses the same message as ordinary healing; the words after the number, which say that the
    // maximum troop strength is exceeded, tell the two apart. A row with both values gets both
    // entries.
    if (e.m_OverCure > 0) {
        out.emplace_back(eValueType::OverRecovery,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_AutoRecovery, kNoTurn,
                                                     D(Truncated(e.m_OverCure * 100.0f)) + "% 最大兵力を超過"));
    }
    afterHealing();
    if (e.m_ReflectSkill > 0) {
        out.emplace_back(eValueType::ReflectSkill,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_Reflect_Skill, kNoTurn));
    }
    if (e.m_ReflectAttack > 0) {
        out.emplace_back(eValueType::ReflectAttack,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_Reflect_Attack, kNoTurn));
    }
    if (Penetrate(e) > 0) {
        out.emplace_back(eValueType::AddPenetrate,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_Penetrate, kNoTurn));
    }
    if (e.m_Revive > 0) {
        out.emplace_back(eValueType::Revive, Window::makeDescriptionText(Msg::BattleText_UseSkill_Revive, kNoTurn));
    }
    if (e.m_SurviveRate > 0) {
        out.emplace_back(eValueType::Survive,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_Survive, kNoTurn, e.m_SurviveRate));
    }
    if (e.m_DefenceInvalid > 0) {
        out.emplace_back(eValueType::DefenceInvalid,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_DefenceInvalid, kNoTurn));
    }
    afterDefenceIgnore();
    // The entry joins the largest number of strikes with the chance: a maximum of 3 and a rate of
    // 0.5 read "3連撃 50%". The chance is formatted without being cut first, unlike the healing
    // shares.
    if (e.m_ProbabPursuitRate > 0) {
        const float rate = e.m_ProbabPursuitRate * 100.0f;
        out.emplace_back(eValueType::ProbabPursuit,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_ProbabPursuit, kNoTurn,
                                                     D(e.m_ProbabPursuitMax) + "連撃 " + FormatNumber(rate) + "%"));
    }
    if (e.m_Scapegoat > 0) {
        out.emplace_back(eValueType::Scapegoat,
                         Window::makeDescriptionText(Msg::BattleText_UseSkill_Scapegoat, kNoTurn));
    }
}

// The rates of a battle row against a target in some state.
struct DamageUp {
    // These fields belong to battle rows alone, so the table is not a template. Several entries
    // share an icon, for example raised and lowered attack, and only the prefix text tells them
    // apart.
    float Window::BattleRow::*field;
    const char* prefix;
    eValueType icon;
};
using B = Window::BattleRow;
constexpr std::array kDamageUps{
    DamageUp{&B::m_SealDamageUpRate, "スキル封印状態の対象に対して威力", eValueType::SealSkill},
    DamageUp{&B::m_DisableCounterDamageUpRate, "反撃禁止状態の対象に対して威力", eValueType::DisCounter},
    DamageUp{&B::m_DisableAttackDamageUpRate, "攻撃禁止状態の対象に対して威力", eValueType::DisAttack},
    DamageUp{&B::m_incubationDamageUpRate, "潜伏状態の対象に対して威力", eValueType::Incubation},
    DamageUp{&B::m_DisableRecoveryDamageUpRate, "回復無効状態の対象に対して威力", eValueType::DisRecovey},
    DamageUp{&B::m_PoisonDamageUpRate, "毒状態の対象に対して威力", eValueType::Poison},
    DamageUp{&B::m_BuffAtkDamageRate, "武力強化状態の対象に対して威力", eValueType::Atk},
    DamageUp{&B::m_BuffDefDamageRate, "防御強化状態の対象に対して威力", eValueType::Def},
    DamageUp{&B::m_BuffFdsDamageRate, "射程強化状態の対象に対して威力", eValueType::Range},
    DamageUp{&B::m_BuffMovDamageRate, "移動力強化状態の対象に対して威力", eValueType::Move},
    DamageUp{&B::m_deBuffAtkDamageRate, "武力弱体状態の対象に対して威力", eValueType::Atk},
    DamageUp{&B::m_deBuffDefDamageRate, "防御弱体状態の対象に対して威力", eValueType::Def},
    DamageUp{&B::m_deBuffFdsDamageRate, "射程弱体状態の対象に対して威力", eValueType::Range},
    DamageUp{&B::m_deBuffMovDamageRate, "移動力弱体状態の対象に対して威力", eValueType::Move},
};

/// Without a duration, the tolerance fields named after a job are the skill's power against that job.
void UnitPowerRows(const B& e, DispIconNames& list) {
    // Called only when m_Turn is 0. With a duration the same positive fields appear as lowered
    // resistances instead, so a battle row never shows one field with both meanings.
    for (const Tolerance<B>& tolerance : kTolerances<B>) {
        // The tolerance against skills names no kind of target, so it has no place among the
        // powers against jobs and buildings. The entry is recognised by its member pointer, not by
        // its position in the table.
        if (tolerance.field == &B::m_Skill) continue;
        const float v = e.*tolerance.field;
        int n = 0;
        Color colour;
        if (v > 1) {
            // Above 1 the number is the whole factor: 1.5 reads 150%.
            n = Truncated(v * 100.0f);
            colour = Window::LABELCOLOR_UP;
        } else if (v > 0 && v < 1) {
            // Below 1 the number is what is missing: 0.75 leaves 0.25 and reads 25%. The sentence
            // is the same as for a raised factor, so the colour is what tells a loss from a gain.
            const float share = 1 - v;
            n = Truncated(share * 100.0f);
            colour = Window::LABELCOLOR_DOWN;
        } else {
            // Exactly 0 and exactly 1 change nothing and make no entry. Negative values also end
            // here, as ResistUp lists them whatever the duration.
            continue;
        }
        list.textDataList.emplace_back(tolerance.icon, GameMessage::Get(tolerance.unit) + "に対して威力" + D(n) + "%",
                                       colour);
    }
}

void ClanDamageRow(const B& e, DispIconNames& list) {
    // The value-initialised family stands for an unused place. The first place must be filled for
    // the row to show at all; the second is optional and is joined to the first name with "・".
    const auto& clans = e.m_ClanRestriction;
    if (e.m_ClanDamageRate == 0 || clans[0] == CardParam::eFamily{}) return;
    std::string name = ClanParam::Get(clans[0]);
    if (clans[1] != CardParam::eFamily{}) name += "・" + ClanParam::Get(clans[1]);
    const float r = e.m_ClanDamageRate;
    std::string value;
    Color colour;
    // A rate above 1 shows the part over 1, so 1.5 passes 0.5 on and reads as a rise. A rate below
    // 0 shows its size, so -0.25 passes 0.25 on and reads as a drop. From 0 to 1 there is no
    // entry.
    if (r > 1) {
        value = Percent(r - 1) + "アップ";
        colour = Window::LABELCOLOR_UP;
    } else if (r < 0) {
        value = Percent(-r) + "ダウン";
        colour = Window::LABELCOLOR_DOWN;
    } else {
        return;
    }
    // The only entry here that colours its icon as well as its text, which sets it apart from the
    // other entries with the defence icon.
    list.textDataList.emplace_back(eValueType::Def, Window::kClanIconColor, name + "に対して威力" + value, colour);
}

// The cancel columns of the recover list.
enum class Overload { Two, Unit, One };
// `overload` picks the addTextData form and so decides how `first` and `second` are read. Only Two
// uses `second`; a row marked Two must fill it, because that id is looked up even when the flag is
// 0.
struct Cancel {
    int B::*field;
    eValueType icon;
    Overload overload;
    eID first;   ///< The up message, the unit message, or the one message.
    eID second;  ///< The down message of a two-message row.
};
constexpr eID kNone{0};
// The order is the display order of the recover list. The array counts its own entries, so a new
// cancel column needs only a line here with the form that fits its messages.
constexpr std::array kCancels{
    Cancel{&B::m_AtkCngCancel, eValueType::Atk, Overload::Two, Msg::BattleText_UseSkill_AtkUpCancel,
           Msg::BattleText_UseSkill_AtkDownCancel},
    Cancel{&B::m_DefCngCancel, eValueType::Def, Overload::Two, Msg::BattleText_UseSkill_DefUpCancel,
           Msg::BattleText_UseSkill_DefDownCancel},
    Cancel{&B::m_MovCngCancel, eValueType::Move, Overload::Two, Msg::BattleText_UseSkill_MovUpCancel,
           Msg::BattleText_UseSkill_MovDownCancel},
    Cancel{&B::m_RanCngCancel, eValueType::Range, Overload::Two, Msg::BattleText_UseSkill_RngUpCancel,
           Msg::BattleText_UseSkill_RngDownCancel},
    Cancel{&B::m_SklCngCancel, eValueType::Skill, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Skill, kNone},
    Cancel{&B::m_LanCngCancel, eValueType::Spear, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Spea, kNone},
    Cancel{&B::m_CavCngCancel, eValueType::Horse, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Horse, kNone},
    Cancel{&B::m_ArcCngCancel, eValueType::Archer, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Bow, kNone},
    Cancel{&B::m_GunCngCancel, eValueType::Gun, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Gun, kNone},
    Cancel{&B::m_NinCngCancel, eValueType::Ninja, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Ninja, kNone},
    Cancel{&B::m_GCaCngCancel, eValueType::GunHorse, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_GHorse, kNone},
    Cancel{&B::m_GatCngCancel, eValueType::Gate, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Gate, kNone},
    Cancel{&B::m_TurCngCancel, eValueType::Turrent, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Turrent, kNone},
    Cancel{&B::m_YagCngCancel, eValueType::Yagura, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Yagura, kNone},
    Cancel{&B::m_TenCngCancel, eValueType::Tenshu, Overload::Unit, Msg::BattleText_UseSkill_Tolerance1_Tenshu, kNone},
    Cancel{&B::m_DAkCngCancel, eValueType::DisAttack, Overload::One, Msg::BattleText_UseSkill_DisAttackCancel, kNone},
    Cancel{&B::m_DCtCngCancel, eValueType::DisCounter, Overload::One, Msg::BattleText_UseSkill_DisCounterCancel, kNone},
    Cancel{&B::m_SSkCngCancel, eValueType::SealSkill, Overload::One, Msg::BattleText_UseSkill_SealSkillCancel, kNone},
    Cancel{&B::m_DRcCngCancel, eValueType::DisRecovey, Overload::One, Msg::BattleText_UseSkill_DisRecoveryCancel,
           kNone},
    Cancel{&B::m_PoisonCancel, eValueType::Poison, Overload::One, Msg::BattleText_UseSkill_PoisionCancel, kNone},
    Cancel{&B::m_IncCngCancel, eValueType::Incubation, Overload::One, Msg::BattleText_UseSkill_IncubationCancel, kNone},
    Cancel{&B::m_RecCngCancel, eValueType::Recovery, Overload::One, Msg::BattleText_UseSkill_RecoveryCancel, kNone},
    Cancel{&B::m_ReflectSkillCancel, eValueType::ReflectSkill, Overload::One,
           Msg::BattleText_UseSkill_ReflectSkillCancel, kNone},
    Cancel{&B::m_ReflectAttackCancel, eValueType::ReflectAttack, Overload::One,
           Msg::BattleText_UseSkill_ReflectAttackCancel, kNone},
    Cancel{&B::m_ReviveCancel, eValueType::Revive, Overload::One, Msg::BattleText_UseSkill_ReviveCancel, kNone},
    Cancel{&B::m_DefenceInvalidCancel, eValueType::DefenceInvalid, Overload::One,
           Msg::BattleText_UseSkill_DefenceInvalidCancel, kNone},
    Cancel{&B::m_AmplitudeLowCancel, eValueType::AmplitudeLow, Overload::Two,
           Msg::BattleText_UseSkill_AmplitudeLowUpCancel, Msg::BattleText_UseSkill_AmplitudeLowDownCancel},
    Cancel{&B::m_AmplitudeHighCancel, eValueType::AmplitudeHigh, Overload::Two,
           Msg::BattleText_UseSkill_AmplitudeHighUpCancel, Msg::BattleText_UseSkill_AmplitudeHighDownCancel},
    Cancel{&B::m_ProbabPursuitCancel, eValueType::ProbabPursuit, Overload::One,
           Msg::BattleText_UseSkill_ProbabPursuitCancel, kNone},
    Cancel{&B::m_SurviveCancel, eValueType::Survive, Overload::One, Msg::BattleText_UseSkill_SurviveCancel, kNone},
    Cancel{&B::m_ScapegoatCancel, eValueType::Scapegoat, Overload::One, Msg::BattleText_UseSkill_ScapegoatCancel,
           kNone},
    Cancel{&B::m_SDmCngCancel, eValueType::SkillDamage, Overload::Two, Msg::BattleText_UseSkill_SkillDamageUpCancel,
           Msg::BattleText_UseSkill_SkillDamageDownCancel},
    Cancel{&B::m_PenetrateCancel, eValueType::AddPenetrate, Overload::One, Msg::BattleText_UseSkill_PenetrateCancel,
           kNone},
    Cancel{&B::m_SFDmCngCancel, eValueType::FixDamage, Overload::Two, Msg::BattleText_UseSkill_FixDamageUpCancel,
           Msg::BattleText_UseSkill_FixDamageDownCancel},
    Cancel{&B::m_ORecCngCancel, eValueType::OverRecovery, Overload::One, Msg::BattleText_UseSkill_OverRecoveryCancel,
           kNone},
    Cancel{&B::m_ARCngCancel, eValueType::AvoidRateChange, Overload::Two, Msg::BattleText_UseSkill_AvoidRateUpCancel,
           Msg::BattleText_UseSkill_AvoidRateDownCancel},
    Cancel{&B::m_SAvCancel, eValueType::SealAvoid, Overload::One, Msg::BattleText_UseSkill_SealAvoidCancel, kNone},
};

// The cancel columns are plain ints in the row, so the enumerators are converted once here for
// comparing. They are compared as whole values, not tested as bits.
constexpr int kCancelUp = static_cast<int>(BattleSkillParam::eChangeCancelState::Up);
constexpr int kCancelDown = static_cast<int>(BattleSkillParam::eChangeCancelState::Down);
constexpr int kCancelAll = static_cast<int>(BattleSkillParam::eChangeCancelState::All);

}  // namespace

// ---- Records. ----

SkillDetailWindow::TextData::TextData(eValueType icon, std::string descriptionText)
    : TextData(IconOf(icon), std::move(descriptionText)) {}
// Leaves setColor false and both colours white. The forms that take a colour set the flag even
// when that colour is white, so an entry with explicit white still differs from one without a
// colour.
SkillDetailWindow::TextData::TextData(std::string iconNameText, std::string descriptionText)
    : iconName(std::move(iconNameText)), description(std::move(descriptionText)) {}
SkillDetailWindow::TextData::TextData(std::string iconNameText, std::string descriptionText, Color descriptionTextColor)
    : iconName(std::move(iconNameText)),
      description(std::move(descriptionText)),
      descriptionColor(descriptionTextColor),
      setColor(true) {}
SkillDetailWindow::TextData::TextData(eValueType icon, std::string descriptionText, Color descriptionTextColor)
    : TextData(IconOf(icon), std::move(descriptionText), descriptionTextColor) {}
SkillDetailWindow::TextData::TextData(eValueType icon, Color icon_Color, std::string descriptionText,
                                      Color descriptionTextColor)
    : TextData(IconOf(icon), std::move(descriptionText), descriptionTextColor) {
    // Set in the body because a constructor that delegates to another cannot also initialise
    // members. Of the two colours the icon's comes first and the text's last.
    iconColor = icon_Color;
}

std::string SkillDetailWindow::IconOf(eValueType type) {
    const int index = static_cast<int>(type);
    // The range is checked before the table is read, so a value outside it yields an empty sprite
    // name rather than a read past the end.
    return index >= 0 && index < BattleSkillParam::kValueTypeCount ? std::string(BattleSkillParam::IconSpriteName[type])
                                                                   : std::string();
}

// ---- Texts. ----

std::string SkillDetailWindow::makeDescriptionText(eID messageID, int, float value) {
    // The sign is dropped because the message says whether the value rises or falls: both 0.5 and
    // -0.5 read 50%. An int passed as the third argument also lands in this form and is multiplied
    // by 100, so a finished percentage has to be turned into text first.
    const float shown = value * 100.0f;
    return GameMessage::Get(messageID) + " " + FormatNumber(shown < 0 ? -shown : shown) + "%";
}

std::string SkillDetailWindow::makeDescriptionText(eID messageID, int argument, int, const std::string& value) {
    // The argument goes inside the message and the value behind it, so the two can be different
    // numbers. The avoid rate entries make use of that.
    return GameMessage::Get(messageID, GameMessage::eKeyword::NUM1, D(argument)) + " " + value;
}

std::string SkillDetailWindow::makeDescriptionText(eID messageID, int) {
    return GameMessage::Get(messageID);
}

std::string SkillDetailWindow::makeDescriptionText(eID messageID, const std::string& value) {
    return GameMessage::Get(messageID) + " " + value;
}

std::string SkillDetailWindow::makeDescriptionText(eID messageID, int, const std::string& value) {
    return makeDescriptionText(messageID, value);
}

std::string SkillDetailWindow::makeDescriptionText(eID messageID1, eID messageID2, int, int value) {
    // The two messages are halves of one phrase, a unit and a direction, so no blank goes between
    // them. The value is already in percent and is not scaled: 25 reads 25%.
    return GameMessage::Get(messageID1) + GameMessage::Get(messageID2) + " " + D(value) + "%";
}

// ---- Cancel entries. ----

void SkillDetailWindow::addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                                    eID upRecoverMessageID, eID downRecoverMessageID) {
    // Resolves both ids and hands over to the string form, which holds the rules for the flag.
    // Both messages are looked up before the flag is tested.
    addTextData(dispIconNames, cancelFlag, iconFileName, GameMessage::Get(upRecoverMessageID),
                GameMessage::Get(downRecoverMessageID));
}

void SkillDetailWindow::addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                                    eID resistUpDownMessageID, eID upRecoverMessageID, eID downRecoverMessageID) {
    // The unit is put before each half, so that each still makes sense alone. When both directions
    // are cancelled, the joined text names the unit twice.
    const std::string unit = GameMessage::Get(resistUpDownMessageID);
    addTextData(dispIconNames, cancelFlag, iconFileName, unit + GameMessage::Get(upRecoverMessageID),
                unit + GameMessage::Get(downRecoverMessageID));
}

// Removing lowered values helps, so it reads in the up colour; removing raised values in the down colour.
void SkillDetailWindow::addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                                    const std::string& upRecoverMessage, const std::string& downRecoverMessage) {
    auto& out = dispIconNames.textDataList;
    // A flag that is none of the three known values, 0 included, adds nothing. With All, both
    // texts share one entry in white, since it helps and harms at once.
    if (cancelFlag == kCancelAll) {
        out.emplace_back(iconFileName, upRecoverMessage + " " + downRecoverMessage, kWhite);
    } else if (cancelFlag == kCancelDown) {
        out.emplace_back(iconFileName, downRecoverMessage, LABELCOLOR_UP);
    } else if (cancelFlag == kCancelUp) {
        out.emplace_back(iconFileName, upRecoverMessage, LABELCOLOR_DOWN);
    }
}

void SkillDetailWindow::addTextData(DispIconNames& dispIconNames, int cancelFlag, const std::string& iconFileName,
                                    eID recoverMessageID) {
    if (cancelFlag == 0) return;
    // This form differs from the two-text ones: any flag other than 0 makes an entry, and one that
    // is neither Up nor Down, such as All, is white. The text is the same in each case, so only
    // the colour shows the direction.
    const Color colour = cancelFlag == kCancelDown ? LABELCOLOR_UP : cancelFlag == kCancelUp ? LABELCOLOR_DOWN : kWhite;
    dispIconNames.textDataList.emplace_back(iconFileName, GameMessage::Get(recoverMessageID), colour);
}

// ---- Builders. ----

void SkillDetailWindow::setupStatusUpDispIconNames(const BattleRow& row, DispIconNames& list) {
    // The public overloads only choose the template instance. The shared rules stay private to
    // this source file, while callers see a plain function for each kind of row.
    StatusUp(row, list);
}
void SkillDetailWindow::setupStatusUpDispIconNames(const TownRow& row, DispIconNames& list) {
    StatusUp(row, list);
}
void SkillDetailWindow::setupStatusDownDispIconNames(const BattleRow& row, DispIconNames& list) {
    StatusDown(row, list);
}
void SkillDetailWindow::setupStatusDownDispIconNames(const TownRow& row, DispIconNames& list) {
    StatusDown(row, list);
}
void SkillDetailWindow::setupResistUpDispIconNames(const BattleRow& row, DispIconNames& list) {
    ResistUp(row, list);
}
void SkillDetailWindow::setupResistUpDispIconNames(const TownRow& row, DispIconNames& list) {
    ResistUp(row, list);
}

void SkillDetailWindow::setupResistDownDispIconNames(const BattleRow& row, DispIconNames& list) {
    // Protections taken away are listed before the duration is looked at, so they show even for a
    // skill that acts at once. Behind the early return below they would vanish for m_Turn 0.
    for (const Prevention<BattleRow>& prevention : kPreventions<BattleRow>) {
        const int count = row.*prevention.field;
        if (count >= 0) continue;
        // The count keeps its minus sign, and no blank comes before "回".
        const std::string text =
            prevention.removed ? GameMessage::Get(*prevention.removed, GameMessage::eKeyword::NUM1, D(count)) + "回"
                               : kPoisonPrevention + D(count) + "回";
        list.textDataList.emplace_back(prevention.icon, text);
    }
    // Without a duration the job factors are the skill's power against those jobs (see the special list).
    if (row.m_Turn == 0) return;
    // Reached only with a duration, when the factors describe a lasting weakness of the target.
    ToleranceDownRows(row, list);
}
void SkillDetailWindow::setupResistDownDispIconNames(const TownRow& row, DispIconNames& list) {
    // The town form has no duration test, so its positive tolerances always count as lowered
    // resistances, and its special list has no job powers to match.
    ToleranceDownRows(row, list);
}

void SkillDetailWindow::setupBadStatusDispIconNames(const BattleRow& row, DispIconNames& list) {
    BadStatus(row, list);
}
void SkillDetailWindow::setupBadStatusDispIconNames(const TownRow& row, DispIconNames& list) {
    BadStatus(row, list);
}

void SkillDetailWindow::setupRecoverDispIconNames(const BattleRow& row, DispIconNames& list) {
    for (const Cancel& cancel : kCancels) {
        const int flag = row.*cancel.field;
        // The cancel forms take a sprite name rather than a value type, so the icon is resolved
        // here for all three of them.
        const std::string icon = IconOf(cancel.icon);
        switch (cancel.overload) {
            case Overload::Two: addTextData(list, flag, icon, cancel.first, cancel.second); break;
            case Overload::Unit:
                // Only the unit comes from the table; the two direction messages are the same for
                // every tolerance.
                addTextData(list, flag, icon, cancel.first, Msg::BattleText_UseSkill_Tolerance2_UpCancel,
                            Msg::BattleText_UseSkill_Tolerance2_DownCancel);
                break;
            case Overload::One: addTextData(list, flag, icon, cancel.first); break;
        }
    }
}
// A town row gets no cancel entries. The list stays empty but keeps its place among the seven, and
// addDispIconNames drops an empty list.
void SkillDetailWindow::setupRecoverDispIconNames(const TownRow&, DispIconNames&) {}

void SkillDetailWindow::setupSpecialDispIconNames(const BattleRow& row, DispIconNames& list) {
    auto& out = list.textDataList;
    // Captures by reference, which holds because SpecialShared calls it before this method
    // returns. A rate of 0.25 reads "一撃撤退 25%", and the note on distance follows only when the
    // chance falls with it.
    const auto deadlyBlow = [&] {
        if (row.m_ChangeRate <= 0) return;
        const float chance = row.m_ChangeRate * 100.0f;
        std::string text = "一撃撤退 " + FormatNumber(chance) + "%";
        if (row.m_DeadlyBlowReduceRate > 0) text += "(距離で確率が下がる)";
        out.emplace_back(kDeadlyBlowIcon, text);
    };
    const auto ambush = [&] {
        // Incubation is a bit of the same mask as the ailments, but it is listed here as an
        // ability and not as a bad status.
        if (Inflicts(row.m_StateChange, BattleSkillParam::eStateChange::Incubation)) {
            out.emplace_back(eValueType::Incubation, GameMessage::Get(Msg::BattleText_DispRecord1_Ambush) + "化");
        }
    };
    // The final order is the shared entries with the two insertions, then the job powers, the
    // rates against targets in some state, and the clan entry last.
    SpecialShared(row, list, deadlyBlow, ambush);
    if (row.m_Turn == 0) UnitPowerRows(row, list);
    for (const DamageUp& up : kDamageUps) {
        const float rate = row.*up.field;
        // The text names the increase only: a rate of 1.5 passes 0.5 on. Rates of 1 and below add
        // nothing, so the default of these fields can be 0 or 1 without an effect here.
        if (rate > 1) out.emplace_back(up.icon, up.prefix + Percent(rate - 1) + "アップ", LABELCOLOR_UP);
    }
    ClanDamageRow(row, list);
}
void SkillDetailWindow::setupSpecialDispIconNames(const TownRow& row, DispIconNames& list) {
    // The empty lambdas are needed: SpecialShared calls both callbacks without a test, and calling
    // a std::function that holds nothing throws.
    SpecialShared(
        row, list, [] {}, [] {});
}

// ---- The lists of one row. ----

std::vector<SkillDetailWindow::DispIconNames> SkillDetailWindow::MakeCategoryLists() {
    // The position in this result is fixed: Fill addresses the lists by index, so a change of
    // order here has to be made there as well. The colour is that of the icon frames; the entries
    // bring their own text colours where they need them.
    return {
        {SkillCategory::StatusUp, "能力強化", LABELCOLOR_UP},
        {SkillCategory::StatusDown, "能力弱体", LABELCOLOR_DOWN},
        {SkillCategory::ResistUp, "耐性強化", LABELCOLOR_UP},
        {SkillCategory::ResistDown, "耐性弱体", LABELCOLOR_DOWN},
        {SkillCategory::BadStatus, "状態異常", LABELCOLOR_DOWN},
        {SkillCategory::Recover, "解除", kWhite},
        {SkillCategory::Special, "特殊効果", LABELCOLOR_UP},
    };
}

namespace {

template <class Row>
std::vector<DispIconNames> Fill(const Row& row) {
    // Every list is made first and then filled at its own index, so a category without entries
    // never shifts the later ones. The row's type selects the battle or town overload of each
    // builder.
    std::vector<DispIconNames> lists = Window::MakeCategoryLists();
    Window::setupStatusUpDispIconNames(row, lists[0]);
    Window::setupStatusDownDispIconNames(row, lists[1]);
    Window::setupResistUpDispIconNames(row, lists[2]);
    Window::setupResistDownDispIconNames(row, lists[3]);
    Window::setupBadStatusDispIconNames(row, lists[4]);
    Window::setupRecoverDispIconNames(row, lists[5]);
    Window::setupSpecialDispIconNames(row, lists[6]);
    return lists;
}

}  // namespace

std::vector<SkillDetailWindow::DispIconNames> SkillDetailWindow::FillCategoryLists(const BattleRow& row) {
    return Fill(row);
}
std::vector<SkillDetailWindow::DispIconNames> SkillDetailWindow::FillCategoryLists(const TownRow& row) {
    return Fill(row);
}

void SkillDetailWindow::addDispIconNames(DispIconNames& dispIconNames) {
    // Stores a copy and leaves the caller's list as it was. Since empty lists are skipped, a
    // position in m_DispIconNameList no longer tells the category; skillCategory does. It only
    // appends, so lists from an earlier row stay until they are cleared elsewhere.
    if (!dispIconNames.textDataList.empty()) m_DispIconNameList.push_back(dispIconNames);
}

}  // namespace tw
