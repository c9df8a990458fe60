/*
 * Plays battle events that stand outside a single attack as steps spread over many frames. Init
 * picks the units and the first state, and ExecLocal then moves that state on by the frame's time;
 * the gauge step is the exception, as it does its work in Init and then only waits. The ambush and
 * recovery steps share one path: OpenPresentation holds the view, BoardZoom pulls the board to the
 * overview scale, an inner focus step goes to the units' centre, and then the effects run. A
 * united siege leaves out that camera work in the ambush, recovery and poison steps. Steps keep
 * units as handles and lock them again at each use. A step that switches automatic clipping off
 * has to switch it on again when it ends.
 */
#include "game/battle/playback/ArmySteps.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleAttackShow.h"
#include "game/battle/units/BattleLifeShow.h"
#include "game/battle/units/BattleUnitEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/SoundManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_skill.h"
#include "messages/battle_status_texts.h"

namespace tw {
namespace {

using eValueType = BattleSkillParam::eValueType;

// Without a SoundManager the call does nothing, so the steps need no check of their own.
void PlaySe(SoundManager::eSE se, float pitch = 1) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se, 1, pitch);
}

/// A point of the screen given as fractions of its width and height.
Vector2 ScreenPoint(float x, float y) {
    // Multiplies per component, so (0.5, 0.35) on a 1000 by 800 screen gives (500, 280).
    return Screen::Size() * Vector2(x, y);
}

/// Eases from 0 to 1 as `elapsed` runs to `duration`: fast at first, settling at the end.
float Ease(float elapsed, float duration) {
    // A quarter sine wave: half the duration already gives sin(45°), about 0.71. The clamp holds
    // the result at 1 when the last frame overshoots the duration.
    return std::sin(std::clamp(elapsed / duration, 0.0f, 1.0f) * std::numbers::pi_v<float> / 2);
}

/// A unit that the local player cannot see for its ambush.
bool HiddenByAmbush(const BattleUnit& unit) {
    return unit.IsHidden() && unit.IsEnemyUnit();
}

/// What the army-wide steps do before their zoom-out: the dimmer and the upper barrier out of the way, the view held
/// for the presentation, and the zoom from where it stands; the units' centre, to focus on.
GridCell OpenPresentation(const std::vector<UnitHandle>& units, BoardZoom& zoom) {
    // The caller has to zero its own timer before the first zoom Step, and to call
    // SetAutoClipSetting(true) when its presentation ends, since nothing here undoes the false set
    // below.
    kit::Undim();
    Manager().DisableUpperBarrier();
    Manager().SetAutoClipSetting(false);
    zoom.Prepare(BoardZoom::OVERVIEW_SCALE);
    return GroupCentre(Manager().battle().map, Units(units));
}

}  // namespace

// ---- BoardZoom

void BoardZoom::Prepare(float endScale) {
    // Reads the scale the board has at this moment, so it has to run before Step and again for
    // each new zoom. Without a grid manager start and end are equal.
    const Ref<BattleGridManager> grid = Manager().GetGridManager();
    m_startGridScale = grid ? grid->currentScale() : endScale;
    m_endGridScale = endScale;
}

// `timer` belongs to the caller and has to be 0 when a zoom begins. `focus` goes to Scaling
// unchanged, and the callers here give it in the units of Screen::Size(), already multiplied out.
// From scale 1 to 3, 0.3 s in, the board stands at about 1 + 2 * 0.71 = 2.41. The timer also runs
// without a grid manager, so a waiting step still gets its end.
bool BoardZoom::Step(float& timer, Vector2 focus) const {
    timer += Time::Delta();
    const float a = Ease(timer, SECONDS);
    if (const Ref<BattleGridManager> grid = Manager().GetGridManager())
        grid->Scaling(m_startGridScale + (m_endGridScale - m_startGridScale) * a, focus);
    return timer >= SECONDS;
}

// ---- PROC_WholeIncubationCancel

namespace {
// The longest wait for a reveal. It is 0.15 s longer than kRevealPresentation below, which leaves
// a smoke of full length time to end within it.
constexpr float kRevealSeconds = 1.5f;
/// A revealed unit presents its smoke this long.
constexpr float kRevealPresentation = 1.35f;

/// A unit has shown what it presented (a reveal's smoke, a recovery): it presents nothing more, or is gone or
/// fallen.
bool RevealShown(const BattleUnit* unit) {
    // A unit without a figure counts as done, as otherwise it would hold up the all_of checks that
    // call this. The recovery step uses the same test for its own effects.
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit);
    return unit->isDead() || !figure || figure->GetShow() == BattleUnitObject::eShow::None;
}
}  // namespace

PROC_WholeIncubationCancel::PROC_WholeIncubationCancel(bool finish, std::vector<BattleUnit*> targets)
    : m_finish(finish) {
    for (BattleUnit* unit : targets) m_targetUnit.push_back(HandleOf(unit));
}

