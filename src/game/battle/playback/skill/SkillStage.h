// What the playback of a skill needs of the battle screen: the battle and its settings, the units' presentations,
// the messages, effects, sounds and camera. The playback decides what is shown when and writes the outcome into the
// units; a stage only shows. BattleSkillStage is the battle screen's own; tests record what is asked of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/core/SoundManager.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

namespace tw {

class Battle;
class BattleUnit;
class AudioSource;
struct SkillHits;

class SkillStage {
public:
    using Skill = BattleSkillParam::Element;
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;
    using eSE = SoundManager::eSE;
    using Records = std::vector<RDHTypes::StatusChangeRecord>;

    /// What a unit's presentation is doing, as far as a skill waits for it. Settled is idle, gone or dead.
    enum class UnitState { Idle, Busy, UnitEffect, Reflect, Disappear, Dead };
    /// The colours of the floating texts: a gain, a loss, and a neutral notice.
    enum class MessageColor { Up, Down, Offset };

    /// A floating text over a unit.
    struct Message {
        std::string text;
        float delay = 0;
        MessageColor color = MessageColor::Offset;
        float yOffset = 8;
        float scale = 0.8f;
        float duration = 3;
        bool changeState = false;
        bool ignoreTimeScale = true;
    };

    /// One presentation of a skill's outcome on a target.
    struct UnitEffectCall {
        const Skill* skill = nullptr;
        int damage = 0;  ///< The target's first hit.
        BattleUnit* user = nullptr;
        eDispUnitEffect kind = eDispUnitEffect::NoDispEffect;
        float wait = 0;
        const RDHTypes::StatusChange* status = nullptr;  ///< The target's status after the skill.
        const Records* records = nullptr;
        GridCell targetPos{};
        int index = 0;         ///< The target's place among the targets.
        int effectNum = 0;     ///< Which of the skill's attack effects it belongs to.
        int startIndex = 0;    ///< The first of the status texts to show: those before it were read before a skip.
        float effectWait = 0;  ///< Seconds before an attack's own animation on the target starts.
        int attackNum = 0;     ///< The hits that an attack's animation shows on the target.
        /// When the target's hits are due while its attack animation plays: the first entry (a multi-way shot), or
        /// each entry as a share of `wait`, after `effectWait`. Empty: the playback times them.
        std::vector<float> damageCnt;
    };

    /// A hit of a skill on a target, its number and the target's reaction. The soldiers are already taken off.
    struct Hit {
        const Skill* skill = nullptr;  ///< The skill that deals it, whose kind colours its number.
        int damage = 0;
        bool deadlyBlow = false;
        float shakeTime = 0;
        bool hitEffect = true;
        bool reflected = false;
    };

    virtual ~SkillStage() = default;

    // ---- The battle and the player's settings ----

    virtual Battle& battle() = 0;
    /// Seconds of this frame, at the battle's speed.
    virtual float DeltaTime() const = 0;
    /// 1 shows skill effects in full, -1 leaves them out.
    virtual int battleSkillEffect() const = 0;
    virtual int battleSpeed() const = 0;
    virtual bool isSimpleSkillEffect() const = 0;
    virtual bool isSimpleIndirectSkillEffect() const = 0;
    /// The player holds fast-forward.
    virtual bool pressFF() const = 0;
    virtual bool InTutorial() const = 0;
    /// Holds the step queue until the tutorial lets it go on.
    virtual void PauseQueueForTutorial() = 0;

    // ---- The units' presentations ----

