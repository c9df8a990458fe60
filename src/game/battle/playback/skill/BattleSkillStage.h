// The battle screen as the skill playback's stage. It reaches the controller, the shared dimmer and banner, the
// effects made by name and the sounds; the units' and the HUD's presentations are still to come, and until then a
// unit is always settled and shows nothing of a skill but its numbers' effect on the battle.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "game/battle/playback/skill/SkillStage.h"

namespace tw {

class BattleAnimEffectManager;
class BattleMainManager;
class BattleSkillRoulette;

class BattleSkillStage final : public SkillStage {
public:
    /// The stage of the running battle screen, which must exist.
    static std::shared_ptr<SkillStage> Make();

    Battle& battle() override;
    float DeltaTime() const override;
    int battleSkillEffect() const override;
    int battleSpeed() const override;
    bool isSimpleSkillEffect() const override;
    bool isSimpleIndirectSkillEffect() const override;
    bool pressFF() const override;
    bool InTutorial() const override;
    void PauseQueueForTutorial() override;

    UnitState GetState(const BattleUnit& unit) const override;
    void StateToIdle(BattleUnit& unit) override;
    bool IsVisible(const BattleUnit& unit) const override;
    void UseSkill(BattleUnit& user, const RDHTypes::ActData& act) override;
    bool SkipLargeImage(BattleUnit& user) override;
    void PlayIdleAnim_inSkill(BattleUnit& user) override;
    void SetDirection(BattleUnit& unit, glm::vec2 target) override;
    float UnitEffect(BattleUnit& target, const UnitEffectCall& call) override;
    void UnitEffect_OnlyUpDownMes(BattleUnit& target, const UnitEffectCall& call) override;
    void UnitEffect_CancelIncubation(BattleUnit& unit, float wait) override;
    int SkipUnitEffect(BattleUnit& unit, bool endState) override;
    void FreeEffects(BattleUnit& unit) override;
    void DeleteEffects(BattleUnit& unit) override;
    bool IsNextSkillDamageDisp(const BattleUnit& unit) const override;
    void IncrementSkillDamageIndex(BattleUnit& unit) override;
    void SetDispSkill(BattleUnit& unit) override;
    void UnitMessage(BattleUnit& unit, const Message& message) override;
    void BoardMessage(glm::vec2 cell, float lift, const Message& message) override;
    float HitSkillDamage(BattleUnit& user, BattleUnit& target, const Hit& hit) override;
    void MultiAttack(BattleUnit& user, const std::vector<BattleUnit*>& targets) override;
    void SkipAttackState(BattleUnit& user) override;
    void StartReflectAttack(BattleUnit& target, BattleUnit& user) override;
    void PlayBuildingAnim(BattleUnit& keep, int anim) override;
    void KeepAttack(BattleUnit& keep, const std::vector<BattleUnit*>& targets, int kind) override;
    void StartRoulette(BattleUnit& target, int hits, const std::vector<bool>& flags, int stopNum,
                       bool noTouch) override;
    bool IsRouletteEnded(const BattleUnit& target) const override;
    void StopRoulette(BattleUnit& target, bool immediately) override;
    void CloseRoulette(BattleUnit& target) override;
    void Survive(BattleUnit& unit) override;
    void ChangeJob(BattleUnit& unit, CardParam::eJobType job) override;
    void SetIncubationColor(BattleUnit& unit) override;
    void ResetColor(BattleUnit& unit) override;
    void Reveal(BattleUnit& unit) override;
    void HideAvoidMessage(BattleUnit& unit) override;
    void PlayAvoidAction(BattleUnit& unit) override;
    void ResetRootPosition(BattleUnit& unit) override;
    void HideUser(BattleUnit& user, bool moveAlong) override;
    void ShowUser(BattleUnit& user) override;
    void AbsorbEffect(BattleUnit& target, GridCell to, float wait) override;

    void SetCurrentUnit(BattleUnit* unit) override;
    void SetBattleStatusDisp(bool show) override;
    void HideUnitStatus() override;
    void DispUnitStatus(BattleUnit& unit) override;
    void DispSkillString(const std::string& name, const std::string& explanation) override;
    void HideSkillString() override;
    void SetIconAlpha(BattleUnit& unit, float alpha) override;
    void SetAllUnitIconAlpha(float alpha) override;
    void RaiseIcon(BattleUnit& unit) override;
    void SetPUPIcon(BattleUnit& unit) override;
    bool IsEndIconTween(const BattleUnit& unit) const override;
    void ChangeGageDisp(BattleUnit& unit) override;
    void AnimDamageGage(BattleUnit& unit, int hpBefore) override;
    void ActivateNumericsEffect(int amount, GridCell cell, float delay, bool overRecovery) override;
    void UpdateStatusWindow(BattleUnit& unit) override;
    void ScrollBanner(const std::string& text, bool blocker) override;
    bool IsScrollBannerShown() const override;
    void ReleaseScrollBanner() override;

