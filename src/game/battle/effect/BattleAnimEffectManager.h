// The battle's owner of short-lived presentations: banners, the first-move roulette, the result scroll and scene,
// countdowns and the like. Each factory copies one template of the battle scene, lets the effect set itself up,
// registers it and returns its id; callers keep only the id and poll, stop or forget it. The registry (the base
// class) destroys every finished effect on its next update.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/api/records/Siege.h"
#include "game/battle/effect/BattleTreasureEffects.h"
#include "game/battle/effect/BattleUnitEffect_OnlyMes.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/effect/skill/BattleChargeSkillEffect.h"
#include "game/battle/effect/skill/BattleCoverEffects.h"
#include "game/battle/effect/skill/BattleStrikeEffects.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/AnimEffectManager.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BattleTypes.h"
#include "game/master/GridCell.h"

namespace tw {

class Atlas;
class BattleDeadAnimeController;
class BattleSkillRoulette;
class BattleUnitEffect_ChangeScoutArea;
class BattleUnitEffect_ChangeTolerance;
class BattleUnitEffect_Reflect;
class BattleUnit;
class Template;
class Texture;

class BattleAnimEffectManager : public AnimEffectManager {
    COMPONENT(BattleAnimEffectManager, AnimEffectManager);

public:
    /// The kinds of the end-of-battle message.
    enum class eEndType { TimeUp = 0, Annihilation = 1, Occupation = 2, DefenceSuccess = 3, BossBattle = 4 };

    static inline Ref<BattleAnimEffectManager> s_Instance;
    static Ref<BattleAnimEffectManager> Instance() { return s_Instance; }

    /// The skill icon atlas, for the skill roulette.
    void SetSkillIconAtlas(const std::vector<std::shared_ptr<Atlas>>& atl);
    const std::shared_ptr<Atlas>& skillIconAtlas() const { return m_SkillIconAtlas; }

    /// Recolours the particle systems of the last skill effect, numbered depth first, but those in `ignoreList`;
    /// -1 keeps the template's colours. Alpha stays as it was.
    void SetColor(int particleStartColor, const std::vector<int>& ignoreList, bool isColorOverLifeTime);

    // ---- Banners and displays. Each returns the new effect's id.
    int ActivateStartEffect();
    int ActivateEndEffect();
    int ActivateEndMessageEffect(eEndType endType, bool bBattleWin);
    int ActivateTurnChangeEffect(BattleUtil::eCorps corps);
    int ActivateTurnStartEffect(BattleUtil::eCorps corps);
    int ActivateTurnEndEffect(BattleUtil::eCorps corps);
    int ActivateBattleNotStartedYetEffect();
    int ActivateBattleWillStartSoonEffect();
    int ActivateBattleWaitingTimeEffect();
    int ActivateNextTurnWaitingTimeEffect();
    int ActivateFirstmoveRouletteEffect(BattleUtil::eCorps corps);

    /// A fallen commander's retreat: its card picture and the scroll banner. `anim` receives the controller, whose
    /// state is idle once the announcement is over; `id` is the commander's card.
    int ActivateDeadAnimeEffect(Ref<BattleDeadAnimeController>& anim, BattleUnit* unit, int id, bool isAnnihilation);

    // ---- Texts and marks over the field.
    /// A floating text. With `localpos` it stands at `position` in `parent`'s space (a cell under the board's effect
    /// root); otherwise at the world point `position`, moved by `offset` in its parent's space.
    int ActivateUnitMessageEffect(Vector3 position, const Ref<SceneObject>& parent, const std::string& text,
                                  Color color, float delay, bool unDispAtTime, Vector3 offset,
                                  Ref<BattleUnitMessage>* unitMessage = nullptr,
                                  clsCommonDefine::eLayer layer = clsCommonDefine::UiHeightGame,
                                  BattleUnitMessage::eMoveType moveType = BattleUnitMessage::eMoveType::NoMove,
                                  bool localpos = false, float duration = 3,
                                  UITweener::Style style = UITweener::Style::Once, float textScale = 1,
                                  float interval_coef = 1, bool ignoreTimeScale = false);
    /// The texts of a status change over a unit, from text `start_index` on; it stays until deactivated.
    int ActivateUnitEffectOnlyMes(Vector3 pos, float zoom_scale, const StatusChangeTexts::Change& change,
                                  BattleSkillParam::eDispUnitEffect d_eff, int start_index,
                                  const BattleUnitEffect_OnlyMes::Presentation& presentation);
    /// The balloon over a unit, at `pos` in `parent`'s space; it stays until deactivated.
    int ActivateExclamationEffect(Vector3 pos, Vector3 scale, const Ref<SceneObject>& parent);