// Only a united siege uses the targets given to the constructor. It goes straight to the wait,
// with no zoom or focus, and ends at once when none of the targets is hidden.
void PROC_WholeIncubationCancel::Init() {
    if (!Manager().battle().isUnitedSiege()) return InitOthers();
    bool any = false;
    for (BattleUnit* unit : Units(m_targetUnit)) {
        if (!unit->IsHidden()) continue;
        EndAmbush(*unit);
        any = true;
    }
    if (!any) {
        m_localState = eLocalState::FinishedProcess;
        return;
    }
    // In WaitIncubationCancel m_stateCnt counts down from here, whereas in WaitScaling the same
    // field counts up as the zoom's timer. It has to be set anew on each change between the two.
    m_stateCnt = kRevealSeconds;
    m_localState = eLocalState::WaitIncubationCancel;
}

void PROC_WholeIncubationCancel::InitOthers() {
    const Battle& battle = Manager().battle();
    // Finished is the state until targets are found, so each early return below leaves a step that
    // is already over and has not touched the view.
    m_localState = eLocalState::FinishedProcess;
    // The next battle of a series carries its ambushes over.
    if (battle.settings.vsCPU && battle.settings.regulation->next_battle_id >= 1 && m_finish) return;
    m_targetUnit.clear();
    // Sets which records count as running out. Against the computer a record with turn 1 ends now
    // and one with turn 2 stays; otherwise turn 0 ends and turn 1 stays. A hidden unit with no
    // Incubation record is revealed, and with m_finish the turns left do not matter.
    const int turnsLeftAbove = battle.settings.vsCPU ? 1 : 0;
    for (BattleUnit* unit : battle.units.unitList()) {
        if (unit->isDeadTSafe() || !unit->IsHidden()) continue;
        const auto* record = BattleSkillParam::GetValueRecord(unit->statusChangeRecord, eValueType::Incubation);
        if (!m_finish && record && record->turn > turnsLeftAbove) continue;
        m_targetUnit.push_back(HandleOf(unit));
    }
    if (m_targetUnit.empty()) return;
    m_grid = OpenPresentation(m_targetUnit, m_zoom);
    // The zoom's Step adds to this field, so it starts from 0.
    m_stateCnt = 0;
    m_localState = eLocalState::WaitScaling;
}

// Runs once, when the focus has arrived, and sets m_stateCnt to the countdown that the next state
// expects.
void PROC_WholeIncubationCancel::Reveal() {
    for (BattleUnit* unit : Units(m_targetUnit)) {
        BattleUnitEffects::CancelIncubation(*unit, kRevealPresentation);
        EndAmbush(*unit);
    }
    m_stateCnt = kRevealSeconds;
    m_localState = eLocalState::WaitIncubationCancel;
}

void PROC_WholeIncubationCancel::ExecLocal() {
    switch (m_localState) {
        case eLocalState::WaitScaling:
            if (m_zoom.Step(m_stateCnt, Screen::Size())) {
                // The focus step is made only after the zoom has ended, so that the board is not
                // scaled and moved at the same time.
                m_focusProc = MakeGridFocus(m_grid);
                m_localState = eLocalState::WaitFocusing;
            }
            break;
        case eLocalState::WaitFocusing:
            if (RunInner(m_focusProc)) Reveal();
            break;
        case eLocalState::WaitIncubationCancel:
            m_stateCnt -= Time::Delta();
            // Over once every target has shown its reveal, or at the latest when the time is up.
            if (m_stateCnt <= 0 || std::ranges::all_of(Units(m_targetUnit), RevealShown)) {
                // Gives back the clipping that OpenPresentation switched off.
                Manager().SetAutoClipSetting(true);
                m_localState = eLocalState::FinishedProcess;
            }
            break;
        default: break;
    }
}

// ---- PROC_WholeMapViewing

PROC_WholeMapViewing::PROC_WholeMapViewing() {
    const Ref<BattleGridManager> gridManager = Manager().GetGridManager();
    const glm::ivec2 size =
        gridManager ? glm::ivec2(gridManager->gridX(), gridManager->gridY()) : Manager().battle().map.Size();
    // Sets the inner corners a little under a third of the way in from each edge, rounded down. On
    // a 20 by 20 map a and b are both 6, which gives the corners (6,6), (14,6), (14,14) and
    // (6,14). The fifth point is the player's unit, or cell (0,0) when there is none.
    const int a = static_cast<int>(static_cast<double>(size.x) / 3.3);
    const int b = static_cast<int>(static_cast<double>(size.y) / 3.3);
    const BattleUnit* player = FirstPlayerUnit();
    m_grid = {GridCell(a, b), GridCell(size.x - a, b), GridCell(size.x - a, size.y - b), GridCell(a, size.y - b),
              player ? player->GetGridPos() : GridCell(0, 0)};
    m_zoom.Prepare(BoardZoom::OVERVIEW_SCALE);
    // Kept apart because the Prepare call for the way back overwrites m_startGridScale with the
    // overview scale. Both scales are read when the step is constructed, not when it begins to
    // run.
    m_scaleAtStart = m_zoom.m_startGridScale;
    // Both sides have to be 12 or less: a 12 by 12 map is not panned, a 13 by 12 one is.
    m_notScaling = size.x <= 12 && size.y <= 12;
    // Stays false through the whole flight; the end of the last zoom sets it to true.
    Manager().centeringEnd(false);
}

