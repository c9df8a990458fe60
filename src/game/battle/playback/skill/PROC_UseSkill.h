// The step that plays one resolved skill use on the battle board: the user's cut-in, the area and the camera, the
// attack effect with its numbers and quake, a reflection back onto the user, the status changes that follow, and at
// the end the statuses written into every target. Everything was decided by the rules before; the step only shows
// it, and a skip or fast-forward shortens what is shown without changing what is written.
//
// The class spreads over files by topic: set-up and the per-frame dispatch here, the opening phases (_Opening), the
// attack and damage phases (_Damage), the unit-effect and closing phases (_Closing), the forks, the finish, skip and
// abort (_Transitions), the unit effects (_UnitEffects), the statuses and banners (_Status), the attack effects
// (_AttackEffect) and the damage numbers and quakes (_DamageDisplay).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/battle/playback/skill/SkillHits.h"
#include "game/battle/playback/skill/SkillStage.h"
#include "game/battle/playback/skill/SkillTiming.h"
#include "game/battle/playback/skill/UnitEffectQueue.h"
#include "game/master/GameMessage.h"

namespace tw {

namespace RDHTypes {
struct WTBHistory;
}

class PROC_UseSkill : public ProcessBase {
public:
    using Skill = BattleSkillParam::Element;
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;
    using eEffect = BattleSkillParam::eAttackSkillEffectID;
    using ePreventState = BattleSkillParam::ePreventState;

    enum class eLocalState {
        None,
        Setup,
        CancelIncubateSkillUser,
        DispLargeUnit,
        CancelIncubation,
        ReducePrevent,
        ChangeMagni,
        ScrollToTargetPos,
        DispRoulette,
        DispAttackEffect,
        DispConcentrate,
        ChangeMagni_D,
        ScrollToTargetPos_D,
        ContinuousAttack,
        DispReflectAttack,
        DispDamage,
        DispSurviveEffect,
        DispBuildingAnim,
        DispUnitEffect,
        DispSmokeEffect,
        ScrollToSKillUser,
        DispAbsorbSoldier,
        DispScroll,
        FinishedUsingSkill,
    };

    /// One act of a turn history, shown on the battle screen.
    explicit PROC_UseSkill(std::shared_ptr<RDHTypes::BattleHistory> history);
    /// The same on another stage.
    PROC_UseSkill(std::shared_ptr<SkillStage> stage, std::shared_ptr<RDHTypes::BattleHistory> history);
    /// One entry of a siege's history, whose acting unit is named by its serial.
    PROC_UseSkill(std::shared_ptr<SkillStage> stage, const RDHTypes::WTBHistory& history);

    BattleState state() const override { return BattleState::WaitSkill; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedUsingSkill; }
    /// Shortens what the current phase shows; the outcome is the same.
    void Skip();
    /// Takes everything that the step started off the board. Safe before Init and after the finish.
    void Abort() override;

