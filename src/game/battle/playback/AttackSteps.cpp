/*
 * Plays the blows of a battle as steps that advance with each ExecLocal call: attacks with and
 * without foreground staging, a blow thrown back, and damage on the status display. Init picks the
 * opening state, ExecLocal adds elapsed time and changes state when a wait or a show ends, and
 * Skip, where a step has one, cuts it short. Units are held as handles and locked again at each
 * use, since one may be gone before its step ends. The attack steps don't work out results: they
 * copy remaining HP and statuses from finished results once the blows have played.
 */
#include "game/battle/playback/AttackSteps.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/battle/effect/BattleUnitEffect_Reflect.h"
#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/master/GameMessage.h"
#include "game/rules/turn/StatusArithmetic.h"
#include "messages/battle_skill.h"
#include "messages/skill_window.h"

namespace tw {
namespace {

// Used twice for one ambush: as the length handed to the effect that ends the hiding and as the
// wait before the back stab, so the two stay in step.
constexpr float kAmbushEndWait = 1.5f;
constexpr float kBackStabLength = 6.0f;
// An attack has to play this many seconds before a held fast-forward may cut it short.
constexpr float kFastForwardAfter = 0.5f;
// Shorter than kGearTextSeconds, so the status is set on the target while its texts still stand.
constexpr float kGearEffectWait = 0.9f;
/// The texts of what an attacker's gear changed on its target stand this long.
constexpr float kGearTextSeconds = 1.5f;

/// The texts of what the attacker's gear changed on the target, floating over it as a loss.
void ShowGearTexts(BattleUnit& attacker, BattleUnit& target, const RDHTypes::StatusChange& status,
                   const std::vector<RDHTypes::StatusChangeRecord>& records) {
    // The status and the records go on by address, so the caller must keep both alive at least
    // through this call.
    if (!BattleMainManager::Instance()) return;
    BattleSkillStage::Make()->UnitEffect_OnlyUpDownMes(target, {.user = &attacker,
                                                                .kind = BattleSkillParam::eDispUnitEffect::PowerDown,
                                                                .wait = kGearTextSeconds,
                                                                .status = &status,
                                                                .records = &records});
}
// The least time between calling the members back and the end of the step; the foreground attack
// also waits until the figure has stopped gathering.
constexpr float kCallUpWait = 0.75f;

// May be empty, so callers test the result before using it.
Ref<BattleUnitIconManager> Icons() {
    return Manager().GetIconManager();
}

/// While an attack plays, only the icons of those who take part show, laid over their units.
void ShowOnlyIcons(const std::vector<BattleUnit*>& shown) {
    const Ref<BattleUnitIconManager> icons = Icons();
    if (!icons) return;
    // Everything is hidden first and the participants are raised afterwards; the other order would
    // blank them as well.
    icons->SetAllUnitIconAlpha(0);
    for (BattleUnit* unit : shown) {
        // Callers may pass null for a unit that is gone. Units of a type other than Normal are
        // passed over and get neither alpha nor offset.
        if (!unit || unit->UnitType != eUnitType::Normal) continue;
        icons->SetAlpha(*unit, 1);
        Manager().SetOffsetBattleIcon(*unit, unit->GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
    }
}

/// The figure of a unit or of a building, dimmed beside the action or shown fully.
void SetSceneAlpha(const BattleUnit& unit, float alpha) {
    // Both lookups are tried, so callers needn't know whether the unit is drawn as a figure or as
    // a building; a lookup that finds nothing is skipped.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->SetSceneAlpha(alpha);
    if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit))
        building->SetSceneAlpha(alpha);
}

/// The stage of a back stab: the view closes in on the attacker, whose figure fades away while its image strikes
/// behind each target. In the foreground the other units dim, only the targets' icons show and their cells are
/// marked on the board.
void StageBackStab(BattleUnit& attacker, const std::vector<BattleUnit*>& targets, bool foreground) {
    // Each call needs a later UnstageBackStab, which brings back the hidden figure, the dimmed
    // units and the tinted board. Without the foreground flag only the zoom and the hiding of the
    // attacker's figure take place.
    BattleMainManager& mgr = Manager();
    if (foreground) {
        for (const auto& unit : mgr.battle().units.unitList()) {
            // Targets are matched by address, so the list must point at the battle's own units and
            // not at copies.
            const bool target = std::ranges::any_of(targets, [&](const BattleUnit* t) { return t == unit; });
            SetSceneAlpha(*unit, target || unit == &attacker ? 1.f : 0.5f);
        }
        ShowOnlyIcons(targets);
        // The area is cleared before the target cells are entered, so cells of an earlier action
        // don't stay marked.
        mgr.InitSkillArea();
        for (const BattleUnit* target : targets) {
            if (target) mgr.SetSkillArea(target->GetGridPos());
        }
        const auto regulation = mgr.battle().settings.regulation;
        // A regulation with a special environment shows the area through DispSkillArea. With no
        // regulation, or a Normal environment, the map chips are tinted to 0.5 instead, which
        // UnstageBackStab sets back to 1.
        if (regulation && regulation->environment != GameServer::eBattleEnvironment::Normal) {
            mgr.DispSkillArea();
        } else {
            mgr.SetColorToAreaMapChip(0.5f);
            mgr.HideSkillArea(false);
        }
    }
    constexpr float kZoom = 1, kZoomSeconds = 0.5f;
    if (BattleBGZoomController::Instance) BattleBGZoomController::Instance->SetUpValue(kZoom, kZoomSeconds, attacker);
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(attacker)) figure->SetUserHidden(true);
}