void PROC_WholeMapViewing::Init() {
    kit::Undim();
    Manager().DisableUpperBarrier();
    // One timer serves both zooms and each pan, so every change of phase or point has to put it
    // back to 0.
    viewingW = 0;
}

void PROC_WholeMapViewing::ExecLocal() {
    switch (m_localState) {
        case eLocalState::WaitScaling:
            if (m_zoom.Step(viewingW, ScreenPoint(m_offsetX, m_offsetY))) {
                m_localState = eLocalState::WaitViewing;
                CalcGridPos();
                viewingW = 0;
            }
            break;
        case eLocalState::WaitViewing:
            viewingW += Time::Delta();
            // The flight takes 0.6 s out, five pans of 1.4 s and 0.6 s back, 8.2 s in all. A small
            // map keeps its pan and waits through one pan's time only, 2.6 s in all.
            if (!m_notScaling) SetBoardPan(glm::mix(m_bgMoveStartPos, m_bgMoveEndPos, Ease(viewingW, VIEW_SECONDS)));
            if (viewingW < VIEW_SECONDS) break;
            ++m_index;
            // Tested before m_grid is read again, so CalcGridPos never gets an index past the last
            // point.
            if (m_index >= POINT_COUNT || m_notScaling) {
                // Prepares a second zoom, from the scale the board has now back to the one it had
                // at the start.
                m_zoom.Prepare(m_scaleAtStart);
                viewingW = 0;
                m_localState = eLocalState::WaitScaling2;
                break;
            }
            // The player's unit is placed at a quarter of the screen's height instead of 0.35.
            // This has to come before CalcGridPos, which reads the offset, and the zoom back then
            // uses the same point as its focus.
            if (m_index == POINT_COUNT - 1) m_offsetY = 0.25f;
            CalcGridPos();
            viewingW = 0;
            break;
        case eLocalState::WaitScaling2:
            if (m_zoom.Step(viewingW, ScreenPoint(m_offsetX, m_offsetY))) {
                m_localState = eLocalState::FinishedViewing;
                Manager().centeringEnd(true);
            }
            break;
        default: break;
    }
}

// Starts from where the board stands at this moment, so a pan cut short by Skip goes on without a
// jump. Without a grid manager both ends are equal and the board stays in place.
void PROC_WholeMapViewing::CalcGridPos() {
    m_bgMoveStartPos = BoardPan();
    m_bgMoveEndPos = m_bgMoveStartPos;
    if (const Ref<BattleGridManager> grid = Manager().GetGridManager())
        m_bgMoveEndPos = BoardPanPlacing(grid->GridPosToScreenPos(m_grid[m_index]), ScreenPoint(m_offsetX, m_offsetY));
}

// Works only while panning and before the last point; during either zoom, or once the player's
// unit is the goal, it does nothing. Afterwards one pan of 1.4 s and the zoom back of 0.6 s are
// left.
void PROC_WholeMapViewing::Skip() {
    if (m_localState != eLocalState::WaitViewing || m_index >= POINT_COUNT - 1) return;
    m_offsetY = 0.25f;
    m_index = POINT_COUNT - 1;
    CalcGridPos();
    viewingW = 0;
}

// ---- PROC_WholeRecovery

namespace {
constexpr float kRecoverySoundAt = 0.1f;
constexpr float kRecoveryRaisedAt = 2.5f;
constexpr float kRecoveryEndsAt = 4.0f;
constexpr float kRecoveryEndsIdleAt = 3.0f;
// Lies beyond kRecoveryEndsAt, so setting the timer to it makes the next ExecLocal finish the
// step.
constexpr float kRecoverySkipped = 5.0f;
constexpr float kOverRecoveryAt = 3.5f, kSkippedOverRecoveryAt = 0.25f;
using eNumColor = BattleHitLook::eNumColor;

/// How a unit's gain up to `after` soldiers splits into the recovery's share and what goes over its strength. (A
/// unit whose recovery is disabled gains nothing.)
/// Floats a number of soldiers that a recovery gives over the unit's cell, which the unit's figure then does not float
/// again when they come.
Ref<SceneObject> RecoveryNumber(const BattleUnit& unit, int amount, float delay, BattleHitLook::eNumColor color) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->AnnounceRecovery(amount);
    return BattleAnimEffectManager::ActivateNumericsEffect(amount, delay, unit.GetGridPos(), color);
}

// Has to be called while unit.HP is still the count before the recovery; once RaiseSoldiers has
// run the gain is 0. The over-recovery is served first and limited to the gain. With maxHP 1000,
// over_recovery 0.25 and HP 900, rising to 1200 gives a gain of 300, split into 50 recovered and
// 250 over. Rising only to 1000 gives 0 and 100.
std::pair<int, int> Shares(const BattleUnit& unit, int after) {
    const int gain = std::max(after - unit.HP, 0);
    const int over =
        std::clamp(static_cast<int>(static_cast<float>(unit.maxHP) * unit.GetStatusChange().over_recovery), 0, gain);
    return {gain - over, over};
}
constexpr int kEffectsOff = -1;
}  // namespace

PROC_WholeRecovery::PROC_WholeRecovery(BattleUtil::eCorps corps) : m_corps(corps) {}