    BattleUnit* skillUser() const { return m_unit.get(); }
    const Skill* skillElem() const { return m_skillElem.get(); }
    eLocalState localState() const { return m_localState; }
    const std::vector<SkillTarget>& targets() const { return m_hits.targets; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    using State = eLocalState;

    void Construct();
    void setup();
    Skill const& skill() const { return *m_skillElem; }
    SkillStage& stage() const { return *m_stage; }
    Battle& battle() const;
    float FrameTime() const { return m_stage->DeltaTime(); }
    bool EffectsOn() const { return m_stage->battleSkillEffect() == 1; }
    bool EffectsOff() const { return m_stage->battleSkillEffect() == -1; }
    bool Simple() const { return m_stage->isSimpleSkillEffect(); }
    bool SimpleIndirect() const { return m_stage->isSimpleIndirectSkillEffect(); }
    bool ReflectionPending() const { return m_hits.reflectResult && !m_bReflect; }
    bool FastForwardSkipDue() const;
    bool AllTargetsSettled() const;
    bool IsSettled(const BattleUnit& unit) const;
    bool TakesSkill(const SkillTarget& target) const;
    bool IsTenshu() const;
    eEffect PlayingEffect() const { return m_bDispDelayAttackEffect ? skill().m_DelayEffectID : skill().m_EffectID; }
    std::vector<BattleUnit*> TargetUnits() const;
    std::vector<BattleUnit*> TargetsAndUser() const;
    int UserAreaID() const;
    glm::vec2 MeanTargetPos() const;
    void Focus(glm::vec2 cell, float xOffset, float yOffset, float wait);
    void UserMessage(GameMessage::eID id, float height);
    void MessageOn(BattleUnit& unit, const std::string& text, SkillStage::MessageColor color, float delay, float height,
                   float duration, bool changeState);

    // ---- Phases, one handler each
    void Proc_Setup();
    void Proc_CancelIncubationSkillUser();
    void Proc_DispLargeUnit();
    void Proc_CancelIncubation();
    void Proc_ReducePrevent();
    /// The lowering's sounds, or its skip under fast forward.
    void PlayReducePreventSe();
    /// The lowering thrown back onto the user: the phase plays once more on it.
    void ReflectReducePrevent();
    /// The lowered protections hold from now on, on every target that took them.
    void HoldLoweredProtections();
    void Proc_ChangeMagni();
    void Proc_ScrollToTargetPos();
    /// Once the view is on the targets, a skill without damage starts its unit effect or its smoke.
    void StartEffectWithoutDamage();
    /// A continuous attack starts its blows on every target.
    void StartContinuousAttack();
    /// A roulette starts on each target, over the ailments that the skill may inflict.
    void StartRoulettes();
    void Proc_DispRoulette();
    void Proc_DispAttackEffect();
    void Proc_DispConcentrate();
    void Proc_ChangeMagni_D();
    void Proc_ScrollToTargetPos_D();
    void Proc_ContinuousAttack();
    void Proc_DispReflectAttack();
    void Proc_DispDamage();
    void Proc_DispSurviveEffect();
    void Proc_DispBuildingAnim();
    void Proc_DispUnitEffect();
    /// The sound of a unit effect, and a recovery's soldiers three seconds in.
    void PlayUnitEffectMoments(eDispUnitEffect entry);
    /// A changed scouting area is seen anew, and a narrowed skill area hidden, once the effect is over.
    void SettleUnitEffect(eDispUnitEffect entry);
    /// A skill sent back plays the effect again, now on its user.
    void ShowReflectedUnitEffect(eDispUnitEffect entry);
    void Proc_DispSmokeEffect();
    void Proc_ScrollToSKillUser();
    void Proc_DispAbsorbSoldier();
    void Proc_DispScroll();

    // Shared by the phases.
    void BeginSkillPresentation();
    void AfterLargeUnit();
    void RevealUnit(BattleUnit& unit, bool forUser);
    void StartConcentrate(bool retreat);
    void EndConcentrate();
    /// Only the targets and the user stay in view; with `withScapegoats` also the units that draw skills.
    void HideOthers(bool skipDead, bool withScapegoats = false);
    void MarkUserCellAndRedraw();
    /// Marks the skill's area, which for a skill aimed at one chosen unit is its cell alone.
    void MarkSkillArea();
    void MarkTargetCellOnly();
    void RedrawArea();
    void FreeTargetEffects(BattleUnit& unit);
    void FreeAllTargetEffects();
    /// The skill thrown back: the targets become those that took it and the user, which takes its hit.
    void PlayReflectedHit();
    /// The first of two effects is over: the delayed one follows on the targets that it hits, after the damage so far.
    void StartDelayedEffect(bool chargeShown);
    /// The attack's effect is over and nothing was thrown back: its damage and misses are shown.
    void ShowDamageAfterEffect(bool chargeShown);
    void MarkKeepArea();
    void StartAbsorb();
    int AbsorbedSoldiers() const;
    void ApplyRecovery();
    void NextUnitEffectAfterHits(bool checkMiss);
    eDispUnitEffect UpdateUnitEffectState();

    // ---- The forks, the finish, skip and abort
    bool ChangeStateReducePrevent();
    void ChangeStateAfterLargetUnit_InDirect();
    void ChangeStateAfterLargeUnit_Direct();
    void ResetTargetArray();
    bool IsSurviveUnitsExist() const;
    void SetSurviveEffectState();
    void ChangeStateFinish();
    void WriteFinalStatus(SkillTarget& target);
    void SkipAttackEffect();
    void SkipContinuousAttack();
    void SkipUnitEffect();
    /// How many messages the unit effect of this kind writes for the skill.
    int UnitEffectMessages(eDispUnitEffect entry) const;
    /// A target's list of messages jumps on to its last page; a single message is left to finish.
    void SkipToLastMessages(eDispUnitEffect entry, int messages);

    // ---- The unit effects
    void SetUnitEffect(eDispUnitEffect eff, bool checkMiss, bool dispOnSkillUser, bool onlyIncubation);
    /// A target's unit effect in the full presentation: how long it lasts, or nothing when it is not shown on it.
    std::optional<float> FullUnitEffect(const SkillTarget& target, SkillStage::UnitEffectCall& call, int& narrowed);
    /// The same in the short presentation, which heals as it shows a recovery's numbers and sets `healed`.
    std::optional<float> ShortUnitEffect(const SkillTarget& target, SkillStage::UnitEffectCall& call,
                                         bool onlyIncubation, bool& healed);
    /// A target that threw the skill back: its message, or the reflection's own effect.
    float ReflectedUnitEffect(BattleUnit& unit, SkillStage::UnitEffectCall& call);
    bool IsUnitEffectDisp() const;
    void StartAttackReflectEffect(float wait);
    void DispBeforeCancelMessage();
    glm::vec2 GetLineSkillCenteringOffset() const;

    // ---- Statuses, messages and banners
    void SetStatusChanges(bool checkIconTween);
    void SetCancelStatusChange();
    void updateDefenceInvalidStatusChange();
    void DispReflectMessage(BattleUnit& unit);
    void DispAvoidEffect(BattleUnit& unit);
    void DispPreventEffect();
    void SetScrollChangeJobMessage();
    void SetScrollincubationMessage();
    void SetGridPosAfterSkill();
    /// A siege's user spends its skill points on the skill.
    void ClearSkillPoint();
    std::vector<RDHTypes::StatusChangeRecord> RecordsAfterSkill(
        const SkillTarget& target, std::vector<RDHTypes::StatusChangeRecord> records) const;

    // ---- The attack effects
    /// The castle keep's own attack that goes with an effect; 0 for none.
    static int KeepAttackKind(eEffect id);
    /// Sets the camera's height on the target for the effect and gives the background's zoom; the delayed second
    /// effect knows fewer of them.
    float AimCamera(eEffect id, bool firstEffect);
    void ActivateAttackSkillEffect(eEffect effID);
    /// Sets the effect's wait and quake time and starts it; false where the effect plays no sounds of its own.
    bool StartAttackEffect(eEffect effID, std::string_view name);
    /// The effect's own sounds.
    void PlayAttackEffectSounds(eEffect effID);
    void UnitEffectDamage();
    void MultiWayEffect();
    void RicochetEffect();
    void ChargeEffect();

    // ---- Damage numbers and quakes
    void SetStartDamageCnt(bool delayDamage);
    void DispDamageInEffect();
    /// For a fan of arrows, the numbers of the hits whose arrows have landed; false for any other effect.
    bool ShowFanHits();
    /// The numbers of a charge's hits, once it has struck; false for any other skill.
    bool ShowChargeHits();
    void StartQuake();
    /// The great effects shake the board for seconds, more briefly in the simple presentation; false for any other.
    bool RollingQuake(eEffect id, bool simple);
    /// Stops the looping sound that is playing and keeps the one given in its place.
    void SwapLoopSe(Ref<AudioSource> source);
    void StopLoopSe();
    void DispSingleDamage();
    void DispCollectDamage();
    /// The hits of an effect that staged its numbers which it has not shown yet, up to the first that missed.
    void ShowHitsStillDue(SkillTarget& target, int limit);
    /// The hits of an effect that shows no numbers of its own, landing on the target together.
    void LandCollectedHits(SkillTarget& target, BattleSkillParam::eAttackSkillEffectID id);
    void LandCollectedDeadlyBlow(SkillTarget& target);
    void DispDelaySingleDamage();
    void DispDelayDamage();
    /// The numbers at the end of an attack effect, and every hit that the effect left unshown.
    void DispEndDamage();
    void DispUnshownHits(int from, int to);
    void DispMissMessage();
    void EndAttackEffect();
    void CheckPreventWait(ePreventState state, BattleUnit& unit);
    /// Takes the hit's soldiers off the target and shows it.
    /// Shows a hit that is not shown yet; returns the target's tolerance of it (-1 nullified, 1 for none shown).
    float ShowHit(SkillTarget& target, int hit, float shake, bool hitEffect, bool reflected = false);
    void MissMessage(BattleUnit& unit);
    void IconUp(BattleUnit& unit);

    std::shared_ptr<SkillStage> m_stage;
    std::shared_ptr<RDHTypes::BattleHistory> m_history;
    std::shared_ptr<BattleUnit> m_unit;
    BattleSkillParam::Ptr m_skillElem;
    RDHTypes::ActData m_act;
    int m_skillIndex = 0;
    glm::vec2 m_targetPos{};
    int m_AttackNum = 0;
    BattleSkillParam::eArea m_SkillAreaType{};

    SkillHits m_hits;

    State m_localState = State::Setup;
    float m_stateCnt = 0;
    float m_waitCnt = 0;
    float m_QuakeCnt = 0;
    float m_allWaitCnt = 0;
    float m_nameCnt = 0;
    float m_stopSECnt = 0;
    float m_centerOffsetY = 0.25f;
    SkillTiming::HitTimetable m_StartDamageCnt;
    ProcessPtr m_focusProc;
    std::array<int, 4> m_SkillEffectHandle{};
    std::vector<int> m_PreventEffectHandle;
    int m_ConcentrateEffectHandle = 0;
    Ref<AudioSource> m_ConcentrateAudioSource;
    Ref<AudioSource> m_loopSe;
    std::vector<Ref<AudioSource>> m_SeMultiAS;
    std::array<bool, 2> m_bPlayedEffectSe{};
    bool m_bReflect = false;
    bool m_bQuake = false;
    bool m_bSelfInTargets = false;
    bool m_bSkipEffect = false;
    bool m_bSkillDamageInUnitEffect = false;
    bool m_bDispDelayAttackEffect = false;
    bool m_bSkillRouletteWaitClose = false;
    bool m_bChargeShownDamage = false;
    bool m_bChargeEnded = false;
    /// A heal is written once, whether it is played to its end or skipped.
    bool m_bRecoveryApplied = false;
    UnitEffectQueue m_unitEffects;
    std::vector<int> m_surviveUnitList;
    std::vector<int> m_dispAvoidUnitList;
    std::vector<RDHTypes::ActResult> m_DefenceInvalidActResultList;
};

}  // namespace tw