/// Every unit shows fully again, the attacker on its cell, and the board loses its marks.
void UnstageBackStab(BattleUnit* attacker) {
    // Resets every unit whether or not it was dimmed, so it serves both kinds of staging. A null
    // attacker is accepted, because its handle may have expired during the show. Icon alphas are
    // not touched here; they come back at the end of the call-up wait.
    BattleMainManager& mgr = Manager();
    for (const auto& unit : mgr.battle().units.unitList()) SetSceneAlpha(*unit, 1);
    mgr.SetColorToAreaMapChip(1);
    if (const Ref<BattleUnitObject> figure = attacker ? BattleUnitObject::Of(*attacker) : Ref<BattleUnitObject>{})
        figure->SetUserHidden(false);
}

// A united siege ignores the fast-forward button, just as PROC_AttackToTarget::Skip does.
bool FastForward() {
    return Manager().m_bPressFF && !Manager().battle().isUnitedSiege();
}

/// The status that the attacker's gear inflicted, with the records that it brings, on the target.
void SetGearStatusChange(const BattleUnit& attacker, BattleUnit& target, const RDHTypes::StatusChange& status,
                         const std::vector<RDHTypes::StatusChangeRecord>& records) {
    const GearParam::Ptr gear = attacker.Gear();
    target.SetStatusChange(status);
    // The new records are worked out on a copy that starts from those the target already has, and
    // the finished list then replaces the old one in a single move.
    StatusArithmetic::Records all = target.statusChangeRecord;
    StatusArithmetic(Manager().battle())
        .calcStatusChangeRecord(nullptr, status, attacker.userID, attacker.deckID, 0, all, &records, true, gear.get(),
                                nullptr);
    target.statusChangeRecord = std::move(all);
    // Comes last because the icon call gets only the target, which must already carry the new
    // status and records.
    if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) icons->SetPUPIcon(target);
}

}  // namespace

// ---- PROC_AttackToTarget

PROC_AttackToTarget::PROC_AttackToTarget(BattleUnit* unit, std::vector<BattleUnit*> targets, GridCell targetPos,
                                         DamageList damages, std::shared_ptr<RDHTypes::BattleHistory> history)
    : m_unit(HandleOf(unit)), m_targetPos(targetPos), m_damageList(std::move(damages)), m_history(std::move(history)) {
    // The order is kept: the first handle is the main target, which decides the attacker's facing,
    // the battle icon and the notice that no counter is possible.
    for (BattleUnit* target : targets) m_targetList.push_back(HandleOf(target));
    if (!m_history || !m_history->results) return;
    for (const RDHTypes::ActResult& result : *m_history->results) {
        // Only results that bring records enter the maps, so an empty m_DicStatusChange means that
        // there is no gear effect to show.
        if (!result.statusChangeRecord || result.statusChangeRecord->empty()) continue;
        const BattleUnit* hit = Manager().GetUnit(result.playerId, result.deckId);
        if (!hit) continue;
        // Both maps are filled together under the same key, with a default status when the result
        // has none, so a key found in one is also in the other. If two results of one unit bring
        // records, the later replaces the earlier.
        m_DicStatusChange[hit->uniqueID] = result.statusChange ? *result.statusChange : RDHTypes::StatusChange{};
        m_DicStatusChangeRecord[hit->uniqueID] = *result.statusChangeRecord;
    }
}

