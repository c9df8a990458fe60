/*
 * Carries out on the battle screen what a skill's playback asks for, by passing calls on to the
 * controller, the unit figures, the buildings, the icons, the effects and the sound. A figure,
 * building or manager is looked up at the time of the call and may be absent; the call then does
 * nothing or returns a plain fallback. Two records are kept between calls: the roulette reels by
 * the target's unique id, and the started animations by a running number that callers receive as a
 * handle. Dimming and hiding units last until they are taken back, which DispAllUnit does for
 * every unit at once.
 */
#include "game/battle/playback/skill/BattleSkillStage.h"

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/BattleSkillEffectController.h"
#include "game/battle/effect/BattleSkillRoulette.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleAttackShow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/battle/units/BattleLifeShow.h"
#include "game/battle/units/BattleUnitEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/SystemDataManager.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_building_unit.h"
#include "game/rules/turn/StatusArithmetic.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_status.h"

namespace tw {
namespace {

/// The middle of a cell's face stands this far above its lowest corner, in pixels of a map chip.
constexpr float kCellMiddle = 19 + 33;
/// The colours of the floating texts.
Color MessageColorOf(SkillStage::MessageColor color) {
    // Offset, and a value outside the enum, end at the return below the switch.
    switch (color) {
        case SkillStage::MessageColor::Up: return BattleStatusText::LABELCOLOR_UP;
        case SkillStage::MessageColor::Down: return BattleStatusText::LABELCOLOR_DOWN;
        case SkillStage::MessageColor::Offset: break;
    }
    return StatusChangeTexts::LABELCOLOR_OFFSET;
}

/// How long the user's large picture stands while its skill is named.
constexpr float kLargeImageSeconds = 2.5f;

}  // namespace

/// The tints of skill pictures, by the colour of the skill's row; none keeps the picture's own colours.
std::optional<Color> BattleSkillStage::SkillTint(BattleSkillParam::eEffectColor colour) {
    // The weaker channels stand at 64 of 255, about a quarter, rather than at 0, so they are muted
    // and not removed.
    switch (colour) {
        case BattleSkillParam::eEffectColor::Red: return Color{1, 64 / 255.0f, 64 / 255.0f, 1};
        case BattleSkillParam::eEffectColor::Yellow: return Color{1, 1, 64 / 255.0f, 1};
        case BattleSkillParam::eEffectColor::Green: return Color{64 / 255.0f, 1, 64 / 255.0f, 1};
        case BattleSkillParam::eEffectColor::Blue: return Color{64 / 255.0f, 64 / 255.0f, 1, 1};
        case BattleSkillParam::eEffectColor::None: break;
    }
    return std::nullopt;
}

/// The middle of a board cell in the world, where the effects over it stand.
Vector3 BattleSkillStage::CellInWorld(glm::vec2 cell) const {
    const Ref<BattleGridManager> grid = controller().GetGridManager();
    const Ref<SceneObject> board = grid ? grid->Object()->Find("View/ZoomRoot/BGScaleRoot") : Ref<SceneObject>();
    if (!board) return {0, 0, 0};
    // The cell is floored first, so (3.7, 5.2) means cell (3, 5). The lift is 52 chip pixels times
    // the chip scale, or 26 at a scale of one half. The result is local to the board, and
    // TransformPoint below adds the board's own place and scale.
    const Vector2 middle =
        grid->GridPosToBGPos(glm::floor(cell)) + Vector2(0, kCellMiddle * BattleMapChipManager::chipScale());
    return board->TransformPoint({middle, 0});
}

std::shared_ptr<SkillStage> BattleSkillStage::Make() {
    // Binds the stage to the manager that exists at the time of the call.
    return std::shared_ptr<SkillStage>(new BattleSkillStage(BattleMainManager::Instance()));
}

BattleMainManager& BattleSkillStage::controller() const {
    return *m_controller;
}

// ---- The battle and the player's settings

Battle& BattleSkillStage::battle() {
    return controller().battle();
}
float BattleSkillStage::DeltaTime() const {
    // Scaled time, so skills keep pace with the speed at which the battle runs.
    return Time::Delta();
}
int BattleSkillStage::battleSkillEffect() const {
    // Reduces the setting to two values: -1 stays, and anything else, 0 included, becomes 1.
    // KeepAttack compares against that 1.
    return SystemDataManager::Instance().battleSkillEffect == -1 ? -1 : 1;
}
int BattleSkillStage::battleSpeed() const {
    return SystemDataManager::Instance().battleSpeed;
}
bool BattleSkillStage::isSimpleSkillEffect() const {
    return controller().isSimpleSkillEffect();
}
bool BattleSkillStage::isSimpleIndirectSkillEffect() const {
    return controller().isSimpleIndirectSkillEffect();
}
bool BattleSkillStage::pressFF() const {
    return controller().m_bPressFF;
}
bool BattleSkillStage::InTutorial() const {
    return static_cast<bool>(TutorialFlow::Instance);
}
void BattleSkillStage::PauseQueueForTutorial() {
    controller().pauseProc(true);
}

// ---- The units' presentations. Until units are drawn, none is ever busy with a presentation.

SkillStage::UnitState BattleSkillStage::GetState(const BattleUnit& unit) const {
    // Death outranks every other state. A fallen unit reads as Disappear until its fall has been
    // shown, and as Dead from then on.
    if (unit.isDead()) return BattleUnitObject::IsFallShown(unit) ? UnitState::Dead : UnitState::Disappear;
    // A target's reel holds it in its unit effect until the reel has gone.
    if (const auto reel = m_roulettes.find(unit.uniqueID); reel != m_roulettes.end() && reel->second)
        return UnitState::UnitEffect;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (!figure) {
        // A building is busy while its compound animation runs.
        const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit);
        return building && building->IsCompoundAnimRunning() ? UnitState::Busy : UnitState::Idle;
    }
    // What the figure shows is asked before what it does, so a figure that reflects while it
    // attacks reads as Reflect and not as Busy.
    switch (figure->GetShow()) {
        case BattleUnitObject::eShow::UnitEffect: return UnitState::UnitEffect;
        case BattleUnitObject::eShow::Reflect: return UnitState::Reflect;
        case BattleUnitObject::eShow::Message: return UnitState::Busy;
        case BattleUnitObject::eShow::None: break;
    }
    return figure->IsPresentingSkill() || figure->IsAttacking() ? UnitState::Busy : UnitState::Idle;
}
void BattleSkillStage::StateToIdle(BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (!figure) return;
    // Ends the two things that can keep a figure from idling here, its show and its strike. The
    // user's large picture is skipped separately, through SkipLargeImage.
    figure->EndShow();
    figure->SkipAttack();
}
bool BattleSkillStage::IsVisible(const BattleUnit& unit) const {
    if (unit.isDead()) return false;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    // A unit without a figure counts as visible, so that one not drawn as a figure is not left out
    // of a skill.
    return !figure || figure->GetUnitDisp() != BattleUnitObject::eUnitDisp::UnDisp;
}
void BattleSkillStage::UseSkill(BattleUnit& unit, const RDHTypes::ActData& act) {
    // The short form names the skill itself; the full form names it while the user's large picture stands.
    if (isSimpleSkillEffect()) return;
    // The row depends on the user's intelligence as well as on the act, so the same skill can show
    // a different level for another user.
    const auto skill = BattleSkillParam::GetByIntelligence(act.actParam, unit.intelligence);
    // A skill named Fire at level 3 appears as Fire Lv.3. Without a row nothing is named, but the
    // cut-in below still plays and is told that there is no skill.
    if (skill) controller().DispSkillString(skill->m_Name + " Lv." + std::to_string(skill->m_Lv), skill->m_Explanation);
    if (BattleSkillEffectController::Instance) {
        BattleSkillEffectController::Instance->Play(skill != nullptr);
        // A building shows the picture of its skill, a commander that of his card.
        const auto card = unit.BuildingElem ? nullptr : CardParam::Get(unit.unitID);
        // A commander whose card is not found gives 0, and the picture is then whatever record
        // stands under 0, or null if there is none.
        const int bundle = unit.BuildingElem ? unit.BuildingElem->m_ABverIDSkill : card ? card->m_CardTextureID : 0;
        const auto record = ABVersionParam::Get(bundle);
        BattleSkillEffectController::Instance->SetLargeImage(record.get(), skill != nullptr);
    }
    // The figure stays Busy in GetState while it presents the skill, so playback can wait for the
    // large picture.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->PresentSkill(kLargeImageSeconds);
}
bool BattleSkillStage::SkipLargeImage(BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    return figure && figure->SkipSkillPresentation();
}
void BattleSkillStage::PlayIdleAnim_inSkill(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->SkipAttack();
}
void BattleSkillStage::SetDirection(BattleUnit& unit, glm::vec2 cell) {
    // The figure handles its own turning. Without one the unit's direction is written directly,
    // and a cell that gives no direction leaves the unit facing as before.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) return figure->TurnTowards(cell);
    if (const eDirection facing = FacingTowards(unit.GetGridPos(), cell); facing != eDirection::eNone)
        unit.direction = facing;
}
// Returns how long the effect lasts. Zero or less means that nothing was shown, and then no texts
// are floated either.
float BattleSkillStage::UnitEffect(BattleUnit& target, const UnitEffectCall& call) {
    const float lasts = BattleUnitEffects::Show(target, call, isSimpleIndirectSkillEffect(), isSimpleSkillEffect());
    // In the full presentation the burst comes with the texts of what changed; the short forms float them apart.
    if (lasts > 0 && !isSimpleSkillEffect() && !isSimpleIndirectSkillEffect() &&
        BattleUnitEffects::FloatsTexts(call.kind))
        UnitEffect_OnlyUpDownMes(target, call);
    return lasts;
}
void BattleSkillStage::UnitEffect_OnlyUpDownMes(BattleUnit& target, const UnitEffectCall& call) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    // The texts describe a change of status, so a call without one has nothing to show.
    if (!effects || !call.status) return;
    const StatusArithmetic arithmetic(battle());
    const GearParam::Ptr gear = call.user ? call.user->Gear() : nullptr;
    // The range before any status: a building's own, else its job's plain attack range.
    const BattleJobParam::Ptr job = target.JobRow();
    // A building takes its own range even if it also has a job row; a unit with neither counts as
    // range 1.
    const int baseRange = target.BuildingElem ? target.BuildingElem->m_Range : job ? job->m_normalAttackRange : 1;
    // `sc` is the status the target has now, and `newSC` is the one carried by the call. Missing
    // records become an empty list, so the success test below has something to read.
    StatusChangeTexts::Change change{.skill = call.skill,
                                     .gear = gear.get(),
                                     .sc = target.GetStatusChange(),
                                     .newSC = *call.status,
                                     .newSCRecord = call.records ? *call.records : Records{},
                                     .unitType = target.UnitType,
                                     .baseRange = baseRange,
                                     .maxAttackRange = target.maxAttackRange()};
    // The lambda refers to `change` and `arithmetic`, both locals of this method. It may therefore
    // be called only while this method runs, and a copy of `change` kept for longer must not use
    // it.
    change.succeeded = [&](BattleSkillParam::eValueType type) {
        return arithmetic.IsSuccessStatusChangeSkill(&change.newSCRecord, type, nullptr);
    };
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target);
    // The figure's own position is preferred, because a figure can stand away from the middle of
    // its cell, for instance while it moves.
    const Vector3 at = figure ? figure->Object()->Position() : CellInWorld(target.GetGridPos());
    const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
    const int id = effects->ActivateUnitEffectOnlyMes(at, zoom, change, call.kind, call.startIndex,
                                                      {.simple = isSimpleSkillEffect(),
                                                       .simpleIndirect = isSimpleIndirectSkillEffect(),
                                                       .timeScale = Time::Scale(),
                                                       .unitWidth = target.size.x});
    // The unit presents its texts for the call's time, and they go with its presentation.
    if (figure) figure->StartShow(BattleUnitObject::eShow::UnitEffect, call.wait, {id});
}
void BattleSkillStage::UnitEffect_CancelIncubation(BattleUnit& unit, float wait) {
    BattleUnitEffects::CancelIncubation(unit, wait);
}
int BattleSkillStage::SkipUnitEffect(BattleUnit& unit, bool endState) {
    return BattleUnitEffects::Skip(unit, endState);
}
void BattleSkillStage::FreeEffects(BattleUnit& unit) {
    // Forgets the effects without asking the figure to delete anything; DeleteEffects does both.
    BattleUnitEffects::Forget(unit);
}
void BattleSkillStage::DeleteEffects(BattleUnit& unit) {
    // The figure deletes its effects first, and the record of them is dropped afterwards.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->DeleteEffects();
    BattleUnitEffects::Forget(unit);
}
bool BattleSkillStage::IsNextSkillDamageDisp(const BattleUnit& unit) const {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    // Without a figure this stays false, so a caller that waits for the next number needs another
    // way to end. When it turns true, IncrementSkillDamageIndex moves on to the following number.
    return figure && figure->IsNextDamageDue();
}
void BattleSkillStage::IncrementSkillDamageIndex(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->NextDamage();
}
void BattleSkillStage::SetDispSkill(BattleUnit& unit) {
    if (const Ref<BattleUnitIconManager> icons = controller().GetIconManager()) icons->SetDispSkill(unit, false);
}
void BattleSkillStage::UnitMessage(BattleUnit& unit, const Message& message) {
    BattleUnitObject::UnitMessage(unit, {.text = message.text,
                                         .color = MessageColorOf(message.color),
                                         .delay = message.delay,
                                         .yOffset = message.yOffset,
                                         .scale = message.scale,
                                         .duration = message.duration,
                                         .changeState = message.changeState,
                                         .ignoreTimeScale = message.ignoreTimeScale});
}
void BattleSkillStage::BoardMessage(glm::vec2 cell, float lift, const Message& message) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return;
    // The message stands over the middle of the cell, raised by `lift`, and belongs to no unit, so
    // no unit's state changes with it.
    effects->ActivateUnitMessageEffect(CellInWorld(cell), {}, message.text, MessageColorOf(message.color),
                                       message.delay, true, {0, lift, 0}, nullptr, clsCommonDefine::UiHeightGame,
                                       BattleUnitMessage::eMoveType::NoMove, false, message.duration,
                                       UITweener::Style::Once, message.scale, 1, message.ignoreTimeScale);
}
float BattleSkillStage::HitSkillDamage(BattleUnit& user, BattleUnit& target, const Hit& hit) {
    // The target's own tolerance of skills colours the number; the soldiers are already off.
    target.tolerance = BattleHitLook::ShownTolerance(target.GetStatusChange().skill);
    // Must follow the assignment above, since the number is coloured by the tolerance stored on
    // the target and not by an argument.
    BattleAttackShow::ShowLoss(&user, target, hit.damage,
                               {.skill = hit.skill,
                                .skillDamage = true,
                                .reflected = hit.reflected,
                                .deadlyBlow = hit.deadlyBlow,
                                .shakeTime = hit.shakeTime,
                                .shakeDelay = 0,
                                .hitEffect = hit.hitEffect});
    // The stored value also stays on the unit after the call.
    return target.tolerance;
}
// Empty entries are passed over: with targets null, A and B the user strikes towards A. If no
// entry holds a unit, there is no strike.
void BattleSkillStage::MultiAttack(BattleUnit& user, const std::vector<BattleUnit*>& targets) {
    // The user strikes towards its first target, and is idle again once the strike is over.
    const auto first = std::ranges::find_if(targets, [](const BattleUnit* target) { return target != nullptr; });
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(user);
    if (figure && first != targets.end()) figure->AttackInSkill((*first)->GetGridPos());
}
void BattleSkillStage::SkipAttackState(BattleUnit& user) {
    // Unlike StateToIdle, this also deletes the figure's effects, but it leaves a running show
    // alone.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(user)) {
        figure->SkipAttack();
        figure->DeleteEffects();
    }
}
void BattleSkillStage::StartReflectAttack(BattleUnit& target, BattleUnit& user) {
    BattleUnitEffects::ReflectAttack(target, user);
}
void BattleSkillStage::PlayBuildingAnim(BattleUnit& keep, int anim) {
    const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(keep);
    // The range is checked while `anim` is still signed; cast first, -1 would turn into a huge
    // index.
    if (building && keep.BuildingElem && anim >= 0 && anim < cpu_building_unit::AnimMax)
        building->StartCompoundAnim(keep.BuildingElem->m_AnimID[static_cast<size_t>(anim)]);
}
void BattleSkillStage::KeepAttack(BattleUnit& keep, const std::vector<BattleUnit*>& targets, int kind) {
    using eKind = cpu_building_unit::eTenshuSkillEffectType;
    const auto type = static_cast<eKind>(kind);
    const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(keep);
    // Only the building's animation depends on the player's effect setting. The quake, the shaking
    // and the sound below come in either case.
    if (building && battleSkillEffect() == 1)
        building->StartCompoundAnim(BattleBuildingUnitObject::AttackAnimID(keep, building->LessenNum(), type));
    // The keep's thunder and its meteor shake the board and every target they strike.
    if (type != eKind::Thunders && type != eKind::Meteor) return;
    const bool thunder = type == eKind::Thunders;
    // Thunder moves the camera by 1 and shakes each target for 1 second; a meteor moves it by 15
    // and shakes them for 3. The camera quake lasts 2 seconds for both.
    StartCameraQuake(thunder ? 1.f : 15.f, false, 2, true, false);
    for (BattleUnit* target : targets) {
        if (target) Shake(*target, thunder ? 1.f : 3.f, 1, 0);
    }
    if (thunder) {
        // Both sounds are played well below their normal pitch, at a third for thunder and a fifth
        // for a meteor.
        PlaySe(eSE::Attack3, 2.f, 1.f / 3, 0);
    } else {
        PlaySe(eSE::Move3, 2.f, 0.2f, 0);
    }
}
void BattleSkillStage::StartRoulette(BattleUnit& target, int hits, const std::vector<bool>& flags, int stopNum,
                                     bool noTouch) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target);
    const Vector3 at = figure ? figure->Object()->Position() : CellInWorld(target.GetGridPos());
    Ref<BattleSkillRoulette> reel;
    effects->ActivateRouletteEffect(at, hits, flags, stopNum, noTouch, reel);
    // Kept under the target's id, so a second roulette on the same unit replaces the first one's
    // entry. While the reel exists, GetState reports the target as UnitEffect. If no reel was
    // made, IsRouletteEnded is true at once for a target that had none before.
    if (reel) m_roulettes[target.uniqueID] = reel;
}
bool BattleSkillStage::IsRouletteEnded(const BattleUnit& target) const {
    const auto reel = m_roulettes.find(target.uniqueID);
    // No entry, or an entry whose reel is empty, counts as ended, so playback does not wait for a
    // reel that is not there.
    return reel == m_roulettes.end() || !reel->second || reel->second->endEffect();
}
void BattleSkillStage::StopRoulette(BattleUnit& target, bool immediately) {
    const auto reel = m_roulettes.find(target.uniqueID);
    if (reel == m_roulettes.end() || !reel->second) return;
    // An immediate stop goes straight to the end display, while the other form lets the reel run
    // through its own skip.
    immediately ? reel->second->SetEndEffectDisp() : reel->second->Skip();
}
void BattleSkillStage::CloseRoulette(BattleUnit& target) {
    const auto reel = m_roulettes.find(target.uniqueID);
    // The entry itself stays in the map, which is why every lookup also tests the reel it finds.
    if (reel != m_roulettes.end() && reel->second) reel->second->Close();
}
void BattleSkillStage::Survive(BattleUnit& unit) {
    BattleLifeShow::ShowSurvival(unit);
}
void BattleSkillStage::ChangeJob(BattleUnit& unit, CardParam::eJobType job) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->ChangeJob(job);
}
// A figure takes its colours from its unit every frame: half seen or unseen while it lies in ambush, grey once it has
// acted, and plain again when its ambush ends.
void BattleSkillStage::SetIncubationColor(BattleUnit&) {}
void BattleSkillStage::ResetColor(BattleUnit&) {}
void BattleSkillStage::Reveal(BattleUnit&) {}
void BattleSkillStage::HideAvoidMessage(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->HideAvoidMessage();
}
void BattleSkillStage::PlayAvoidAction(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->PlayAvoidAction();
}
void BattleSkillStage::ResetRootPosition(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->ResetRootPosition();
}
// The flag is ignored. The user stays hidden until ShowUser or DispAllUnit takes it back, so each
// hide needs one of the two to follow.
void BattleSkillStage::HideUser(BattleUnit& user, bool) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(user)) figure->SetUserHidden(true);
}
void BattleSkillStage::ShowUser(BattleUnit& user) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(user)) figure->SetUserHidden(false);
}
void BattleSkillStage::AbsorbEffect(BattleUnit& target, GridCell to, float wait) {
    BattleUnitEffects::Absorb(target, to, wait);
}

