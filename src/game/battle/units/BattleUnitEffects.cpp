#include "game/battle/units/BattleUnitEffects.h"

#include <algorithm>
#include <map>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/battle/effect/BattleUnitEffect_ChangeScoutArea.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/effect/BattleUnitEffect_Reflect.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleLifeShow.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitEffect.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/BattleUtil.h"
#include "messages/battle_skill.h"

namespace tw::BattleUnitEffects {
namespace {

using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;
using eLook = BattleUnitEffect::eLook;

/// A reflection presents for this long once its light flies.
constexpr float kReflectSeconds = 1.75f;
/// The light of a reflection flies this long, in an arc this high (chip pixels).
constexpr float kReflectFlight = 0.6f, kReflectArc = 48;
/// Drained soldiers fly as so many motes, one after another.
constexpr int kAbsorbMotes = 5;
constexpr float kAbsorbStep = 0.12f, kAbsorbFlight = 0.7f, kAbsorbArc = 40;
/// A reflected skill's notice rises this high over the unit, in the board's units at zoom 1.
constexpr float kReflectNoticeLift = 128;
/// The smoke of a change of job and of an ended ambush, by size.
constexpr float kSmokeSize = 1.5f;

float Zoom() {
    return BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
}

/// The latest effect over each unit, by the unit's id.
std::map<int, Ref<BattleUnitEffect>>& Latest() {
    static std::map<int, Ref<BattleUnitEffect>> latest;
    return latest;
}
/// The latest change of tolerance over each unit, by the unit's id.
std::map<int, Ref<BattleUnitEffect_ChangeTolerance>>& LatestTolerance() {
    static std::map<int, Ref<BattleUnitEffect_ChangeTolerance>> latest;
    return latest;
}
/// A unit that grants itself a ward shows it this long; one that sends a skill back flashes it this long.
constexpr float kWardGrantedSeconds = 3.0f, kWardBouncedSeconds = 4.0f;

/// The look that shows a kind: what raises the unit rises, what lowers it sinks.
std::optional<eLook> LookOf(eDispUnitEffect kind) {
    switch (kind) {
        case eDispUnitEffect::PowerUp: return eLook::PowerUp;
        case eDispUnitEffect::PowerDown:
        case eDispUnitEffect::SkillRangeDown:
        case eDispUnitEffect::SkillAreaDown: return eLook::PowerDown;
        case eDispUnitEffect::Recovery: return eLook::Healing;
        default: return std::nullopt;
    }
}

/// Starts the effect of a look over the unit; its id, or 0 when none could be made.
int Burst(BattleUnit& unit, eLook look, const SkillStage::UnitEffectCall& call, Vector3 at, int dispValue) {
    int id = 0;
    const Ref<BattleUnitEffect> effect = BattleUnitEffect::Make(look, id);
    if (!effect) return 0;
    const eDispUnitEffect kind = call.kind;
    if ((kind == eDispUnitEffect::SkillRangeDown || kind == eDispUnitEffect::SkillAreaDown) && call.skill &&
        call.status) {
        effect->SetParam(at, Zoom(), kind, *call.skill, unit, *call.status);
    } else {
        effect->SetParam(at, Zoom(), call.skill, kind, dispValue, &unit, call.skill ? call.skill->m_AttackNum : 0);
    }
    Latest()[unit.uniqueID] = effect;
    return id;
}

/// The ward that hardens or weakens the unit, or that breaks as its effects are cancelled; none in the short form
/// of effects on others, as with the bursts.
int ChangeTolerance(BattleUnit& unit, const SkillStage::UnitEffectCall& call, Vector3 at, bool simpleIndirect) {
    const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
    if (!manager || simpleIndirect) return 0;
    const RDHTypes::StatusChange before = unit.GetStatusChange();
    Ref<BattleUnitEffect_ChangeTolerance> effect;
    const int id = manager->ActivateChangeToleranceEffect(effect, at, Zoom(), &unit, call.skill, call.kind, before,
                                                          call.status ? *call.status : before);
    if (effect) LatestTolerance()[unit.uniqueID] = effect;
    return id;
}

/// What cancelled effects show: the unit's icon comes up, what the cancel took away shows as icons over the unit
/// while its marks shrink.
int CancelIcons(BattleUnit& unit, const BattleSkillParam::Element* skill, Vector3 at) {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    const Ref<BattleUnitIconManager> icons = mgr ? mgr->GetIconManager() : Ref<BattleUnitIconManager>{};
    if (!icons) return 0;
    icons->SetAlpha(unit, 1);
    const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
    const auto cancelled = skill ? icons->PlayCancelStatusIconTween(unit, *skill) : std::nullopt;
    return cancelled && manager ? manager->ActivateCancelEffect({manager->skillIconAtlas()}, at, *cancelled) : 0;
}

/// The ward of a unit that takes a reflecting skill upon itself, or that a skill reaches without bouncing: its tint
/// follows what the unit's status sends back. A skill that bounces off flashes a ward of its own tint and says so.
int ReflectWard(BattleUnit& target, const SkillStage::UnitEffectCall& call, Vector3 at, bool bounces) {
    const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
    if (!manager) return 0;
    Ref<BattleUnitEffect_Reflect> ward;
    if (!bounces)
        return manager->ActivateReflectEffect(ward, at, Zoom(), call.skill, target.GetStatusChange(), true,
                                              kWardGrantedSeconds);
    RDHTypes::StatusChange bounced;
    bounced.reflect_skill = 1;
    return manager->ActivateReflectEffect(ward, at, Zoom(), call.skill, bounced, false, kWardBouncedSeconds);
}

/// The lengthening or shortening of the turns of the unit's effects, with its own text; none in the short form of
/// effects on others.
int ChangeTurn(const SkillStage::UnitEffectCall& call, Vector3 at) {
    const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
    return manager && call.skill ? manager->ActivateChangeTurnEffect(at, Zoom(), *call.skill, call.kind) : 0;
}

/// The animation that an attack of a skill plays on each of its targets in turn: the weight of a skill that takes a
/// share of the soldiers, the ricochet, which bounces about the target's cell and strikes it, and the multi-way shot's
/// blows; 0 for any other skill.
int AttackAnimation(BattleUnit& target, const SkillStage::UnitEffectCall& call, Vector3 at) {
    const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
    if (!manager) return 0;
    using E = BattleSkillParam::eAttackSkillEffectID;
    // Damage as a share of the soldiers left bears down on each target with a weight of its own.
    if (call.skill->m_PDamageRate > 0) return manager->ActivateGravityEffect(at, *call.skill);
    const E id = call.effectNum == 2 ? call.skill->m_DelayEffectID : call.skill->m_EffectID;
    if (id == E::Area_Ricochet) return manager->ActivateRicochetEffect(at, at, &target, call.effectWait, call.skill);
    if (id != E::Area_MultiWay) return 0;
    const Ref<BattleBGZoomController>& zoom = BattleBGZoomController::Instance;
    const float scale = 0.8f * (zoom ? zoom->Object()->LocalScale().x : 1);
    return manager->ActivateMultiWayEffect(at, scale, call.attackNum, call.effectWait, call.skill);
}

/// A light that flies from one unit's figure to another place of the board.
void Fly(const Ref<SceneObject>& from, Vector3 to, float seconds, float arc, float delay, float size) {
    const float px = BattleMapChipManager::chipScale();
    BattleShot::Flight flight;
    flight.sprite = "BattleHits_spark";
    const Vector3 start = from->LocalPosition() + Vector3(0, 30 * px, -2);
    flight.from = start;
    flight.to = {to.x, to.y + 30 * px, std::min(start.z, to.z) - 2};
    flight.arc = arc * px;
    flight.seconds = seconds;
    flight.delay = delay;
    flight.burst = true;
    const Ref<BattleShot> shot = BattleShot::Fire(from->Parent(), flight);
    if (shot) shot->Object()->SetLocalScale({size, size, 1});
}

/// Where a cell's middle stands in the board's space, the figures' own.
Vector3 CellOnBoard(GridCell cell) {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!grid) return Vector3(0);
    return {grid->GridPosToBGPos(cell) + Vector2(0, 52 * BattleMapChipManager::chipScale()), 0};
}

}  // namespace

