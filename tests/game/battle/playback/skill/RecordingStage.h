// A stage for the skill playback that shows nothing and records what it is asked to show.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/playback/skill/SkillStage.h"

namespace tw {

// Length of one frame in seconds. DeltaTime() gives this fixed value on each call, so a playback
// takes the same number of steps on every run, whatever the machine's speed.
inline constexpr float kFrame = 1.0f / 30;

/// Records the hits, messages and sounds that the step asks for, with the time they came at.
class RecordingStage : public SkillStage {
public:
    // Keeps only a reference, so the battle has to outlive the stage and whatever holds it.
    explicit RecordingStage(Battle& battle) : m_battle(battle) {}

    // time is the value of now at the moment of the call, and damage is the number exactly as it
    // was passed in, special values included. The target is not owned and points to a unit of the
    // battle.
    struct ShownHit {
        float time;
        BattleUnit* target;
        int damage;
    };
    // In call order, with one entry for each call of HitSkillDamage, so a unit that is hit twice
    // appears twice.
    std::vector<ShownHit> hits;
    /// The roulettes started, each with the ailments that it offers.
    std::vector<std::pair<const BattleUnit*, std::vector<bool>>> roulettes;
    // Messages over a unit and messages on the board share this list in call order; which unit or
    // place they belonged to is not kept.
    std::vector<std::string> messages;
    // Filled by all three PlaySe methods. A looped sound is entered once, when it starts, and
    // stopping a sound leaves no trace.
    std::vector<eSE> sounds;
    // effects counts attack effects only; charge, concentrate, prevent and touch effects do not
    // raise it. quakes and banners count starts.
    int effects = 0, quakes = 0, banners = 0;
    // The stage's clock in seconds. Nothing in this class advances it, so a test that cares about
    // times has to add kFrame for each frame that it runs; otherwise each hit is recorded at 0.
    float now = 0;
    /// What each hit reports of the target's tolerance; -1 is a hit that the tolerance nullified.
    float tolerance = 1;
    // From here to tutorial: answers that a test chooses before or during a run. They are read
    // afresh at each question, so a change takes effect at the next one.
    int skillEffect = 1;
    bool simple = false;
    bool fastForward = false;
    bool tutorial = false;
    // Set when the step asks for the pause; the class never clears it, so a test that wants to see
    // a second pause has to reset it.
    bool queuePaused = false;
    // One entry for each update, so the same unit can be listed several times.
    std::vector<BattleUnit*> statusWindows;
    // Optional. Left empty, every unit counts as idle. StateToIdle() does not affect it, so a
    // function that reports another state has to change its own answer, or a wait for idle will
    // not end.
    std::function<UnitState(const BattleUnit&)> state;

    Battle& battle() override { return m_battle; }
    float DeltaTime() const override { return kFrame; }
    int battleSkillEffect() const override { return skillEffect; }
    int battleSpeed() const override { return 1; }
    bool isSimpleSkillEffect() const override { return simple; }
    bool isSimpleIndirectSkillEffect() const override { return simple; }
    bool pressFF() const override { return fastForward; }
    bool InTutorial() const override { return tutorial; }
    void PauseQueueForTutorial() override { queuePaused = true; }

    UnitState GetState(const BattleUnit& unit) const override { return state ? state(unit) : UnitState::Idle; }
    void StateToIdle(BattleUnit&) override {}
    bool IsVisible(const BattleUnit&) const override { return true; }
    void UseSkill(BattleUnit&, const RDHTypes::ActData&) override {}
    bool SkipLargeImage(BattleUnit&) override { return true; }
    void PlayIdleAnim_inSkill(BattleUnit&) override {}
    void SetDirection(BattleUnit&, glm::vec2) override {}
    float UnitEffect(BattleUnit&, const UnitEffectCall&) override { return 0; }
    void UnitEffect_OnlyUpDownMes(BattleUnit&, const UnitEffectCall&) override {}
    void UnitEffect_CancelIncubation(BattleUnit&, float) override {}
    int SkipUnitEffect(BattleUnit&, bool) override { return -1; }
    void FreeEffects(BattleUnit&) override {}
    void DeleteEffects(BattleUnit&) override {}
    bool IsNextSkillDamageDisp(const BattleUnit&) const override { return false; }
    void IncrementSkillDamageIndex(BattleUnit&) override {}
    void SetDispSkill(BattleUnit&) override {}
    void UnitMessage(BattleUnit&, const Message& message) override { messages.push_back(message.text); }
    void BoardMessage(glm::vec2, float, const Message& message) override { messages.push_back(message.text); }
    // Only records: the target's soldiers are not touched here. The same tolerance is reported for
    // every target, so a test that wants different answers has to change it between hits.
    float HitSkillDamage(BattleUnit&, BattleUnit& target, const Hit& hit) override {
        hits.push_back({now, &target, hit.damage});
        return tolerance;
    }
    void MultiAttack(BattleUnit&, const std::vector<BattleUnit*>&) override {}
    void SkipAttackState(BattleUnit&) override {}
    void StartReflectAttack(BattleUnit&, BattleUnit&) override {}
    void PlayBuildingAnim(BattleUnit&, int) override {}
    void KeepAttack(BattleUnit&, const std::vector<BattleUnit*>&, int) override {}
    // The flags are copied, so the entry still shows what was offered at the start if the caller
    // changes its list later.
    void StartRoulette(BattleUnit& unit, int, const std::vector<bool>& flags, int, bool) override {
        roulettes.push_back({&unit, flags});
    }
    // True from the first question, since no roulette turns here that could come to an end.
    bool IsRouletteEnded(const BattleUnit&) const override { return true; }
    void StopRoulette(BattleUnit&, bool) override {}
    void CloseRoulette(BattleUnit&) override {}
    void Survive(BattleUnit&) override {}
    void ChangeJob(BattleUnit&, CardParam::eJobType) override {}
    void SetIncubationColor(BattleUnit&) override {}
    void ResetColor(BattleUnit&) override {}
    void Reveal(BattleUnit&) override {}
    void HideAvoidMessage(BattleUnit&) override {}
    void PlayAvoidAction(BattleUnit&) override {}
    void ResetRootPosition(BattleUnit&) override {}
    void HideUser(BattleUnit&, bool) override {}
    void ShowUser(BattleUnit&) override {}
    void AbsorbEffect(BattleUnit&, GridCell, float) override {}

