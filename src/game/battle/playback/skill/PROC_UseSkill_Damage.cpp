// The damaging phases of a skill: the attack effect with its numbers and quake, the concentration and the camera
// before a delayed second effect, a continuous attack, the skill thrown back at its user, the pause after the damage
// and the units that survive a defeating hit.
#include <algorithm>
#include <map>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "messages/battle_status.h"

namespace tw {

using State = PROC_UseSkill::eLocalState;

// Adds up time over repeated calls, shows the hits that fall due, and leaves the phase once the
// effect has stopped or m_waitCnt has run out. A skill with two effects comes through here twice:
// the first pass branches to StartDelayedEffect, the second goes on to the final numbers or to the
// reflected hit.
void PROC_UseSkill::Proc_DispAttackEffect() {
    m_stateCnt += FrameTime();
    if (m_stateCnt > m_QuakeCnt && !m_bQuake) StartQuake();
    DispDamageInEffect();
    if ((EffectsOff() && !m_bSkipEffect) || FastForwardSkipDue()) Skip();

    // Where the targets' own unit effects carry the hits, or no handle is held, the stage isn't
    // asked whether the effect has ended, so m_waitCnt alone decides.
    const bool effectStopped =
        !m_bSkillDamageInUnitEffect && m_SkillEffectHandle[0] != 0 && !stage().IsEffectPlaying(m_SkillEffectHandle[0]);
    if (!effectStopped && m_stateCnt <= m_waitCnt) return;

    m_stateCnt = 0;
    if (PlayingEffect() == eEffect::Area_GlassBulletHole) stage().HideSkillArea();
    for (const auto& source : m_SeMultiAS) stage().StopSeMulti(source);
    m_SeMultiAS.clear();
    // Handed on because a charge that showed its numbers on arrival must not show them again when
    // the effect ends.
    const bool chargeShown = skill().IsCharge() && m_bChargeShownDamage;
    if (skill().IsCharge() && !m_bChargeEnded) {
        // The charge has run its route: its user stands on the last cell.
        SetGridPosAfterSkill();
        m_bChargeEnded = true;
    }
    StopLoopSe();

    // The second effect goes before a reflection. StartDelayedEffect sets
    // m_bDispDelayAttackEffect, so the next pass falls through to the lines below.
    if (m_hits.doubleEffect && !m_bDispDelayAttackEffect) return StartDelayedEffect(chargeShown);
    if (!ReflectionPending()) return ShowDamageAfterEffect(chargeShown);
    if (m_bSkillDamageInUnitEffect || m_bSkipEffect) FreeAllTargetEffects();
    DispEndDamage();
    EndAttackEffect();
    PlayReflectedHit();
}

void PROC_UseSkill::StartDelayedEffect(bool chargeShown) {
    std::vector<BattleUnit*> shown{m_unit.get()};
    for (const SkillTarget& target : m_hits.targets) {
        // Row index of the second effect's first hit: with m_AttackNum 2, hits 0 and 1 belong to
        // the first effect and index 2 opens the second. Targets whose row ends before it, that
        // are missed there or that avoid the skill are left out of the units shown.
        const int delayed = skill().m_AttackNum;
        if (delayed < std::ssize(target.multiDamage) && target.multiDamage[delayed] != BattleUtil::MISS_DAMAGE &&
            target.FirstHit() != BattleUtil::AVOID_SKILL_DMG)
            shown.push_back(target.unit.get());
    }
    stage().ShowOnly(shown, false, false, nullptr);
    if (!chargeShown) {
        const auto shares = SkillTiming::DamageShares(skill().m_EffectID);
        const bool staged = !shares.empty() && shares.front() != 0;
        if (m_bSkipEffect && skill().m_AttackNum == 1 && !staged)
            DispSingleDamage();
        else
            DispCollectDamage();
    }
    EndAttackEffect();
    // Set after the numbers above: with the flag already true, DispCollectDamage would take its
    // limit from the whole skill and give away the second effect's hits early.
    m_bDispDelayAttackEffect = true;
    StartConcentrate(false);
    m_waitCnt = 1.5f;
    m_localState = State::DispConcentrate;
}

void PROC_UseSkill::ShowDamageAfterEffect(bool chargeShown) {
    if (!chargeShown) DispEndDamage();
    EndAttackEffect();
    // DispEndDamage reads this flag to choose which numbers are still due, so it must be cleared
    // after that call.
    m_bSkipEffect = false;
    stage().SetIconAlpha(*m_unit, 0);
    DispMissMessage();
    if (m_bSkillDamageInUnitEffect) FreeAllTargetEffects();
    m_localState = State::DispDamage;
}

// Strikes the user with the skill that was thrown back. The last entry after ResetTargetArray is
// taken as the user's own, so the targets must not be empty here. ShowHit lowers the HP first,
// then a cancelled revive or survive is announced if the user has one.
void PROC_UseSkill::PlayReflectedHit() {
    ResetTargetArray();
    SkillTarget& self = m_hits.targets.back();
    ShowHit(self, 0, 1, true, true);
    CheckPreventWait(self.preventDeadlyBlow[0], *m_unit);
    using Cancel = BattleSkillParam::eChangeCancelState;
    const auto cancels = [](int state) {
        return state == static_cast<int>(Cancel::Up) || state == static_cast<int>(Cancel::All);
    };
    const auto say = [&](GameMessage::eID id) {
        stage().BoardMessage(m_unit->GetGridPos() + glm::vec2{1, 1}, 0,
                             {.text = GameMessage::Get(id),
                              .delay = 0.2f,
                              .color = SkillStage::MessageColor::Down,
                              .scale = 1.5f - stage().ZoomValue()});
    };
    if (cancels(skill().m_ReviveCancel) && m_unit->GetStatusChange().revive == 1)
        say(Msg::BattleText_UseSkill_ReviveCancel);
    if (cancels(skill().m_SurviveCancel) && m_unit->GetStatusChange().survive_rate > 0)
        say(Msg::BattleText_UseSkill_SurviveCancel);
    m_bSkipEffect = false;
    m_localState = State::DispDamage;
    HideOthers(true);
    MarkUserCellAndRedraw();
}

void PROC_UseSkill::Proc_DispConcentrate() {
    m_stateCnt += FrameTime();
    if (m_stateCnt <= m_waitCnt) return;
    m_stateCnt = 0;
    EndConcentrate();
    // StartQuake left the flag set for the first effect; clearing it lets the second effect quake
    // too.
    m_bQuake = false;
    // This branch starts the second effect at once. Otherwise the zoom and the scroll come first,
    // and Proc_ScrollToTargetPos_D starts it.
    if (IsTenshu()) {
        SetStartDamageCnt(true);
        ActivateAttackSkillEffect(skill().m_DelayEffectID);
        StartAttackReflectEffect(m_waitCnt);
        DispBeforeCancelMessage();
        if (EffectsOn()) {
            stage().KeepAttack(*m_unit, TargetUnits(), KeepAttackKind(skill().m_DelayEffectID));
        }
        m_localState = State::DispAttackEffect;
        return;
    }
    const float zoom = AimCamera(skill().m_DelayEffectID, false);
    if (EffectsOn()) {
        // For this range the mean of the targets' positions and a fixed zoom of 0.4 take the place
        // of the zoom that AimCamera returned.
        if (UserAreaID() == BattleSkillParam::SkillAllRange_All) {
            m_targetPos = MeanTargetPos();
            stage().SetUpZoom(0.4f, 0.5f, m_targetPos);
        } else {
            stage().SetUpZoom(zoom, 0.5f, m_unit->GetGridPos());
        }
    }
    m_localState = State::ChangeMagni_D;
}

void PROC_UseSkill::Proc_ChangeMagni_D() {
    if (!stage().IsZoomIdle()) return;
    if (m_bDispDelayAttackEffect) {
        Focus(m_targetPos, 0.5f, m_centerOffsetY, 0.25f);
        m_localState = State::ScrollToTargetPos_D;
    } else {
        m_localState = State::ScrollToTargetPos;
    }
}

// A missing focus process counts as finished. The counter returns to zero because
// Proc_DispAttackEffect measures both the quake and the timed hits from it.
void PROC_UseSkill::Proc_ScrollToTargetPos_D() {
    if (m_focusProc && !m_focusProc->isFinished()) return;
    m_stateCnt = 0;
    SetStartDamageCnt(true);
    ActivateAttackSkillEffect(skill().m_DelayEffectID);
    StartAttackReflectEffect(m_waitCnt);
    m_localState = State::DispAttackEffect;
}

void PROC_UseSkill::Proc_ContinuousAttack() {
    m_stateCnt += FrameTime();
    if (!m_bSkipEffect && EffectsOff()) Skip();
    // Skip() may have moved the step to another state, which the code below would overwrite.
    if (m_localState != State::ContinuousAttack) return;
    if (stage().GetState(*m_unit) != SkillStage::UnitState::Idle) {
        if (!m_bSkipEffect && (stage().pressFF() || Simple()) && m_stateCnt > 0.5f) Skip();
        return;
    }
    m_stateCnt = 0;
    EndConcentrate();
    m_bSkipEffect = false;
    if (ReflectionPending()) {
        if (EffectsOn()) {
            for (const SkillTarget& target : m_hits.targets)
                if (!target.unit->IsSameUnit(*m_unit)) stage().StartReflectAttack(*target.unit, *m_unit);
            m_waitCnt = 2;
        }
        m_localState = State::DispReflectAttack;
        HideOthers(true, true);
        MarkUserCellAndRedraw();
        return;
    }
    DispUnshownHits(0, m_AttackNum);
    // The order sets the priority: absorbing goes first and needs a living user, then the
    // surviving units, then unit effects, with the plain damage pause last.
    if (m_unit->HP > 0 && skill().m_Soldier > 0) {
        StartAbsorb();
    } else if (IsSurviveUnitsExist()) {
        SetSurviveEffectState();
    } else if (IsUnitEffectDisp()) {
        SetUnitEffect(UpdateUnitEffectState(), true, false, false);
        m_localState = State::DispUnitEffect;
    } else {
        m_localState = State::DispDamage;
    }
}

// With m_waitCnt at 2, the phase ends once the counter passes 2 and the targets have settled, or
// past 3 even if they have not. With effects off the counter is put at 3 before the frame time is
// added, so the phase doesn't wait for the animation.
void PROC_UseSkill::Proc_DispReflectAttack() {
    if (EffectsOff()) m_stateCnt = m_waitCnt + 1;
    m_stateCnt += FrameTime();
    const bool over = (m_stateCnt > m_waitCnt && AllTargetsSettled()) || m_stateCnt > m_waitCnt + 1;
    if (!over) return;
    m_stateCnt = 0;
    if (m_bSkillDamageInUnitEffect || m_bSkipEffect) {
        for (const SkillTarget& target : m_hits.targets) {
            if (stage().GetState(*target.unit) == SkillStage::UnitState::Reflect)
                stage().SkipUnitEffect(*target.unit, true);
            else
                stage().FreeEffects(*target.unit);
        }
    }
    PlayReflectedHit();
}

// Targets that were missed or avoided the skill have nothing to give, so they return to idle while
// the others send their effect to the user's cell.
void PROC_UseSkill::StartAbsorb() {
    if (EffectsOn()) {
        for (const SkillTarget& target : m_hits.targets) {
            const int first = target.FirstHit();
            if (first == BattleUtil::MISS_DAMAGE || first == BattleUtil::AVOID_SKILL_DMG)
                stage().StateToIdle(*target.unit);
            else
                stage().AbsorbEffect(*target.unit, m_unit->GetGridPos(), 3.5f);
        }
    }
    Focus(m_unit->GetGridPos(), 0.5f, 0.2f, Simple() ? 1 : 1.5f);
    m_localState = State::ScrollToSKillUser;
}

void PROC_UseSkill::Proc_DispDamage() {
    m_stateCnt += FrameTime();
    if (m_stateCnt <= 1.5f) return;
    m_stateCnt = 0;
    stage().PlayIdleAnim_inSkill(*m_unit);
    if (m_unit->HP > 0 && skill().m_Soldier > 0) {
        StartAbsorb();
        return;
    }
    NextUnitEffectAfterHits(skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Random);
}

void PROC_UseSkill::NextUnitEffectAfterHits(bool checkMiss) {
    if (IsSurviveUnitsExist()) {
        SetSurviveEffectState();
    } else if (!IsUnitEffectDisp()) {
        ChangeStateFinish();
    } else {
        SetUnitEffect(UpdateUnitEffectState(), checkMiss, false, false);
        m_localState = State::DispUnitEffect;
    }
}

// Unlike the other phases, this one counts down, so m_stateCnt must hold the length of the pause
// on entry; at zero the phase ends on its first call.
void PROC_UseSkill::Proc_DispSurviveEffect() {
    m_stateCnt -= FrameTime();
    if (m_stateCnt > 0) return;
    m_stateCnt = 0;
    // The list holds ids, not pointers, so a unit that can no longer be found is passed over.
    for (int id : m_surviveUnitList)
        if (BattleUnit* unit = battle().units.GetUnitByUniqueID(id)) stage().DeleteEffects(*unit);
    m_surviveUnitList.clear();
    if (IsUnitEffectDisp()) {
        SetUnitEffect(UpdateUnitEffectState(), skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Random, false,
                      false);
        m_localState = State::DispUnitEffect;
    } else {
        ChangeStateFinish();
    }
}

}  // namespace tw