bool FloatsTexts(eDispUnitEffect kind) {
    switch (kind) {
        case eDispUnitEffect::PowerUp:
        case eDispUnitEffect::PowerDown:
        case eDispUnitEffect::UpTolerance:
        case eDispUnitEffect::DownTolerance:
        case eDispUnitEffect::CancelState: return true;
        default: return false;
    }
}

std::vector<float> DamageDueTimes(const SkillStage::UnitEffectCall& call, bool simple) {
    using E = BattleSkillParam::eAttackSkillEffectID;
    std::vector<float> due;
    if (!call.skill || call.damageCnt.empty()) return due;
    const E id = call.effectNum == 2 ? call.skill->m_DelayEffectID : call.skill->m_EffectID;
    // A multi-way shot's blows come one after the other from its first time on, closer together when there are many.
    const bool many = call.attackNum >= 11;
    const float step = simple ? (many ? 0.05f : 0.1f) : (many ? 0.1f : 0.2f);
    const float first = call.damageCnt.front() + (simple ? 0 : call.effectWait);
    for (size_t i = 0; i < call.damageCnt.size(); ++i) {
        const float at = id == E::Area_MultiWay ? first + step * static_cast<float>(i)
                                                : call.damageCnt[i] * call.wait + call.effectWait;
        due.push_back(at);
    }
    return due;
}

