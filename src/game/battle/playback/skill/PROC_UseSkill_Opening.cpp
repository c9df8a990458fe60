// The opening phases of a skill: a hidden user is revealed, the cut-in plays, hidden targets are revealed,
// protections are lowered, and the camera zooms and scrolls to the area before the attack starts.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/StatusArithmetic.h"
#include "messages/battle_skill.h"
#include "messages/skill_window.h"

namespace tw {

using State = PROC_UseSkill::eLocalState;

namespace {

/// The line-like areas, whose camera follows their length.
bool IsLineArea(int areaID) {
    using BattleSkillParam::eArea;
    switch (BattleSkillParam::AreaType(areaID)) {
        case eArea::Line:
        case eArea::Cannon:
        case eArea::BoldLine:
        case eArea::Blast:
        case eArea::Hammer: return true;
        default: return false;
    }
}

/// A line's reach; a hammer's head adds two cells.
int LineLength(int areaID) {
    // A hammer of area size 6 reaches 6 + 2 = 8 cells and is still centred by its offset in
    // Proc_ChangeMagni. One of size 7 reaches 9, and the camera goes to the mean position of the
    // targets instead.
    const bool hammer = BattleSkillParam::AreaType(areaID) == BattleSkillParam::eArea::Hammer;
    return BattleSkillParam::AreaSize(areaID) + (hammer ? 2 : 0);
}

bool IsSelectArea(int areaID) {
    return BattleSkillParam::AreaType(areaID) == BattleSkillParam::eArea::Select;
}

}  // namespace

// Takes the hidden state off the unit as shown on the stage, without waiting for the skill's final
// statuses. The status field and its records are both cleared so that they agree. Callers set
// m_waitCnt and the next state themselves, because this method only starts the effect and the
// message.
void PROC_UseSkill::RevealUnit(BattleUnit& unit, bool forUser) {
    stage().UnitEffect_CancelIncubation(unit, forUser ? 1.35f : 1.5f);
    RDHTypes::StatusChange status = unit.GetStatusChange();
    status.incubation = 0;
    unit.SetStatusChange(status);
    stage().SetPUPIcon(unit);
    // Every incubation record goes, whichever unit or skill left it; records of other types stay.
    std::erase_if(unit.statusChangeRecord, [](const RDHTypes::StatusChangeRecord& r) {
        return r.changeType == static_cast<int>(BattleSkillParam::eValueType::Incubation);
    });
    stage().UnitMessage(unit, {.text = GameMessage::Get(Msg::BattleText_DispRecord1_Ambush) + "解除！",
                               .delay = 0.25f,
                               .color = SkillStage::MessageColor::Down,
                               .duration = 1.5f});
    stage().Reveal(unit);
}

void PROC_UseSkill::MarkTargetCellOnly() {
    stage().InitSkillArea();
    stage().MarkSkillCell(m_targetPos);
}

// A Select area is shown as the target cell alone, while other areas are drawn from their ID and
// the list of targets.
void PROC_UseSkill::MarkSkillArea() {
    if (IsSelectArea(UserAreaID()))
        MarkTargetCellOnly();
    else
        stage().MarkSkillArea(UserAreaID(), m_targetPos, skill(), TargetUnits());
}

// Runs once per skill: from Proc_Setup for a visible user, or from Proc_CancelIncubationSkillUser
// once a hidden one has been revealed. The short presentation has no full cut-in to carry the
// name, so it puts the name and level on screen with their own timer.
void PROC_UseSkill::BeginSkillPresentation() {
    if (Simple()) {
        stage().DispSkillString(skill().m_Name + " Lv." + std::to_string(skill().m_Lv), skill().m_Explanation);
        m_nameCnt = 1.5f;
    }
    stage().UseSkill(*m_unit, m_act);
}

void PROC_UseSkill::Proc_Setup() {
    // Nothing below may run while the camera still moves to the user. The state stays the same
    // until then, so this method is simply called again on the next frame.
    if (m_focusProc && !m_focusProc->isFinished()) return;
    stage().SetCurrentUnit(m_unit.get());
    stage().SetBattleStatusDisp(false);
    stage().HideUnitStatus();
    m_stateCnt = 0;
    // A hidden user delays the presentation. The state changes and the method returns before
    // BeginSkillPresentation, which the next phase calls after 1.5 on the clock.
    if (m_unit->GetStatusChange().incubation == 1) {
        m_waitCnt = 1.5f;
        RevealUnit(*m_unit, true);
        stage().PlaySe(SoundManager::eSE::eGacha_Fusuma_Open, 1, 0.75f);
        m_localState = State::CancelIncubateSkillUser;
        return;
    }
    BeginSkillPresentation();
    using enum eEffect;
    const eEffect id = skill().m_EffectID;
    if (EffectsOn() && IsTenshu() && (id == Area_Volley || id == Area_RandArrow || id == Area_FanArrow))
        stage().SetUpZoom(0.5f, 0.25f, m_unit->GetGridPos());
    m_localState = State::DispLargeUnit;
}

void PROC_UseSkill::Proc_CancelIncubationSkillUser() {
    m_stateCnt += FrameTime();
    if (m_stateCnt <= m_waitCnt) return;
    m_stateCnt = 0;
    BeginSkillPresentation();
    m_localState = State::DispLargeUnit;
}

// Holds until the user's unit is back to Idle, which marks the end of the cut-in, and lets
// fast-forward cut it short through Skip. After that it runs once: messages first, then hidden
// targets, then the fork in AfterLargeUnit.
void PROC_UseSkill::Proc_DispLargeUnit() {
    m_stateCnt += FrameTime();
    if (stage().GetState(*m_unit) != SkillStage::UnitState::Idle) {
        if (FastForwardSkipDue()) Skip();
        return;
    }
    stage().DimmerHide();
    if (!Simple()) stage().SettleCutIn();
    stage().HideUnitStatus();
    // Skip may have set this flag for the cut-in. Left set, it would make the following phases
    // look as if they had been skipped too.
    m_bSkipEffect = false;
    m_stateCnt = 0;

    // What passes through the targets' defences is said first.
    float height = 8;
    // Penetration comes either from the user's status or from the skill itself, and is announced
    // only if at least one target would have reflected the skill.
    const bool penetrates = m_unit->GetStatusChange().penetrate > 0 || skill().m_ReflectPenetrate == 1;
    if (penetrates && std::ranges::any_of(m_hits.targets, [](const SkillTarget& t) {
            return t.unit->GetStatusChange().reflect_skill == 1;
        })) {
        UserMessage(Msg::BattleText_PenetrateInvocate, height);
        // The avoid message below moves up from 8 to 16, so that it does not cover the penetration
        // message when both appear.
        height = 16;
    }
    // Each avoiding target loses its own message, but the user announces the effect once, however
    // many targets were avoiding.
    if (skill().m_InvalidAvoid) {
        bool any = false;
        for (const SkillTarget& target : m_hits.targets) {
            if (target.unit->avoidState != 1) continue;
            stage().HideAvoidMessage(*target.unit);
            any = true;
        }
        if (any) UserMessage(Msg::BattleText_InvalidAvoid, height);
    }

    // Hidden targets that the skill reaches come out of hiding before it lands.
    std::vector<BattleUnit*> revealed;
    for (const SkillTarget& target : m_hits.targets) {
        const int first = target.FirstHit();
        BattleUnit& unit = *target.unit;
        // A target that the skill misses or that avoids it stays hidden, so its position is not
        // given away.
        if (first == BattleUtil::MISS_DAMAGE || first == BattleUtil::AVOID_SKILL_DMG) continue;
        if (unit.GetStatusChange().incubation != 1) continue;
        if (!BattleSkillParam::IsSkillTargetToIncubationUnit(unit.GetStatusChange(), skill(), unit.IsSameUnit(*m_unit)))
            continue;
        // A unit listed under several entries is revealed once, which keeps its effect and message
        // from being doubled.
        if (std::ranges::find(revealed, &unit) == revealed.end()) revealed.push_back(&unit);
    }
    if (!revealed.empty()) {
        // The fork in AfterLargeUnit is put off until the reveal is over; Proc_CancelIncubation
        // calls it then. The clock was already set to 0 above, so the wait counts from here.
        m_waitCnt = 1.5f;
        for (BattleUnit* unit : revealed) RevealUnit(*unit, false);
        Focus(m_targetPos, 0.5f, 0.25f, 0.15f);
        m_localState = State::CancelIncubation;
        return;
    }
    AfterLargeUnit();
}

// Lowering protections comes before anything else. ChangeStateReducePrevent returns true once it
// has chosen the next state, and Proc_ReducePrevent later takes the same damage or no-damage fork
// itself.
void PROC_UseSkill::AfterLargeUnit() {
    if (ChangeStateReducePrevent()) return;
    if (skill().DealsDamage())
        ChangeStateAfterLargeUnit_Direct();
    else
        ChangeStateAfterLargetUnit_InDirect();
}

void PROC_UseSkill::Proc_CancelIncubation() {
    m_stateCnt += FrameTime();
    // Here the wait is an upper limit: the phase ends as soon as all targets have settled, or
    // after 1.5 even if one has not.
    if (!AllTargetsSettled() && m_stateCnt <= m_waitCnt) return;
    AfterLargeUnit();
}

void PROC_UseSkill::Proc_ReducePrevent() {
    m_stateCnt += FrameTime();
    if (!Simple()) PlayReducePreventSe();
    // Here the wait is a minimum, with one more unit of grace for slow targets. With m_waitCnt at
    // 1.75, settled targets end the phase just after 1.75 and unsettled ones just after 2.75.
    const bool over = (m_stateCnt > m_waitCnt && AllTargetsSettled()) || m_stateCnt > m_waitCnt + 1;
    if (!over) return;
    m_bSkipEffect = false;
    // The reflected part restarts the clock but keeps the state, so this method goes on running
    // for the user's own loss of protections before the forks below are reached.
    if (ReflectionPending()) return ReflectReducePrevent();
    HoldLoweredProtections();
    // Tells whether the skill has anything left to play besides lowering protections. If it deals
    // no damage and all these counts and turns are 0, the playback finishes here without moving
    // the camera to the area.
    const bool doesMore = skill().DealsDamage() || skill().m_Turn != 0 ||
                          BattleSkillParam::GetCnt_StatusChange(skill(), true, 0) != 0 ||
                          BattleSkillParam::GetCnt_ChangeToleranceSkill(skill()) != 0 || skill().m_ChangeTurn != 0;
    if (!doesMore) {
        ChangeStateFinish();
        return;
    }
    if (skill().DealsDamage())
        ChangeStateAfterLargeUnit_Direct();
    else
        ChangeStateAfterLargetUnit_InDirect();
}

// Called every frame of the phase, and takes at most one branch per call. The first flag limits
// the sound to one play, once the clock has passed 0.1.
void PROC_UseSkill::PlayReducePreventSe() {
    if (!m_bPlayedEffectSe[0] && m_stateCnt > 0.1f) {
        m_bPlayedEffectSe[0] = true;
        stage().PlaySe(SoundManager::eSE::eSkill_PowerUp, 1, 1);
    } else if (SimpleIndirect()) {
        m_bPlayedEffectSe[1] = true;
    } else if (!m_bPlayedEffectSe[1] && m_stateCnt > 3) {
        m_bPlayedEffectSe[1] = true;
    } else if (FastForwardSkipDue()) {
        Skip();
    }
}

// Plays the lowering of protections again, this time on the user who had the skill thrown back.
// ResetTargetArray has to come first, since the entry read below is the last one of the list it
// has worked on.
void PROC_UseSkill::ReflectReducePrevent() {
    ResetTargetArray();
    m_stateCnt = 0;
    FreeAllTargetEffects();
    const SkillTarget& self = m_hits.targets.back();
    // The division is between integers, so the wait grows by whole pages of four messages: 3 give
    // 1, 4 to 7 give 1.75 and 8 give 2.5. The max keeps a negative count from shortening the wait.
    const int reduced = std::max(0, BattleSkillParam::GetCnt_ReducePreventSkill(skill(), m_unit->GetStatusChange()));
    m_waitCnt = 1 + 0.75f * static_cast<float>(reduced / 4);
    SkillStage::UnitEffectCall call{.skill = m_skillElem.get(),
                                    .damage = self.FirstHit(),
                                    .user = m_unit.get(),
                                    .kind = eDispUnitEffect::DownTolerance,
                                    .wait = EffectsOn() ? 0 : 0.9f * m_waitCnt,
                                    .status = &self.statusChange,
                                    .records = &self.statusChangeRecord,
                                    .targetPos = m_targetPos,
                                    .index = m_hits.targetNum() - 1};
    stage().UnitEffect_OnlyUpDownMes(*m_unit, call);
    if (!Simple() && EffectsOn()) {
        // The same call is used again for the full effect, with twice the phase's time. For a
        // phase of 1.75 that is 3.5, so the effect's own wait does not end before the phase.
        call.wait = 2 * m_waitCnt;
        stage().UnitEffect(*m_unit, call);
    }
    HideOthers(true);
    MarkUserCellAndRedraw();
}

// Writes the lost protections into the units at once, so that the phases before ChangeStateFinish
// already see them gone. Units that reflect skills and dead units are left as they are. The status
// is changed in a copy and then set back as a whole.
void PROC_UseSkill::HoldLoweredProtections() {
    for (const SkillTarget& target : m_hits.targets) {
        BattleUnit& unit = *target.unit;
        if (unit.GetStatusChange().reflect_skill >= 1 || unit.isDead()) continue;
        RDHTypes::StatusChange status = unit.GetStatusChange();
        StatusArithmetic::RemovePreventCount(skill(), status);
        unit.SetStatusChange(status);
    }
}

// Waits for both the zoom and m_waitCnt, then picks the camera's centre from the shape of the
// area. The concentration ended here is the one that ChangeStateAfterLargeUnit_Direct starts for
// two of the arrow effects.
void PROC_UseSkill::Proc_ChangeMagni() {
    m_stateCnt += FrameTime();
    if (!stage().IsZoomIdle() || m_stateCnt <= m_waitCnt) return;
    m_stateCnt = 0;
    EndConcentrate();

    const int areaID = UserAreaID();
    if (BattleSkillParam::AreaType(areaID) == BattleSkillParam::eArea::UnitCross) {
        m_focusProc = stage().MakeGridScaling(3);
    } else if (IsLineArea(areaID)) {
        // Lines of up to 8 cells are centred by an offset from the target cell. Longer ones use
        // the mean position of the targets, so the view goes where the units are.
        const glm::vec2 centre =
            LineLength(areaID) <= 8 ? m_targetPos + GetLineSkillCenteringOffset() : MeanTargetPos();
        Focus(centre, 0.5f, m_centerOffsetY, 0.25f);
    } else {
        Focus(m_targetPos, 0.5f, m_centerOffsetY, 0.25f);
    }
    int shownArea = areaID;
    // The all-range area has one ID per target type, found by adding the type to the base ID: a
    // type of value 1 shows the base plus 1. MarkKeepArea shifts its ID in the same way.
    if (areaID == BattleSkillParam::SkillAllRange_All) {
        // The user's list is emptied first, so hits of an earlier skill do not stay in it. It then
        // holds one entry per target, in target order.
        m_unit->targetMultiDamage.clear();
        for (const SkillTarget& target : m_hits.targets) m_unit->targetMultiDamage.push_back(target.multiDamage);
        shownArea += static_cast<int>(skill().m_TargetType);
    }
    stage().MarkSkillArea(shownArea, m_targetPos, skill(), TargetUnits());
    if (battle().HasFogOfWar()) stage().HighlightSkillArea(false);
    HideOthers(true, true);

    // Retreating units or this effect insert a concentration phase before the scroll. Its wait
    // grows with the retreats: none gives 2 and 10 give 2 + 0.5 = 2.5.
    if (m_hits.retreatCnt > 0 || skill().m_EffectID == eEffect::Area_DimSlash) {
        StartConcentrate(m_hits.retreatCnt > 0);
        if (IsSelectArea(areaID)) MarkTargetCellOnly();
        RedrawArea();
        m_waitCnt = 2 + 0.05f * static_cast<float>(m_hits.retreatCnt);
        m_localState = State::DispConcentrate;
        return;
    }
    m_localState = State::ScrollToTargetPos;
}

void PROC_UseSkill::Proc_ScrollToTargetPos() {
    if (m_focusProc && !m_focusProc->isFinished()) return;
    m_stateCnt = 0;
    if (IsSelectArea(UserAreaID())) MarkTargetCellOnly();
    RedrawArea();

    // The order of these checks matters. A skill with both damage rates at 0 plays only unit
    // effects, even if it is of the continuous type or has a roulette, because this check returns
    // first.
    if (skill().m_DamageRate == 0 && skill().m_PDamageRate == 0) return StartEffectWithoutDamage();
    if (skill().m_Type == BattleSkillParam::eSkillType::ContinuousAttack) return StartContinuousAttack();
    if (skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette) return StartRoulettes();
    SetStartDamageCnt(false);
    ActivateAttackSkillEffect(skill().m_EffectID);
    StartAttackReflectEffect(m_waitCnt);
    DispBeforeCancelMessage();
    m_localState = State::DispAttackEffect;
}

// Picks between smoke and the unit effects. An Other skill that changes the job gets a short smoke
// of 0.3. Any other Other skill, one that does not hide its targets, or one that does more than
// hide them plays unit effects. What remains gets the long smoke of 1.8.
void PROC_UseSkill::StartEffectWithoutDamage() {
    eDispUnitEffect effect = eDispUnitEffect::NoDispEffect;
    const bool hides = skill().Inflicts(BattleSkillParam::eStateChange::Incubation);
    const bool changesJob = skill().m_ChangeJob != CardParam::eJobType::eInvalid;
    namespace P = BattleSkillParam;
    const bool more = P::GetCnt_StatusChange(skill(), false, P::eStatusChangeType::Incubation) > 0 ||
                      P::GetCnt_ChangeCancelSkill(skill()) > 0;
    if (skill().m_Type == BattleSkillParam::eSkillType::Other && changesJob) {
        m_waitCnt = 0.3f;
        effect = eDispUnitEffect::DispSmoke;
        m_localState = State::DispSmokeEffect;
    } else if (skill().m_Type == BattleSkillParam::eSkillType::Other || !hides || more) {
        effect = UpdateUnitEffectState();
        m_localState = State::DispUnitEffect;
    } else {
        // A skill that only hides its targets is all smoke.
        stage().PlaySe(SoundManager::eSE::eGacha_Fusuma_Open, 1, 0.5f);
        m_waitCnt = 1.8f;
        effect = eDispUnitEffect::DispSmoke;
        m_localState = State::DispSmokeEffect;
    }
    // Comes last because the effect is decided by the branches above.
    SetUnitEffect(effect, false, false, false);
}

void PROC_UseSkill::StartContinuousAttack() {
    for (const SkillTarget& target : m_hits.targets) {
        stage().SetIconAlpha(*target.unit, 1);
        stage().RaiseIcon(*target.unit);
        // Visible avoiders are noted before the attack starts. DispAvoidEffect then leaves them
        // alone, and the finish or an abort uses the same list to reset their root positions.
        if (target.FirstHit() == BattleUtil::AVOID_SKILL_DMG && !target.unit->IsHidden() &&
            std::ranges::find(m_dispAvoidUnitList, target.unit->uniqueID) == m_dispAvoidUnitList.end())
            m_dispAvoidUnitList.push_back(target.unit->uniqueID);
    }
    stage().MultiAttack(*m_unit, TargetUnits());
    StartAttackReflectEffect(10);
    DispBeforeCancelMessage();
    m_localState = State::ContinuousAttack;
}

void PROC_UseSkill::StartRoulettes() {
    using BattleSkillParam::eStateChange;
    // The order of the flags is part of the call: a skill that inflicts only DeadlyBlow passes
    // false, false, true, false, false. The place where the roulette stops is set per target by
    // stopRouletteNum.
    std::vector<bool> flags;
    for (eStateChange s : {eStateChange::SealSkill, eStateChange::DisableCounter, eStateChange::DeadlyBlow,
                           eStateChange::DisableAttack, eStateChange::DisableRecovery})
        flags.push_back(skill().Inflicts(s));
    for (const SkillTarget& target : m_hits.targets)
        stage().StartRoulette(*target.unit, skill().m_AttackNum, flags, target.stopRouletteNum, !m_unit->isSelf);
    m_stateCnt = 0;
    m_waitCnt = 7;
    m_localState = State::DispRoulette;
}

// Works in two steps. While the roulettes spin, it waits for all of them to end and closes them;
// on later frames it waits for the targets to settle and then starts the attack effect.
void PROC_UseSkill::Proc_DispRoulette() {
    m_stateCnt += FrameTime();
    // Checked before the roulettes are, so that CloseRoulette is called once per target and not
    // again on each frame.
    if (m_bSkillRouletteWaitClose) {
        if (!AllTargetsSettled()) return;
        m_stateCnt = 0;
        SetStartDamageCnt(false);
        ActivateAttackSkillEffect(skill().m_EffectID);
        m_localState = State::DispAttackEffect;
        return;
    }
    // With no targets the condition holds at once, so an empty list cannot block the playback
    // here.
    if (std::ranges::all_of(m_hits.targets, [&](const SkillTarget& t) { return stage().IsRouletteEnded(*t.unit); })) {
        for (const SkillTarget& target : m_hits.targets) stage().CloseRoulette(*target.unit);
        m_bSkillRouletteWaitClose = true;
    }
    // The player's own roulette shows where to tap while it spins.
    if (!m_unit->isSelf || m_stateCnt >= m_waitCnt) return;
    // The touch hint is up from 2.5 to 6.5 on the clock. A handle of 0 means that no hint is
    // active, which stops the branch below from creating one each frame. Skip moves the clock to
    // m_waitCnt, and the return above then keeps the hint from coming back.
    if (m_stateCnt >= 6.5f) {
        if (m_SkillEffectHandle[0] != 0) stage().DeactivateEffect(m_SkillEffectHandle[0]);
        m_SkillEffectHandle[0] = 0;
    } else if (m_stateCnt >= 2.5f && m_SkillEffectHandle[0] == 0) {
        m_SkillEffectHandle[0] = stage().ActivateTouchLeadEffect();
    }
}

}  // namespace tw
