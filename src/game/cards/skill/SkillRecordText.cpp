// The skill record window's two columns: a status line for each changed value, and the causes under it.
#include "game/cards/skill/SkillRecordText.h"

#include <algorithm>
#include <cmath>

#include "base/Number.h"
#include "base/Text.h"
#include "game/cards/CardUtil.h"
#include "game/master/GameMessage.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "messages/skill_record.h"

namespace tw {
namespace {

using eValueType = BattleSkillParam::eValueType;
using eAmount = SkillRecordText::eAmount;
using eRoughType = SkillRecordText::eRoughType;

// The highest value type that gets a line. CreateStr loops up to it, and indexes taken from a
// record or moved on by one are clamped to it.
constexpr int kLastType = static_cast<int>(eValueType::SealAvoid);
// Message ids of the names, to which the type's number is added. The ids jump by 15 at type 25:
// type 24 reads 110071 + 24 = 110095, type 25 reads 110086 + 25 = 110111.
constexpr int kNamesBelow25 = 110071;
constexpr int kNamesFrom25 = 110086;

std::string F2(float value) {
    return FormatNumber(value, "F2");
}
std::string P(float value) {
    return FormatNumber(value, "0%");
}
std::string G(float value) {
    return FormatNumber(value);
}
std::string I(int value) {
    return std::to_string(value);
}

constexpr int T(eValueType type) {
    return static_cast<int>(type);
}

/// The value type's record name.
std::string Name(int t) {
    return GameMessage::Get(GameMessage::eID{(t < 25 ? kNamesBelow25 : kNamesFrom25) + t});
}
std::string Up() {
    return GameMessage::Get(Msg::BattleText_DispRecord2_Up);
}
std::string Down() {
    return GameMessage::Get(Msg::BattleText_DispRecord2_Down);
}
std::string Max() {
    return GameMessage::Get(Msg::BattleText_DispRecord2_Max);
}

// Two separate runs of the enum, both ends included. The test relies on the enum's order, so a
// type inserted inside either run counts as a tolerance too.
bool IsTolerance(int t) {
    return (t >= T(eValueType::Archer) && t <= T(eValueType::Skill)) ||
           (t >= T(eValueType::Head) && t <= T(eValueType::Tenshu));
}

/// A skill's area size: the last two digits of its area id.
int AreaSize(const BattleSkillParam::Element& skill) {
    // An area id of 503 is family 5 (503 / 100) and size 3 (503 % 100).
    return skill.m_AreaID % 100;
}

// A function with the same signature as AreaSize, so that either can be passed to SkillAddedUpTo.
int SkillRangeOf(const BattleSkillParam::Element& skill) {
    return skill.m_SkillRange;
}

/// The job's cap on a factor of attack, defence, skill damage or fixed damage.
float FactorCap(const BattleJobRow& job, int t) {
    switch (static_cast<eValueType>(t)) {
        case eValueType::Atk: return job.m_MaxAtkRate;
        case eValueType::Def: return job.m_MaxDefRate;
        case eValueType::SkillDamage: return job.m_MaxSDUpRate;
        default: return job.m_MaxSFDUpRate;
    }
}

/// How far a narrowing takes a skill's area that it brings to its floor. The families of areas step down in their own
/// ways: the fifth by one, the eighth by the size that it reaches.
std::string SkillAreaDrop(const BattleSkillParam::Element& skill, float v) {
    constexpr int kMin = BattleUtil::SKILL_AREA_MIN;
    const int size = AreaSize(skill);
    // The change is negative here, and the cast cuts it toward zero: size 3 with -1.5 reaches 2.
    const int reached = size + static_cast<int>(v);
    const int family = skill.m_AreaID / 100;
    if (family == 5) return "(－1" + Max();
    // With family 8 and size 3, a change of -2 reaches 1 and shows 3 - kMin, -3 reaches 0 and
    // shows 4 - kMin, and -4 shows 5 - kMin with the Max text. The bracket stays open in each
    // result, for the caller's end to close.
    if (family == 8 && reached == 1) return "(－" + I(size - kMin);
    if (family == 8 && reached == 0) return "(－" + I(size + 1 - kMin);
    if (family == 8) return "(－" + I(size + 2 - kMin) + Max();
    return "(－" + I(size - kMin) + Max();
}

}  // namespace

SkillRecordText::SkillRecordText(const BattleUnit& unit, eRoughType type)
    : m_unit(unit), m_values(BattleSkillParam::GetValueTypesByStatusChange(unit.GetStatusChange())), m_recordStr("\n") {
    // CreateStr returns just the left column; it fills m_recordStr and m_icons on the way and
    // reads m_values, so those members have to be ready before this call.
    m_left = "\n" + CreateStr(type);
    // The gear text goes to the left column alone; m_recordStr gets no lines for it.
    const std::string gear = CreateGearText(unit, type);
    if (!gear.empty()) {
        // After at least one status line, an empty line parts them from the gear.
        if (m_left.size() > 2) m_left += "\n";
        m_left += kGearHeading + gear;
    }
}

int SkillRecordText::LineCount() const {
    return static_cast<int>(Text::Split(m_left, "\n").size());
}

// The number is compared with ROUGH_TYPE. Up and down share a class, so a raised value also
// reaches the function for lowered ones, and it is the sign tests in the line functions that keep
// the two apart.
int SkillRecordText::RoughClassOf(eRoughType type) {
    switch (type) {
        case eRoughType::ParamUp:
        case eRoughType::ParamDown: return 0;
        case eRoughType::ToleranceUp:
        case eRoughType::ToleranceDown: return 1;
        default: return 2;
    }
}

// Walks the value types in enum order, which is therefore the order of the status lines. Each line
// function fills the line and the kind and returns whether the value belongs in this window;
// StatusLine then adds the line with its causes.
std::string SkillRecordText::CreateStr(eRoughType type) {
    const int rough = RoughClassOf(type);
    std::string left;
    for (int t = 0; t <= kLastType; ++t) {
        const auto valueType = static_cast<eValueType>(t);
        // The poison rate gets no line of its own, because AbnormalLine writes it into the poison
        // line.
        if (BattleSkillParam::UPDOWN_TYPE[t] == BattleSkillParam::eMeanType::None ||
            valueType == eValueType::PoisonDecreaseRate)
            continue;
        if (BattleSkillParam::ROUGH_TYPE[t] != rough) continue;
        const float v = m_values[t];
        // Zero means unchanged. The line functions rely on this test, since several of them write
        // a line without looking at the value again.
        if (v == 0) continue;
        std::string line;
        // Tells CreateStrFromRecord in which form to write each cause's amount. A line function
        // that leaves it at None gets causes with level and duration only.
        eAmount kind = eAmount::None;
        bool written = false;
        switch (type) {
            case eRoughType::ParamUp: written = ParamUpLine(t, v, line, kind); break;
            case eRoughType::ParamDown: written = ParamDownLine(t, v, line, kind); break;
            case eRoughType::ToleranceUp: written = ToleranceUpLine(t, v, line, kind); break;
            case eRoughType::ToleranceDown: written = ToleranceDownLine(t, v, line, kind); break;
            default: written = AbnormalLine(t, line, kind); break;
        }
        const bool up = type == eRoughType::ParamUp || type == eRoughType::ToleranceUp;
        // A value that no rule of the kind shows writes nothing, and its causes are left out with it: under another
        // status line they would read as that line's causes.
        if (written) StatusLine(left, line, t, up, kind);
    }
    return left;
}

void SkillRecordText::StatusLine(std::string& left, const std::string& line, int t, bool up, eAmount kind) {
    // The column starts with an empty line of its own.
    m_icons.push_back({static_cast<eValueType>(t), up, 1 + static_cast<int>(std::ranges::count(left, '\n'))});
    left += line;
    // The break skips the row on which the left column has its status line, so that both columns
    // list the same cause on the same row.
    m_recordStr += std::string("\n") + (up ? kCauseUp : kCauseDown);
    CreateStrFromRecord(m_unit.statusChangeRecord, t, kind, left);
}

// Each text written here and in RateUpLine holds one line break of its own, before or after the
// cause mark. StatusLine counts those breaks to place the icons.
bool SkillRecordText::ParamUpLine(int t, float v, std::string& line, eAmount& kind) const {
    const BattleJobParam::Ptr job = m_unit.JobRow();
    const std::string head = TEXTCOLOR_UP + Name(t);
    const std::string end = std::string(")") + kCauseUp + "\n";
    switch (static_cast<eValueType>(t)) {
        case eValueType::Atk:
        case eValueType::Def:
        case eValueType::SkillDamage:
        case eValueType::FixDamage: {
            // A raise of these four is held as the whole factor, so 1 changes nothing and 1.5 is
            // written as ×1.50. The Max text needs a job row, as the caps come from there.
            if (v <= 1) return false;
            line = head + Up() + "(×" + F2(v) + (job && v >= FactorCap(*job, t) ? " " + Max() : "") + end;
            kind = eAmount::Factor;
            return true;
        }
        case eValueType::Move:
        case eValueType::Range:
        case eValueType::SkillRange:
        case eValueType::SkillArea:
            if (v <= 0) return false;
            line = head + Up() + ReachAdded(t, v) + end;
            kind = eAmount::Add;
            return true;
        case eValueType::AmplitudeLow:
        case eValueType::AmplitudeHigh:
            if (v <= 0) return false;
            // Amplitudes are held as the part above one: 0.2 is written as ×1.20, and it is the
            // 1.2 that is compared with the job's cap.
            line = head + Up() + "(×" + F2(v + 1) + (job && v + 1 >= job->m_MaxDamageAmplitude ? Max() : "") + end;
            kind = eAmount::FactorPlusOne;
            return true;
        default: return RateUpLine(t, v, line, kind);
    }
}

// Returns the amount with its bracket open; ParamUpLine closes it with its end text. ReachDropped,
// in contrast, returns its text already closed.
std::string SkillRecordText::ReachAdded(int t, float v) const {
    const BattleJobParam::Ptr job = m_unit.JobRow();
    // Without a job nothing is capped.
    switch (static_cast<eValueType>(t)) {
        case eValueType::Move: return job ? AddedUpTo(v, job->m_defMovement, job->m_MaxMove) : "(＋" + F2(v);
        case eValueType::Range: return job ? AddedUpTo(v, NormalRange(), job->m_MaxRange) : "(＋" + F2(v);
        case eValueType::SkillRange: return SkillAddedUpTo(v, SkillRangeOf, BattleUtil::SKILL_RANGE_MAX);
        default: return SkillAddedUpTo(v, AreaSize, BattleUtil::SKILL_AREA_MAX);
    }
}

// Takes the types that ParamUpLine has no case for. The default returns false, which keeps a type
// without a rule out of both columns.
bool SkillRecordText::RateUpLine(int t, float v, std::string& line, eAmount& kind) const {
    const std::string head = TEXTCOLOR_UP + Name(t);
    const std::string end = std::string(")") + kCauseUp + "\n";
    switch (static_cast<eValueType>(t)) {
        case eValueType::Recovery:
        case eValueType::OverRecovery:
            if (v <= 0) return false;
            line = head + "(" + P(v) + end;
            kind = eAmount::Percent;
            return true;
        case eValueType::DropCardRate:
            if (v <= 0) return false;
            // No amount here, because the chance differs by rarity; CreateStrFromRecord lists the
            // rarities among the causes.
            line = head + Up() + kCauseUp + "\n";
            kind = eAmount::Add;
            return true;
        case eValueType::DropZeniRate:
        case eValueType::DropKomeRate:
            if (v <= 0) return false;
            line = head + Up() + "(＋" + P(v) + end;
            kind = eAmount::Add;
            return true;
        case eValueType::AvoidRateChange: {
            if (v <= 0) return false;
            // The value is already in percent points, so 15 is written as +15%. Beyond the
            // battle's cap the full sum is still shown, with the Max text behind it.
            const int cap = m_unit.GetBattle().settings.avoidSkillMax;
            line = head + Up() + "(+" + G(v) + "%" + (v >= static_cast<float>(cap) ? " " + Max() : "") + end;
            kind = eAmount::Avoid;
            return true;
        }
        case eValueType::ProbabPursuit: {
            if (v <= 0) return false;
            // The value holds the chance alone. The greatest number of hits is worked out from the
            // unit's status records.
            const int most = m_unit.GetBattle().GetProbabPursuitMax(m_unit, m_unit.statusChangeRecord);
            line = head + "(最大" + I(most) + "連撃 " + P(v) + ")\n" + kCauseUp;
            kind = eAmount::Pursuit;
            return true;
        }
        case eValueType::DefenceInvalid:
            // Works as a flag: just the value 1 gives a line. The kind stays None, so the causes
            // carry no amount.
            if (v != 1) return false;
            line = head + "\n" + kCauseUp;
            return true;
        case eValueType::AddPenetrate: line = head + kCauseUp + "\n"; return true;
        case eValueType::ScoutArea:
            // The unit's scout status decides, not the value: 1 or more shows here, below 0 shows
            // in ParamDownLine, and 0 shows in neither.
            if (m_unit.GetScoutAreaStatus() < 1) return false;
            line = head + GameMessage::Get(Msg::BattleText_DispRecord2_Extend) + "\n" + kCauseUp;
            return true;
        default: return false;
    }
}

// Shows what the cap leaves of an addition. With base 3 and cap 5, an addition of 4 is written as
// 5 - 3 = 2.00 with the Max text; an addition of exactly 2 gives the same, as reaching the cap
// counts. The bracket stays open.
std::string SkillRecordText::AddedUpTo(float v, int base, int cap) {
    if (static_cast<float>(base) + v >= static_cast<float>(cap)) {
        return "(＋" + F2(static_cast<float>(cap - base)) + " " + Max();
    }
    return "(＋" + F2(v);
}

// Either battle skill that the addition takes to the cap shows how far it goes.
std::string SkillRecordText::SkillAddedUpTo(float v, int (*sizeOf)(const BattleSkillParam::Element&), int cap) const {
    // The first slot that reaches the cap decides the text, even if the second would reach it too.
    // An empty slot is passed over, and if neither slot reaches the cap, the addition is written
    // as it is.
    for (int slot = 0; slot < 2; ++slot) {
        const BattleSkillParam::Ptr skill = m_unit.GetBattleSkill(slot);
        if (skill && static_cast<float>(sizeOf(*skill)) + v >= static_cast<float>(cap)) {
            return "(＋" + F2(static_cast<float>(cap - sizeOf(*skill))) + " " + Max();
        }
    }
    return "(＋" + F2(v);
}

bool SkillRecordText::ParamDownLine(int t, float v, std::string& line, eAmount& kind) const {
    const auto type = static_cast<eValueType>(t);
    // Handled before the sign test below, because the scout area goes by the unit's status and not
    // by the sign of its value.
    if (type == eValueType::ScoutArea) {
        if (m_unit.GetScoutAreaStatus() >= 0) return false;
        line = TEXTCOLOR_DOWN + Name(t) + GameMessage::Get(Msg::BattleText_DispRecord2_Narrow) + "\n" + kCauseDown;
        return true;
    }
    if (v >= 0) return false;
    const std::string head = TEXTCOLOR_DOWN + Name(t) + Down();
    const std::string end = std::string(")") + kCauseDown + "\n";
    const std::string plain = "(－" + G(-v) + end;
    // The form for most of the cases below; those that need another one overwrite it. On a false
    // return CreateStr does not use it.
    kind = eAmount::Minus;
    switch (type) {
        case eValueType::Atk:
        case eValueType::Def:
        case eValueType::SkillDamage:
        case eValueType::FixDamage:
            // A lowered factor is held as its distance from one, unlike a raised one: -0.3 is
            // written as ×0.70, while ParamUpLine takes 1.3 as the factor itself.
            line = head + "(×" + F2(v + 1) + end;
            kind = eAmount::FactorPlusOne;
            return true;
        case eValueType::Move:
        case eValueType::Range:
        case eValueType::SkillRange:
        case eValueType::SkillArea: line = head + ReachDropped(t, v, end); return true;
        case eValueType::AmplitudeLow:
        case eValueType::AmplitudeHigh:
            // At -1 or less the factor is down to zero, and the Max text marks that nothing is
            // left to lower.
            line = head + "(×" + F2(v + 1) + (v + 1 <= 0 ? Max() : "") + end;
            kind = eAmount::FactorPlusOne;
            return true;
        case eValueType::AvoidRateChange:
            // The number brings its own minus sign, so none is added: -10 is written as (-10%).
            line = head + "(" + G(v) + "%" + end;
            kind = eAmount::Avoid;
            return true;
        case eValueType::DropCardRate: line = head + kCauseDown + "\n"; return true;
        case eValueType::Recovery:
        case eValueType::DropZeniRate:
        case eValueType::DropKomeRate:
        case eValueType::OverRecovery: line = head + plain; return true;
        default: return false;
    }
}

// Writes the drop as it is, or, when it takes the reach to its floor, just the part down to that
// floor. The end text closes the bracket in each case.
std::string SkillRecordText::ReachDropped(int t, float v, const std::string& end) const {
    const BattleJobParam::Ptr job = m_unit.JobRow();
    const std::string plain = "(－" + G(-v) + end;
    switch (static_cast<eValueType>(t)) {
        case eValueType::Move: {
            const int base = job ? job->m_defMovement : 0;
            // The floor is 1. A base of 4 with -5 would end at -1, so the drop is written as 4 - 1
            // = 3 with the Max text. A base of 0 has nothing to lose and is written as 0, where
            // the subtraction would give -1.
            if (job && static_cast<float>(base) + v <= 1) return (base == 0 ? "(0" : "(－" + I(base - 1)) + Max() + end;
            return plain;
        }
        case eValueType::Range: {
            // For a building this is its own range. The floor of 1 still applies only if the unit
            // has a job row.
            const int base = NormalRange();
            return job && static_cast<float>(base) + v <= 1 ? "(－" + I(base - 1) + Max() + end : plain;
        }
        case eValueType::SkillRange: {
            // The first battle skill alone sets the floor here. With that slot empty the drop is
            // written unshortened.
            const BattleSkillParam::Ptr a = m_unit.GetBattleSkill(0);
            const bool floor = a && static_cast<float>(a->m_SkillRange) + v <= BattleUtil::SKILL_RANGE_MIN;
            // The absolute value keeps a second minus sign out of the text when the skill's range
            // is already below the minimum.
            return floor ? "(－" + I(std::abs(a->m_SkillRange - BattleUtil::SKILL_RANGE_MIN)) + Max() + end : plain;
        }
        default: {
            const BattleSkillParam::Ptr a = m_unit.GetBattleSkill(0);
            const bool floor = a && static_cast<float>(AreaSize(*a)) + v <= BattleUtil::SKILL_AREA_MIN;
            // SkillAreaDrop expects a change that brings the size to the minimum or lower, which
            // this test ensures.
            return floor ? SkillAreaDrop(*a, v) + end : plain;
        }
    }
}

// Covers three sorts of value: a chance, a number of uses left and a tolerance. The counters and
// the plain states need no sign test, as CreateStr has dropped zero.
bool SkillRecordText::ToleranceUpLine(int t, float v, std::string& line, eAmount& kind) const {
    const std::string end = std::string(")") + kCauseUp + "\n";
    switch (static_cast<eValueType>(t)) {
        case eValueType::Survive:
            if (v <= 0) return false;
            line = TEXTCOLOR_UP + Name(t) + "(" + P(v) + end;
            kind = eAmount::Percent;
            return true;
        case eValueType::PSealSkill:
        case eValueType::PDisCounter:
        case eValueType::PDisAttack:
        case eValueType::PDeadlyBlow:
            // The value is the count itself: 3 is written as あと3回.
            line = TEXTCOLOR_UP + Name(t) + "(あと" + G(v) + "回" + end;
            kind = eAmount::Count;
            return true;
        case eValueType::PPoison:
            // This state has a fixed text in place of the type's record name.
            line = std::string(TEXTCOLOR_UP) + "毒防止状態(あと" + G(v) + "回" + end;
            kind = eAmount::Count;
            return true;
        case eValueType::Incubation:
        case eValueType::ReflectSkill:
        case eValueType::Revive:
        case eValueType::ReflectAttack:
        case eValueType::Scapegoat: line = TEXTCOLOR_UP + Name(t) + kCauseUp + "\n"; return true;
        default:
            // A raised tolerance is held as a negative number, so its sign is turned for the text:
            // -0.2 is written as ＋20%.
            if (!IsTolerance(t) || v >= 0) return false;
            line = TEXTCOLOR_UP + Name(t) + Up() + "(＋" + P(-v) + end;
            kind = eAmount::TolerancePlus;
            return true;
    }
}

// A lowered tolerance is held as a whole factor, so one is taken off for the text: 1.3 is written
// as 30%. A negative value is a raise and belongs to ToleranceUpLine.
bool SkillRecordText::ToleranceDownLine(int t, float v, std::string& line, eAmount& kind) const {
    if (!IsTolerance(t) || v <= 0) return false;
    // The long-vowel mark, where the other lowered lines have a minus sign.
    line = TEXTCOLOR_DOWN + Name(t) + Down() + "(ー" + P(v - 1) + ")" + kCauseDown + "\n";
    kind = eAmount::ToleranceMinus;
    return true;
}

// Most of these states are simply there or not, so the line is the name alone and the kind stays
// None.
bool SkillRecordText::AbnormalLine(int t, std::string& line, eAmount& kind) const {
    switch (static_cast<eValueType>(t)) {
        case eValueType::SealSkill:
        case eValueType::DisCounter:
        case eValueType::DisAttack:
        case eValueType::DoomCnt:
        case eValueType::DisRecovey:
        case eValueType::SealAvoid: line = TEXTCOLOR_DOWN + Name(t) + kCauseDown + "\n"; return true;
        case eValueType::Poison:
            line =
                TEXTCOLOR_DOWN + Name(t) + "(" + P(m_values[eValueType::PoisonDecreaseRate]) + ")" + kCauseDown + "\n";
            // The causes read their rate from the value one index after Poison, so the poison rate
            // has to stay directly behind Poison in the enum.
            kind = eAmount::NextPercent;
            return true;
        default: return false;
    }
}

int SkillRecordText::NormalRange() const {
    // A gate, a turret or a tower shoots as far as its own row says.
    const bool building = m_unit.UnitType >= eUnitType::Gate && m_unit.UnitType <= eUnitType::Tenshu;
    // A building without a row of its own falls through to the job's range, and without a job the
    // range is 0.
    if (building && m_unit.BuildingElem) return m_unit.BuildingElem->m_Range;
    const BattleJobParam::Ptr job = m_unit.JobRow();
    return job ? job->m_normalAttackRange : 0;
}

// Whether a change is permanent depends on the turns of the skill or gear, not on the record.
// Against the CPU one turn is taken off the record's count: 3 is written as 2ターン.
std::string SkillRecordText::Duration(int effectTurns, int recordTurn) const {
    if (effectTurns == kForever) return " :" + GameMessage::Get(Msg::BattleText_DispRecord2_Permanency);
    const int left = m_unit.GetBattle().settings.vsCPU ? recordTurn - 1 : recordTurn;
    return " :" + I(left) + "ターン";
}

// Adds one line to each column for a cause, always both or neither, since the columns are matched
// by row alone. A record whose gear or skill can't be found is skipped before either column is
// touched.
void SkillRecordText::CreateStrFromRecord(std::span<const RDHTypes::StatusChangeRecord> records, int t, eAmount kind,
                                          std::string& left) {
    // The head's causes are recorded under the gate.
    const int recorded = t == T(eValueType::Head) ? T(eValueType::Gate) : t;
    for (const RDHTypes::StatusChangeRecord& record : records) {
        if (record.changeType != recorded) continue;
        // For the head this is the gate's index, so the amount is read from the gate's value in
        // the row.
        const int c = std::min(record.changeType, kLastType);
        // A gear id marks the change as caused by gear; the skill lookup is then not made.
        if (record.gear_id >= 1) {
            const GearParam::Ptr gear = GearParam::Get(record.gear_id);
            if (!gear) continue;
            left += "　" + gear->m_Name + "\n";
            m_recordStr += "Lv" + I(gear->m_GearLevel) + Duration(gear->m_AtkAdd_Turn, record.turn) +
                           CreateSCStr(*gear, c, kind) + "\n";
            continue;
        }
        const BattleSkillParam::Ptr skill = m_unit.GetBattle().GetRecordSkill(m_unit, record);
        if (!skill) continue;
        const std::string head = "Lv" + I(skill->m_Lv) + Duration(skill->m_Turn, record.turn);
        if (t == T(eValueType::DropCardRate)) {
            // A skill takes one line for each rarity that it raises, with its name repeated on the
            // left. Rates of 0 and 0.05 give a single line, for the second rarity, with +5%. A
            // rarity beyond the name table gets an empty name.
            for (size_t j = 0; j < skill->m_DropCardRate.size(); ++j) {
                const float rate = skill->m_DropCardRate[j];
                if (rate <= 0) continue;
                left += "　" + skill->m_Name + "\n";
                const char* rarity = j < CardUtil::RARITY_NAME.size() ? CardUtil::RARITY_NAME[j] : "";
                m_recordStr += head + "(" + rarity + "+" + G(rate * 100) + "%)\n";
            }
            continue;
        }
        left += "　" + skill->m_Name + "\n";
        m_recordStr += head + CreateSCStr(*skill, c, kind) + "\n";
    }
}

// Reads what one skill row adds to value type c, in the form that CreateSCStr expects. States come
// from the row's flags, drop rates from their own fields, and the rest from the same conversion
// that the status arithmetic uses.
float SkillRecordText::RowValue(const BattleSkillParam::Element& row, int c) {
    using S = BattleSkillParam::eStateChange;
    const auto bit = [&](S state) {
        // The value is the state's bit, not a plain 1: state number 3 gives 1 << 3 = 8, and a
        // state that the row lacks gives 0.
        return row.Inflicts(state) ? static_cast<float>(1 << static_cast<int>(state)) : 0.f;
    };
    switch (static_cast<eValueType>(c)) {
        case eValueType::SealSkill: return bit(S::SealSkill);
        case eValueType::DisCounter: return bit(S::DisableCounter);
        case eValueType::DisAttack: return bit(S::DisableAttack);
        case eValueType::DoomCnt: return bit(S::DoomCnt);
        case eValueType::Incubation: return bit(S::Incubation);
        case eValueType::DisRecovey: return bit(S::DisableRecovery);
        case eValueType::Poison: return bit(S::Poison);
        case eValueType::SealAvoid: return bit(S::SealAvoid);
        // There is no single number for this type; CreateStrFromRecord reads the rates by rarity
        // from the row.
        case eValueType::DropCardRate: return 0;
        // Turned into percent, so 0.2 becomes 20; CreateSCStr puts the percent sign behind it. The
        // status line formats the fraction itself instead.
        case eValueType::DropZeniRate: return row.m_DropZeniRate * 100;
        case eValueType::DropKomeRate: return row.m_DropKomeRate * 100;
        default: {
            // The lasting changes as the status arithmetic reads them, also for a row without turns of its own.
            BattleSkillParam::Element lasting = row;
            // Changes the copy only; the row that the caller passed keeps its zero turns.
            if (lasting.m_Turn == 0) lasting.m_Turn = 1;
            return BattleSkillParam::GetValueTypesByElem(lasting)[c];
        }
    }
}

// Writes one cause's amount in the form that its status line chose. The kind also says how the
// number is held, so the conversions must match those of the line functions: FactorPlusOne adds
// one, ToleranceMinus takes one off, TolerancePlus and Minus turn the sign.
std::string SkillRecordText::CreateSCStr(const BattleSkillParam::Element& row, int c, eAmount kind) {
    const float x = RowValue(row, c);
    switch (kind) {
        case eAmount::None: return "";
        case eAmount::Factor: return "(×" + F2(x) + ")";
        case eAmount::Add:
            return "(＋" + G(x) + (c == T(eValueType::DropZeniRate) || c == T(eValueType::DropKomeRate) ? "%)" : ")");
        case eAmount::FactorPlusOne: return "(×" + F2(x + 1) + ")";
        case eAmount::Minus: return "(－" + G(-x) + ")";
        case eAmount::TolerancePlus: return "(+" + P(-x) + ")";
        case eAmount::ToleranceMinus: return "(-" + P(x - 1) + ")";
        case eAmount::Percent:
            return "(" + P(x) + (c == T(eValueType::Recovery) && row.m_OverSoldierMax == 1 ? " 超過)" : ")");
        case eAmount::Count: return "(" + G(x) + "回)";
        // The amount stands one index further on; the clamp keeps the index inside the values if c
        // is the last type.
        case eAmount::NextPercent: return "(" + P(RowValue(row, std::min(c + 1, kLastType))) + ")";
        // The hit count is this row's own, while the status line shows the greatest for the unit.
        case eAmount::Pursuit: return "(" + I(row.m_ProbabPursuitMax) + "撃 " + P(x) + ")";
        // A negative number has its own sign, and zero gets none.
        case eAmount::Avoid: return (x > 0 ? "(+" : "(") + G(x) + "%)";
    }
    return "";
}

// The same forms for a gear row. Just attack and defence have an amount here; another type counts
// as 0.
std::string SkillRecordText::CreateSCStr(const GearParam::Element& row, int c, eAmount kind) {
    const float x = c == T(eValueType::Atk) ? row.m_AtkAdd_Atk : c == T(eValueType::Def) ? row.m_AtkAdd_Def : 0;
    switch (kind) {
        case eAmount::None:
        case eAmount::Pursuit:
        case eAmount::Avoid: return "";
        case eAmount::Factor: return "(×" + F2(x) + ")";
        case eAmount::Add: return "(＋" + G(x) + ")";
        case eAmount::FactorPlusOne: return "(×" + F2(x + 1) + ")";
        case eAmount::Minus: return "(－" + G(-x) + ")";
        case eAmount::TolerancePlus: return "(+" + P(-x) + ")";
        case eAmount::ToleranceMinus: return "(-" + P(x - 1) + ")";
        case eAmount::Percent: return "(" + P(x) + ")";
        case eAmount::Count: return "(" + G(x) + "回)";
        // A gear row holds no rate for this kind, so the text is fixed at zero percent.
        case eAmount::NextPercent: return "(" + P(0) + ")";
    }
    return "";
}

// Describes the lasting effects of the unit's gear, without a line break at the end. An empty
// result, for a unit without gear or a kind with nothing to show, keeps the constructor from
// writing the gear heading.
std::string SkillRecordText::CreateGearText(const BattleUnit& unit, eRoughType type) {
    const GearParam::Ptr gear = GearParam::Get(unit.gearID, unit.gearLV);
    if (!gear) return "";
    if (type == eRoughType::ParamUp) {
        // The rate is a factor, so 1 or less raises nothing; 1.2 is written as ×1.20.
        if (gear->m_Damage_rate <= 1) return "";
        return "　" + GameMessage::Get(Msg::BattleText_DispRecord_Gear_SkillDamageUp) + "(×" + F2(gear->m_Damage_rate) +
               " 永続)";
    }
    if (type != eRoughType::ToleranceUp) return "";
    std::string text;
    if (gear->m_DamageCutRate > 0) {
        text = "　" + GameMessage::Get(Msg::BattleText_DispRecord_Gear_CutDamage) + "(-" + P(gear->m_DamageCutRate) +
               " 永続)";
    }
    // A gear that both cuts damage and revives shows both, one to a line.
    if (gear->m_Revive >= 1 && unit.reviveGearFlg == 1) {
        if (!text.empty()) text += "\n";
        text += "　" + GameMessage::Get(Msg::BattleText_DispRecord_Gear_Revive) + "(1回 永続)";
    }
    return text;
}

}  // namespace tw