    virtual UnitState GetState(const BattleUnit& unit) const = 0;
    virtual void StateToIdle(BattleUnit& unit) = 0;
    /// The unit's sprite is drawn at all.
    virtual bool IsVisible(const BattleUnit& unit) const = 0;
    /// The user's cut-in with its large image; the user is idle again when it has ended.
    virtual void UseSkill(BattleUnit& user, const RDHTypes::ActData& act) = 0;
    /// Whether the large image could be cut short.
    virtual bool SkipLargeImage(BattleUnit& user) = 0;
    virtual void PlayIdleAnim_inSkill(BattleUnit& user) = 0;
    virtual void SetDirection(BattleUnit& unit, glm::vec2 target) = 0;
    /// Returns how long the presentation lasts.
    virtual float UnitEffect(BattleUnit& target, const UnitEffectCall& call) = 0;
    /// The list of raised or lowered values of one kind, from message `index` on.
    virtual void UnitEffect_OnlyUpDownMes(BattleUnit& target, const UnitEffectCall& call) = 0;
    /// The smoke that shows a hidden unit, for `wait` seconds.
    virtual void UnitEffect_CancelIncubation(BattleUnit& unit, float wait) = 0;
    /// Ends a running unit effect; the index of the message that it showed, or -1.
    virtual int SkipUnitEffect(BattleUnit& unit, bool endState) = 0;
    /// Stops the effects that the unit holds.
    virtual void FreeEffects(BattleUnit& unit) = 0;
    virtual void DeleteEffects(BattleUnit& unit) = 0;
    /// A unit effect that times a skill's hits itself has reached its next hit.
    virtual bool IsNextSkillDamageDisp(const BattleUnit& unit) const = 0;
    /// The unit's next hit has been shown; the one after it is awaited.
    virtual void IncrementSkillDamageIndex(BattleUnit& unit) = 0;
    /// Redraws the unit's skill gauge.
    virtual void SetDispSkill(BattleUnit& unit) = 0;
    virtual void UnitMessage(BattleUnit& unit, const Message& message) = 0;
    /// A floating text that stands at a place of the board, `lift` units above its cell.
    virtual void BoardMessage(glm::vec2 cell, float lift, const Message& message) = 0;
    /// Shows one hit on the target; returns the target's tolerance of the skill, -1 when it nullified the hit.
    virtual float HitSkillDamage(BattleUnit& user, BattleUnit& target, const Hit& hit) = 0;
    /// The continuous attack: the user runs over the targets and is idle when it has ended. The numbers of its hits
    /// are the playback's, as everywhere.
    virtual void MultiAttack(BattleUnit& user, const std::vector<BattleUnit*>& targets) = 0;
    virtual void SkipAttackState(BattleUnit& user) = 0;
    virtual void StartReflectAttack(BattleUnit& target, BattleUnit& user) = 0;
    virtual void PlayBuildingAnim(BattleUnit& keep, int anim) = 0;
    /// A castle keep's own attack of the given kind on the targets.
    virtual void KeepAttack(BattleUnit& keep, const std::vector<BattleUnit*>& targets, int kind) = 0;
    /// The roulette that stops on an ailment or a hit count; `flags` are the ailments that it offers.
    virtual void StartRoulette(BattleUnit& target, int hits, const std::vector<bool>& flags, int stopNum,
                               bool noTouch) = 0;
    virtual bool IsRouletteEnded(const BattleUnit& target) const = 0;
    virtual void StopRoulette(BattleUnit& target, bool immediately) = 0;
    virtual void CloseRoulette(BattleUnit& target) = 0;
    /// The survive effect, with its sound; the unit's soldiers are already set.
    virtual void Survive(BattleUnit& unit) = 0;
    /// The pictures of a new job; the unit has it already.
    virtual void ChangeJob(BattleUnit& unit, CardParam::eJobType job) = 0;
    virtual void SetIncubationColor(BattleUnit& unit) = 0;
    virtual void ResetColor(BattleUnit& unit) = 0;
    /// Shows the unit again after an ambush.
    virtual void Reveal(BattleUnit& unit) = 0;
    virtual void HideAvoidMessage(BattleUnit& unit) = 0;
    virtual void PlayAvoidAction(BattleUnit& unit) = 0;
    virtual void ResetRootPosition(BattleUnit& unit) = 0;
    /// Hides the user's sprite for effects that carry it along, and shows it again.
    virtual void HideUser(BattleUnit& user, bool moveAlong) = 0;
    virtual void ShowUser(BattleUnit& user) = 0;
    /// The soldiers lost flying from the target to the user's cell.
    virtual void AbsorbEffect(BattleUnit& target, GridCell to, float wait) = 0;

    // ---- The HUD ----

    virtual void SetCurrentUnit(BattleUnit* unit) = 0;
    /// Hides or shows the battle status bar.
    virtual void SetBattleStatusDisp(bool show) = 0;
    virtual void HideUnitStatus() = 0;
    virtual void DispUnitStatus(BattleUnit& unit) = 0;
    virtual void DispSkillString(const std::string& name, const std::string& explanation) = 0;
    virtual void HideSkillString() = 0;
    virtual void SetIconAlpha(BattleUnit& unit, float alpha) = 0;
    virtual void SetAllUnitIconAlpha(float alpha) = 0;
    /// Lays the unit's icon above it again.
    virtual void RaiseIcon(BattleUnit& unit) = 0;
    virtual void SetPUPIcon(BattleUnit& unit) = 0;
    /// The unit's up and down icons are in their tween, so that a status written now shows with it.
    virtual bool IsEndIconTween(const BattleUnit& unit) const = 0;
    virtual void ChangeGageDisp(BattleUnit& unit) = 0;
    /// Animates the status window of the unit's side from `hpBefore` to its soldiers now.
    virtual void AnimDamageGage(BattleUnit& unit, int hpBefore) = 0;
    /// The number of healed or drained soldiers over a cell.
    virtual void ActivateNumericsEffect(int amount, GridCell cell, float delay, bool overRecovery) = 0;
    virtual void UpdateStatusWindow(BattleUnit& unit) = 0;
    /// The scroll banner under the top of the screen; ReleaseScrollBanner rolls a shown one up.
    virtual void ScrollBanner(const std::string& text, bool blocker) = 0;
    virtual bool IsScrollBannerShown() const = 0;
    virtual void ReleaseScrollBanner() = 0;