namespace {

void Add(std::vector<int>& effects, int id) {
    if (id > 0) effects.push_back(id);
}

/// A unit that may not recover says so, and its light shows no number.
int RecoveryLight(BattleUnit& target, const SkillStage::UnitEffectCall& call, Vector3 at) {
    int healed = call.damage;
    if (target.GetStatusChange().disable_recovery == 1) {
        BattleUnitObject::UnitMessage(target, {.text = "回復無効！",
                                               .color = BattleStatusText::LABELCOLOR_DOWN,
                                               .delay = 3.5f,
                                               .changeState = true,
                                               .ignoreTimeScale = true});
        healed = 0;
    }
    return Burst(target, eLook::Healing, call, at, healed);
}

void AddReflect(std::vector<int>& effects, BattleUnit& target, const SkillStage::UnitEffectCall& call, Vector3 at) {
    const BattleSkillParam::Element* skill = call.skill;
    const bool bounces =
        call.user && !call.user->IsSameUnit(target) && skill &&
        BattleUtil::IsReflect(target.GetStatusChange().reflect_skill, skill, call.user->GetStatusChange().penetrate);
    Add(effects, ReflectWard(target, call, at, bounces));
    if (!bounces) return;
    // A skill that bounces off the unit says so over it, and its hits are not the unit's to take.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target)) figure->SetDamageTimes({});
    if (const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance()) {
        Add(effects, manager->ActivateUnitMessageEffect(
                         at, {}, GameMessage::Get(Msg::BattleText_Reflect), StatusChangeTexts::LABELCOLOR_OFFSET, 0.5f,
                         true, {0, kReflectNoticeLift * Zoom(), 0}, nullptr, clsCommonDefine::UiHeightGame,
                         BattleUnitMessage::eMoveType::NoMove, false, 3, UITweener::Style::Once, 1, 1, true));
    }
}

/// Plays the effects of one call on the unit standing at `at`; their ids.
std::vector<int> PlayEffects(BattleUnit& target, const SkillStage::UnitEffectCall& call, Vector3 at,
                             bool simpleIndirect) {
    const BattleSkillParam::Element* skill = call.skill;
    std::vector<int> effects;
    const auto add = [&](int id) { Add(effects, id); };
    const bool turnChange = call.kind == eDispUnitEffect::UpEffectTurn || call.kind == eDispUnitEffect::DownEffectTurn;
    if (skill && skill->m_Type == BattleSkillParam::eSkillType::Other) {
        // A skill of no kind of its own shows only a change of job, or of the turns of its effects.
        if (skill->m_ChangeJob != CardParam::eJobType::eInvalid) {
            BattleLifeShow::ShowSmoke(target, kSmokeSize);
        } else if (skill->m_ChangeTurn != 0 && turnChange) {
            add(ChangeTurn(call, at));
        }
    } else if (call.kind == eDispUnitEffect::Attack && skill) {
        add(AttackAnimation(target, call, at));
    } else if (call.kind == eDispUnitEffect::DispSmoke) {
        if (const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance())
            add(manager->ActivateBehindSmokeEffect(at, Zoom(), target));
    } else if (call.kind == eDispUnitEffect::Recovery) {
        add(RecoveryLight(target, call, at));
    } else if (call.kind == eDispUnitEffect::Reflect) {
        AddReflect(effects, target, call, at);
    } else if (call.kind == eDispUnitEffect::UpTolerance || call.kind == eDispUnitEffect::DownTolerance) {
        add(ChangeTolerance(target, call, at, simpleIndirect));
    } else if (call.kind == eDispUnitEffect::CancelState) {
        add(CancelIcons(target, skill, at));
        add(ChangeTolerance(target, call, at, simpleIndirect));
    } else if (turnChange) {
        add(ChangeTurn(call, at));
    } else if (call.kind == eDispUnitEffect::ScoutAreaExtend || call.kind == eDispUnitEffect::ScoutAreaNarrow) {
        // The sight of the unit that the skill touches changes, and its side's fog with it.
        const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
        Ref<BattleUnitEffect_ChangeScoutArea> sight;
        if (!simpleIndirect && manager && skill)
            add(manager->ActivateChangeScoutAreaEffect(sight, at, Zoom(), target, *skill, call.kind));
    } else if (const std::optional<eLook> look = LookOf(call.kind)) {
        // The short form of effects on others shows none of these bursts but the recovery's.
        if (!simpleIndirect) add(Burst(target, *look, call, at, 0));
    }
    return effects;
}

}  // namespace