// Chooses one of three openings: a hidden unit leaves its ambush and back-stabs, a building
// strikes at once, and other units deploy their members first. If the attacker is gone, the step
// is finished immediately and nothing is dealt.
void PROC_AttackToTarget::Init() {
    const auto unit = m_unit.lock();
    if (!unit) {
        m_localState = eLocalState::FinishedAttacking;
        return;
    }
    if (unit->IsHidden()) {
        // Stays off through the whole back stab; ExecLocal turns it on again when kBackStabLength
        // has passed.
        Manager().SetNoClipAdjust(false);
        BattleUnitEffects::CancelIncubation(*unit, kAmbushEndWait);
        EndAmbush(*unit);
        m_WaitSecond = kAmbushEndWait;
        m_localState = eLocalState::CancelIncubation;
    } else if (unit->IsBuilding()) {
        StateToAttack();
    } else {
        Manager().DeployMembers(*unit);
        m_localState = eLocalState::WaitDeploying;
    }
}

// Shared entry for buildings and deployed units. If the attacker has vanished, no show is made,
// and WaitAttacking takes the missing show as finished, so the hits are still dealt.
void PROC_AttackToTarget::StateToAttack() {
    std::vector<BattleUnit*> shown = Units(m_targetList);
    if (const auto unit = m_unit.lock()) shown.push_back(unit.get());
    ShowOnlyIcons(shown);
    ShowBattleAnimeIcon();
    // The figure strikes and throws what its job throws; each hit lands on the targets when its blow or the first
    // arrow arrives, and their numbers rise.
    if (const auto unit = m_unit.lock())
        m_show = std::make_unique<BattleAttackShow>(*unit, Units(m_targetList), m_targetPos, m_damageList);
    // Restarted here because kFastForwardAfter is measured from the start of the strike.
    m_stateCnt = 0;
    m_localState = eLocalState::WaitAttacking;
}

void PROC_AttackToTarget::CallUpAttacker() {
    if (const auto unit = m_unit.lock()) Manager().CallUpMembers(*unit);
}

// Shown only when attacker and main target are both Normal units, the attacker is not of the Enemy
// corps and no united siege is on. The three-way mark is switched off along with it, and
// FinishCallUp brings it back.
void PROC_AttackToTarget::ShowBattleAnimeIcon() {
    const auto unit = m_unit.lock();
    const auto main = m_targetList.empty() ? nullptr : m_targetList.front().lock();
    if (!unit || !main || Manager().battle().isUnitedSiege()) return;
    if (unit->UnitType != eUnitType::Normal || main->UnitType != eUnitType::Normal) return;
    if (unit->corps == BattleUtil::eCorps::Enemy) return;
    Manager().DispBattleAnimeIcon();
    Manager().PlayThreeWayDLMark(false);
}

// Entered when the ambush has ended. The stage is set before the show starts, so the attacker's
// own figure is already hidden when its image begins to strike.
void PROC_AttackToTarget::BackStab() {
    ShowBattleAnimeIcon();
    if (const auto unit = m_unit.lock()) {
        StageBackStab(*unit, Units(m_targetList), true);
        m_backStab = std::make_unique<BattleBackStabShow>();
        m_backStab->Start(*unit, Units(m_targetList), m_damageList);
    }
    m_stateCnt = 0;
    m_localState = eLocalState::WaitBackStabEffect;
}

