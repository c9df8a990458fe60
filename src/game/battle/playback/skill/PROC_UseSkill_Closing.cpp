// The phases after a skill's damage: a castle keep's building animation, the queue of unit effects that show each
// change on the targets, the smoke of an ambush or a job change, the soldiers that the user absorbs, and the banner
// that closes the skill.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/master/BattleJobParam.h"
#include "game/master/CardParam.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/StatusArithmetic.h"

namespace tw {

using State = PROC_UseSkill::eLocalState;

namespace {

constexpr int MISS = BattleUtil::MISS_DAMAGE;
constexpr int AVOID = BattleUtil::AVOID_SKILL_DMG;

}  // namespace

void PROC_UseSkill::Proc_DispBuildingAnim() {
    if (stage().GetState(*m_unit) != SkillStage::UnitState::Idle) return;
    SetUnitEffect(UpdateUnitEffectState(), true, false, false);
    m_localState = State::DispUnitEffect;
}

// Plays the queued unit effects in turn. When one is over, the step replays it on the user of a
// reflected skill, starts the next entry, goes on to the smoke of an incubation skill, or
// finishes. The branches that start something reset m_stateCnt, which restarts the timing.
void PROC_UseSkill::Proc_DispUnitEffect() {
    m_stateCnt += FrameTime();
    const eDispUnitEffect entry = m_unitEffects.Current();
    if (!Simple()) PlayUnitEffectMoments(entry);
    // Cancelled states are written in the last eighth of their presentation.
    if (entry == eDispUnitEffect::CancelState && m_stateCnt > m_waitCnt * 7 / 8) {
        // Runs on each frame of that last stretch, not once, so both calls have to bear being
        // repeated. With a wait of 4 seconds it begins after 3.5.
        if (skill().m_Turn < 1)
            SetStatusChanges(true);
        else
            SetCancelStatusChange();
    }
    // Busy units get one second of grace: with a wait of 3 the entry ends after 3 seconds if all
    // targets are settled and after 4 in any case, so a unit that never settles cannot hold up the
    // step.
    const bool over = (m_stateCnt > m_waitCnt && AllTargetsSettled()) || m_stateCnt > m_waitCnt + 1;
    if (!over) return;
    m_bSkipEffect = false;
    if (!SimpleIndirect()) SettleUnitEffect(entry);
    // Tested before the next entry is asked for, so it is the entry just shown that plays again.
    if (ReflectionPending()) return ShowReflectedUnitEffect(entry);
    const eDispUnitEffect next = UpdateUnitEffectState();
    if (next != eDispUnitEffect::NoDispEffect) {
        // A cancelling entry that no target can take is passed over by its own time.
        if (next == eDispUnitEffect::CancelState && std::ranges::none_of(m_hits.targets, [&](const SkillTarget& t) {
                return t.unit->IsCancelSkillAvailable(skill());
            }))
            return;
        m_stateCnt = 0;
        // The old effects go before SetUnitEffect starts new ones; in the other order the new ones
        // could be removed with them.
        for (const SkillTarget& target : m_hits.targets) {
            FreeTargetEffects(*target.unit);
            stage().SetIconAlpha(*target.unit, 0);
        }
        SetUnitEffect(next, skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Random, false, false);
        m_bPlayedEffectSe = {};
        return;
    }
    if (skill().Inflicts(BattleSkillParam::eStateChange::Incubation)) {
        stage().PlaySe(SoundManager::eSE::eGacha_Fusuma_Open, 1, 0.5f);
        m_stateCnt = 0;
        m_waitCnt = 1.8f;
        SetUnitEffect(eDispUnitEffect::DispSmoke, false, false, false);
        m_localState = State::DispSmokeEffect;
        return;
    }
    ChangeStateFinish();
}

// One branch at most is taken per call: the opening sound after 0.1 seconds, then the second
// moment after 3. A due fast-forward skip is looked at only in a frame that took none of the
// others.
void PROC_UseSkill::PlayUnitEffectMoments(eDispUnitEffect entry) {
    if (!m_bPlayedEffectSe[0] && m_stateCnt > 0.1f) {
        m_bPlayedEffectSe[0] = true;
        stage().PlaySe(
            entry == eDispUnitEffect::Recovery ? SoundManager::eSE::eSkill_Recovery : SoundManager::eSE::eSkill_PowerUp,
            1, 1);
    } else if (entry != eDispUnitEffect::Attack && SimpleIndirect()) {
        // The short indirect presentation heals while it shows the numbers, so this moment is
        // marked as done without calling ApplyRecovery.
        m_bPlayedEffectSe[1] = true;
    } else if (!m_bPlayedEffectSe[1] && m_stateCnt > 3) {
        m_bPlayedEffectSe[1] = true;
        if (entry == eDispUnitEffect::Recovery) ApplyRecovery();
    } else if (FastForwardSkipDue()) {
        Skip();
    }
}

void PROC_UseSkill::SettleUnitEffect(eDispUnitEffect entry) {
    if (entry == eDispUnitEffect::ScoutAreaExtend || entry == eDispUnitEffect::ScoutAreaNarrow) {
        if (!m_hits.targets.empty()) {
            BattleUnitManager::List targets = TargetUnits();
            battle().UpdateVisibleMap(m_hits.targets.front().unit->corps, targets, skill().m_ScoutArea);
        }
    } else if (entry == eDispUnitEffect::SkillRangeDown || entry == eDispUnitEffect::SkillAreaDown) {
        stage().HideSkillArea();
    }
}

// ResetTargetArray comes first because the calls after it work on the new target list. The sound
// flags are cleared so that the repeated entry is heard again.
void PROC_UseSkill::ShowReflectedUnitEffect(eDispUnitEffect entry) {
    ResetTargetArray();
    m_stateCnt = 0;
    FreeAllTargetEffects();
    // The target list has just changed, so a cancel that preceded this entry is worked out again
    // from each listed unit's current status.
    if (m_unitEffects.Previous() == eDispUnitEffect::CancelState) {
        StatusArithmetic arithmetic(battle());
        for (const SkillTarget& target : m_hits.targets)
            target.unit->SetStatusChange(
                arithmetic.AdjustStatusChange(target.unit->GetStatusChange(), skill(), *target.unit, false,
                                              BattleSkillParam::eValueType::None, true, nullptr));
    }
    SetUnitEffect(entry, true, true, false);
    m_bPlayedEffectSe = {};
    HideOthers(true);
    MarkUserCellAndRedraw();
}

// Unlike a unit effect, this phase ends on whichever comes first, settled targets or the end of
// the wait. The new job or status is written in a single pass on that frame, and the banner
// follows if at least one target took it.
void PROC_UseSkill::Proc_DispSmokeEffect() {
    m_stateCnt += FrameTime();
    if (!AllTargetsSettled() && m_stateCnt <= m_waitCnt) return;
    int avoided = 0;
    bool anyChanged = false;
    const bool changesJob = skill().m_ChangeJob != CardParam::eJobType::eInvalid;
    if (changesJob || skill().Inflicts(BattleSkillParam::eStateChange::Incubation)) {
        for (SkillTarget& target : m_hits.targets) {
            BattleUnit& unit = *target.unit;
            stage().FreeEffects(unit);
            // A unit that avoided the skill loses its effects but keeps its job and status; it is
            // counted for the closing wait.
            if (target.FirstHit() == AVOID) {
                ++avoided;
                continue;
            }
            anyChanged = true;
            stage().StateToIdle(unit);
            if (changesJob) {
                // A unit that already has the skill's job returns to its card's own.
                const auto card = CardParam::Get(unit.unitID);
                const auto job = unit.jobType == skill().m_ChangeJob && card ? card->m_JobType : skill().m_ChangeJob;
                unit.jobType = job;
                stage().ChangeJob(unit, job);
                // A job change ends the work on this unit, so a skill that also inflicts
                // incubation does not write that status here.
                continue;
            }
            unit.SetStatusChange(target.statusChange);
            if (battle().isUnitedSiege()) unit.statusChangeRecord = target.statusChangeRecord;
            stage().ResetColor(unit);
            // After a reflection just the unit named in reflectResult is tinted; the others have
            // their colour reset and no more.
            const bool tinted =
                !m_hits.reflectResult || unit.IsSameUnit(m_hits.reflectResult->playerId, m_hits.reflectResult->deckId);
            if (tinted) stage().SetIncubationColor(unit);
        }
        if (anyChanged) {
            if (changesJob)
                SetScrollChangeJobMessage();
            else
                SetScrollincubationMessage();
        }
    }
    m_stateCnt = 0;
    // With no unit changed there is no banner to read, so half a second is enough: of three
    // targets, three avoided give 0.5, while two avoided still give 4.5 in the full presentation.
    m_waitCnt = avoided == m_hits.targetNum() ? 0.5f : Simple() ? 1.5f : 4.5f;
    m_localState = State::DispScroll;
}

// Takes the share m_Soldier of the hits that landed and drops the fraction: hits of 120, a miss
// and 85 at a share of 0.5 give 102.5, so 102.
int PROC_UseSkill::AbsorbedSoldiers() const {
    int sum = 0;
    for (const SkillTarget& target : m_hits.targets) {
        if (target.FirstHit() == AVOID) continue;
        for (int hit : target.multiDamage)
            if (hit != MISS && hit >= 0) sum += hit;
    }
    return static_cast<int>(static_cast<float>(sum) * skill().m_Soldier);
}

void PROC_UseSkill::Proc_ScrollToSKillUser() {
    if (m_focusProc && !m_focusProc->isFinished()) return;
    stage().SetIconAlpha(*m_unit, 1);
    stage().RaiseIcon(*m_unit);
    stage().DispUnitStatus(*m_unit);
    stage().MarkSkillCell(m_unit->GetGridPos());
    RedrawArea();
    stage().ShowOnly({m_unit.get()}, true, false, nullptr);
    // The number appears now, but the soldiers are added a second into the next phase. Both work
    // from AbsorbedSoldiers, so the hits must not change in between.
    if (m_unit->GetStatusChange().disable_recovery == 0)
        stage().ActivateNumericsEffect(AbsorbedSoldiers(), m_unit->GetGridPos(), EffectsOn() ? 0 : 1,
                                       skill().m_OverSoldierMax == 1);
    // Called for its effect on the queue; the returned entry is not used, and
    // Proc_DispAbsorbSoldier asks again for the one to show.
    UpdateUnitEffectState();
    m_stateCnt = 0;
    m_bPlayedEffectSe = {};
    m_localState = State::DispAbsorbSoldier;
}

// Plays the user's recovery, writes it once after a second, then chooses the way on: survive
// effects come before unit effects, and with neither the step finishes.
void PROC_UseSkill::Proc_DispAbsorbSoldier() {
    m_stateCnt += FrameTime();
    if (!m_bPlayedEffectSe[0] && m_stateCnt > 0.1f) {
        m_bPlayedEffectSe[0] = true;
        stage().PlaySe(SoundManager::eSE::eSkill_Recovery, 1, 1);
    }
    if (!m_bPlayedEffectSe[1] && m_stateCnt > 1) {
        m_bPlayedEffectSe[1] = true;
        // Read before the heal, because the gauge is animated from this value to the new one.
        const int before = m_unit->HP;
        if (m_unit->GetStatusChange().disable_recovery == 1) {
            MessageOn(*m_unit, "回復無効！", SkillStage::MessageColor::Down, 0, 8, 3, true);
        } else {
            const auto job = BattleJobParam::Get(m_unit->TableJob(), 0);
            // Without job data, or with a rate that is not positive, the rate falls back to 1.
            const float overRate = job && job->m_MaxStgRate > 0 ? job->m_MaxStgRate : 1;
            m_unit->HP =
                RecoveredHP(before, AbsorbedSoldiers(), m_unit->maxHP, skill().m_OverSoldierMax != 0, overRate, before);
            stage().ChangeGageDisp(*m_unit);
            stage().PlaySe(SoundManager::eSE::eEnpower_Intence, 1, 1);
        }
        stage().AnimDamageGage(*m_unit, before);
    }
    const bool over = (IsSettled(*m_unit) && m_stateCnt > m_waitCnt) || m_stateCnt > m_waitCnt + 1;
    if (!over) return;
    m_bSkipEffect = false;
    // An effect that outlasted the extra second is cut short, so the user does not carry it into
    // the next phase.
    if (stage().GetState(*m_unit) == SkillStage::UnitState::UnitEffect) stage().SkipUnitEffect(*m_unit, true);
    if (IsSurviveUnitsExist()) {
        SetSurviveEffectState();
        return;
    }
    if (!IsUnitEffectDisp()) {
        ChangeStateFinish();
        return;
    }
    const eDispUnitEffect next = UpdateUnitEffectState();
    if (next == eDispUnitEffect::CancelState && std::ranges::any_of(m_hits.targets, [&](const SkillTarget& t) {
            return !t.unit->IsCancelSkillAvailable(skill());
        }))
        return;
    m_stateCnt = 0;
    stage().ShowOnly(TargetUnits(), true, false, nullptr);
    SetUnitEffect(next, true, false, false);
    m_bPlayedEffectSe = {};
    using BattleSkillParam::eArea;
    // Only the five shapes tested below move the view here; for others it stays where the
    // absorption left it.
    const eArea shape = BattleSkillParam::AreaType(UserAreaID());
    if (shape == eArea::Line || shape == eArea::Cannon || shape == eArea::BoldLine || shape == eArea::Blast ||
        shape == eArea::Hammer) {
        glm::vec2 sum{};
        for (const SkillTarget& target : m_hits.targets)
            if (!target.unit->IsSameUnit(*m_unit)) sum += target.unit->GetGridPos();
        if (!m_hits.targets.empty()) Focus(sum / static_cast<float>(m_hits.targetNum()), 0.5f, 0.25f, 0.25f);
    }
    m_localState = State::DispUnitEffect;
}

void PROC_UseSkill::Proc_DispScroll() {
    m_stateCnt += FrameTime();
    if (m_stateCnt <= m_waitCnt) return;
    // When all targets avoided the skill no banner was put up by the smoke phase, hence the test
    // before releasing it.
    if (stage().IsScrollBannerShown()) stage().ReleaseScrollBanner();
    ChangeStateFinish();
}

}  // namespace tw