PROC_WholeRecovery::PROC_WholeRecovery(BattleUnit* unit, int recovery, int hp)
    : m_unit(HandleOf(unit)), m_recovery(recovery), m_afterHP(hp) {}

void PROC_WholeRecovery::Init() {
    BattleMainManager& mgr = Manager();
    const Battle& battle = mgr.battle();
    // A siege's recovery is applied whole within Init, and the other path may find nothing to
    // show, so the step counts as finished unless targets are gathered below.
    m_localState = eLocalState::FinishedWholeRecovery;
    if (battle.isUnitedSiege()) {
        if (const auto unit = m_unit.lock()) {
            // The recovery's share of the gain, then what it brought over the unit's strength, a second later.
            const RDHTypes::StatusChange& status = unit->GetStatusChange();
            // With maxHP 1000, recovery 0.25 and m_recovery 300, n is 250: 250 rises at once and
            // the other 50 a second later. When n is 0 the rest rises without delay.
            const int n =
                status.disable_recovery == 1 ? 0 : static_cast<int>(static_cast<float>(unit->maxHP) * status.recovery);
            float delay = 0;
            if (n >= 1) {
                RecoveryNumber(*unit, n, 0, eNumColor::Heal);
                delay = 1;
            }
            if (m_recovery - n > 0) RecoveryNumber(*unit, m_recovery - n, delay, eNumColor::OverHeal);
            PlaySe(SoundManager::eSE::eSkill_Recovery);
            // The count comes from m_afterHP, not from the numbers floated above, which are
            // display only.
            unit->HP = m_afterHP;
            if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->ChangeGageDisp(*unit);
        }
        return;
    }
    // A turn limit of 0 means none.
    const int turnMax = battle.settings.regulation->turn_max;
    // Turn 1 shows no recovery. With a turn_max of 10 the presentation runs on turns 2 to 10;
    // without a limit it runs from turn 2 on.
    if ((turnMax > 0 && mgr.m_turnCount > turnMax) || mgr.m_turnCount < 2) return;
    for (BattleUnit* unit : battle.units.CorpsList(m_corps)) {
        const auto& status = unit->GetStatusChange();
        // An enemy in ambush is left out, since a number rising over its cell would give it away.
        if (unit->isDeadTSafe() || (status.recovery <= 0 && status.over_recovery <= 0) || HiddenByAmbush(*unit))
            continue;
        m_targetUnit.push_back(HandleOf(unit));
    }
    if (m_targetUnit.empty()) return;
    m_grid = OpenPresentation(m_targetUnit, m_zoom);
    m_stateCnt = 0;
    for (BattleUnit* unit : Units(m_targetUnit)) {
        // unit->HP already holds the new count here. It is put aside and the unit set back to its
        // old count, so until RaiseSoldiers runs m_UnitHP alone holds the true value. Entry i
        // belongs to m_targetUnit[i], and the two lists have to stay in step.
        m_UnitHP.push_back(unit->HP);
        unit->HP = unit->HP_beforeRecovery;
        if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->SetHPGageDisp(*unit);
    }
    m_localState = eLocalState::WaitScaling;
}

void PROC_WholeRecovery::ExecLocal() {
    switch (m_localState) {
        case eLocalState::WaitScaling:
            if (m_zoom.Step(m_stateCnt, ScreenPoint(0.5f, 0.35f))) {
                m_focusProc = MakeGridFocus(m_grid);
                m_localState = eLocalState::WaitFocusing;
            }
            break;
        case eLocalState::WaitFocusing:
            if (!RunInner(m_focusProc)) break;
            // Skip is called while the state is still WaitFocusing, so it takes its first branch:
            // numbers, new counts and the end of the step, all in this frame.
            if (SystemDataManager::Instance().battleSkillEffect == kEffectsOff) {
                Skip();
                break;
            }
            for (std::size_t i = 0; i < m_targetUnit.size() && i < m_UnitHP.size(); ++i) {
                const auto unit = m_targetUnit[i].lock();
                if (!unit) continue;
                const auto [recovered, over] = Shares(*unit, m_UnitHP[i]);
                BattleUnitEffects::ShowRecovery(*unit, recovered, kRecoveryEndsIdleAt);
                // What goes over the unit's strength rises on its own, after the recovery's light when there is one.
                if (unit->GetStatusChange().over_recovery > 0)
                    m_overRecoveryHandle.push_back(RecoveryNumber(
                        *unit, over, unit->GetStatusChange().recovery == 0 ? 0 : kOverRecoveryAt, eNumColor::OverHeal));
            }
            // The first flag marks the recovery sound as played, the second the soldiers as
            // raised. They keep each from happening again on the following frames.
            m_bPlayedEffectSe = {};
            m_stateCnt = 0;
            m_localState = eLocalState::WaitRecovery;
            break;
        case eLocalState::WaitRecovery:
            m_stateCnt += Time::Delta();
            if (!m_bPlayedEffectSe[0] && m_stateCnt > kRecoverySoundAt) {
                m_bPlayedEffectSe[0] = true;
                PlaySe(SoundManager::eSE::eSkill_Recovery);
            }
            if (!m_bPlayedEffectSe[1] && m_stateCnt > kRecoveryRaisedAt) RaiseSoldiers();
            // Over at 4 s, or at 3 s once every target has shown its recovery.
            if (m_stateCnt > kRecoveryEndsAt || (m_stateCnt > kRecoveryEndsIdleAt && m_bPlayedEffectSe[1] &&
                                                 std::ranges::all_of(Units(m_targetUnit), RevealShown)))
                Finish();
            break;
        default: break;
    }
}