// Advances at most one state per call. m_stateCnt counts up within a state, while m_WaitSecond is
// a limit for it in CancelIncubation and a countdown in the gear and call-up states.
void PROC_AttackToTarget::ExecLocal() {
    switch (m_localState) {
        case eLocalState::CancelIncubation:
            m_stateCnt += Time::Delta();
            if (m_stateCnt > m_WaitSecond) BackStab();
            break;
        case eLocalState::WaitBackStabEffect:
            m_stateCnt += Time::Delta();
            // The back stab show is given the total time since its start, unlike m_show below,
            // which is given only the time since the last call.
            if (m_backStab) m_backStab->Update(m_stateCnt);
            if (m_stateCnt > kBackStabLength) {
                Manager().SetNoClipAdjust(true);
                m_backStab.reset();
                // The board is restored before EndOfHit, so gear texts and the call-up play on a
                // normal stage.
                UnstageBackStab(m_unit.lock().get());
                EndOfHit();
            } else if (FastForward() && m_stateCnt > kFastForwardAfter) {
                Skip();
                // The end test is a strict comparison, so the state lasts until the next call that
                // adds time: 6.0 is not past 6.0, but 6.0 plus a 0.02 frame is. The clean-up above
                // thus runs for skipped and full shows alike.
                m_stateCnt = kBackStabLength;
            }
            break;
        case eLocalState::WaitDeploying: {
            const auto unit = m_unit.lock();
            const auto main = m_targetList.empty() ? nullptr : m_targetList.front().lock();
            // Lasts a single call. The attacker turns to the main target before StateToAttack
            // builds the show; a building keeps its direction.
            if (unit && main && !unit->IsBuilding())
                unit->direction = FacingTowards(unit->GetGridPos(), main->GetGridPos());
            StateToAttack();
            break;
        }
        case eLocalState::WaitAttacking: {
            m_stateCnt += Time::Delta();
            // Update returns true when the show is over.
            if (!m_show || m_show->Update(Time::Delta())) {
                EndOfHit();
            } else if (FastForward() && m_stateCnt > kFastForwardAfter) {
                Skip();
            }
            break;
        }
        case eLocalState::DispGearEffect:
            // Counted in unscaled time, so a changed game speed neither shortens nor stretches the
            // reading time of the gear texts.
            m_WaitSecond -= Time::UnscaledDelta();
            if (m_WaitSecond <= 0) {
                SetTargetsStatusChange();
                CallUpAttacker();
                m_WaitSecond = kCallUpWait;
                m_localState = eLocalState::WaitCallUp;
            }
            break;
        case eLocalState::WaitCallUp:
            m_WaitSecond -= Time::Delta();
            // Both conditions must hold: 0.75 seconds have passed and the figure no longer
            // gathers. A long gathering therefore extends the step.
            if (m_WaitSecond <= 0 && !IsAttackerGathering()) FinishCallUp();
            break;
        default: break;
    }
}

// Common end of strike and back stab. HP is settled first; then the step either shows gear texts
// and delays the call-up, or calls the members back at once.
void PROC_AttackToTarget::EndOfHit() {
    DealHits();
    if (!m_DicStatusChange.empty()) {
        const auto unit = m_unit.lock();
        for (const UnitHandle& handle : m_targetList) {
            const auto target = handle.lock();
            // The key is tested before the maps are read with [], which would otherwise insert an
            // empty entry.
            if (!unit || !target || !m_DicStatusChange.contains(target->uniqueID)) continue;
            ShowGearTexts(*unit, *target, m_DicStatusChange[target->uniqueID],
                          m_DicStatusChangeRecord[target->uniqueID]);
        }
        m_WaitSecond = kGearEffectWait;
        m_localState = eLocalState::DispGearEffect;
    } else {
        CallUpAttacker();
        m_WaitSecond = kCallUpWait;
        m_localState = eLocalState::WaitCallUp;
    }
}

// Runs once per step, held by m_hitsDealt: a skipped back stab deals the hits right away and
// reaches EndOfHit later, which calls this again.
void PROC_AttackToTarget::DealHits() {
    if (m_hitsDealt || !m_history || !m_history->results) return;
    m_hitsDealt = true;
    for (const UnitHandle& handle : m_targetList) {
        const auto target = handle.lock();
        if (!target) continue;
        // The last result that the target took itself; a reflected one lands on the attacker.
        const auto& results = *m_history->results;
        // Searching from the back gives the final HP after several blows. If a target's results
        // leave 300, then 120, and a last one has reflect_num 1, that last one is passed over and
        // HP becomes 120. A remainHp of -40 is stored as 0.
        const auto own = std::find_if(results.rbegin(), results.rend(), [&](const RDHTypes::ActResult& r) {
            return target->IsSameUnit(r.playerId, r.deckId) && (!r.statusChange || r.statusChange->reflect_num < 1);
        });
        if (own != results.rend()) target->HP = std::max(own->remainHp, 0);
        // The gauge is redrawn after HP is written, and also for a target without a result of its
        // own.
        if (const Ref<BattleUnitIconManager> icons = Icons()) icons->ChangeGageDisp(*target);
    }
}

