// The forks of a skill's playback after the cut-in, the reflected part, the survivors, the finish that writes the
// outcome into the targets, and what a skip or an abort does in each phase.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/StatusArithmetic.h"
#include "messages/battle_skill.h"

namespace tw {

using State = PROC_UseSkill::eLocalState;
using E = BattleSkillParam::eAttackSkillEffectID;

namespace {

// These two values stand in the place of a damage figure in FirstHit, so they have to be tested
// before a hit is treated as damage.
constexpr int AVOID = BattleUtil::AVOID_SKILL_DMG;
constexpr int MISS = BattleUtil::MISS_DAMAGE;
/// Messages on one page of the short presentation.
constexpr int kMessagesPerPage = 4;

bool IsProtectionRecord(const RDHTypes::StatusChangeRecord& record) {
    using V = BattleSkillParam::eValueType;
    switch (static_cast<V>(record.changeType)) {
        case V::PSealSkill:
        case V::PDisCounter:
        case V::PDisAttack:
        case V::PDeadlyBlow:
        case V::PPoison: return true;
        default: return false;
    }
}

}  // namespace

// Starts the phase that lowers protections and returns true, or returns false with the state
// untouched so that AfterLargeUnit can go on to its own fork. It needs a skill of that kind and at
// least one target that does not avoid it and holds a protection record.
bool PROC_UseSkill::ChangeStateReducePrevent() {
    if (!BattleSkillParam::IsReducePreventSkill(skill())) return false;
    const auto protectedTarget = std::ranges::find_if(m_hits.targets, [](const SkillTarget& t) {
        return t.FirstHit() != AVOID && std::ranges::any_of(t.unit->statusChangeRecord, IsProtectionRecord);
    });
    if (protectedTarget == m_hits.targets.end()) return false;

    MarkSkillArea();
    RedrawArea();
    // The target with the most messages sets the wait for all. With 5 messages the integer
    // division gives one extra page, so the wait is 1.75; with 3 it stays at 1.
    int most = 0;
    for (const SkillTarget& target : m_hits.targets)
        if (target.FirstHit() != AVOID)
            most = std::max(most, BattleSkillParam::GetCnt_ReducePreventSkill(skill(), target.unit->GetStatusChange()));
    m_stateCnt = 0;
    m_waitCnt = 1 + 0.75f * static_cast<float>(most / kMessagesPerPage);

    for (int i = 0; i < m_hits.targetNum(); ++i) {
        const SkillTarget& target = m_hits.targets[i];
        BattleUnit& unit = *target.unit;
        // The reflected entry belongs to the later part of the playback, which
        // ReflectReducePrevent shows once m_bReflect is set.
        if (target.IsReflectedEntry() && !m_bReflect) continue;
        if (target.FirstHit() == MISS || target.FirstHit() == AVOID) {
            stage().StateToIdle(unit);
            continue;
        }
        if (unit.isDead()) continue;
        stage().SetIconAlpha(unit, 0);
        SkillStage::UnitEffectCall call{.skill = m_skillElem.get(),
                                        .damage = target.FirstHit(),
                                        .user = m_unit.get(),
                                        .kind = eDispUnitEffect::DownTolerance,
                                        .wait = m_waitCnt * 0.9f,
                                        .status = &target.statusChange,
                                        .records = &target.statusChangeRecord,
                                        .targetPos = m_targetPos,
                                        .index = i};
        // Targets that take the skill get the messages, and the full effect too if effects are on
        // and the presentation is not the short one. The others reflect it: a plain message with
        // effects on, the Reflect unit effect with effects off.
        if (TakesSkill(target)) {
            stage().UnitEffect_OnlyUpDownMes(unit, call);
            if (!Simple() && EffectsOn()) {
                // The messages use nine tenths of the phase, while the effect gets twice its
                // length. For a wait of 1.75 these are 1.575 and 3.5.
                call.wait = m_waitCnt * 2;
                stage().UnitEffect(unit, call);
            }
        } else if (EffectsOn()) {
            DispReflectMessage(unit);
        } else {
            call.kind = eDispUnitEffect::Reflect;
            call.wait = 5;
            stage().UnitEffect(unit, call);
        }
    }
    Focus(m_targetPos, 0.5f, 0.25f, 0.15f);
    m_localState = State::ReducePrevent;
    return true;
}

// Marks the reach of the skill together with every cell that the user stands on, so a user
// covering several cells is shown whole. The old marking is cleared first, as the calls after it
// only add cells.
void PROC_UseSkill::MarkKeepArea() {
    stage().InitSkillArea();
    int areaID = skill().m_AreaID;
    if (areaID == BattleSkillParam::SkillAllRange_All) areaID += static_cast<int>(skill().m_TargetType);
    stage().MarkSkillArea(areaID, m_targetPos, skill(), TargetUnits());
    stage().MarkSkillCell(m_unit->GetGridPos());
    for (GridCell cell : m_unit->multiGridPosList()) stage().MarkSkillCell(cell);
    RedrawArea();
}

// The fork for skills without damage. IsTenshu users go to their building animation, all-range
// skills go through ChangeMagni for the zoom, and the rest scroll straight to the target.
void PROC_UseSkill::ChangeStateAfterLargetUnit_InDirect() {
    HideOthers(true, true);
    if (IsTenshu()) {
        MarkKeepArea();
        stage().PlayBuildingAnim(*m_unit, skill().m_TargetType == BattleSkillParam::eTargetType::Enemy ? 3 : 2);
        m_localState = State::DispBuildingAnim;
        return;
    }
    if (UserAreaID() == BattleSkillParam::SkillAllRange_All) {
        if (EffectsOn()) {
            // Overwrites the target position for the rest of the skill, so that the later focus
            // and zoom agree on the middle of the targets.
            m_targetPos = MeanTargetPos();
            stage().SetUpZoom(0.4f, 0.5f, m_targetPos);
            m_centerOffsetY = 0.2f;
        }
        m_localState = State::ChangeMagni;
        return;
    }
    // This path does not pass through Proc_ChangeMagni, which marks the area for the others, so it
    // has to be marked here.
    MarkSkillArea();
    RedrawArea();
    Focus(m_targetPos, 0.5f, 0.25f, 0.25f);
    m_localState = State::ScrollToTargetPos;
}

// The fork for skills that deal damage. IsTenshu users start the attack at once, without the zoom
// and scroll phases; the others set up their zoom and leave the start of the attack to
// Proc_ScrollToTargetPos.
void PROC_UseSkill::ChangeStateAfterLargeUnit_Direct() {
    using enum E;
    const E id = skill().m_EffectID;
    if (IsTenshu()) {
        MarkKeepArea();
        HideOthers(true, true);
        SetStartDamageCnt(false);
        ActivateAttackSkillEffect(id);
        StartAttackReflectEffect(m_waitCnt);
        DispBeforeCancelMessage();
        const int kind = KeepAttackKind(id);
        // A kind of 0 means that the effect has no special attack for this user, and the plain
        // building animation is played as it is with effects off.
        if (EffectsOn() && kind != 0)
            stage().KeepAttack(*m_unit, TargetUnits(), kind);
        else
            stage().PlayBuildingAnim(*m_unit, 3);
        m_localState = State::DispAttackEffect;
        return;
    }
    float zoom = AimCamera(id, true);
    // With 0, Proc_ChangeMagni only waits for the zoom to come to rest.
    m_waitCnt = 0;
    if (EffectsOn()) {
        const int areaID = UserAreaID();
        if (areaID == BattleSkillParam::SkillAllRange_All) {
            m_targetPos = MeanTargetPos();
            stage().SetUpZoom(0.4f, 0.5f, m_targetPos);
        } else {
            using BattleSkillParam::eArea;
            const eArea shape = BattleSkillParam::AreaType(areaID);
            const bool line = shape == eArea::Line || shape == eArea::Cannon || shape == eArea::BoldLine ||
                              shape == eArea::Blast || shape == eArea::Hammer;
            // Long lines need a wider view: from an area size of 9 the value of AimCamera gives
            // way to 0.4, while a line of size 8 keeps it.
            if (line && BattleSkillParam::AreaSize(areaID) >= 9) zoom = 0.4f;
            stage().SetUpZoom(zoom, 0.5f, m_unit->GetGridPos());
        }
        // These two arrows hold the concentration for at least 1.5; Proc_ChangeMagni ends it when
        // it moves on.
        if (id == Simplex_PenetrateArrow || id == Simplex_HitArrow) {
            StartConcentrate(false);
            m_waitCnt = 1.5f;
        }
    }
    m_stateCnt = 0;
    m_localState = State::ChangeMagni;
}

// Switches the playback to the reflected part, in which the user is the one hit and there is a
// single attack. The tw:: prefix is needed, since the bare name would find this member and not the
// free function.
void PROC_UseSkill::ResetTargetArray() {
    m_bReflect = true;
    tw::ResetTargetArray(m_hits, m_unit);
    m_AttackNum = 1;
}

bool PROC_UseSkill::IsSurviveUnitsExist() const {
    return tw::IsSurviveUnitsExist(*m_history);
}

// Announces the units that a blow should have killed but that live on through their survive
// status. A unit qualifies if it took damage, has HP left in the result and was not announced
// before. The state changes to DispSurviveEffect even if no unit qualifies.
void PROC_UseSkill::SetSurviveEffectState() {
    for (const RDHTypes::ActResult& result : m_history->results.value_or(std::vector<RDHTypes::ActResult>{})) {
        BattleUnit* unit = battle().units.GetUnit(result.playerId, result.deckId);
        if (!unit || std::ranges::find(m_surviveUnitList, unit->uniqueID) != m_surviveUnitList.end()) continue;
        if (result.damage <= 0 || result.remainHp <= 0 || !result.statusChange || result.statusChange->survive != 1)
            continue;
        // It outlived the blow with one soldier.
        unit->HP = std::max(unit->HP, 1);
        stage().Survive(*unit);
        stage().UnitMessage(*unit, {.text = GameMessage::Get(Msg::BattleText_SuｒviveInvocate),
                                    .delay = 0.4f,
                                    .color = SkillStage::MessageColor::Up,
                                    .duration = 1.5f,
                                    .ignoreTimeScale = false});
        // Noting the unit keeps a later result or a second call from announcing it again.
        m_surviveUnitList.push_back(unit->uniqueID);
    }
    m_localState = State::DispSurviveEffect;
    m_stateCnt = 3;
}

// Takes the records by value and returns the changed copy, so neither the unit nor the target
// entry is touched until the caller stores the result.
std::vector<RDHTypes::StatusChangeRecord> PROC_UseSkill::RecordsAfterSkill(
    const SkillTarget& target, std::vector<RDHTypes::StatusChangeRecord> records) const {
    StatusArithmetic(battle()).calcStatusChangeRecord(m_skillElem.get(), target.statusChange, m_unit->userID,
                                                      m_unit->deckID, m_skillIndex, records, false);
    return records;
}

// Writes the end state of one target. An avoiding target keeps its own records, but the status
// from the result is set for it all the same.
void PROC_UseSkill::WriteFinalStatus(SkillTarget& target) {
    BattleUnit& unit = *target.unit;
    if (target.FirstHit() != AVOID) {
        std::vector<RDHTypes::StatusChangeRecord> records = unit.statusChangeRecord;
        // The tutorial starts from one fixed record in place of the unit's own, so its outcome
        // does not depend on what was played before.
        if (stage().InTutorial())
            records = {{.turn = 3, .changeType = 0, .user_id = battle().settings.playerID, .deck_id = 0}};
        unit.statusChangeRecord = RecordsAfterSkill(target, std::move(records));
    }
    unit.SetStatusChange(target.statusChange);
    stage().SetPUPIcon(unit);
    unit.SetDoomCnt(skill().m_Turn);
    // Has to follow the calculation above, because in a united siege the records of the result win
    // over the calculated ones.
    if (battle().isUnitedSiege()) unit.statusChangeRecord = target.statusChangeRecord;
}

// Ends the playback: writes each target's outcome, then brings back the icons, map, camera and
// status display that the skill had hidden or changed. FinishedUsingSkill is set last, and Abort
// takes it as the sign that nothing is left to tidy up.
void PROC_UseSkill::ChangeStateFinish() {
    bool first = true;
    for (SkillTarget& target : m_hits.targets) {
        BattleUnit& unit = *target.unit;
        FreeTargetEffects(unit);
        WriteFinalStatus(target);
        if (first) updateDefenceInvalidStatusChange();
        first = false;
        // Read after WriteFinalStatus, so a skill that seals avoidance ends it at once.
        if (unit.GetStatusChange().seal_avoid == 1 && unit.avoidState == 1) unit.avoidState = 0;
        stage().HideAvoidMessage(unit);
        stage().ResetColor(unit);
    }
    // The call in the loop has already emptied the list if there was a target; this one covers a
    // skill with none.
    updateDefenceInvalidStatusChange();
    if (stage().InTutorial()) {
        m_unit->skillpoint = 0;
        stage().SetDispSkill(*m_unit);
    }
    // The user's window shows its own new status, which need not be the first target's.
    if (skill().m_Type == BattleSkillParam::eSkillType::PowerUp && m_bSelfInTargets)
        stage().UpdateStatusWindow(*m_unit);
    // The tutorial holds the queue and leaves auto clipping alone, which Abort also does.
    if (stage().InTutorial())
        stage().PauseQueueForTutorial();
    else
        stage().SetAutoClipSetting(true);
    stage().SetAllUnitIconAlpha(0);
    stage().DispAllUnit();
    stage().SetBattleStatusDisp(true);
    stage().DispAllMapChip();
    if (battle().isUnitedSiege()) ClearSkillPoint();
    stage().StopCameraQuake();
    // The full presentation settled its cut-in in Proc_DispLargeUnit; the short one does it only
    // now.
    if (Simple()) stage().SettleCutIn();
    // The dodge may have moved these units from their place. They are looked up by ID, so one that
    // is no longer on the field is passed over.
    for (int id : m_dispAvoidUnitList)
        if (BattleUnit* unit = battle().units.GetUnitByUniqueID(id)) stage().ResetRootPosition(*unit);
    m_dispAvoidUnitList.clear();
    stage().DimmerHide();
    m_localState = State::FinishedUsingSkill;
}

// What a skip does depends on the phase, and phases not listed here ignore it. Most cases move the
// clock to m_waitCnt, so the phase ends through its usual path and still does its closing work.
void PROC_UseSkill::Skip() {
    switch (m_localState) {
        case State::DispLargeUnit: m_bSkipEffect = stage().SkipLargeImage(*m_unit); break;
        case State::DispRoulette:
            // A roulette has to spin for 2.5 before it can be stopped, the same moment from which
            // the touch hint may appear.
            if (m_stateCnt <= 2.5f) break;
            // The loop runs before the handle is cleared, because StopRoulette is told whether a
            // touch hint was up.
            for (const SkillTarget& target : m_hits.targets)
                if (stage().GetState(*target.unit) == SkillStage::UnitState::UnitEffect)
                    stage().StopRoulette(*target.unit, m_SkillEffectHandle[0] == 0);
            if (m_SkillEffectHandle[0] != 0) stage().DeactivateEffect(m_SkillEffectHandle[0]);
            m_SkillEffectHandle[0] = 0;
            m_stateCnt = m_waitCnt;
            break;
        case State::DispAttackEffect: SkipAttackEffect(); break;
        case State::ContinuousAttack: SkipContinuousAttack(); break;
        case State::DispUnitEffect:
            // Only the first skip of a phase counts, otherwise recovery or records could be
            // applied twice.
            if (!m_bSkipEffect) SkipUnitEffect();
            break;
        default: break;
    }
}

void PROC_UseSkill::SkipAttackEffect() {
    // A skill with a second effect is not cut short before that effect plays.
    if (m_hits.doubleEffect && !m_bDispDelayAttackEffect) return;
    m_stateCnt = m_waitCnt;
    stage().StopCameraQuake();
    for (const auto& source : m_SeMultiAS) stage().StopSeMulti(source);
    m_SeMultiAS.clear();
    // With the movement cut off, a charging user would stop halfway, so it is set on the end of
    // its track. The flag makes sure this happens once.
    if (!m_bSkipEffect && m_act.actTrack && !m_bChargeEnded) {
        SetGridPosAfterSkill();
        m_bChargeEnded = true;
    }
    if (skill().IsCharge() && m_SkillEffectHandle[0] != 0) stage().EndChargeEffect(m_SkillEffectHandle[0]);
    m_bSkipEffect = true;
}

// Stops the series of attacks at once. Without a reflection, the hits not yet shown are all
// displayed and the damage phase follows. With one, the targets strike back first, so nothing is
// marked as skipped yet.
void PROC_UseSkill::SkipContinuousAttack() {
    stage().SkipAttackState(*m_unit);
    m_stateCnt = 0;
    if (!ReflectionPending()) {
        EndConcentrate();
        DispUnshownHits(0, m_AttackNum);
        m_bSkipEffect = true;
        m_localState = State::DispDamage;
        return;
    }
    if (EffectsOn()) {
        // The user can itself be among the targets, and must not strike back at itself.
        for (const SkillTarget& target : m_hits.targets)
            if (!target.unit->IsSameUnit(*m_unit)) stage().StartReflectAttack(*target.unit, *m_unit);
        m_waitCnt = 1.75f;
    }
    m_localState = State::DispReflectAttack;
    HideOthers(true);
    MarkUserCellAndRedraw();
}

// Cuts the current unit effect short. Entries that change units have their change applied here
// first, since the rest of their playback will not run; entries that only show messages jump ahead
// to the last ones.
void PROC_UseSkill::SkipUnitEffect() {
    const eDispUnitEffect entry = m_unitEffects.Current();
    if (entry == eDispUnitEffect::CancelState) {
        m_bSkipEffect = true;
        for (SkillTarget& target : m_hits.targets) {
            stage().SetPUPIcon(*target.unit);
            target.unit->statusChangeRecord = RecordsAfterSkill(target, target.unit->statusChangeRecord);
        }
        m_stateCnt = m_waitCnt;
        return;
    }
    if (entry == eDispUnitEffect::Recovery) {
        ApplyRecovery();
        m_bSkipEffect = true;
        m_stateCnt = m_waitCnt;
        return;
    }
    // The short presentations and an empty target list have no run of messages to jump through.
    if (Simple() || SimpleIndirect() || m_hits.targets.empty()) return;
    if (entry == eDispUnitEffect::SkillRangeDown || entry == eDispUnitEffect::SkillAreaDown) {
        m_stateCnt = m_waitCnt;
        m_bSkipEffect = true;
        return;
    }
    SkipToLastMessages(entry, UnitEffectMessages(entry));
}

// Counts the messages an entry shows per target. The result decides whether a skip is worth it:
// with 0 or 1, SkipToLastMessages does nothing unless a reflection is pending.
int PROC_UseSkill::UnitEffectMessages(eDispUnitEffect entry) const {
    switch (entry) {
        case eDispUnitEffect::PowerUp: return BattleSkillParam::GetCnt_PowerUpStatus(skill());
        case eDispUnitEffect::PowerDown:
            return skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette
                       ? 1
                       : BattleSkillParam::GetCnt_PowerDownStatus(skill(), SimpleIndirect());
        case eDispUnitEffect::UpTolerance: return BattleSkillParam::GetCnt_UpToleranceSkill(skill());
        case eDispUnitEffect::DownTolerance: return BattleSkillParam::GetCnt_DownToleranceSkill(skill(), false);
        case eDispUnitEffect::Reflect: return 1;
        default: return 0;
    }
}

// Moves each target still in its effect forward to its last messages and restarts them from there.
// Targets that have already finished are left alone.
void PROC_UseSkill::SkipToLastMessages(eDispUnitEffect entry, int messages) {
    bool restarted = false;
    for (int i = 0; i < m_hits.targetNum(); ++i) {
        SkillTarget& target = m_hits.targets[i];
        const auto state = stage().GetState(*target.unit);
        if (state != SkillStage::UnitState::UnitEffect && state != SkillStage::UnitState::Reflect) continue;
        // Neither value depends on the target, so the loop can stop here.
        if (messages < 2 && !ReflectionPending()) break;
        const int shown = stage().SkipUnitEffect(*target.unit, false);
        // A negative number, or one beyond the count of messages, gives no place to restart from,
        // so that target keeps its running effect.
        if (shown < 0 || messages < shown) continue;
        m_bSkipEffect = true;
        // The wait covers the messages still to come: with 8 messages and 2 shown it is 3.5 + 0.6
        // * 3 = 5.3. With 6 and 4 the max gives 0 and the wait stays at 3.5.
        stage().UnitEffect_OnlyUpDownMes(*target.unit,
                                         {.skill = m_skillElem.get(),
                                          .user = m_unit.get(),
                                          .kind = entry,
                                          .wait = 3.5f + 0.6f * static_cast<float>(std::max(0, messages - shown - 3)),
                                          .status = &target.statusChange,
                                          .records = &target.statusChangeRecord,
                                          .index = shown,
                                          .startIndex = shown});
        restarted = true;
    }
    // The clock is reset once after the loop, however many targets restarted. Inside it, the wait
    // would be divided again for each target: 6 should become 2, not 0.67 after a second one.
    if (restarted) {
        m_stateCnt = 0;
        m_waitCnt /= 3;
    }
}

// Can come in any phase, so it undoes whatever may be running without asking which phase it was.
void PROC_UseSkill::Abort() {
    ProcessBase::Abort();
    // Before the setup there is nothing to undo, and after ChangeStateFinish everything has been
    // put back already.
    if (m_localState == State::FinishedUsingSkill || !m_unit || !m_init) return;
    stage().StopCameraQuake();
    stage().HideSkillString();
    stage().PlayIdleAnim_inSkill(*m_unit);
    if (!stage().InTutorial()) stage().SetAutoClipSetting(true);
    stage().SettleCutIn();
    stage().DeleteEffects(*m_unit);
    stage().StateToIdle(*m_unit);
    StopLoopSe();
    for (const auto& source : m_SeMultiAS) stage().StopSeMulti(source);
    // Emptied after stopping, as are the prevent effect handles below, so that no later call works
    // on sounds or effects that have ended.
    m_SeMultiAS.clear();
    EndAttackEffect();
    EndConcentrate();
    for (int id : m_PreventEffectHandle) stage().DeactivateEffect(id);
    m_PreventEffectHandle.clear();

    // Skills that only change statuses leave their statuses behind; others are written by the turn's rebuild.
    using T = BattleSkillParam::eSkillType;
    if (skill().m_Type == T::PowerUp || skill().m_Type == T::PowerDown || skill().m_Type == T::Recovery) {
        for (SkillTarget& target : m_hits.targets) {
            BattleUnit& unit = *target.unit;
            // The records are worked out from the target's entry and the unit's old records, then
            // the new status replaces the old one, so a stopped playback still ends with the
            // skill's result.
            unit.statusChangeRecord = RecordsAfterSkill(target, unit.statusChangeRecord);
            unit.SetStatusChange(target.statusChange);
            stage().SetPUPIcon(unit);
            unit.SetDoomCnt(skill().m_Turn);
            if (battle().isUnitedSiege()) unit.statusChangeRecord = target.statusChangeRecord;
            stage().FreeEffects(unit);
            stage().StateToIdle(unit);
            stage().DeleteEffects(unit);
        }
    }
    stage().SetAllUnitIconAlpha(0);
    stage().SetBattleStatusDisp(true);
    if (skill().m_EffectID == E::Area_MultiWay) stage().ShowUser(*m_unit);
    stage().HideSkillArea();
    stage().DispAllUnit();
    stage().DispAllMapChip();
    if (battle().isUnitedSiege()) ClearSkillPoint();
    stage().StopCameraQuake();
    stage().DimmerHide();
    for (int id : m_dispAvoidUnitList)
        if (BattleUnit* unit = battle().units.GetUnitByUniqueID(id)) stage().ResetRootPosition(*unit);
    m_dispAvoidUnitList.clear();
}

}  // namespace tw
