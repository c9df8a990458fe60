// The statuses that a skill writes into its targets, the messages over them and the banners of a skill, and the
// user's place at the end of a charge.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/Battle.h"
#include "game/rules/turn/StatusArithmetic.h"
#include "messages/battle_skill.h"

namespace tw {

namespace {

/// The name of a job in the job-change banner; a building has none.
std::string_view JobName(CardParam::eJobType job) {
    using J = CardParam::eJobType;
    switch (job) {
        case J::eArcher: return "弓兵";
        case J::eLancer: return "槍兵";
        case J::eCavalry: return "騎馬兵";
        case J::eArtillery: return "鉄砲兵";
        case J::eNinja: return "忍び";
        case J::eGunCavalry: return "騎馬鉄砲兵";
        // An invalid job, as passed for an empty target list, ends here too and leaves the name in
        // the banner empty.
        default: return "";
    }
}

}  // namespace

// Writes the skill's outcome into the live units. With checkIconTween set, a unit whose icon is
// still moving is left out of this call and keeps its old status and records.
void PROC_UseSkill::SetStatusChanges(bool checkIconTween) {
    for (SkillTarget& target : m_hits.targets) {
        BattleUnit& unit = *target.unit;
        if (checkIconTween && !stage().IsEndIconTween(unit)) continue;
        unit.statusChangeRecord = RecordsAfterSkill(target, unit.statusChangeRecord);
        unit.SetStatusChange(target.statusChange);
        stage().SetPUPIcon(unit);
        // In a united siege the records of the result replace the ones worked out above.
        if (battle().isUnitedSiege()) unit.statusChangeRecord = target.statusChangeRecord;
    }
}

// Applies only the cancelling part of the skill, starting from the status that the unit has now
// and not from the final one in the target entry.
void PROC_UseSkill::SetCancelStatusChange() {
    const StatusArithmetic arithmetic(battle());
    for (SkillTarget& target : m_hits.targets) {
        BattleUnit& unit = *target.unit;
        const RDHTypes::StatusChange cancelled = arithmetic.AdjustStatusChange(
            unit.GetStatusChange(), skill(), unit, false, BattleSkillParam::eValueType::None, true, nullptr);
        unit.SetStatusChange(cancelled);
        // RecordsAfterSkill reads the status from the entry it is given, so a copy carries the
        // cancelled one. The entry in m_hits keeps the final status for ChangeStateFinish.
        SkillTarget now = target;
        now.statusChange = cancelled;
        unit.statusChangeRecord = RecordsAfterSkill(now, unit.statusChangeRecord);
        stage().SetPUPIcon(unit);
    }
}

// Results without a status, with no defence_invalid left, or for units no longer found are passed
// over. The list is emptied at the end, so a second call changes nothing.
void PROC_UseSkill::updateDefenceInvalidStatusChange() {
    for (const RDHTypes::ActResult& result : m_DefenceInvalidActResultList) {
        if (!result.statusChange || result.statusChange->defence_invalid <= 0) continue;
        if (BattleUnit* unit = battle().units.GetUnit(result.playerId, result.deckId))
            unit->SetStatusChange(*result.statusChange);
    }
    m_DefenceInvalidActResultList.clear();
}

void PROC_UseSkill::DispReflectMessage(BattleUnit& unit) {
    // The height follows the zoom: at a zoom of 0.5 the message sits at 64.
    stage().BoardMessage(unit.GetGridPos(), 128 * stage().ZoomValue(),
                         {.text = GameMessage::Get(Msg::BattleText_Reflect), .scale = 1});
}

// Shows a dodge once per unit. A hidden unit gets nothing, which would give it away, and is not
// noted either, so it can still dodge visibly after it is revealed.
void PROC_UseSkill::DispAvoidEffect(BattleUnit& unit) {
    if (std::ranges::find(m_dispAvoidUnitList, unit.uniqueID) != m_dispAvoidUnitList.end()) return;
    if (unit.GetStatusChange().incubation != 0) return;
    MessageOn(unit, GameMessage::Get(Msg::BattleText_AvoidSkill), SkillStage::MessageColor::Up, 0.2f, 0, 3.25f, false);
    stage().PlayAvoidAction(unit);
    m_dispAvoidUnitList.push_back(unit.uniqueID);
}

void PROC_UseSkill::DispPreventEffect() {
    for (SkillTarget& target : m_hits.targets) {
        if (!TakesSkill(target)) continue;
        for (ePreventState state : target.preventDeadlyBlow) CheckPreventWait(state, *target.unit);
    }
}

void PROC_UseSkill::SetScrollChangeJobMessage() {
    // The first target stands for all of them. The job is read from the unit, so the banner names
    // the one it holds at the time of the call.
    const CardParam::eJobType job =
        m_hits.targets.empty() ? CardParam::eJobType::eInvalid : m_hits.targets.front().unit->jobType;
    stage().ScrollBanner(
        GameMessage::Get(Msg::BattleText_UseSkill_ChangeJob, GameMessage::eKeyword::STR1, JobName(job)), false);
}

void PROC_UseSkill::SetScrollincubationMessage() {
    stage().ScrollBanner("潜伏状態になりました", true);
}

void PROC_UseSkill::ClearSkillPoint() {
    m_unit->skillpoint = 0;
    stage().SetDispSkill(*m_unit);
}

// Puts the user on the last point of its track, where a charge ends. For a track through (3, 4)
// and (5, 4) that is (5, 4); without a track the user stays where it is.
void PROC_UseSkill::SetGridPosAfterSkill() {
    if (!m_act.actTrack || m_act.actTrack->empty()) return;
    const RDHTypes::TrackData& last = m_act.actTrack->back();
    m_unit->SetGridPos({static_cast<float>(last.x), static_cast<float>(last.y)});
    stage().PlayIdleAnim_inSkill(*m_unit);
    stage().RaiseIcon(*m_unit);
}

}  // namespace tw