// Called when the gear texts have had their wait, so the status and its icon appear after the
// words that announce them.
void PROC_AttackToTarget::SetTargetsStatusChange() {
    const auto unit = m_unit.lock();
    if (!unit) return;
    for (const UnitHandle& handle : m_targetList) {
        const auto target = handle.lock();
        if (target && m_DicStatusChange.contains(target->uniqueID))
            SetGearStatusChange(*unit, *target, m_DicStatusChange[target->uniqueID],
                                m_DicStatusChangeRecord[target->uniqueID]);
    }
}

// An attacker that is gone or has no figure counts as not gathering; otherwise WaitCallUp would
// have nothing to end it.
bool PROC_AttackToTarget::IsAttackerGathering() const {
    const auto unit = m_unit.lock();
    const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{};
    return figure && figure->IsGathering();
}

void PROC_AttackToTarget::FinishCallUp() {
    // Once the blows are over every icon shows again, the fallen's fading with their figures.
    if (const Ref<BattleUnitIconManager> icons = Icons()) icons->SetAllUnitIconAlpha(1);
    Manager().HideBattleAnimeIcon();
    // The mark stays off while the player has the UI hidden.
    if (Manager().hiddenUIMode == BattleHiddenUI::None) Manager().PlayThreeWayDLMark(true);
    ShowNoCounter();
    m_localState = eLocalState::FinishedAttacking;
}

// Tells the player why the main target doesn't strike back. It relies on DealHits having run,
// since a target whose HP is down to 0 stays silent.
void PROC_AttackToTarget::ShowNoCounter() {
    const auto unit = m_unit.lock();
    const auto main = m_targetList.empty() ? nullptr : m_targetList.front().lock();
    // With attack range gear on either side no notice is given.
    if (!unit || !main || unit->IsEquipAttackRangeGear() || main->IsEquipAttackRangeGear()) return;
    const RDHTypes::StatusChange& status = main->GetStatusChange();
    if (status.disable_counter != 1 && status.disable_attack != 1) return;
    const Battle& battle = Manager().battle();
    // The target must not have avoided, must be alive, and the turn must belong to the attacker's
    // corps.
    if (main->avoidState != 0 || main->HP <= 0 || battle.GetTurnCorps(battle.turnCount) != unit->corps) return;
    // Only a target that could have struck back says that it may not.
    if (main->IsAttackable(unit->GetGridPos(), main->GetGridPos(), *unit) == kNoCell) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*main)) {
        main->direction = FacingTowards(main->GetGridPos(), unit->GetGridPos());
        figure->AttackInSkill(unit->GetGridPos());
    }
    const auto text =
        status.disable_attack == 1 ? Msg::BattleText_UseSkill_DisAttack : Msg::BattleText_UseSkill_DisCounter;
    BattleUnitObject::UnitMessage(*main, {.text = GameMessage::Get(text),
                                          .color = BattleStatusText::LABELCOLOR_DOWN,
                                          .delay = 0.5f,
                                          .changeState = true});
}

// Acts in two states and does nothing in the others. A strike goes straight to EndOfHit; a back
// stab gets its hits dealt but keeps its state, which ExecLocal ends by time so that the stage is
// restored.
void PROC_AttackToTarget::Skip() {
    if (Manager().battle().isUnitedSiege()) return;
    if (m_localState == eLocalState::WaitBackStabEffect) {
        if (m_backStab) m_backStab->Skip();
        DealHits();
    } else if (m_localState == eLocalState::WaitAttacking) {
        if (m_show) m_show->Skip();
        EndOfHit();
    }
}

// ---- PROC_ReflectAttack