    // ---- The board ----

    /// The camera steps that the playback runs itself: scrolling a cell to a screen point, and zooming the grid.
    virtual ProcessPtr MakeGridFocusing(glm::vec2 cell, float xOffset, float yOffset, float wait) = 0;
    virtual ProcessPtr MakeGridScaling(float scale) = 0;
    /// The background's zoom, and whether it has reached its value.
    virtual void SetUpZoom(float value, float seconds, glm::vec2 cell) = 0;
    virtual bool IsZoomIdle() const = 0;
    virtual float ZoomValue() const = 0;
    virtual void SetAutoClipSetting(bool on) = 0;
    /// Marks the skill's area around the cell, or one more cell of it; HighlightSkillArea then dims the map that the
    /// player sees round what is marked, or under fog of war draws the marked cells. With `quarterChip` the marked
    /// ground stands brighter than the dim, and under fog of war nothing is drawn.
    virtual void MarkSkillArea(int areaID, glm::vec2 pos, const Skill& skill,
                               const std::vector<BattleUnit*>& targets) = 0;
    virtual void MarkSkillCell(GridCell cell) = 0;
    /// Empties the marked area.
    virtual void InitSkillArea() = 0;
    virtual void HighlightSkillArea(bool quarterChip) = 0;
    virtual void HideSkillArea() = 0;
    /// Brings every chip and unit back to full colour and view.
    virtual void DispAllMapChip() = 0;
    virtual void DispAllUnit() = 0;
    /// Only these units stay in view, and with `showScapegoat` the units that draw skills onto themselves;
    /// `scapegoatOf` is the user when its act carries the scapegoat mark (`invSG`).
    virtual void ShowOnly(const std::vector<BattleUnit*>& units, bool skipDead, bool showScapegoat,
                          const BattleUnit* scapegoatOf) = 0;
    virtual void StartCameraQuake(float offset, bool vertical, float duration, bool forward, bool periodic) = 0;
    virtual void StopCameraQuake() = 0;
    virtual void Shake(BattleUnit& unit, float time, float amplitude, float delay) = 0;
    virtual void DimmerShow() = 0;
    virtual void DimmerHide() = 0;
    /// Ends the cut-in's own presentation.
    virtual void SettleCutIn() = 0;

    // ---- Effects and sounds ----

    /// Starts an attack effect by its name over the cell, for the resolved `targets`; the id that stops it, 0 when
    /// nothing plays.
    virtual int ActivateAttackEffect(std::string_view name, const Skill& skill, BattleUnit& user, glm::vec2 pos,
                                     int hits, const SkillHits& targets) = 0;
    virtual int ActivateConcentrateEffect(BattleUnit& user, bool retreat) = 0;
    virtual int ActivatePreventEffect(BattleUnit& unit, bool breaks) = 0;
    virtual int ActivateTouchLeadEffect() = 0;
    virtual bool IsEffectPlaying(int id) const = 0;
    /// Which hits of the effect's target (by its place among the targets) the effect has shown by itself: a fan of
    /// arrows shows each hit as its arrows land. Empty for an effect that shows none.
    virtual std::vector<bool> HitsShownByEffect([[maybe_unused]] int id, [[maybe_unused]] int target) const {
        return {};
    }
    /// The charge of the user over its route: `tracks` are where it starts, where it strikes beside its target and
    /// where it ends. The id that stops it, 0 when nothing plays; HitsShownByEffect tells when its hits land.
    virtual int ActivateChargeEffect([[maybe_unused]] const Skill& skill, [[maybe_unused]] BattleUnit& user,
                                     [[maybe_unused]] const std::vector<GridCell>& tracks,
                                     [[maybe_unused]] const SkillHits& targets) {
        return 0;
    }
    /// Ends a charge at once: its user stands where its route ends.
    virtual void EndChargeEffect([[maybe_unused]] int id) {}
    virtual void DeactivateEffect(int id) = 0;
    virtual void PlaySe(eSE se, float volume, float pitch, float delay = 0) = 0;
    virtual Ref<AudioSource> PlaySeMulti(eSE se, float volume, float pitch, float delay = 0) = 0;
    virtual Ref<AudioSource> PlaySeLoop(eSE se, float volume, float pitch) = 0;
    virtual void StopSeMulti(const Ref<AudioSource>& source) = 0;
};

}  // namespace tw
