/*
 * Turns the moments of a battle into short-lived effects: a factory copies a template, gives the
 * copy its place and values, and enters it in the base class's registry, whose id it returns. Make
 * does the copying and answers with an empty reference when the template is missing; Register, or
 * an early return ahead of Add, turns that into -1. The soldiers' numbers are the exception: they
 * go straight onto the board and bypass the registry. Between calls the manager keeps the icon
 * atlas that the skill roulette reads and the last skill copy, which SetColor recolours.
 */
#include "game/battle/effect/BattleAnimEffectManager.h"

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/effect/BattleBanners.h"
#include "game/battle/effect/BattleDeadAnimeController.h"
#include "game/battle/effect/BattleDoomDie.h"
#include "game/battle/effect/BattleFirstmoveRoulette.h"
#include "game/battle/effect/BattleResultEffects.h"
#include "game/battle/effect/BattleSkillRoulette.h"
#include "game/battle/effect/BattleUnitEffect_ChangeScoutArea.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTurn.h"
#include "game/battle/effect/BattleUnitEffect_Reflect.h"
#include "game/battle/effect/BattleWaitingEffects.h"
#include "game/battle/effect/FPUpEffect.h"
#include "game/battle/effect/skill/BattleAttackSkillEffectBase.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/units/BattleDamageNumber.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/SoundManager.h"