    /// A number of soldiers that rises over the middle of a board's cell after `delay` seconds, in the colour of its
    /// kind (a recovery, an over-recovery); it goes by itself. None outside a battle's board.
    static Ref<SceneObject> ActivateNumericsEffect(int num, float delay, GridCell cell, BattleHitLook::eNumColor color,
                                                   float size = kCellNumberSize);
    static constexpr float kCellNumberSize = 0.125f;
    /// The smoke in which `unit` hides, at the world point `pos`; it stays until deactivated.
    int ActivateBehindSmokeEffect(Vector3 pos, float zoom_scale, BattleUnit& unit);
    /// The window of the values that a cancel took away, at the world point `pos`, their icons from the first atlas of
    /// `atl`; -1, and nothing made, when it took none.
    int ActivateCancelEffect(const std::vector<std::shared_ptr<Atlas>>& atl, Vector3 pos,
                             const BattleCancelWindow::Changes& ch_st);

    /// The reel over a skill's target at the world point `pos`, which stops on `stopNum`; `eff` receives it.
    int ActivateRouletteEffect(Vector3 pos, int atkNum, const std::vector<bool>& stateChangeFlg, int stopNum,
                               bool noTouch, Ref<BattleSkillRoulette>& eff);

    /// The smoke where a doomed unit's count ran out, at the world point `pos`; it stays until deactivated.
    int ActivateDoomEffect(Vector3 pos, float zoom_scale);
    /// The hint to tap the player's own roulette; it stays until deactivated.
    int ActivateTouchLeadEffect();
    /// The burst at the fierce-point counter of `corps` on the status bar, for a rise or with `lvUp` a new level; it
    /// stays until deactivated.
    int ActivateRiseQuadEffect(BattleUtil::eCorps corps, bool lvUp);
    /// The sparkle over the result window's box of the clear bonus, at `x` along the manager's space; it stays until
    /// deactivated.
    int ActivateUSClearBonus(float x);

    // ---- Treasure.
    /// The box where a unit fell, at the world point `pos`; a united siege's box wears `tex`.
    int ActivateTreasureBoxEffect(Vector3 pos, float zoom_scale, BattleTreasureEffect::eType type,
                                  const std::shared_ptr<Texture>& tex, int index);
    /// The announcement of what the box held; `eff` receives it, for the drop step to start and poll.
    int ActivateGetTreasureEffect(Ref<BattleGetTreasureEffect>& eff, BattleGetTreasureEffect::eTreasureType type,
                                  long long value);

