// The values that follow a unit's status, and whether a skill would change that status.
#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"

namespace tw {

namespace {

// Works out a unit's current values from its job or building row, its gear and m_statusChange, and
// judges whether a skill would still achieve something. Values are computed anew at each call, in
// the order row, gear, status, because gear is capped by the job's maximum before the status is
// added. The checks on skills look for an effect that would be wasted on this unit, then ask
// DoesMoreThan whether the skill has another effect to justify it. Targeting checks are separate
// and combine job, clan, side, life and sight.
constexpr int kBlindScoutArea = 1;
constexpr int kMaxAvoidRate = 99;

/// The cap wins, even when it is the -1 of a missing job row.
int Bounded(int value, int floor, int cap) {
    // std::clamp would be undefined for a cap below the floor, which a missing job row brings
    // about: value 3, floor 1 and cap -1 give -1 here.
    return std::min(std::max(value, floor), cap);
}

int BaseScoutArea(const BattleUnit& unit) {
    if (unit.IsBuilding()) return unit.BuildingElem ? unit.BuildingElem->m_ScoutArea : 0;
    const auto job = unit.JobRow();
    return job ? job->m_ScoutArea : 0;
}

/// Whether the skill does anything to a status besides the effects in the mask.
bool DoesMoreThan(const BattleSkillParam::Element& skill, int effects) {
    // Changes of tolerance are counted apart, so a skill with nothing else but those still passes.
    return BattleSkillParam::GetCnt_StatusChange(skill, false, effects) > 0 ||
           BattleSkillParam::GetCnt_ChangeToleranceSkill(skill) > 0;
}

bool IsRangeAtLimit(const BattleSkillParam::Ptr& own, int change) {
    // A missing skill, or one that covers an army, has no range to change and counts as at its
    // limit, so callers can test both skill slots alike. A `change` of 0 must be sorted out
    // beforehand, as it would be judged as a decrease.
    if (!own || BattleSkillParam::AreaType(own->m_AreaID) == BattleSkillParam::eArea::All) return true;
    return change > 0 ? own->m_SkillRange == BattleUtil::SKILL_RANGE_MAX
                      : own->m_SkillRange <= BattleUtil::SKILL_RANGE_MIN;
}

bool IsAreaAtLimit(const BattleSkillParam::Ptr& own, int change) {
    if (!own) return true;
    // Growth is judged by the area's size, shrinking by whether the change would yield the same ID
    // again.
    return change > 0 ? BattleSkillParam::AreaSize(own->m_AreaID) == BattleUtil::SKILL_AREA_MAX
                      : BattleSkillParam::CalcSkillAreaID(own->m_AreaID, change) == own->m_AreaID;
}

/// Whether a cancel of this direction removes the value.
bool Cancels(BattleSkillParam::eChangeCancelState cancel, BattleSkillParam::eValueType type, float value) {
    // This type has no direction: any cancel but None removes it.
    if (type == BattleSkillParam::eValueType::DefenceInvalid)
        return value == 1 && cancel != BattleSkillParam::eChangeCancelState::None;
    bool raised = false, lowered = false;
    switch (BattleSkillParam::UPDOWN_TYPE[type]) {
        case BattleSkillParam::eMeanType::OverOne_LessZero:
            // Values from 0 to 1 are neither raised nor lowered, so no cancel touches them: 1.2 is
            // raised, -0.3 lowered, 0.5 neither.
            raised = value > 1;
            lowered = value < 0;
            break;
        case BattleSkillParam::eMeanType::OverZero_LessZero:
            raised = value > 0;
            lowered = value < 0;
            break;
        case BattleSkillParam::eMeanType::LessZero_OverOne:
            // The signs are reversed for this kind, where a negative value is the raised one.
            raised = value < 0;
            lowered = value > 0;
            break;
        // Leaves both flags false, so a changed scout area cannot be cancelled.
        case BattleSkillParam::eMeanType::ScoutArea: break;
        default:
            // The remaining types are switches that are on at exactly 1. The three named here
            // count as raised, the others as lowered.
            const bool helps = type == BattleSkillParam::eValueType::Incubation ||
                               type == BattleSkillParam::eValueType::Scapegoat ||
                               type == BattleSkillParam::eValueType::AddPenetrate;
            (helps ? raised : lowered) = value == 1;
    }
    if (cancel == BattleSkillParam::eChangeCancelState::All) return raised || lowered;
    return (raised && cancel == BattleSkillParam::eChangeCancelState::Up) ||
           (lowered && cancel == BattleSkillParam::eChangeCancelState::Down);
}

}  // namespace

int BattleUnit::maxAttackRange() const {
    const auto job = JobRow();
    return job ? job->m_MaxRange : -1;
}

int BattleUnit::maxMove() const {
    const auto job = JobRow();
    return job ? job->m_MaxMove : -1;
}

int BattleUnit::CalcEquipGearAttackDistance(int distance, int maxDistance) const {
    const auto gear = Gear();
    // The maximum applies just when the gear changes the range: distance 2 with gear +2 and a
    // maximum of 3 gives 3, while without such gear the distance passes through unchecked.
    return gear && gear->m_Range != 0 ? std::min(distance + gear->m_Range, maxDistance) : distance;
}

int BattleUnit::CalcEquipGearDefaultMovement(int moveValue, int maxMoveValue) const {
    const auto gear = Gear();
    return gear && gear->m_Move_flat != 0 ? std::min(moveValue + gear->m_Move_flat, maxMoveValue) : moveValue;
}

bool BattleUnit::IsInTower() const {
    return m_battle.IsInTower(m_GridPos);
}

int BattleUnit::WithRangeStatus(int range) const {
    if (m_statusChange.range == 0) return range;
    // Here the floor wins, unlike in Bounded, so a missing job row gives ATTACK_RANGE_MIN and not
    // -1. The limits apply just when a status changes the range.
    return std::max(std::min(range + static_cast<int>(m_statusChange.range), maxAttackRange()),
                    BattleUtil::ATTACK_RANGE_MIN);
}

int BattleUnit::RangeBeforeStatus() const {
    const auto job = JobRow(jobType);
    // Without a job row the answer is 1 before the building's range is looked at.
    if (!job) return 1;
    if (BuildingElem) return BuildingElem->m_Range;
    return CalcEquipGearAttackDistance(IsInTower() ? job->m_attackRangeInTower : job->m_normalAttackRange,
                                       maxAttackRange());
}

int BattleUnit::attackRange() const {
    const int range = RangeBeforeStatus();
    if (m_statusChange.range == 0) return range;
    return Bounded(range + static_cast<int>(m_statusChange.range), BattleUtil::ATTACK_RANGE_MIN, maxAttackRange());
}

int BattleUnit::MovePower() const {
    const auto job = JobRow(jobType);
    if (!job) return 0;
    int power = CalcEquipGearDefaultMovement(job->m_defMovement, maxMove());
    if (m_statusChange.mobility != 0) {
        // The status is added after the gear and held to the same maximum, so the two together
        // cannot exceed the job's limit.
        power = Bounded(power + static_cast<int>(m_statusChange.mobility), BattleUtil::MOVE_RANGE_MIN, maxMove());
    }
    // A missing maximum or slowing gear can leave a negative number. At 0 GetMovableArea still
    // marks the unit's own cell.
    return std::max(power, 0);
}

int BattleUnit::skillRange(const Skill& skill) const {
    const bool reachesAnywhere = skill.m_AreaID == BattleSkillParam::SkillAllRange_All ||
                                 BattleSkillParam::AreaType(skill.m_AreaID) == BattleSkillParam::eArea::Select;
    // Skills that reach anywhere keep the range from their row, whatever the status.
    if (m_statusChange.skill_range == 0 || reachesAnywhere) return skill.m_SkillRange;
    return Bounded(skill.m_SkillRange + m_statusChange.skill_range, BattleUtil::SKILL_RANGE_MIN,
                   BattleUtil::SKILL_RANGE_MAX);
}

int BattleUnit::skillAreaID(const Skill& skill) const {
    return m_statusChange.skill_area == 0
               ? skill.m_AreaID
               : BattleSkillParam::CalcSkillAreaID(skill.m_AreaID, m_statusChange.skill_area);
}

int BattleUnit::scoutArea() const {
    // The status replaces the base area instead of adding to it, and just when GetScoutAreaStatus
    // finds that it counts.
    return GetScoutAreaStatus() == 0 ? BaseScoutArea(*this) : m_statusChange.scoutArea;
}

// Gives -1 for a blinded unit, 1 when the status area is in force and 0 when the base area holds.
int BattleUnit::GetScoutAreaStatus() const {
    const int changed = m_statusChange.scoutArea;
    if (changed == 0) return 0;
    if (changed == kBlindScoutArea) return -1;
    // Short of blinding the unit, a status never narrows its sight.
    const int base = BaseScoutArea(*this);
    // Whichever area comes first in the hierarchy is the narrower. With areas X, Y, Z in that
    // order and base Y, a status of X gives 0 and one of Z gives 1. If neither is listed, the
    // status counts.
    for (int area : std::span(BattleUtil::VISIBLEAREA_HIERARCHY).subspan(1)) {
        if (area == base) return 1;
        if (area == changed) return 0;
    }
    return 1;
}

int BattleUnit::AvoidRate() const {
    int nimbleness = agility;
    if (const auto gear = Gear()) {
        nimbleness += gear->m_Agility_fix + GearExtraAbilityParam::CalcExtraAbility(
                                                gearExtraAbilities, GearExtraAbilityParam::eExtraAbilityType::eAgility);
        nimbleness = std::max(nimbleness, BattleUtil::PARAM_MIN);
    }
    const BattleSettings& settings = m_battle.settings;
    // Agility and status are capped apart, so neither can use up the other's room. Nimbleness 80
    // at a rate of 0.25 gives 20; with avoidMax 15 that becomes 15, and a status of 10 within its
    // own cap makes 25.
    const int rate = std::min(static_cast<int>(nimbleness * settings.avoidRate), settings.avoidMax) +
                     std::min(m_statusChange.avoid_rate_change, settings.avoidSkillMax);
    return rate < 0 ? 1 : std::min(rate, kMaxAvoidRate);
}

void BattleUnit::SetStatusChange(const StatusChange& status) {
    m_statusChange = BattleUtil::CloneStatusChange(status);
}

void BattleUnit::SetStatusChange(const std::shared_ptr<StatusChange>& status) {
    // A null pointer clears the status to its defaults.
    SetStatusChange(status ? *status : StatusChange{});
}

int BattleUnit::GetDoomCnt_fromRecord() const {
    const auto* doom = BattleSkillParam::GetValueRecord(statusChangeRecord, BattleSkillParam::eValueType::DoomCnt);
    return doom ? doom->turn : 0;
}

void BattleUnit::SetDoomCnt(int count) {
    // Once there is a status record it outranks `count`, and a record without a doom entry shows
    // 0.
    if (!IsBuilding()) DispDoomCnt = statusChangeRecord.empty() ? count : GetDoomCnt_fromRecord();
}

bool BattleUnit::FightsOnlyAdjacent() const {
    const auto job = JobRow();
    const int reach = BuildingElem ? BuildingElem->m_Range
                                   : CalcEquipGearAttackDistance(job ? job->m_normalAttackRange : 1, maxAttackRange());
    // Both must be 1: with a higher maximum, a change of range could still lengthen the unit's
    // reach.
    return reach == 1 && maxAttackRange() == 1;
}

bool BattleUnit::CanUseSkillChanges(const Skill& skill) const {
    const BattleSkillParam::Ptr first = GetBattleSkill(0), second = GetBattleSkill(1);
    const int range = skill.m_ChangeSRange, area = skill.m_ChangeSArea;
    // The change is wasted when neither skill has room for it. A missing skill counts as at its
    // limit, so one skill with room is enough.
    if (range != 0 && IsRangeAtLimit(first, range) && IsRangeAtLimit(second, range)) return false;
    return area == 0 || !IsAreaAtLimit(first, area) || !IsAreaAtLimit(second, area);
}

bool BattleUnit::IsStatusChangeAvailable(const Skill& skill, const BattleUnit* user, const StatusChange& status) const {
    namespace Effect = BattleSkillParam::eStatusChangeType;
    // Skill points do nothing for the user itself or for a unit without a first skill, so another
    // effect has to justify the skill. This returns at once, without the tests below.
    if (skill.m_EffectSkillPoint != 0 && user && (user == this || GetBattleSkillID(0) == -1)) {
        return DoesMoreThan(skill, Effect::EffectSkillPoint);
    }
    if (skill.m_Range != 0 && FightsOnlyAdjacent() && !DoesMoreThan(skill, Effect::Range)) return false;
    const bool pursuesAlready = skill.m_ProbabPursuitRate > 0 && status.probab_pursuit_rate > 0;
    if (CanUseSkillChanges(skill) && !pursuesAlready) return true;
    // Reached when the skill-related changes are wasted or the unit pursues already. Those effects
    // are masked out together, so something outside them must remain.
    return DoesMoreThan(skill, Effect::ChangeSRange | Effect::ChangeSArea | Effect::ProbabPursuit);
}

bool BattleUnit::IsDoomSkillAvailable(const StatusChange& status, const Skill& skill) const {
    // Doom is not laid on twice; a doomed unit is worth targeting just for the skill's other
    // effects.
    const bool doomedAlready = skill.Inflicts(BattleSkillParam::eStateChange::DoomCnt) && status.doomCnt > 0;
    return !doomedAlready || DoesMoreThan(skill, BattleSkillParam::eStatusChangeType::DoomCnt);
}

bool BattleUnit::IsCancelSkillAvailable(const Skill& skill) const {
    const auto values = BattleSkillParam::GetValueTypesByStatusChange(m_statusChange);
    const auto cancels = GetCancelTypesByElem(skill);
    for (int type = 0; type < BattleSkillParam::kValueTypeCount; ++type) {
        // One removable value is enough. Both arrays are indexed by eValueType, so a cancel is
        // compared with the value of its own type.
        if (Cancels(cancels[type], static_cast<BattleSkillParam::eValueType>(type), values[type])) return true;
    }
    return false;
}

bool BattleUnit::IsPreventRemoveSkillAvailable(const Skill& skill) const {
    return GetCnt_ReducePreventSkill(skill, m_statusChange) > 0;
}

bool BattleUnit::IsSkillTargetCondition(const Skill& skill) const {
    const auto job = static_cast<unsigned>(TableJob());
    // The condition is a bit mask by job: a mask of 6 accepts jobs 1 and 2 but not 3. The cast
    // turns a negative job into a huge number, so one comparison rejects both ends and keeps the
    // shift in range.
    if (job > static_cast<unsigned>(CardParam::eJobType::eTenshu) || !(skill.m_TargetCondition >> job & 1))
        return false;
    // With a damage rate the clans name who is hurt more, not who is affected.
    if (skill.m_ClanDamageRate != 0 || skill.m_ClanRestriction[0] == CardParam::eFamily::None) return true;
    return BattleUtil::isClanRestrictionAvailable(skill.m_ClanRestriction, clan);
}

bool BattleUnit::IsSkillTargetType(const Skill& skill, const BattleUnit& user) const {
    // Seen from the target: this unit is the one to be hit, and `user` casts the skill. A target
    // type outside the list matches nobody.
    switch (skill.m_TargetType) {
        case BattleSkillParam::eTargetType::All: return true;
        case BattleSkillParam::eTargetType::Player: return IsAllyUnit(user);
        case BattleSkillParam::eTargetType::Enemy: return IsEnemyUnit(user);
        case BattleSkillParam::eTargetType::WithoutOwn: return !IsSameUnit(user);
        case BattleSkillParam::eTargetType::PlayerWithoutOwn: return IsAllyUnit(user) && !IsSameUnit(user);
    }
    return false;
}

bool BattleUnit::IsSkillEffectAvaialable(const Skill& skill, const BattleUnit& skill_user) const {
    // Sight is that of the player's own corps at the unit's present cell, not that of the skill's
    // user.
    return !isDeadTSafe() && IsSkillTargetCondition(skill) && IsSkillTargetType(skill, skill_user) &&
           m_battle.IsVisibleMap(m_GridPos, m_battle.settings.ownCorps);
}

}  // namespace tw