namespace tw {

DEFINE_COMPONENT(BattleAnimEffectManager) {
    // The list holds the templates alone. The icon atlas and the last skill copy are left out
    // because they are filled while the battle runs. A new template field belongs here too: while
    // it is null, its factory has nothing to copy and returns -1.
    SETTINGS(m_startEffectTemplate, m_endEffectTemplate, m_endMessageEffectTemplate, m_turnChangeEffectTemplate,
             m_battleNotStartedYetEffectTemplate, m_battleWillStartSoonEffectTemplate,
             m_battleWaitingTimeEffectTemplate, m_battleFirstmoveRouletteTemplate, m_battleResultCommonTemplate,
             m_battleResultWinTemplate, m_battleResultLoseTemplate, m_battleResultDrawTemplate,
             m_battleDeadAnimeEffectTemplate, m_UnitMessageTemplate, m_ExclamationTemplate, m_UnitEffectOnlyMesTemplate,
             m_battleTreasureBoxEffectTemplate, m_battleGetTreasureEffectTemplate, m_RoulleteTemplate,
             m_battleDoomEffectTemplate, m_TouchLeadTemplate, m_RiseQuadTemplate, m_battleUSClearBonusEffectTemplate,
             m_battleSkillAttackEffectTemplate, m_battlePreventEffectTemplate, m_RisingTemplate,
             m_battleConcentrateEffectTemplate, m_battleBehindSmokeEffectTemplate, m_battleCancelEffectTemplate,
             m_battleBackStabEffectTemplate, m_battleFlashEffectTemplate, m_CastleFallTemplate,
             m_battleGravityEffectTemplate, m_battleChangeScoutAreaEffectTemplate, m_battleChangeTurnEffectTemplate,
             m_battleChangeToleranceEffectTemplate, m_battleReflectEffectTemplate);
}

// The latest manager to awake takes the static place, whether or not an earlier one still holds
// it.
void BattleAnimEffectManager::Awake() {
    s_Instance = this;
}

void BattleAnimEffectManager::OnDestroy() {
    // Cleared only while it still points here. If the next manager has awoken before this one
    // goes, the place is already the newcomer's and must stay so.
    if (s_Instance.Get() == this) s_Instance = {};
}

template <class Effect>
Ref<Effect> BattleAnimEffectManager::Make(const std::shared_ptr<Template>& source, const Ref<SceneObject>& parent) {
    // A missing template is an ordinary case and gives an empty reference. Each caller must
    // therefore test the result before it sets the effect up; Register does its own test.
    if (!source) return {};
    return Spawn<Effect>(*source, parent);
}

void BattleAnimEffectManager::SetSkillIconAtlas(const std::vector<std::shared_ptr<Atlas>>& atl) {
    // Only the first atlas is kept, and an empty list leaves the one from before in place.
    if (!atl.empty()) m_SkillIconAtlas = atl.front();
}

// Works on the copy in m_effect, which the factories for banners, texts, treasure and results
// never set, so their effects are out of its reach. It must be called after the skill's copy is
// made and before the next one replaces it.
void BattleAnimEffectManager::SetColor(int particleStartColor, const std::vector<int>& ignoreList,
                                       bool isColorOverLifeTime) {
    // Nothing is touched when no skill copy is alive, when the copy's own object carries no
    // effect, or when the colour value means that the template's colours stay.
    if (!m_effect || !m_effect->GetComponent<AnimEffectBase>() || !AnimEffectBase::IsChangeColor(particleStartColor))
        return;
    // The colour is packed as red, green and blue, eight bits each, and anything above the low 24
    // bits is masked away. For example 0xFF8000 gives red 255/255 = 1, green 128/255, about 0.5,
    // and blue 0.
    const float red = static_cast<float>((particleStartColor >> 16) & 0xff) / 255;
    const float green = static_cast<float>((particleStartColor >> 8) & 0xff) / 255;
    const float blue = static_cast<float>(particleStartColor & 0xff) / 255;
    // Inactive systems are collected as well, because the numbers in ignoreList are positions in
    // this list. Were they skipped, each system after a sleeping one would move up a place and the
    // wrong ones would be spared.
    const auto systems = m_effect->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    for (int i = 0; i < std::ssize(systems); ++i) {
        // A spared system keeps both its start colour and its colour-over-lifetime setting. With
        // ignoreList {0, 2} and four systems, numbers 1 and 3 are recoloured.
        if (std::ranges::find(ignoreList, i) != ignoreList.end()) continue;
        const Color old = systems[static_cast<size_t>(i)]->startColor();
        // The alpha is taken from the old colour because the packed value carries none.
        systems[static_cast<size_t>(i)]->SetStartColor({red, green, blue, old.a});
        systems[static_cast<size_t>(i)]->SetColorOverLifetime(isColorOverLifeTime);
    }
}

// ---- Banners and displays

int BattleAnimEffectManager::ActivateStartEffect() {
    return Register(Make<BattleStartEffect>(m_startEffectTemplate));
}

int BattleAnimEffectManager::ActivateEndEffect() {
    return Register(Make<BattleEndEffect>(m_endEffectTemplate));
}

int BattleAnimEffectManager::ActivateEndMessageEffect(eEndType endType, bool bBattleWin) {
    const Ref<BattleEndMessageEffect> effect = Make<BattleEndMessageEffect>(m_endMessageEffectTemplate);
    // The setup is guarded but the return is not: Register accepts the empty reference and makes
    // it -1. The factories that return early instead reach the same result.
    if (effect) effect->SetParam(endType, bBattleWin);
    return Register(effect);
}

// The change, the start and the end of a turn share one template. What tells them apart is the
// effect type asked of Make and, for the first two, the flag given to the message inside the copy.
int BattleAnimEffectManager::ActivateTurnChangeEffect(BattleUtil::eCorps corps) {
    const Ref<BattleTurnChangeEffect> effect = Make<BattleTurnChangeEffect>(m_turnChangeEffectTemplate);
    if (!effect) return -1;
    effect->Activate(corps);
    // The message is optional: a copy without one still plays and is registered. False marks the
    // turn's change, true its start.
    if (const auto message = effect->Object()->GetComponentInChildren<BattleTurnChangeMessage>()) message->Setup(false);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateTurnStartEffect(BattleUtil::eCorps corps) {
    const Ref<BattleTurnStartEffect> effect = Make<BattleTurnStartEffect>(m_turnChangeEffectTemplate);
    if (!effect) return -1;
    effect->Activate(corps);
    if (const auto message = effect->Object()->GetComponentInChildren<BattleTurnChangeMessage>()) message->Setup(true);
    return Add(effect);
}

int BattleAnimEffectManager::ActivateTurnEndEffect(BattleUtil::eCorps corps) {
    const Ref<BattleTurnEndEffect> effect = Make<BattleTurnEndEffect>(m_turnChangeEffectTemplate);
    // Unlike the change and the start, the end leaves the message inside the copy as the template
    // has it.
    if (effect) effect->Activate(corps);
    return Register(effect);
}

int BattleAnimEffectManager::ActivateBattleNotStartedYetEffect() {
    const Ref<BattleNotStartedYetEffect> effect = Make<BattleNotStartedYetEffect>(m_battleNotStartedYetEffectTemplate);
    if (effect) effect->Activate();
    return Register(effect);
}

int BattleAnimEffectManager::ActivateBattleWillStartSoonEffect() {
    const Ref<AnimEffectBase> effect = Make<AnimEffectBase>(m_battleWillStartSoonEffectTemplate);
    if (effect) effect->Activate();
    return Register(effect);
}

int BattleAnimEffectManager::ActivateBattleWaitingTimeEffect() {
    const Ref<BattleWaitingTimeEffect> effect = Make<BattleWaitingTimeEffect>(m_battleWaitingTimeEffectTemplate);
    if (!effect) return -1;
    // The wait for the battle and the wait for the next turn are one template and one type; the
    // state set here, ahead of Activate, decides which of the two is shown.
    effect->SetParams(BattleWaitingTimeEffect::eState::waitStartBattle);
    effect->Activate();
    return Add(effect);
}

int BattleAnimEffectManager::ActivateNextTurnWaitingTimeEffect() {
    const Ref<BattleWaitingTimeEffect> effect = Make<BattleWaitingTimeEffect>(m_battleWaitingTimeEffectTemplate);
    if (!effect) return -1;
    effect->SetParams(BattleWaitingTimeEffect::eState::waitTurnChange);
    effect->Activate();
    return Add(effect);
}

int BattleAnimEffectManager::ActivateFirstmoveRouletteEffect(BattleUtil::eCorps corps) {
    const Ref<BattleFirstmoveRoulette> effect = Make<BattleFirstmoveRoulette>(m_battleFirstmoveRouletteTemplate);
    if (effect) effect->SetParam(corps);
    return Register(effect);
}

// Does the copying itself instead of through Make, because two components of the same copy are
// needed: the effect base for the registry and the controller for the caller.
int BattleAnimEffectManager::ActivateDeadAnimeEffect(Ref<BattleDeadAnimeController>& anim, BattleUnit* unit, int id,
                                                     bool isAnnihilation) {
    // Emptied first, so that a caller who passes a reference from an earlier retreat does not go
    // on polling that one when this call returns -1.
    anim = {};
    if (!m_battleDeadAnimeEffectTemplate) return -1;
    const Ref<SceneObject> copy = m_battleDeadAnimeEffectTemplate->Instantiate(Object());
    const Ref<AnimEffectBase> effect = copy->GetComponent<AnimEffectBase>();
    if (!effect) return -1;
    effect->Activate();
    const int handle = Add(effect);
    // The controller is looked up apart from the effect, so a valid id can come with an empty
    // `anim`. A caller has to test the reference as well as the id.
    anim = copy->GetComponent<BattleDeadAnimeController>();
    if (anim) anim->UpdateInfo(unit, id, isAnnihilation);
    return handle;
}

// ---- Texts and marks over the field

int BattleAnimEffectManager::ActivateUnitMessageEffect(
    Vector3 position, const Ref<SceneObject>& parent, const std::string& text, Color color, float delay,
    bool unDispAtTime, Vector3 offset, Ref<BattleUnitMessage>* unitMessage, clsCommonDefine::eLayer layer,
    BattleUnitMessage::eMoveType moveType, bool localpos, float duration, UITweener::Style style, float textScale,
    float interval_coef, bool ignoreTimeScale) {
    // The out pointer may be null. When given, it is emptied before anything can fail, so it never
    // keeps an earlier message after a -1.
    if (unitMessage) *unitMessage = {};
    const Ref<BattleUnitMessage> message = Make<BattleUnitMessage>(m_UnitMessageTemplate, parent);
    if (!message) return -1;
    const Ref<SceneObject> object = message->Object();
    // The offset counts only for a world position; with `localpos` it is ignored and the caller
    // must have added it already.
    if (localpos) {
        object->SetLocalPosition(position);
    } else {
        object->SetPosition(position);
        // The offset is added after the world point has been turned into the parent's space, so it
        // scales with the parent. Under an unrotated parent of scale 2, an offset of 10 upwards
        // moves the text 20 in the world.
        object->SetLocalPosition(object->LocalPosition() + offset);
    }
    const Vector3 at = object->LocalPosition();
    // The depth is flattened to the parent's plane in both cases, so the z of a world point, or of
    // the offset, has no effect on where the text stands.
    object->SetLocalPosition({at.x, at.y, 0});
    // Applied to the children too, so that no part of the text is left on the template's layer.
    object->SetLayerRecursively(layer);
    message->SetParam(text, color, delay, unDispAtTime, moveType, localpos, duration, style, textScale, interval_coef,
                      ignoreTimeScale);
    if (unitMessage) *unitMessage = message;
    return Add(message);
}

int BattleAnimEffectManager::ActivateExclamationEffect(Vector3 pos, Vector3 scale, const Ref<SceneObject>& parent) {
    const Ref<BattleExclamation> balloon = Make<BattleExclamation>(m_ExclamationTemplate, parent);
    if (!balloon) return -1;
    // The place is set on the object here, while the scale is handed to the balloon itself.
    balloon->Object()->SetLocalPosition(pos);
    balloon->SetParam(scale);
    return Add(balloon);
}

int BattleAnimEffectManager::ActivateBehindSmokeEffect(Vector3 pos, float zoom_scale, BattleUnit& unit) {
    // In the world's scale under the manager, as the unit effects stand, not under the unit's figure.
    const Ref<BattleBehindSmokeEffect> smoke = Make<BattleBehindSmokeEffect>(m_battleBehindSmokeEffectTemplate);
    if (!smoke) return -1;
    smoke->SetParams(pos, &unit, zoom_scale);
    return Add(smoke);
}

int BattleAnimEffectManager::ActivateCancelEffect(const std::vector<std::shared_ptr<Atlas>>& atl, Vector3 pos,
                                                  const BattleCancelWindow::Changes& ch_st) {
    // Tested before the copy is made, so -1 has two meanings here: nothing was taken away, or
    // there is no template. Neither leaves a window to stop.
    if (!BattleCancelWindow::AnyChange(ch_st)) return -1;
    const Ref<BattleCancelWindow> window = Make<BattleCancelWindow>(m_battleCancelEffectTemplate);
    if (!window) return -1;
    window->SetAtlasArray(atl);
    window->SetParam(pos, ch_st);
    return Add(window);
}

// Static and outside the registry: it returns the number's object and not an id, so the manager's
// polling and stopping by id do not apply to it.
Ref<SceneObject> BattleAnimEffectManager::ActivateNumericsEffect(int num, float delay, GridCell cell,
                                                                 BattleHitLook::eNumColor color, float size) {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    // The number hangs under the board's scaled root, found by its path in the scene. Renaming an
    // object on that path makes the numbers vanish silently, since a missing board returns an
    // empty reference.
    const Ref<SceneObject> board = grid ? grid->Object()->Find("View/ZoomRoot/BGScaleRoot") : Ref<SceneObject>{};
    if (!board) return {};
    // The middle of the cell's face, where the unit on it stands.
    constexpr float kCellMiddle = 19 + 33;
    // The lift is multiplied by the chip scale so that it stays at the same part of the cell's
    // face at any size of chip. At a scale of 0.5 it is (19 + 33) * 0.5 = 26 above the cell's
    // position.
    const Vector2 at = grid->GridPosToBGPos(cell) + Vector2(0, kCellMiddle * BattleMapChipManager::chipScale());
    const Ref<BattleDamageNumber> number =
        BattleDamageNumber::ShowNumber(board, {at, -1}, num, {.color = color, .size = size}, delay);
    return ObjectOf(number);
}

int BattleAnimEffectManager::ActivateBackStabEffect(Vector3 pos, BattleUnit& attacker, BattleUnit& target,
                                                    std::vector<int> damage) {
    const Ref<BattleBackStabSkillEffect> stab = Make<BattleBackStabSkillEffect>(m_battleBackStabEffectTemplate);
    if (!stab) return -1;
    // The hits are moved into the effect, so the list must not be read here afterwards.
    stab->SetParam(pos, attacker, target, std::move(damage));
    return Add(stab);
}

// The flash, the castle's fall and the gravity share the plain skill effect type but are made with
// Make, not MakeSkill. They do not become the copy that SetColor recolours, and a colour set after
// them still goes to the skill's own animation.
int BattleAnimEffectManager::ActivateFlashEffect(float delay) {
    const Ref<BattleAttackSkillEffectBase> flash = Make<BattleAttackSkillEffectBase>(m_battleFlashEffectTemplate);
    if (!flash) return -1;
    // The flash belongs to no place and no skill, hence the origin and the null row; the delay is
    // the one value that varies.
    flash->SetParams({0, 0, 0}, nullptr, 0, false, std::nullopt, delay);
    return Add(flash);
}

int BattleAnimEffectManager::ActivateCastleFallEffect(Vector3 pos) {
    const Ref<BattleAttackSkillEffectBase> fall = Make<BattleAttackSkillEffectBase>(m_CastleFallTemplate);
    if (!fall) return -1;
    fall->SetParams(pos, nullptr, 1, false, std::nullopt, 0);
    return Add(fall);
}

int BattleAnimEffectManager::ActivateGravityEffect(Vector3 pos, const Skill& elem) {
    const Ref<BattleAttackSkillEffectBase> weight = Make<BattleAttackSkillEffectBase>(m_battleGravityEffectTemplate);
    if (!weight) return -1;
    weight->SetParams(pos, &elem, 0, false, std::nullopt, 0);
    return Add(weight);
}

int BattleAnimEffectManager::ActivateChangeScoutAreaEffect(Ref<BattleUnitEffect_ChangeScoutArea>& unit_eff, Vector3 pos,
                                                           float zoom_scale, BattleUnit& unit, const Skill& elem,
                                                           BattleSkillParam::eDispUnitEffect d_eff) {
    // Assigned straight from Make, so the caller's reference is emptied when the template is
    // missing. The tolerance and reflect effects do the same.
    unit_eff = Make<BattleUnitEffect_ChangeScoutArea>(m_battleChangeScoutAreaEffectTemplate);
    if (!unit_eff) return -1;
    // Set ahead of SetParam, so that the flag already holds while the effect sets itself up.
    unit_eff->dispDamageSkill = false;
    unit_eff->SetParam(pos, zoom_scale, unit, elem, d_eff);
    return Add(unit_eff);
}

int BattleAnimEffectManager::ActivateChangeTurnEffect(Vector3 pos, float zoom_scale, const Skill& elem,
                                                      BattleSkillParam::eDispUnitEffect d_eff) {
    const Ref<BattleUnitEffect_ChangeTurn> turn = Make<BattleUnitEffect_ChangeTurn>(m_battleChangeTurnEffectTemplate);
    if (!turn) return -1;
    turn->SetParam(pos, zoom_scale, elem, d_eff);
    return Add(turn);
}

int BattleAnimEffectManager::ActivateChangeToleranceEffect(Ref<BattleUnitEffect_ChangeTolerance>& unit_eff, Vector3 pos,
                                                           float zoom_scale, BattleUnit*, const Skill* elem,
                                                           BattleSkillParam::eDispUnitEffect d_eff,
                                                           const RDHTypes::StatusChange& sc,
                                                           const RDHTypes::StatusChange& nsc) {
    // It stands over the unit from the manager, as the other unit effects do, and the playback holds the unit still
    // while it shows.
    unit_eff = Make<BattleUnitEffect_ChangeTolerance>(m_battleChangeToleranceEffectTemplate);
    if (!unit_eff) return -1;
    unit_eff->dispDamageSkill = false;
    unit_eff->SetParam(pos, zoom_scale, elem, d_eff, sc, nsc);
    return Add(unit_eff);
}

int BattleAnimEffectManager::ActivateReflectEffect(Ref<BattleUnitEffect_Reflect>& unit_eff, Vector3 pos,
                                                   float zoom_scale, const Skill* elem,
                                                   const RDHTypes::StatusChange& sc, bool addEffect, float wait) {
    unit_eff = Make<BattleUnitEffect_Reflect>(m_battleReflectEffectTemplate);
    if (!unit_eff) return -1;
    unit_eff->SetParam(pos, zoom_scale, elem, sc, addEffect, wait);
    return Add(unit_eff);
}

int BattleAnimEffectManager::ActivateUnitEffectOnlyMes(Vector3 pos, float zoom_scale,
                                                       const StatusChangeTexts::Change& change,
                                                       BattleSkillParam::eDispUnitEffect d_eff, int start_index,
                                                       const BattleUnitEffect_OnlyMes::Presentation& presentation) {
    const Ref<BattleUnitEffect_OnlyMes> texts = Make<BattleUnitEffect_OnlyMes>(m_UnitEffectOnlyMesTemplate);
    if (texts) texts->SetParam(pos, zoom_scale, change, d_eff, start_index, presentation);
    return Register(texts);
}

int BattleAnimEffectManager::ActivateRouletteEffect(Vector3 pos, int atkNum, const std::vector<bool>& stateChangeFlg,
                                                    int stopNum, bool noTouch, Ref<BattleSkillRoulette>& eff) {
    eff = Make<BattleSkillRoulette>(m_RoulleteTemplate);
    // The atlas is read at this moment, so SetSkillIconAtlas has to come before the first
    // roulette. The stop is settled by the caller through `stopNum`; the reel does not draw it.
    if (eff) eff->SetParam(pos, m_SkillIconAtlas, atkNum, stateChangeFlg, stopNum, noTouch);
    return Register(eff);
}

int BattleAnimEffectManager::ActivateDoomEffect(Vector3 pos, float zoom_scale) {
    const Ref<BattleDoomDie> burst = Make<BattleDoomDie>(m_battleDoomEffectTemplate);
    if (burst) burst->SetPos(pos, zoom_scale);
    return Register(burst);
}

int BattleAnimEffectManager::ActivateTouchLeadEffect() {
    // There is nothing to set up, so the plain effect base is enough and the copy goes straight to
    // the registry.
    return Register(Make<AnimEffectBase>(m_TouchLeadTemplate));
}

int BattleAnimEffectManager::ActivateRiseQuadEffect(BattleUtil::eCorps corps, bool lvUp) {
    const Ref<FPUpEffect> burst = Make<FPUpEffect>(m_RiseQuadTemplate);
    if (burst) burst->SetParams(corps, lvUp);
    return Register(burst);
}

int BattleAnimEffectManager::ActivateUSClearBonus(float x) {
    /// Where the result window's row of boxes stands, in the manager's space.
    constexpr float kBoxRowY = -53;
    const Ref<AnimEffectBase> sparkle = Make<AnimEffectBase>(m_battleUSClearBonusEffectTemplate);
    // It stands in the manager's own units, which are the window's.
    if (sparkle) sparkle->Object()->SetLocalPosition({x, kBoxRowY, 0});
    return Register(sparkle);
}

// ---- Treasure

int BattleAnimEffectManager::ActivateTreasureBoxEffect(Vector3 pos, float zoom_scale, BattleTreasureEffect::eType type,
                                                       const std::shared_ptr<Texture>& tex, int index) {
    const Ref<BattleTreasureEffect> box = Make<BattleTreasureEffect>(m_battleTreasureBoxEffectTemplate);
    if (box) box->SetPos(pos, zoom_scale, type, tex, index);
    return Register(box);
}

int BattleAnimEffectManager::ActivateGetTreasureEffect(Ref<BattleGetTreasureEffect>& eff,
                                                       BattleGetTreasureEffect::eTreasureType type, long long value) {
    // An earlier announcement in `eff` is replaced even when nothing could be made, so the caller
    // must test it before starting it.
    eff = Make<BattleGetTreasureEffect>(m_battleGetTreasureEffectTemplate);
    if (eff) eff->SetParams(type, value);
    return Register(eff);
}

// ---- The result

int BattleAnimEffectManager::ActivateResultCommonEffect(GameServer::eBattleResult result, BattleUtil::eCorps corps,
                                                        bool isAbort) {
    // Both forms of the scroll use this template; the type of the result picks the matching
    // SetParams.
    const auto effect = Make<BattleResultScrollController>(m_battleResultCommonTemplate);
    if (effect) effect->SetParams(result, corps, isAbort);
    return Register(effect);
}

int BattleAnimEffectManager::ActivateResultCommonEffect(GameServer::eWTBattleResult result, BattleUtil::eCorps corps,
                                                        bool isAbort) {
    const auto effect = Make<BattleResultScrollController>(m_battleResultCommonTemplate);
    if (effect) effect->SetParams(result, corps, isAbort);
    return Register(effect);
}

int BattleAnimEffectManager::ActivateResultEffect(GameServer::eBattleResult result, bool isAbort) {
    using enum GameServer::eBattleResult;
    using eSE = SoundManager::eSE;
    // Points at the chosen member and stays null when no case matches. That keeps an unknown
    // result apart from a known one whose template is missing.
    const std::shared_ptr<Template>* source = nullptr;
    eSE jingle = eSE::eInvalid;
    switch (result) {
        case Win: source = &m_battleResultWinTemplate, jingle = eSE::Jin_BattleWin; break;
        case Lose: source = &m_battleResultLoseTemplate, jingle = eSE::Jin_BattleLose; break;
        case Draw: source = &m_battleResultDrawTemplate, jingle = eSE::Jin_BattleDraw; break;
    }
    // Leaves before the sound, since an unknown result has no jingle to play.
    if (!source) return -1;
    const Ref<BattleResultEffect> effect = Make<BattleResultEffect>(*source);
    // The jingle does not depend on the scene: with the template missing it still sounds, although
    // the call returns -1.
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(jingle);
    if (effect) effect->SetParams(result, isAbort);
    return Register(effect);
}

// In a united front a win of either corps counts for the player; otherwise it must be the player's
// own. For a player in the West, WIN_EAST is true with allies and false without.
bool BattleAnimEffectManager::SiegeWon(GameServer::eWTBattleResult result) {
    using enum GameServer::eWTBattleResult;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const bool allied = battle && battle->isUnitedFront();
    // With no battle manager the player is taken to stand in the East without allies, so WIN_EAST
    // is a win and WIN_WEST is not.
    const BattleUtil::eCorps own = battle ? battle->ownCorps() : BattleUtil::eCorps::East;
    switch (result) {
        case NONE:
        case WIN_ENEMY: return false;
        case WIN_EAST: return allied || own == BattleUtil::eCorps::East;
        case WIN_WEST: return allied || own == BattleUtil::eCorps::West;
    }
    // A result that no case names counts as won. A new kind of defeat therefore needs a case of
    // its own above.
    return true;
}

int BattleAnimEffectManager::ActivateResultEffect(GameServer::eWTBattleResult result, bool isAbort) {
    using eSE = SoundManager::eSE;
    // The result is reduced to won or lost before anything is chosen, so NONE shows the losing
    // scene with its jingle. Unlike the field battle's form, no result is turned away: -1 here
    // means that nothing could be made.
    const bool win = SiegeWon(result);
    const Ref<BattleResultEffect> effect =
        Make<BattleResultEffect>(win ? m_battleResultWinTemplate : m_battleResultLoseTemplate);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(win ? eSE::Jin_BattleWin : eSE::Jin_BattleLose);
    if (effect) effect->SetParams(win, isAbort);
    return Register(effect);
}

}  // namespace tw