// Both ExecLocal and Skip can get here, so the flag lets the counts change and the sound play only
// once.
void PROC_WholeRecovery::RaiseSoldiers() {
    if (m_bPlayedEffectSe[1]) return;
    m_bPlayedEffectSe[1] = true;
    const auto units = m_targetUnit;
    for (std::size_t i = 0; i < units.size() && i < m_UnitHP.size(); ++i) {
        const auto unit = units[i].lock();
        if (!unit) continue;
        unit->HP = m_UnitHP[i];
        if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) icons->ChangeGageDisp(*unit);
    }
    PlaySe(SoundManager::eSE::eEnpower_Intence);
}

// Ends the effects still running on the targets and gives back the clipping switched off by
// OpenPresentation.
void PROC_WholeRecovery::Finish() {
    for (BattleUnit* unit : Units(m_targetUnit)) BattleUnitEffects::Skip(*unit, true);
    Manager().SetAutoClipSetting(true);
    m_localState = eLocalState::FinishedWholeRecovery;
}

// What is left to do depends on the state. Before the effects have begun, it shows the numbers,
// raises the soldiers and finishes at once. During them it raises the soldiers if that has not
// happened yet and lets the next ExecLocal finish. On a finished step it does nothing.
void PROC_WholeRecovery::Skip() {
    if (m_localState == eLocalState::WaitScaling || m_localState == eLocalState::WaitFocusing) {
        // Each target's numbers at once, the over-recovery's a moment after the recovery's.
        for (std::size_t i = 0; i < m_targetUnit.size() && i < m_UnitHP.size(); ++i) {
            const auto unit = m_targetUnit[i].lock();
            if (!unit) continue;
            const RDHTypes::StatusChange& status = unit->GetStatusChange();
            const auto [recovered, over] = Shares(*unit, m_UnitHP[i]);
            float delay = 0;
            if (status.recovery > 0) {
                RecoveryNumber(*unit, recovered, 0, eNumColor::Heal);
                delay = kSkippedOverRecoveryAt;
            }
            if (status.over_recovery > 0) RecoveryNumber(*unit, over, delay, eNumColor::OverHeal);
        }
        // Comes after the loop because Shares needs the old counts that this call overwrites.
        RaiseSoldiers();
        Finish();
    } else if (m_localState == eLocalState::WaitRecovery) {
        // The timer is about to jump past kRecoverySoundAt, and an unset flag would play the sound
        // on the next frame.
        m_bPlayedEffectSe[0] = true;
        RaiseSoldiers();
        for (const Ref<SceneObject>& number : m_overRecoveryHandle)
            if (number) number->Destroy();
        m_overRecoveryHandle.clear();
        m_stateCnt = kRecoverySkipped;
    }
}

// ---- PROC_ChangeCorpsSoldier

void PROC_ChangeCorpsSoldier::Init() {
    const BattleMainManager& mgr = Manager();
    const Battle& battle = mgr.battle();
    const auto& histories = battle.turnHistories;
    // A turn outside the recorded histories gives null instead of reading past the list.
    const TurnHistory* history = m_turn >= 0 && m_turn < std::ssize(histories) ? histories[m_turn].get() : nullptr;
    // The totals have three sources. A tutorial, or a history without initial units, counts the
    // units as they stand; a history with units is summed from its record; with neither, the
    // gauges are left as they are and the step just lets its time pass.
    if (IsTutorial() || (history && history->initial_units.empty())) {
        const auto totals = BattleStatus::SoldierTotals(battle.units.unitList());
        m_east += totals[0];
        m_west += totals[1];
    } else if (history) {
        for (const RDHTypes::BattleUnitData& entry : history->initial_units) {
            // An entry counts only if it had soldiers both before and after the recovery,
            // whichever of the two is being summed.
            if (entry.hp_beforeRecovery <= 0 || entry.hp <= 0) continue;
            int hp = m_beforeRecovery ? entry.hp_beforeRecovery : entry.hp;
            // The recorded count is limited to the unit's present maximum: 1200 recorded with a
            // maxHP of 1000 adds 1000. An entry whose unit is not found adds its recorded count.
            if (const BattleUnit* unit = mgr.GetUnit(entry.playerId, entry.deck_id)) hp = std::min(hp, unit->maxHP);
            (entry.side == GameServer::eSide::East ? m_east : m_west) += hp;
        }
    } else {
        return;
    }
    const Ref<BattleStatus>& status = mgr.battleStatus();
    if (!status) return;
    // Gauges that have not been set up take the totals directly, with no wait.
    if (!status->initCorpsNum()) {
        status->SetupGage(m_east, m_east, m_west, m_west);
        return;
    }
    // The totals before a recovery show at once; later ones wait for the turn's numbers to rise.
    const float wait = m_beforeRecovery ? 0.0f : 2.0f;
    status->ChangeCorpsNum(m_east, BattleUtil::eCorps::East, true, wait);
    status->ChangeCorpsNum(m_west, BattleUtil::eCorps::West, true, wait);
}