namespace {
// One second shorter than the ward, so the ward still stands when the flight begins and goes about
// 1 second into its 1.5.
constexpr float kReflectEffectLength = 3.0f;
constexpr float kReflectWardSeconds = 4.0f, kReflectNoticeLift = 128;
constexpr float kReflectFlight = 1.5f;
constexpr float kReflectDamageShown = 1.5f;
// The least time between two skips, so a held button doesn't run through all phases in successive
// frames.
constexpr float kSkipRepeatWait = 0.5f;
constexpr int kReflectCurves = 5;
constexpr float kFastFlightCells = 6;
/// The pale gold of a skill thrown back.
constexpr Color kReflectColor{1, 0.86f, 0.5f, 1};
}  // namespace

PROC_ReflectAttack::PROC_ReflectAttack(BattleUnit* unit, BattleUnit* target, int damage,
                                       const std::vector<int>& reflectUnitIdList)
    : m_unit(HandleOf(unit)), m_target(HandleOf(target)), m_damage(damage) {
    // A unit already in the list throws back without the ward and the word; a null unit never
    // counts as a repeat.
    m_repeat = unit && std::ranges::find(reflectUnitIdList, unit->uniqueID) != reflectUnitIdList.end();
    if (m_repeat) m_localState = eLocalState::ReflectAttack;
}

void PROC_ReflectAttack::Init() {
    m_localState = eLocalState::DispEffect;
    if (m_repeat) return;
    // A ward of light over the unit that throws the blow back, and the word for it above, for a few seconds.
    const auto unit = m_unit.lock();
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{};
    // Without effects or a figure nothing is drawn, but the step keeps its timing, since ExecLocal
    // counts on its own clock.
    if (!effects || !figure) return;
    const Vector3 at = figure->Object()->Position();
    const float zoom = skillfx::Zoom();
    // Only a blow is sent back here, so the ward takes the blows' tint.
    RDHTypes::StatusChange sendsBlows;
    sendsBlows.reflect_attack = 1;
    Ref<BattleUnitEffect_Reflect> reflect;
    const int ward = effects->ActivateReflectEffect(reflect, at, zoom, nullptr, sendsBlows, false, kReflectWardSeconds);
    const int word = effects->ActivateUnitMessageEffect(
        at, {}, GameMessage::Get(Msg::BattleText_Reflect), StatusChangeTexts::LABELCOLOR_OFFSET, 0.5f, true,
        {0, kReflectNoticeLift * zoom, 0}, nullptr, clsCommonDefine::UiHeightGame, BattleUnitMessage::eMoveType::NoMove,
        false, 3, UITweener::Style::Once, 1, 1, true);
    // The effects are looked up by id, and one that can't be found is skipped.
    for (const int id : {ward, word})
        if (const Ref<AnimEffectBase> effect = effects->GetAnimEffect(id))
            effect->Object()->Destroy(kReflectWardSeconds);
}

// Runs through effect, flight and damage by time alone; it doesn't ask the effects whether they
// have finished. m_stateCnt is set to 0 on entering the flight and the damage phase, so each limit
// is counted from the start of its own phase.
void PROC_ReflectAttack::ExecLocal() {
    if (m_skipWaitCnt > 0) m_skipWaitCnt -= Time::Delta();
    m_stateCnt += Time::Delta();
    switch (m_localState) {
        case eLocalState::DispEffect:
            if (m_stateCnt > kReflectEffectLength) {
                m_stateCnt = 0;
                StartFlight();
                m_localState = eLocalState::ReflectAttack;
            }
            break;
        case eLocalState::ReflectAttack:
            if (m_stateCnt > kReflectFlight) {
                m_stateCnt = 0;
                DealDamage();
                m_localState = eLocalState::DispDamage;
            }
            break;
        case eLocalState::DispDamage:
            if (m_stateCnt > kReflectDamageShown) m_localState = eLocalState::FinishedReflect;
            break;
        default: break;
    }
    // Asked on every call while the button is held; m_skipWaitCnt lets it through at most once per
    // half second.
    if (FastForward()) Skip();
}