float Show(BattleUnit& target, const SkillStage::UnitEffectCall& call, bool simpleIndirect, bool simple) {
    const Ref<SceneObject> shown = BattleUnitObject::ShownOf(target);
    if (target.isDead() || !shown || !shown->IsActiveInTree()) return 0;
    std::vector<int> effects = PlayEffects(target, call, shown->Position(), simpleIndirect);
    // An attack's animation starts after its effect wait, and the unit waits for both.
    const float wait = std::max(call.wait, 0.f) + (call.kind == eDispUnitEffect::Attack ? call.effectWait : 0);
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target)) {
        figure->StartShow(BattleUnitObject::eShow::UnitEffect, wait, std::move(effects));
        if (call.kind == eDispUnitEffect::Attack && call.skill && !call.damageCnt.empty())
            figure->SetDamageTimes(DamageDueTimes(call, simple));
    } else {
        // A building presents nothing that the playback waits on; its effects end with the skill's time.
        const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
        for (const int id : effects) {
            if (manager && manager->GetAnimEffect(id)) manager->GetAnimEffect(id)->Object()->Destroy(wait + 2);
        }
    }
    return wait;
}

void ShowRecovery(BattleUnit& unit, int amount, float wait) {
    const Ref<SceneObject> shown = BattleUnitObject::ShownOf(unit);
    if (unit.isDead() || !shown || !shown->IsActiveInTree()) return;
    const RDHTypes::StatusChange& status = unit.GetStatusChange();
    std::vector<int> effects;
    if (status.disable_recovery == 1) {
        BattleUnitObject::UnitMessage(unit, {.text = "回復無効！", .color = BattleStatusText::LABELCOLOR_DOWN});
    } else {
        int id = 0;
        if (const Ref<BattleUnitEffect> effect = BattleUnitEffect::Make(eLook::Healing, id)) {
            effect->SetParam(shown->Position(), Zoom(), &unit, status.recovery == 0 ? -1 : std::max(amount, 0));
            Latest()[unit.uniqueID] = effect;
            effects.push_back(id);
        }
    }
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit))
        figure->StartShow(BattleUnitObject::eShow::UnitEffect, wait, std::move(effects));
}

void CancelIncubation(BattleUnit& unit, float wait) {
    BattleLifeShow::ShowSmoke(unit, kSmokeSize);
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) {
        figure->CallUpImmediate();
        figure->StartShow(BattleUnitObject::eShow::UnitEffect, wait);
    }
}

int Skip(BattleUnit& unit, bool endState) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (!figure) return 0;
    const BattleUnitObject::eShow show = figure->GetShow();
    if (show != BattleUnitObject::eShow::UnitEffect && show != BattleUnitObject::eShow::Reflect) return 0;
    // The texts are those of the latest burst, else those of the latest change of tolerance.
    const Ref<BattleUnitEffect> effect = Current(unit);
    const auto tolerance = LatestTolerance().find(unit.uniqueID);
    const int unread = effect                                                      ? effect->Skip()
                       : tolerance != LatestTolerance().end() && tolerance->second ? tolerance->second->Skip()
                                                                                   : -1;
    figure->DropShowEffects();
    if (endState) {
        figure->EndShow();
        Latest().erase(unit.uniqueID);
        LatestTolerance().erase(unit.uniqueID);
    }
    return unread;
}

void Forget(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->DropShowEffects();
    Latest().erase(unit.uniqueID);
    LatestTolerance().erase(unit.uniqueID);
}

Ref<BattleUnitEffect> Current(const BattleUnit& unit) {
    const auto found = Latest().find(unit.uniqueID);
    if (found == Latest().end()) return {};
    if (!found->second) {
        Latest().erase(found);
        return {};
    }
    return found->second;
}

void ReflectAttack(BattleUnit& target, const BattleUnit& user) {
    const Ref<SceneObject> from = BattleUnitObject::ShownOf(target);
    const Ref<SceneObject> to = BattleUnitObject::ShownOf(user);
    if (from && to) Fly(from, to->LocalPosition(), kReflectFlight, kReflectArc, 0, 1.6f);
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target))
        figure->StartShow(BattleUnitObject::eShow::Reflect, kReflectSeconds);
}

void Absorb(BattleUnit& target, GridCell to, float wait) {
    const Ref<SceneObject> from = BattleUnitObject::ShownOf(target);
    if (!from) return;
    const Vector3 end = CellOnBoard(to);
    for (int i = 0; i < kAbsorbMotes; ++i)
        Fly(from, end, kAbsorbFlight, kAbsorbArc, kAbsorbStep * static_cast<float>(i), 1.0f);
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(target))
        figure->StartShow(BattleUnitObject::eShow::UnitEffect, wait);
}

void Clear() {
    Latest().clear();
    LatestTolerance().clear();
}

}  // namespace tw::BattleUnitEffects