void PROC_ChangeCorpsSoldier::ExecLocal() {
    m_cnt += Time::Delta();
}

// ---- PROC_Poison

namespace {
constexpr float kPoisonFocusWait = 0.2f;
constexpr float kStatusWindowFrames = 10;
constexpr float kBlinkFrames = 4;
constexpr float kPoisonSurviveSeconds = 3.0f;
}  // namespace

PROC_Poison::PROC_Poison(BattleUnit* unit, std::shared_ptr<RDHTypes::BattleHistory> history)
    : m_unit(HandleOf(unit)), m_history(std::move(history)) {}

// Init ends the step when this gives null, so the later states read Result() without a check. The
// history's results therefore have to stay filled while the step runs.
const RDHTypes::ActResult* PROC_Poison::Result() const {
    return m_history && m_history->results && !m_history->results->empty() ? &m_history->results->front() : nullptr;
}

void PROC_Poison::Init() {
    const auto unit = m_unit.lock();
    const RDHTypes::ActResult* result = Result();
    // An ambushed enemy that outlives the poison stays unseen, and the step ends with nothing
    // shown. One that the poison fells goes on, and its ambush is ended first.
    if (!unit || !result || (result->remainHp >= 1 && HiddenByAmbush(*unit))) {
        m_localState = eLocalState::Finished;
        return;
    }
    if (Manager().battle().isUnitedSiege()) {
        if (result->remainHp <= 0 && unit->IsHidden()) {
            m_localState = eLocalState::CancelIncubation;
            InitCancelIncubation();
        } else {
            m_localState = eLocalState::StartDamageAnime;
        }
        return;
    }
    m_focusProc = MakeGridFocus(unit->GetNextGridPos(false, -1), 0.5f, 0.25f, kPoisonFocusWait);
    m_localState = eLocalState::GridFocusing;
}

// The caller has to set the state to CancelIncubation first, or this returns without doing
// anything. The wait of 1.5 s covers the smoke of 1.35 s.
void PROC_Poison::InitCancelIncubation() {
    if (m_localState != eLocalState::CancelIncubation) return;
    m_WaitSecond = WAIT_TIME;
    if (const auto unit = m_unit.lock()) {
        BattleUnitEffects::CancelIncubation(*unit, kRevealPresentation);
        EndAmbush(*unit);
    }
}

// A unit that is gone goes on to StartDamageAnime too, which copes with its absence.
void PROC_Poison::AfterFocus() {
    const auto unit = m_unit.lock();
    if (unit && Result()->remainHp < 1 && unit->IsHidden()) {
        m_localState = eLocalState::CancelIncubation;
        InitCancelIncubation();
    } else {
        m_localState = eLocalState::StartDamageAnime;
    }
}

void PROC_Poison::ExecLocal() {
    switch (m_localState) {
        case eLocalState::GridFocusing: {
            if (!RunInner(m_focusProc)) break;
            const auto unit = m_unit.lock();
            // An open status window first goes away, so that it does not cover the blow.
            if (unit && Manager().IsActiveUnitStatusWindow(*unit)) {
                m_count = 0;
                m_localState = eLocalState::HideUnitStatusWindow;
            } else {
                AfterFocus();
            }
            break;
        }
        case eLocalState::HideUnitStatusWindow:
            // A count of 0 marks the first frame of this state, which is why GridFocusing clears
            // it before coming here. It is cleared again on leaving, as the blink uses the same
            // counter.
            if (m_count == 0) Manager().HideUnitStatus(m_unit.lock().get(), true);
            m_count += FrameUnits();
            if (m_count > kStatusWindowFrames) {
                m_count = 0;
                AfterFocus();
            }
            break;
        case eLocalState::CancelIncubation:
            m_WaitSecond -= Time::Delta();
            if (m_WaitSecond <= 0) m_localState = eLocalState::StartDamageAnime;
            break;
        case eLocalState::StartDamageAnime: StartDamageAnime(); break;
        case eLocalState::WaitDamageAnime: WaitDamageAnime(); break;
        case eLocalState::DispSurviveEffect:
            m_stateCnt -= Time::Delta();
            if (m_stateCnt <= 0) m_localState = eLocalState::Finished;
            break;
        default: break;
    }
}