void PROC_ReflectAttack::StartFlight() {
    const auto unit = m_unit.lock();
    const auto target = m_target.lock();
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const Ref<BattleUnitObject> from = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>();
    const Ref<BattleUnitObject> to = target ? BattleUnitObject::Of(*target) : Ref<BattleUnitObject>();
    if (!effects || !from || !to) return;
    // The skill flies back from the unit that threw it to its user, twice as fast over six cells or more.
    const SceneObject& space = *effects->Object();
    // World positions are turned into the local space of the effect manager's object, the space in
    // which the flight's ends are given.
    const Vector3 start = space.InverseTransformPoint(from->Object()->Position());
    const Vector3 end = space.InverseTransformPoint(to->Object()->Position());
    // Distance is the sum of both axes: 4 cells across and 2 down make 6 and fly at speed 2, while
    // 3 and 2 make 5 and fly at speed 1.
    const GridCell gap = glm::abs(unit->GetGridPos() - target->GetGridPos());
    const float speed = gap.x + gap.y >= kFastFlightCells ? 2.0f : 1.0f;
    m_flight = effects->ActivateRisingEffect(start, end, {}, kReflectColor, true, kReflectCurves, false, speed);
}

// An id of 0 means that no flight is running, so a second call does nothing.
void PROC_ReflectAttack::EndFlight() {
    if (m_flight > 0)
        if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance())
            effects->Deactivate(m_flight);
    m_flight = 0;
}

// The flight is removed before the guard, so it goes even when the damage was shown already.
// m_dispDamage keeps the damage to one showing, whether the phases ran out or were skipped.
void PROC_ReflectAttack::DealDamage() {
    EndFlight();
    if (m_dispDamage) return;
    m_dispDamage = true;
    const auto target = m_target.lock();
    if (!target) return;
    // The unit that threw the blow back may be gone by now, and null is then passed in its place.
    BattleAttackShow::Damage(m_unit.lock().get(), *target, m_damage, true);
}

void PROC_ReflectAttack::Skip() {
    if (m_skipWaitCnt > 0) return;
    if (m_localState == eLocalState::ReflectAttack || m_localState == eLocalState::DispDamage) {
        // Sets 1.6 seconds, past both the 1.5 of the flight and the 1.5 of the damage, so the next
        // call ends either phase. Raising kReflectFlight above 1.6 would leave part of the flight
        // to play after a skip.
        m_stateCnt = kReflectDamageShown + 0.1f;
    } else if (m_localState == eLocalState::DispEffect) {
        // Skipping the opening leaves the flight out altogether and goes directly to the damage.
        DealDamage();
        m_stateCnt = 0;
        m_localState = eLocalState::DispDamage;
    }
    m_skipWaitCnt = kSkipRepeatWait;
}

// ---- PROC_AttackToTargetBackground

PROC_AttackToTargetBackground::PROC_AttackToTargetBackground(BattleUnit* unit, BattleUnit* target, GridCell targetPos,
                                                             RDHTypes::ActResult result, std::vector<int> damageList)
    : m_unit(HandleOf(unit)),
      m_target(HandleOf(target)),
      m_targetPos(targetPos),
      m_result(std::move(result)),
      m_damageList(std::move(damageList)),
      m_hasStatusChange(m_result.statusChangeRecord && !m_result.statusChangeRecord->empty()) {}

// Needs both units, unlike the foreground attack, which looks only at the attacker here. There is
// no deploying state: a unit that isn't hidden strikes at once.
void PROC_AttackToTargetBackground::Init() {
    const auto unit = m_unit.lock();
    if (!unit || !m_target.lock()) {
        m_localState = eLocalState::FinishedAttacking;
        return;
    }
    if (unit->IsHidden()) {
        BattleUnitEffects::CancelIncubation(*unit, kAmbushEndWait);
        EndAmbush(*unit);
        m_WaitSecond = kAmbushEndWait;
        m_stateCnt = 0;
        m_localState = eLocalState::CancelIncubation;
    } else {
        StateToAttack();
    }
}

void PROC_AttackToTargetBackground::StateToAttack() {
    const auto unit = m_unit.lock();
    const auto target = m_target.lock();
    ShowOnlyIcons({unit.get(), target.get()});
    // The maximum is taken from the result before the show is built, so that the show starts with
    // the target's HP limit from this attack.
    if (target) target->maxHP = m_result.hp;
    if (unit && target)
        m_show = std::make_unique<BattleAttackShow>(*unit, std::vector<BattleUnit*>{target.get()}, m_targetPos,
                                                    BattleAttackShow::DamageList{{target->uniqueID, m_damageList}});
    m_stateCnt = 0;
    m_localState = eLocalState::WaitAttacking;
}