    void SetCurrentUnit(BattleUnit*) override {}
    void SetBattleStatusDisp(bool) override {}
    void HideUnitStatus() override {}
    void DispUnitStatus(BattleUnit&) override {}
    void DispSkillString(const std::string&, const std::string&) override {}
    void HideSkillString() override {}
    void SetIconAlpha(BattleUnit&, float) override {}
    void SetAllUnitIconAlpha(float) override {}
    void RaiseIcon(BattleUnit&) override {}
    void SetPUPIcon(BattleUnit&) override {}
    bool IsEndIconTween(const BattleUnit&) const override { return true; }
    void ChangeGageDisp(BattleUnit&) override {}
    void AnimDamageGage(BattleUnit&, int) override {}
    void ActivateNumericsEffect(int, GridCell, float, bool) override {}
    void UpdateStatusWindow(BattleUnit& unit) override { statusWindows.push_back(&unit); }
    void ScrollBanner(const std::string&, bool) override { ++banners; }
    // Stays false even right after ScrollBanner(), so waiting for a banner to go costs no frame;
    // banners tells that there was one.
    bool IsScrollBannerShown() const override { return false; }
    void ReleaseScrollBanner() override {}

    // No camera process is made, here or in MakeGridScaling(): the caller receives null and has
    // nothing to run.
    ProcessPtr MakeGridFocusing(glm::vec2, float, float, float) override { return nullptr; }
    ProcessPtr MakeGridScaling(float) override { return nullptr; }
    void SetUpZoom(float, float, glm::vec2) override {}
    bool IsZoomIdle() const override { return true; }
    float ZoomValue() const override { return 1; }
    void SetAutoClipSetting(bool) override {}
    void MarkSkillArea(int, glm::vec2, const Skill&, const std::vector<BattleUnit*>&) override {}
    void MarkSkillCell(GridCell) override {}
    void InitSkillArea() override {}
    void HighlightSkillArea(bool) override {}
    void HideSkillArea() override {}
    void DispAllMapChip() override {}
    void DispAllUnit() override {}
    void ShowOnly(const std::vector<BattleUnit*>&, bool, bool, const BattleUnit*) override {}
    void StartCameraQuake(float, bool, float, bool, bool) override { ++quakes; }
    void StopCameraQuake() override {}
    void Shake(BattleUnit&, float, float, float) override {}
    void DimmerShow() override {}
    void DimmerHide() override {}
    void SettleCutIn() override {}

    // The id 0 is never kCharge, so HitsShownByEffect() has no flags for an attack effect.
    int ActivateAttackEffect(std::string_view, const Skill&, BattleUnit&, glm::vec2, int, const SkillHits&) override {
        ++effects;
        return 0;
    }
    int ActivateConcentrateEffect(BattleUnit&, bool) override { return 0; }
    int ActivatePreventEffect(BattleUnit&, bool) override { return 0; }
    int ActivateTouchLeadEffect() override { return 0; }
    // True for any id, even after DeactivateEffect(). A loop that waits for this to turn false
    // would not end.
    bool IsEffectPlaying(int) const override { return true; }
    /// A charge strikes so many seconds after it sets off; 0 makes no charge.
    static constexpr int kCharge = 77;
    // Only one start time is kept, so a second charge overwrites the first, and both have the same
    // id.
    float chargeStrikes = 0, chargeBegan = 0;
    // Counts each request to end a charge, whatever id it names.
    int chargeEnds = 0;
    // With a delay of 0 or less the answer is 0, the same as for the other effects, and
    // chargeBegan keeps its old value.
    int ActivateChargeEffect(const Skill&, BattleUnit&, const std::vector<GridCell>&, const SkillHits&) override {
        if (chargeStrikes <= 0) return 0;
        chargeBegan = now;
        return kCharge;
    }
    // Gives one flag, not one for each hit, and an empty list for an id other than the charge's.
    // With chargeStrikes at 0.5 and a start at 2.0, the flag is false at 2.4 and true from 2.5 on.
    // It depends on now, so it stays false while the clock stands still.
    std::vector<bool> HitsShownByEffect(int id, int) const override {
        if (id != kCharge) return {};
        return {now - chargeBegan >= chargeStrikes};
    }
    void EndChargeEffect(int) override { ++chargeEnds; }
    void DeactivateEffect(int) override {}
    void PlaySe(eSE se, float, float, float) override { sounds.push_back(se); }
    // The sound is noted, but the returned handle is empty, as in PlaySeLoop(); StopSeMulti()
    // therefore accepts it and does nothing.
    Ref<AudioSource> PlaySeMulti(eSE se, float, float, float) override {
        sounds.push_back(se);
        return {};
    }
    Ref<AudioSource> PlaySeLoop(eSE se, float, float) override {
        sounds.push_back(se);
        return {};
    }
    void StopSeMulti(const Ref<AudioSource>&) override {}

private:
    Battle& m_battle;
};

}  // namespace tw