    // ---- Skill animations over the board (BattleAnimEffectManager_Skills.cpp). Positions are world points; a
    // missing template gives -1.
    using Skill = BattleSkillParam::Element;
    /// The three area attacks' bursts over the aimed cell `t_pos`: a close blow, a rain of arrows and the volleys of
    /// guns. `targets` are the struck units, of whom the first is followed; `user` used the skill, whose area it
    /// takes (the skill's own without a user).
    int ActivateAreaRushAttackEffect(Vector3 pos, float zoom_scale, const Skill& elem, const BattleUnit* user,
                                     GridCell t_pos, const std::vector<BattleUnit*>& targets, int atk_num);
    int ActivateAreaArrowAttackEffect(Vector3 pos, float zoom_scale, const Skill& elem, const BattleUnit* user,
                                      GridCell t_pos, const std::vector<BattleUnit*>& targets, int atk_num);
    int ActivateAreaGunAttackEffect(Vector3 pos, float zoom_scale, const Skill& elem, const BattleUnit* user,
                                    GridCell t_pos, const std::vector<BattleUnit*>& targets, int atk_num);
    int ActivateCuttingAttackEffect(Vector3 pos, const Skill& elem, int atk_num);
    /// Turned by the attacker's facing `dir`.
    int ActivateThrustRushEffect(Vector3 pos, eDirection dir, const Skill& elem, int atk_num);
    int ActivateTornadoEffect(Vector3 pos, const Skill& elem, int atk_num);
    int ActivateRiseLineEffect(Vector3 pos, eDirection dir, int len, const Skill& elem, int atk_num);
    int ActivateWaveLineEffect(Vector3 pos, eDirection dir, int areaID, const Skill& elem, int atk_num);
    int ActivateCannonEffect(Vector3 pos, const Skill& elem, int atk_num);
    /// Without a skill row, the plain bolt over one unit at the world point `t_pos`.
    int ActivateThunderBoltEffect(int areaID, Vector2 t_pos, std::span<const GridCell> targets,
                                  BattleSkillParam::eSPAreaID sp_areaID, const Skill* elem, int atk_num);
    int ActivateFourDirShotEffect(int effectID, int areaID, GridCell t_pos, std::span<const GridCell> targets,
                                  BattleSkillParam::eSPAreaID sp_areaID, const Skill& elem, int atk_num);
    int ActivateFireSnareEffect(Vector3 pos, int areaID, GridCell t_pos, std::span<const GridCell> targets,
                                BattleSkillParam::eSPAreaID sp_areaID, const Skill& elem, int atk_num);
    int ActivateMeteorEffect(Vector3 pos, int areaID, const Skill& elem, int atk_num);
    int ActivateFireArrowsEffect(Vector3 pos, int areaID, const Skill& elem, int atk_num);
    int ActivateTidalWaveEffect(const Skill& elem, int atk_num);
    int ActivateEarthQuakeEffect(const Skill& elem, int atk_num);
    int ActivateExplosionEffect(const Skill& elem, int atk_num);
    int ActivateMushroomCloudEffect(const Skill& elem, int atk_num);
    int ActivateBigMeteorEffect(const Skill& elem, int atk_num);
    int ActivateBlizzardEffect(const Skill& elem, int atk_num);
    int ActivateProtonBeamEffect(const Skill& elem, int atk_num);
    int ActivatePneumaticSlashEffect(const Skill& elem, int atk_num);
    int ActivatePoisonousBogEffect(const Skill& elem, int atk_num);
    int ActivateFreezingFallEffect(const Skill& elem, int atk_num);
    int ActivateBallLightningEffect(const Skill& elem, int atk_num);
    int ActivateJavelinEffect(const Skill& elem, int atk_num);
    int ActivateExtraBoldLaserEffect(Vector3 pos, eDirection dir, int areaID, const Skill& elem, int atk_num);
    int ActivateElectricalEmissionEffect(const Skill& elem, int atk_num);
    int ActivateCrackEffect(const Skill& elem, int atk_num);
    /// The animation over the whole board of an effect that needs only its skill and hits; nothing for any other.
    std::optional<int> ActivateBoardSkillEffect(BattleSkillParam::eAttackSkillEffectID id, const Skill& elem,
                                                int atk_num);
    /// One laser from `player` onto each target; `avoid` says, for each, that it avoided the skill.
    int ActivateHomingLaserEffect(const Skill& elem, BattleUnit& player, int atk_num,
                                  const std::vector<BattleUnit*>& target, const std::vector<bool>& avoid);
    /// A light that bounces about the screen and then strikes the world point `pos` under `target`, after `wait`
    /// seconds; made once for each target of a ricochet.
    int ActivateRicochetEffect(Vector3 centerPos, Vector3 pos, BattleUnit* target, float wait, const Skill* elem);
    /// `attackNum` shots at the world point `pos` after `wait` seconds; made once for each target of a multi-way shot.
    int ActivateMultiWayEffect(Vector3 pos, float scale, int attackNum, float wait, const Skill* elem);
    /// A slash on every target and an after-image of `unit` dashing to it; `attack_num` and `deadlyBlow` hold each
    /// target's strokes and deadly blows. The animation colours itself.
    int ActivateDimSlashEffect(BattleUnit& unit, Vector3 pos, const std::vector<BattleUnit*>& targets,
                               const std::vector<int>& attack_num, const std::vector<std::vector<bool>>& deadlyBlow,
                               const Skill& elem);
    /// An army that charges across the field while `attacker` strikes towards `tarPos`.
    int ActivateKingsArmyEffect(const Skill& elem, BattleUnit* attacker, GridCell tarPos);
    /// A fan of spears thrown from the world point `from` at the world point `target`, one after another.
    int ActivateSpearSlowEffect(const Skill& elem, BattleUnit* attacker, Vector3 from, Vector3 target);
    /// Arrows at every target of an arrow skill aimed at the cell `tarPos`: a volley, random arrows or a fan, which
    /// differ only in the effect id given to the animation. `damage` holds each target's hits.
    int ActivateVolleyEffect(GridCell tarPos, BattleUnit* attacker, const std::vector<BattleUnit*>& targets,
                             const Skill& elem, const std::vector<std::vector<int>>& damage);
    int ActivateRandArrowEffect(GridCell tarPos, BattleUnit* attacker, const std::vector<BattleUnit*>& targets,
                                const Skill& elem, const std::vector<std::vector<int>>& damage);
    int ActivateFanArrowEffect(GridCell tarPos, BattleUnit* attacker, const std::vector<BattleUnit*>& targets,
                               const Skill& elem, const std::vector<std::vector<int>>& damage);
    /// A charge of `attacker` over `tracks` (where it starts, where it strikes, where it ends), whose world points are
    /// `points`; without a unit (a gallery) `standIn` runs. It ends by itself once the attacker stands.
    int ActivateChargeAttackEffect(const Ref<SceneObject>& parent, const std::vector<GridCell>& tracks,
                                   const std::vector<Vector3>& points, const Skill& elem, BattleUnit* attacker,
                                   eDirection dir, std::vector<BattleChargeSkillEffect::Target> targets,
                                   const Ref<SceneObject>& standIn = {});
    /// An arrow from the world point `from` that flies through the world point `pos`, or into it.
    int ActivateThroughArrowEffect(Vector3 pos, const Skill& elem, Vector3 from);
    int ActivateHitArrowEffect(Vector3 pos, const Skill& elem, Vector3 from);
    /// The rapid fire of `attacker` at the cell `tarPos`, cracking the view's glass.
    int ActivateGlassBulletHoleEffect(const Skill& elem, BattleUnit* attacker, GridCell tarPos);
    /// The ambusher's image striking `target` from behind at the world point `pos`; it deals `damage`, one value for
    /// each hit, and ends by itself.
    int ActivateBackStabEffect(Vector3 pos, BattleUnit& attacker, BattleUnit& target, std::vector<int> damage);
    /// The flash over the field, after `delay` seconds.
    int ActivateFlashEffect(float delay);
    /// The fall of the castle keep standing at the world point `pos`: it shakes and burns, smoke climbs from its
    /// roofs, tiles fly, and dust rolls out from its base as it sinks. It lasts until it is deactivated.
    int ActivateCastleFallEffect(Vector3 pos);
    /// The weight that bears down on a unit at the world point `pos` when a skill takes a share of its soldiers; it
    /// keeps its own colours and lasts until it is deactivated.
    int ActivateGravityEffect(Vector3 pos, const Skill& elem);
    /// The widening or narrowing (`d_eff`) of `unit`'s sight by a skill, at the world point `pos`; the fog of its
    /// side follows it step by step.
    int ActivateChangeScoutAreaEffect(Ref<BattleUnitEffect_ChangeScoutArea>& unit_eff, Vector3 pos, float zoom_scale,
                                      BattleUnit& unit, const Skill& elem, BattleSkillParam::eDispUnitEffect d_eff);
    /// The lengthening or shortening (`d_eff`) of the turns of a unit's effects, at the world point `pos`.
    int ActivateChangeTurnEffect(Vector3 pos, float zoom_scale, const Skill& elem,
                                 BattleSkillParam::eDispUnitEffect d_eff);
    /// The hardening or weakening (`d_eff`: UpTolerance, DownTolerance, CancelState) of `target` against attacks, at
    /// the world point `pos`; `sc` is its status before the skill `elem` (none for a lifted doom), `nsc` after it.
    int ActivateChangeToleranceEffect(Ref<BattleUnitEffect_ChangeTolerance>& unit_eff, Vector3 pos, float zoom_scale,
                                      BattleUnit* target, const Skill* elem, BattleSkillParam::eDispUnitEffect d_eff,
                                      const RDHTypes::StatusChange& sc, const RDHTypes::StatusChange& nsc);
    /// The reflecting ward at the world point `pos`: granted by the skill `elem` with `addEffect`, or flashing for
    /// `wait` seconds while the unit sends back what `sc` names.
    int ActivateReflectEffect(Ref<BattleUnitEffect_Reflect>& unit_eff, Vector3 pos, float zoom_scale, const Skill* elem,
                              const RDHTypes::StatusChange& sc, bool addEffect, float wait);
    /// The gathering of force on `unit` at `target`; `type` is a BattleConcentrateEffect::eType. Its gathering
    /// stands `offset_y` above the unit.
    int ActivateConcentrateEffect(float zoom_scale, BattleUnit& unit, const Ref<SceneObject>& target, GridCell tarPos,
                                  const Ref<SceneObject>& parent, int type, float speed, float offset_y);
    /// Lights flying along curves from `staPos` to `tarPos`, both in `parent`'s space (the manager's without one).
    int ActivateRisingEffect(Vector3 staPos, Vector3 tarPos, const Ref<SceneObject>& parent, Color trailColor,
                             bool trail, int num, bool tail, float spd_coef);
    /// Over a unit whose protection stops a status change; `break_tol` when the protection breaks with it.
    int ActivatePreventEffect(Vector3 pos, const Skill* elem, float delay, bool break_tol);
    /// The template of a skill attack slot, for a test or a gallery; none past the table.
    std::shared_ptr<Template> SkillTemplate(int slot) const;
    /// The templates of the strike from behind and of the smoke, for a gallery.
    const std::shared_ptr<Template>& BackStabTemplate() const { return m_battleBackStabEffectTemplate; }
    const std::shared_ptr<Template>& BehindSmokeTemplate() const { return m_battleBehindSmokeEffectTemplate; }
    const std::shared_ptr<Template>& RiseQuadTemplate() const { return m_RiseQuadTemplate; }

private:
    int ArrowSkill(BattleSkillParam::eAttackSkillEffectID id, GridCell tarPos, BattleUnit* attacker,
                   const std::vector<BattleUnit*>& targets, const Skill& elem,
                   const std::vector<std::vector<int>>& damage);

public:
    // ---- The result: the scroll banner and the scene beside it.
    int ActivateResultCommonEffect(GameServer::eBattleResult result, BattleUtil::eCorps corps, bool isAbort);
    int ActivateResultCommonEffect(GameServer::eWTBattleResult result, BattleUtil::eCorps corps, bool isAbort);
    /// Plays the result's jingle. -1, and no sound, for a result outside win, loss and draw.
    int ActivateResultEffect(GameServer::eBattleResult result, bool isAbort);
    /// The united siege's form: won or lost as the player's side stands; there is no draw.
    int ActivateResultEffect(GameServer::eWTBattleResult result, bool isAbort);
    /// Whether the player's side won a united siege of this result: allies in a united front share a win.
    static bool SiegeWon(GameServer::eWTBattleResult result);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Copies a template under this object and registers the effect of type `Effect` that it carries.
    template <class Effect>
    Ref<Effect> Make(const std::shared_ptr<Template>& source, const Ref<SceneObject>& parent = {});
    int Register(const Ref<AnimEffectBase>& effect) { return effect ? Add(effect) : -1; }
    std::shared_ptr<Template> m_startEffectTemplate;
    std::shared_ptr<Template> m_endEffectTemplate;
    std::shared_ptr<Template> m_endMessageEffectTemplate;
    std::shared_ptr<Template> m_turnChangeEffectTemplate;
    std::shared_ptr<Template> m_battleNotStartedYetEffectTemplate;
    std::shared_ptr<Template> m_battleWillStartSoonEffectTemplate;
    std::shared_ptr<Template> m_battleWaitingTimeEffectTemplate;
    std::shared_ptr<Template> m_battleFirstmoveRouletteTemplate;
    std::shared_ptr<Template> m_battleDeadAnimeEffectTemplate;
    std::shared_ptr<Template> m_UnitMessageTemplate;
    std::shared_ptr<Template> m_ExclamationTemplate;
    std::shared_ptr<Template> m_UnitEffectOnlyMesTemplate;
    std::shared_ptr<Template> m_battleTreasureBoxEffectTemplate;
    std::shared_ptr<Template> m_battleGetTreasureEffectTemplate;
    std::shared_ptr<Template> m_RoulleteTemplate;
    std::shared_ptr<Template> m_battleDoomEffectTemplate;
    std::shared_ptr<Template> m_TouchLeadTemplate;
    std::shared_ptr<Template> m_RiseQuadTemplate;
    std::shared_ptr<Template> m_battleUSClearBonusEffectTemplate;
    std::shared_ptr<Template> m_battleResultCommonTemplate;
    std::shared_ptr<Template> m_battleResultWinTemplate;
    std::shared_ptr<Template> m_battleResultLoseTemplate;
    std::shared_ptr<Template> m_battleResultDrawTemplate;
    /// One template for each skill attack animation, by slot; a slot without one is left empty.
    std::vector<std::shared_ptr<Template>> m_battleSkillAttackEffectTemplate;
    std::shared_ptr<Template> m_battlePreventEffectTemplate;
    std::shared_ptr<Template> m_RisingTemplate;
    std::shared_ptr<Template> m_battleConcentrateEffectTemplate;
    std::shared_ptr<Template> m_battleBehindSmokeEffectTemplate;
    std::shared_ptr<Template> m_battleCancelEffectTemplate;
    std::shared_ptr<Template> m_battleBackStabEffectTemplate;
    std::shared_ptr<Template> m_battleFlashEffectTemplate;
    std::shared_ptr<Template> m_CastleFallTemplate;
    std::shared_ptr<Template> m_battleGravityEffectTemplate;
    std::shared_ptr<Template> m_battleChangeScoutAreaEffectTemplate;
    std::shared_ptr<Template> m_battleChangeTurnEffectTemplate;
    std::shared_ptr<Template> m_battleChangeToleranceEffectTemplate;
    std::shared_ptr<Template> m_battleReflectEffectTemplate;

    /// The area effects' frame: copies the slot, sets it up with `SetParams` and colours it from the skill's row.
    int AreaAttack(int slot, Vector3 pos, float zoom_scale, const Skill& elem, const BattleUnit* user, GridCell t_pos,
                   const std::vector<BattleUnit*>& targets, int atk_num);
    int AreaSkill(int slot, Vector3 pos, const Skill& elem, int atk_num, bool colorChangeInUpdate,
                  std::optional<std::vector<int>> baseIgnore, std::vector<int> colorIgnore, bool overLifetime,
                  const Ref<SceneObject>& parent = {});
    /// Copies a skill slot and keeps the copy as the one that SetColor recolours.
    template <class Effect>
    Ref<Effect> MakeSkill(int slot, const Ref<SceneObject>& parent = {});

    /// The copy most recently made by a skill factory: what SetColor recolours.
    Ref<SceneObject> m_effect;
    std::shared_ptr<Atlas> m_SkillIconAtlas;
};

}  // namespace tw