// ---- The HUD

void BattleSkillStage::SetCurrentUnit(BattleUnit* unit) {
    // The controller receives an owning pointer, so the unit must itself be held by a shared
    // pointer, or shared_from_this throws. Null clears the current unit.
    controller().m_battleUnit = unit ? unit->shared_from_this() : nullptr;
}
void BattleSkillStage::SetBattleStatusDisp(bool flg) {
    controller().SetBattleStatusDisp(flg);
}
void BattleSkillStage::HideUnitStatus() {
    // The user's window and the target's are separate, and both have to go.
    controller().HideUnitStatus();
    controller().HideTargetUnitStatus();
}
void BattleSkillStage::DispUnitStatus(BattleUnit& unit) {
    controller().DispUnitStatus(&unit, true, false);
}
void BattleSkillStage::DispSkillString(const std::string& name, const std::string& explain) {
    controller().DispSkillString(name, explain);
}
void BattleSkillStage::HideSkillString() {
    controller().HideSkillString();
}
void BattleSkillStage::SetIconAlpha(BattleUnit& unit, float alpha) {
    if (const Ref<BattleUnitIconManager> icons = controller().GetIconManager()) icons->SetAlpha(unit, alpha);
}
void BattleSkillStage::SetAllUnitIconAlpha(float alpha) {
    const Ref<BattleUnitIconManager> icons = controller().GetIconManager();
    if (!icons) return;
    // Goes over every unit of the battle, dead ones included, so a later call with 1 brings back
    // all that an earlier one faded.
    for (const auto& unit : battle().units.unitList()) icons->SetAlpha(*unit, alpha);
}
void BattleSkillStage::RaiseIcon(BattleUnit& unit) {
    controller().SetOffsetBattleIcon(unit, unit.GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
}
void BattleSkillStage::SetPUPIcon(BattleUnit& unit) {
    if (const Ref<BattleUnitIconManager> icons = controller().GetIconManager()) icons->SetPUPIcon(unit);
}
bool BattleSkillStage::IsEndIconTween(const BattleUnit& unit) const {
    // While a cancelling skill shrinks the unit's marks; a unit without an icon waits for the skill's end instead.
    const Ref<BattleUnitIconManager> icons = controller().GetIconManager();
    return icons && icons->IsEndIconTween(unit);
}
void BattleSkillStage::ChangeGageDisp(BattleUnit& unit) {
    if (const Ref<BattleUnitIconManager> icons = controller().GetIconManager()) icons->ChangeGageDisp(unit);
}
void BattleSkillStage::AnimDamageGage(BattleUnit& unit, int initHP) {
    // The window of the unit's own side shows its loss, or a gain from nothing.
    const Ref<BattleUnitStatusWindow>& window = unit.corps == BattleUtil::eCorps::East
                                                    ? controller().eastUnitStatusWindow()
                                                    : controller().westUnitStatusWindow();
    if (window) window->AnimDamageGage(unit, initHP);
}
void BattleSkillStage::ActivateNumericsEffect(int amount, GridCell cell, float delay, bool overRecovery) {
    using eNumColor = BattleHitLook::eNumColor;
    // The amount is shown as a recovery in either case; `overRecovery` only chooses between the
    // two recovery colours.
    BattleAnimEffectManager::ActivateNumericsEffect(amount, delay, cell,
                                                    overRecovery ? eNumColor::OverHeal : eNumColor::Heal);
}
void BattleSkillStage::UpdateStatusWindow(BattleUnit& unit) {
    // Only a window that shows the unit already is brought up to date.
    if (controller().IsDispUnitStatus(&unit)) controller().DispUnitStatus(&unit, false, false);
}
void BattleSkillStage::ScrollBanner(const std::string& text, bool blocker) {
    if (!ScrollDirectionController::Instance) return;
    ScrollDirectionController& banner = *ScrollDirectionController::Instance;
    // The outer texts are emptied so that the banner carries the middle text alone.
    banner.SetForwardText("", -355);
    banner.SetMiddleText(text, -190, {});
    banner.SetEndText("", -15);
    banner.SetPos({0, 195, 0});
    if (blocker)
        banner.Begin(false, true, clsCommonDefine::UiFrontGame);
    else
        banner.Begin(false, 240.0f, clsCommonDefine::UiFrontGame);
}
bool BattleSkillStage::IsScrollBannerShown() const {
    return ScrollDirectionController::Instance && ScrollDirectionController::Instance->IsPlay();
}
void BattleSkillStage::ReleaseScrollBanner() {
    if (ScrollDirectionController::Instance) ScrollDirectionController::Instance->PauseOff();
}

// ---- The board

ProcessPtr BattleSkillStage::MakeGridFocusing(glm::vec2 cell, float xOffset, float yOffset, float wait) {
    // This only makes the process. The board does not scroll until the caller runs or queues it.
    return std::make_shared<PROC_GridFocusing>(cell, xOffset, yOffset, wait);
}
ProcessPtr BattleSkillStage::MakeGridScaling(float scale) {
    return std::make_shared<PROC_GridScaling>(scale);
}
void BattleSkillStage::SetUpZoom(float value, float timeSpan, glm::vec2 cell) {
    if (BattleBGZoomController::Instance) BattleBGZoomController::Instance->SetUpValue(value, timeSpan, cell);
}
// Without a zoom controller the zoom counts as idle, so a step that waits for it can go on.
bool BattleSkillStage::IsZoomIdle() const {
    return !BattleBGZoomController::Instance ||
           BattleBGZoomController::Instance->GetState() == BattleBGZoomController::eState::Idle;
}
float BattleSkillStage::ZoomValue() const {
    // A missing controller reads as 1, the scale of an unzoomed board.
    return BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
}
void BattleSkillStage::SetAutoClipSetting(bool on) {
    controller().SetAutoClipSetting(on);
}
void BattleSkillStage::MarkSkillArea(int areaID, glm::vec2 pos, const Skill& skill,
                                     const std::vector<BattleUnit*>& targets) {
    // The skill is copied into a shared pointer, so the controller does not depend on the caller's
    // object. An empty target list is passed as null rather than as an empty list, and a filled
    // one belongs to the caller, so its address is good only as long as the caller keeps it.
    controller().SetSkillArea(areaID, glm::floor(pos), std::make_shared<const Skill>(skill), -1,
                              targets.empty() ? nullptr : &targets, true);
}
void BattleSkillStage::MarkSkillCell(GridCell cell) {
    controller().SetSkillArea(cell);
}
void BattleSkillStage::InitSkillArea() {
    controller().InitSkillArea();
}
void BattleSkillStage::HighlightSkillArea(bool quarterChip) {
    // In fog the map chips keep their colour: the full form shows the skill area instead, and the
    // quarter form does nothing. Without fog the chips go to half colour, and the full form also
    // hides the area marks.
    if (battle().HasFogOfWar()) {
        if (!quarterChip) controller().DispSkillArea(false);
        return;
    }
    controller().SetColorToAreaMapChip(0.5f, quarterChip);
    if (!quarterChip) controller().HideSkillArea(false);
}
void BattleSkillStage::HideSkillArea() {
    controller().HideSkillArea(true);
}
void BattleSkillStage::DispAllMapChip() {
    controller().InitSkillArea();
    // Full colour takes back the half colour that HighlightSkillArea sets.
    controller().SetColorToAreaMapChip(1);
    controller().HideSkillArea(false);
}
void BattleSkillStage::DispAllUnit() {
    // Every unit shows fully again, a user that an effect carried too; one in the fog stays undrawn by its own look,
    // and none is left dimmed for later.
    for (const auto& unit : battle().units.unitList()) {
        SetSceneAlpha(*unit, 1);
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->SetUserHidden(false);
    }
}
// Sorts the units into three cases. With A and B named, C in sight and D in the fog, A and B go to
// full alpha, C to one half, and D keeps what it had. With `skipDead` the dead also keep theirs.
// The dimming lasts until DispAllUnit or another call changes it.
void BattleSkillStage::ShowOnly(const std::vector<BattleUnit*>& units, bool skipDead, bool showScapegoat,
                                const BattleUnit* scapegoatOf) {
    // The units of the action stand out; every other unit in the player's sight is dimmed to half.
    for (const auto& unit : battle().units.unitList()) {
        if (skipDead && unit->isDead()) continue;
        // Empty entries in the list are ignored, and units are matched by identity through
        // IsSameUnit rather than by address.
        const bool shown = std::ranges::any_of(units, [&](const BattleUnit* u) { return u && u->IsSameUnit(*unit); });
        if (!shown) {
            // Sight is judged from the player's own corps, whoever uses the skill.
            if (battle().IsVisibleMap(unit->GetGridPos(), battle().settings.ownCorps)) SetSceneAlpha(*unit, 0.5f);
            continue;
        }
        // Set explicitly, because an earlier call may have dimmed this unit. The message below
        // appears only if at least two units are named and this one is an enemy of `scapegoatOf`
        // with the scapegoat status.
        SetSceneAlpha(*unit, 1);
        // A unit that draws the skill onto itself says so.
        if (showScapegoat && units.size() >= 2 && scapegoatOf && unit->IsEnemyUnit(*scapegoatOf) &&
            unit->GetStatusChange().scapegoat == 1)
            BattleUnitObject::UnitMessage(*unit,
                                          {.text = GameMessage::Get(Msg::BattleText_ScapegoatInvocate),
                                           .color = BattleHitLook::NumberColor(BattleHitLook::eNumColor::Fixed)});
    }
}
void BattleSkillStage::SetSceneAlpha(BattleUnit& unit, float alpha) {
    // A unit may be drawn as a figure or as a building, so both are looked up and whichever exists
    // takes the alpha.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->SetSceneAlpha(alpha);
    if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit))
        building->SetSceneAlpha(alpha);
}
void BattleSkillStage::StartCameraQuake(float offset, bool vertical, float duration, bool forward, bool periodic) {
    controller().StartCameraQuake(offset, vertical, duration, forward, periodic);
}
void BattleSkillStage::StopCameraQuake() {
    // Called for both values of the flag, so that a quake stops whichever direction it was started
    // in.
    controller().StopCameraQuake(false);
    controller().StopCameraQuake(true);
}
void BattleSkillStage::Shake(BattleUnit& unit, float time, float amplitude, float delay) {
    // The amplitude is converted to pixels before it reaches the figure. A unit without a figure
    // does not shake.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit))
        figure->Shake(time, BattleAttackShow::RecoilPixels(amplitude), delay);
}
void BattleSkillStage::DimmerShow() {
    kit::Dim(clsCommonDefine::UiFrontGame);
}
void BattleSkillStage::DimmerHide() {
    kit::Undim();
}
void BattleSkillStage::SettleCutIn() {
    if (BattleSkillEffectController::Instance) BattleSkillEffectController::Instance->Settle();
}