void PROC_Poison::WaitDamageAnime() {
    m_count += FrameUnits();
    // If FrameUnits gives 1 a frame, the count runs 1, 2, 3, 4, 0, and the colour shows at 3 and
    // 4: two frames on, three off.
    if (m_count > kBlinkFrames) m_count = 0;
    const auto poisoned = m_unit.lock();
    const Ref<BattleUnitObject> figure = poisoned ? BattleUnitObject::Of(*poisoned) : Ref<BattleUnitObject>{};
    // The poisoned unit and its shadow blink in the poison's colour.
    if (figure) figure->SetPoisonBlink(m_count > 2);
    m_fTimeCount += Time::Delta();
    if (m_fTimeCount <= WAIT_TIME) return;
    // The blink may be in its coloured part when the time runs out, so it is switched off before
    // the step goes on.
    if (figure) figure->SetPoisonBlink(false);
    const RDHTypes::ActResult& result = *Result();
    // Survival is shown only when exactly one soldier is left and the result's status has survive
    // set to 1. A unit left with one soldier for another reason just finishes.
    if (result.remainHp != 1 || !result.statusChange || result.statusChange->survive != 1) {
        m_localState = eLocalState::Finished;
        return;
    }
    if (poisoned) ShowSurvival(*poisoned);
    m_stateCnt = kPoisonSurviveSeconds;
    m_localState = eLocalState::DispSurviveEffect;
}

void PROC_Poison::ShowSurvival(BattleUnit& poisoned) {
    // Outside a siege StartDamageAnime takes the full damage off and may have left 0: with HP 300
    // and damage 500 the unit is at 0 until this line makes it 1.
    poisoned.HP = 1;
    BattleLifeShow::ShowSurvival(poisoned);
    BattleUnitObject::UnitMessage(poisoned, {.text = GameMessage::Get(Msg::BattleText_SuｒviveInvocate),
                                             .color = BattleStatusText::LABELCOLOR_UP,
                                             .delay = 0.4f,
                                             .duration = 1.5f,
                                             .ignoreTimeScale = false});
}

void PROC_Poison::StartDamageAnime() {
    const auto unit = m_unit.lock();
    const RDHTypes::ActResult& result = *Result();
    if (unit) {
        const int before = unit->HP;
        // A siege takes the recorded remainder, while other battles subtract the damage from the
        // count at hand and stop at 0. The loss shown further down is the real difference: HP 300
        // with damage 500 shows 300.
        unit->HP = Manager().battle().isUnitedSiege() ? result.remainHp : std::max(unit->HP - result.damage, 0);
        if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) {
            icons->SetAlpha(*unit, 1);
            icons->ChangeGageDisp(*unit);
        }
        if (unit->UnitType == eUnitType::Tenshu) {
            if (const Ref<BattleStatus>& status = Manager().battleStatus())
                status->DamageToEnemyAnim(unit->HP, unit->maxHP);
        }
        // Poison meets no tolerance: its number is plain.
        unit->tolerance = 1;
        BattleAttackShow::ShowLoss(nullptr, *unit, std::max(before - unit->HP, 0));
    }
    m_localState = eLocalState::WaitDamageAnime;
}

void PROC_Poison::Abort() {
    ProcessBase::Abort();
    const auto unit = m_unit.lock();
    // Only a unit that has fallen goes on to have its icon made invisible; the icon of one that
    // still stands is left alone.
    if (!unit || (unit->HP >= 1 && !unit->isDead())) return;
    if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) {
        if (const Ref<BattleUnitIcon> icon = icons->Get(unit.get())) {
            icon->SetDispSkillSprite(*unit, true);
            icon->SetAllAlpha(0);
        }
    }
}

// ---- PROC_DoomCountDown

namespace {
// Times on m_stateCnt, in seconds from the start of the step. A cancel plays its effect at 0.5,
// clears the count at 1.5 and ends at 2.0; a strike plays its effect at 0.5, fells the unit at
// 1.75 and ends at DieCnt, 3.5.
constexpr float kDoomCancelEffectAt = 0.5f, kDoomCancelledAt = 1.5f, kDoomCancelEnds = 2.0f;
constexpr float kDoomEffectAt = 0.5f, kDoomDiesAt = 1.75f;
}  // namespace

PROC_DoomCountDown::PROC_DoomCountDown(BattleUnit* unit, bool cancel) : m_unit(HandleOf(unit)) {
    const bool strikes = unit && unit->GetStatusChange().doomCnt == BattleSkillParam::DoomCnt_DieNum;
    // The unit stands until the doom strikes.
    if (strikes) unit->HP = 1;
    // A cancel takes precedence, even when the count has reached the number at which the doom
    // strikes.
    m_localState = cancel ? eLocalState::WaitCancel : strikes ? eLocalState::WaitDie : eLocalState::WaitCountDown;
}

void PROC_DoomCountDown::Init() {
    kit::Undim();
    Manager().DisableUpperBarrier();
    Manager().SetAutoClipSetting(false);
    const auto unit = m_unit.lock();
    const Ref<BattleUnitIconManager> icons = Manager().GetIconManager();
    if (unit && icons) icons->SetAlpha(*unit, 1);
}

void PROC_DoomCountDown::ExecLocal() {
    m_stateCnt += Time::Delta();
    const auto unit = m_unit.lock();
    if (!unit) {
        m_localState = eLocalState::Finished;
        return;
    }
    switch (m_localState) {
        case eLocalState::WaitCountDown:
            if (m_stateCnt < CountDownCnt) break;
            unit->SetDoomCnt(0);
            Manager().SetAutoClipSetting(true);
            m_localState = eLocalState::Finished;
            break;
        case eLocalState::WaitCancel:
            // Called on each frame of the state; LiftDoom, like StrikeDoom below, finds out for
            // itself which parts are due and which are done.
            LiftDoom(*unit);
            if (m_stateCnt >= kDoomCancelEnds) Delete();
            break;
        case eLocalState::WaitDie:
            StrikeDoom(*unit);
            if (m_stateCnt >= DieCnt) Delete();
            break;
        default: break;
    }
}