// HP is written straight from the single result, held at 0 or above. m_hasStatusChange picks both
// the wait and the next state, so 0.9 seconds go with the gear texts and 0.75 with the call-up.
void PROC_AttackToTargetBackground::EndOfHit() {
    const auto unit = m_unit.lock();
    const auto target = m_target.lock();
    if (target) target->HP = std::max(m_result.remainHp, 0);
    if (m_hasStatusChange && unit && target) {
        const RDHTypes::StatusChange status = m_result.statusChange ? *m_result.statusChange : RDHTypes::StatusChange{};
        ShowGearTexts(*unit, *target, status, *m_result.statusChangeRecord);
    } else if (unit && !m_hasStatusChange) {
        Manager().CallUpMembers(*unit);
    }
    m_WaitSecond = m_hasStatusChange ? kGearEffectWait : kCallUpWait;
    m_localState = m_hasStatusChange ? eLocalState::DispGearEffect : eLocalState::WaitCallUp;
}

// Follows the states of the foreground attack but doesn't look at the fast-forward button, so its
// waits run their full length.
void PROC_AttackToTargetBackground::ExecLocal() {
    switch (m_localState) {
        case eLocalState::CancelIncubation:
            m_stateCnt += Time::Delta();
            if (m_stateCnt > m_WaitSecond) {
                // If either unit has vanished, no stage is set and no show is made, yet the state
                // still runs for kBackStabLength before EndOfHit.
                if (const auto unit = m_unit.lock(), target = m_target.lock(); unit && target) {
                    StageBackStab(*unit, {target.get()}, false);
                    m_backStab = std::make_unique<BattleBackStabShow>();
                    m_backStab->Start(*unit, {target.get()}, {{target->uniqueID, m_damageList}});
                }
                m_stateCnt = 0;
                m_localState = eLocalState::WaitBackStabEffect;
            }
            break;
        case eLocalState::WaitBackStabEffect:
            m_stateCnt += Time::Delta();
            if (m_backStab) m_backStab->Update(m_stateCnt);
            if (m_stateCnt > kBackStabLength) {
                m_backStab.reset();
                UnstageBackStab(m_unit.lock().get());
                EndOfHit();
            }
            break;
        case eLocalState::WaitAttacking:
            if (!m_show || m_show->Update(Time::Delta())) EndOfHit();
            break;
        case eLocalState::DispGearEffect:
            m_WaitSecond -= Time::Delta();
            if (m_WaitSecond > 0) break;
            // m_hasStatusChange must be tested here, because the record list is dereferenced below
            // and exists for certain only when the flag is set.
            if (const auto unit = m_unit.lock(), target = m_target.lock(); unit && target && m_hasStatusChange) {
                const RDHTypes::StatusChange status =
                    m_result.statusChange ? *m_result.statusChange : RDHTypes::StatusChange{};
                SetGearStatusChange(*unit, *target, status, *m_result.statusChangeRecord);
            }
            m_WaitSecond = kCallUpWait;
            m_localState = eLocalState::WaitCallUp;
            break;
        case eLocalState::WaitCallUp:
            m_WaitSecond -= Time::Delta();
            if (m_WaitSecond > 0) break;
            // Undoes ShowOnlyIcons, so icons of units outside the attack show again before the
            // step reports its end.
            if (const Ref<BattleUnitIconManager> icons = Icons()) icons->SetAllUnitIconAlpha(1);
            m_localState = eLocalState::FinishedAttacking;
            break;
        default: break;
    }
}

// ---- PROC_EnemyDamageBackground

void PROC_EnemyDamageBackground::Init() {
    // The animation is started once and gets both the value and the maximum; with no status
    // display the step only lets its time pass.
    if (const Ref<BattleStatus>& status = Manager().battleStatus()) status->DamageToEnemyAnim(m_value, m_max);
}

void PROC_EnemyDamageBackground::ExecLocal() {
    // Only counts seconds; the animation started in Init is not driven from here.
    m_cnt += Time::Delta();
}

}  // namespace tw