    ProcessPtr MakeGridFocusing(glm::vec2 cell, float xOffset, float yOffset, float wait) override;
    ProcessPtr MakeGridScaling(float scale) override;
    void SetUpZoom(float value, float seconds, glm::vec2 cell) override;
    bool IsZoomIdle() const override;
    float ZoomValue() const override;
    void SetAutoClipSetting(bool on) override;
    void MarkSkillArea(int areaID, glm::vec2 pos, const Skill& skill, const std::vector<BattleUnit*>& targets) override;
    void MarkSkillCell(GridCell cell) override;
    void InitSkillArea() override;
    void HighlightSkillArea(bool quarterChip) override;
    void HideSkillArea() override;
    void DispAllMapChip() override;
    void DispAllUnit() override;
    void ShowOnly(const std::vector<BattleUnit*>& units, bool skipDead, bool showScapegoat,
                  const BattleUnit* scapegoatOf) override;
    void StartCameraQuake(float offset, bool vertical, float duration, bool forward, bool periodic) override;
    void StopCameraQuake() override;
    void Shake(BattleUnit& unit, float time, float amplitude, float delay) override;
    void DimmerShow() override;
    void DimmerHide() override;
    void SettleCutIn() override;

    std::vector<bool> HitsShownByEffect(int id, int target) const override;
    int ActivateChargeEffect(const Skill& skill, BattleUnit& user, const std::vector<GridCell>& tracks,
                             const SkillHits& targets) override;
    void EndChargeEffect(int id) override;
    int ActivateAttackEffect(std::string_view name, const Skill& skill, BattleUnit& user, glm::vec2 pos, int hits,
                             const SkillHits& targets) override;
    int ActivateConcentrateEffect(BattleUnit& user, bool retreat) override;
    int ActivatePreventEffect(BattleUnit& unit, bool breaks) override;
    int ActivateTouchLeadEffect() override;
    bool IsEffectPlaying(int id) const override;
    void DeactivateEffect(int id) override;
    void PlaySe(eSE se, float volume, float pitch, float delay) override;
    Ref<AudioSource> PlaySeMulti(eSE se, float volume, float pitch, float delay) override;
    Ref<AudioSource> PlaySeLoop(eSE se, float volume, float pitch) override;
    void StopSeMulti(const Ref<AudioSource>& source) override;

private:
    explicit BattleSkillStage(Ref<BattleMainManager> controller) : m_controller(std::move(controller)) {}
    BattleMainManager& controller() const;
    Vector3 CellInWorld(glm::vec2 cell) const;
    /// How much of the unit shows on the board beside the others.
    static void SetSceneAlpha(BattleUnit& unit, float alpha);
    /// The tint of a skill's picture made by name, by the colour of its row; none keeps the picture's own colours.
    static std::optional<Color> SkillTint(BattleSkillParam::eEffectColor colour);
    /// The skill animations of the battle's effect manager that one attack effect started (in
    /// BattleSkillStage_AttackEffects.cpp); 0 when the manager has none for it.
    int ActivateSkillAnimation(BattleSkillParam::eAttackSkillEffectID id, const Skill& skill, BattleUnit& user,
                               glm::vec2 pos, int hits, const SkillHits& targets);
    /// Starts the animation aimed at the cell, or along the user's facing, and adds its handles to `made`; false when
    /// the effect has none.
    bool ActivateAimedAnimation(BattleAnimEffectManager& fx, BattleSkillParam::eAttackSkillEffectID id,
                                const Skill& skill, BattleUnit& user, glm::vec2 pos, int hits, const SkillHits& targets,
                                std::vector<int>& made);
    /// The effect made by name, for the effects that the manager has no animation for.
    int ActivateNamedEffect(std::string_view name, const Skill& skill, glm::vec2 pos);

    Ref<BattleMainManager> m_controller;
    /// The reel over each target of a roulette skill, by the unit's id.
    std::map<int, Ref<BattleSkillRoulette>> m_roulettes;
    /// The ids of the manager's animations behind each id that this stage gave out for them. These ids start high,
    /// apart from the tickets of the effects made by name.
    std::map<int, std::vector<int>> m_animations;
    int m_lastAnimation = kFirstAnimation - 1;
    static constexpr int kFirstAnimation = 1 << 30;
};

}  // namespace tw