void PROC_DoomCountDown::LiftDoom(BattleUnit& unit) {
    // m_EffectHandle also serves as the mark that this part has run: 0 means not yet, a positive
    // value is an effect to deactivate, and -1 means it ran without one.
    if (m_EffectHandle == 0 && m_stateCnt >= kDoomCancelEffectAt) {
        int id = 0;
        const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
        const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
        if (figure && effects) {
            Ref<BattleUnitEffect_ChangeTolerance> ward;
            id = effects->ActivateChangeToleranceEffect(ward, figure->Object()->Position(), skillfx::Zoom(), &unit,
                                                        nullptr, BattleSkillParam::eDispUnitEffect::CancelState,
                                                        unit.GetStatusChange(), unit.GetStatusChange());
        }
        BattleUnitObject::UnitMessage(unit, {.text = GameMessage::Get(Msg::BattleText_UseSkill_DoomCancel),
                                             .color = BattleStatusText::LABELCOLOR_UP,
                                             .duration = kDoomCancelEnds - kDoomCancelEffectAt,
                                             .ignoreTimeScale = false});
        // Without the -1 a missing figure or effect manager would leave 0, and the message would
        // be sent again on every frame.
        m_EffectHandle = id > 0 ? id : -1;
    }
    // Clearing the count makes this condition false, so the block runs once. The icon is refreshed
    // last, after the status has been written back.
    if (m_stateCnt >= kDoomCancelledAt && unit.GetStatusChange().doomCnt != 0) {
        RDHTypes::StatusChange status = unit.GetStatusChange();
        status.doomCnt = 0;
        unit.SetStatusChange(status);
        unit.SetDoomCnt(0);
        if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) icons->SetPUPIcon(unit);
    }
}

void PROC_DoomCountDown::StrikeDoom(BattleUnit& unit) {
    if (m_EffectHandle == 0 && m_stateCnt >= kDoomEffectAt) {
        unit.SetDoomCnt(0);
        const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
        const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
        const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
        m_EffectHandle = effects && figure ? effects->ActivateDoomEffect(figure->Object()->Position(), zoom) : -1;
    }
    // m_died keeps the fall from starting again on each frame up to DieCnt. A Tower is not made to
    // fall here, though Delete sets its HP to 0 like that of other units.
    if (!m_died && m_stateCnt >= kDoomDiesAt) {
        m_died = true;
        if (unit.UnitType != eUnitType::Tower) {
            BattleUnitObject::Die(unit);
            BattleLifeShow::ShowFall(unit);
        }
    }
}

// The end of a cancel or a strike, whether its time has run out or it is cut short. The state has
// to be read before it becomes Finished, since WaitDie is what tells that the soldiers go to 0.
// Only a positive handle is deactivated, as 0 and -1 stand for no effect.
void PROC_DoomCountDown::Delete() {
    Manager().SetAutoClipSetting(true);
    if (const auto unit = m_unit.lock()) {
        if (m_localState == eLocalState::WaitDie) unit->HP = 0;
        unit->SetDoomCnt(0);
    }
    if (m_EffectHandle > 0 && BattleAnimEffectManager::Instance())
        BattleAnimEffectManager::Instance()->Deactivate(m_EffectHandle);
    m_EffectHandle = 0;
    m_localState = eLocalState::Finished;
}

void PROC_DoomCountDown::Abort() {
    ProcessBase::Abort();
    // An abort 0.2 s into a strike still leaves the unit at 0 soldiers, as the full run would. A
    // step that has already finished is not settled a second time.
    if (m_localState != eLocalState::Finished) Delete();
}

// ---- PROC_RestartTurn

bool PROC_RestartTurn::isFinished() const {
    // Opening the turn can start the turn-change effect, which may outlast the fade. The step
    // counts as running until that effect is over too.
    return m_init && m_localState == eLocalState::Finished && !Manager().IsPlayingChangeTurnEffect();
}

void PROC_RestartTurn::Init() {
    m_fadeProc = std::make_shared<PROC_FadeOut>();
    m_localState = eLocalState::FadeOut;
}

void PROC_RestartTurn::ExecLocal() {
    if (m_localState == eLocalState::FadeOut && RunInner(m_fadeProc)) {
        // Runs only once the fade-out has ended, so the change of turn and the closing of the
        // replay window happen behind the curtain. m_fadeProc has to be replaced before the state
        // changes, because FadeIn runs whatever step it holds from the next frame on.
        Manager().StartTurn();
        if (const Ref<ReplayWindow>& replay = Manager().replayWindow(); replay && replay->isOpen()) replay->Close();
        m_fadeProc = std::make_shared<PROC_FadeIn>();
        m_localState = eLocalState::FadeIn;
    } else if (m_localState == eLocalState::FadeIn && RunInner(m_fadeProc)) {
        m_localState = eLocalState::Finished;
    }
}

}  // namespace tw