// ---- Effects and sounds

int BattleSkillStage::ActivateConcentrateEffect(BattleUnit& user, bool retreat) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(user);
    // The effect is attached to the figure's object, so without a figure there is nothing to
    // gather on, and 0 reports that nothing started.
    if (!effects || !figure) return 0;
    // A skill gathers its force on its user at the plain speed.
    constexpr int kNormal = 0, kRetreat = 1;
    constexpr float kGatherLift = 0.1f;
    const int id = effects->ActivateConcentrateEffect(ZoomValue(), user, figure->Object(), user.GetGridPos(), {},
                                                      retreat ? kRetreat : kNormal, 1, kGatherLift);
    if (id <= 0) return 0;
    // The caller receives the stage's own number, not the effect's id, which is kept under that
    // number. The counter rises before it is used, so a new animation does not overwrite the one
    // before it.
    m_animations[++m_lastAnimation] = {id};
    return m_lastAnimation;
}
int BattleSkillStage::ActivatePreventEffect(BattleUnit& unit, bool breaks) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return 0;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    // Unlike the gathering effect, the ward can do without a figure and then stands over the
    // middle of the cell.
    const Vector3 at = figure ? figure->Object()->Position() : CellInWorld(unit.GetGridPos());
    // The ward keeps its own colours whatever the skill, so it needs no row.
    const int id = effects->ActivatePreventEffect(at, nullptr, 0, breaks);
    if (id <= 0) return 0;
    m_animations[++m_lastAnimation] = {id};
    return m_lastAnimation;
}
int BattleSkillStage::ActivateTouchLeadEffect() {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return 0;
    const int id = effects->ActivateTouchLeadEffect();
    // An id of 0 or less means that no effect was started; no entry is made, and the caller gets
    // 0.
    if (id <= 0) return 0;
    m_animations[++m_lastAnimation] = {id};
    return m_lastAnimation;
}
void BattleSkillStage::PlaySe(eSE se, float volume, float pitch, float delay) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se, volume, pitch, delay);
}
Ref<AudioSource> BattleSkillStage::PlaySeMulti(eSE se, float volume, float pitch, float delay) {
    // Returns the source so that StopSeMulti can end the sound early; the reference is empty when
    // there is no sound manager. PlaySe gives nothing back, so its sound cannot be stopped from
    // here.
    return SoundManager::Instance ? SoundManager::Instance->PlaySeMulti(se, volume, pitch, delay) : Ref<AudioSource>{};
}
Ref<AudioSource> BattleSkillStage::PlaySeLoop(eSE se, float volume, float pitch) {
    // A loop has no end of its own, so the caller must keep the returned source to stop it.
    return SoundManager::Instance ? SoundManager::Instance->PlaySeLoop(se, volume, pitch) : Ref<AudioSource>{};
}
void BattleSkillStage::StopSeMulti(const Ref<AudioSource>& source) {
    if (SoundManager::Instance) SoundManager::Instance->StopSeMulti(source);
}

}  // namespace tw
