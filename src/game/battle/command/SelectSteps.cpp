// Choosing a unit, letting it go, and the commands after its move.
#include "engine/Time.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/command/InfoSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/ui/CommonBlackBoardController.h"

namespace tw {

namespace {
// Seconds that pass before the view starts moving to the chosen unit.
constexpr float kCenteringDelay = 0.16f;
// Longest time in seconds that the selection waits for the unit's members to deploy.
constexpr float kDeployWait = 1.0f;
}  // namespace

// The state changes as soon as the step is created, not when its turn in a queue comes, so even
// building one has an effect.
PROC_StateChange::PROC_StateChange(BattleState state) : m_state(state) {
    Manager().SetState(state);
}

// ---- PROC_SelectUnit

PROC_SelectUnit::PROC_SelectUnit(BattleUnit* unit, bool focus, bool dispStatus)
    : m_unit(HandleOf(unit)), m_bFocus(focus), m_bDispStatus(dispStatus) {}

void PROC_SelectUnit::Init() {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    const auto unit = m_unit.lock();
    if (!unit) {
        // A user and deck that name no unit select nothing.
        m_localState = eLocalState::WaitCommand;
        return;
    }
    BattleMainManager& mgr = Manager();
    // Decided once here and kept: PushNextCommand later uses it to choose between the move and the
    // information step.
    m_bActionable = mgr.IsUnitActionable(*unit);
    mgr.HideTargetUnitStatus();
    mgr.SetCurrentUnit(unit.get());
    // Drops a skill left over from an earlier selection of the same unit.
    unit->battleSkillParam = nullptr;
    // A dead unit still becomes the current one, but gets neither a status window nor a camera
    // move. Without a focus step ExecLocal also skips the centering delay.
    if (!unit->isDead()) {
        m_bDispStatus&& m_bActionable ? mgr.DispUnitStatus(unit.get(), true, true) : mgr.HideUnitStatus();
        if (m_bFocus) {
            const float y = unit->UnitType == eUnitType::Normal ? 0.25f : 0.05f;
            m_focusProc = MakeGridFocus(unit->GetGridPos(), 0.5f, y, 0.25f);
        }
    }
    if (m_bActionable) {
        mgr.HideTurnUI(false, false, false);
    } else {
        mgr.DispTurnUI();
    }
    BattleUnitObject::PlaySelectSe(*unit);
}

void PROC_SelectUnit::ExecLocal() {
    const auto unit = m_unit.lock();
    if (!unit) {
        m_localState = eLocalState::WaitCommand;
        return;
    }
    BattleMainManager& mgr = Manager();
    switch (m_localState) {
        case eLocalState::WaitUnitCentering:
            if (m_focusProc) {
                // Counting from 0 with frames of 0.05 s, the first three reach 0.15 and return;
                // the fourth reaches 0.20 and starts the focus. RunInner then has to report the
                // end before the step goes on.
                m_StateCnt += Time::Delta();
                if (m_StateCnt < kCenteringDelay || !RunInner(m_focusProc)) return;
            }
            // The same counter times the deployment next. Left as it is, the time spent on
            // centering would be taken off kDeployWait.
            m_StateCnt = 0;
            if (unit->UnitType == eUnitType::Normal) {
                m_localState = eLocalState::WaitDeploying;
                if (!mgr.IsUnitDeployed(*unit)) mgr.DeployMembers(*unit);
            } else {
                m_localState = eLocalState::WaitCommand;
            }
            // Reached once per selection, since both branches above leave WaitUnitCentering. The
            // next command is queued now, without waiting for the members to finish deploying.
            PushNextCommand();
            break;
        case eLocalState::WaitDeploying:
            m_StateCnt += Time::Delta();
            // The time limit keeps a deployment that does not complete from holding the step for
            // good.
            if (m_StateCnt > kDeployWait || mgr.IsUnitDeployed(*unit)) m_localState = eLocalState::WaitCommand;
            break;
        case eLocalState::WaitCommand: break;
    }
}

void PROC_SelectUnit::PushNextCommand() {
    BattleMainManager& mgr = Manager();
    // A replay queues no command and tells the tutorial nothing; a normal unit just shows its
    // status.
    if (mgr.replayMode != BattleReplayMode::None) {
        if (const auto unit = m_unit.lock(); unit && unit->UnitType == eUnitType::Normal)
            mgr.DispUnitStatus(unit.get(), true, true);
        return;
    }
    if (m_bActionable) {
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_OnClickMove>());
        TutorialFlow::BattleDid(TutorialFlow::eBattleAction::SelectUnit);
    } else {
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_OnClickInfo>(false));
    }
}

// ---- PROC_UnselectUnit

PROC_UnselectUnit::PROC_UnselectUnit(bool initInConstructor, bool hideWithUpdateIcon)
    : m_HideWithUpdateIcon(hideWithUpdateIcon) {
    // Lets a caller clear the selection at the moment of creation. m_done then stops Init from
    // clearing again when the queue reaches the step, by which time another unit may have been
    // chosen.
    if (initInConstructor) Unselect();
}

void PROC_UnselectUnit::Init() {
    if (!m_done) Unselect();
}

// The displays go first, then the marks on the chosen units, and last the manager's pointers to
// them. Nulling the pointers earlier would leave icons, colours and aiming data of those units
// untouched.
void PROC_UnselectUnit::Unselect() {
    m_done = true;
    BattleMainManager& mgr = Manager();
    mgr.HideCommandDisplays();
    mgr.EndSkillTargetPrompt();
    mgr.HideUnitStatus();
    mgr.HideTargetUnitStatus();
    mgr.HideAttackRange();
    mgr.HideMovableArea();
    mgr.HideUnitDetailWindow();
    mgr.HideGearWindow();
    mgr.HideSkillRecordWindow();
    mgr.HideMessageHandle();
    // ShowAttack sets this flag when it hides the bottom buttons and shows the battle icon.
    // Undoing that only under the flag leaves the buttons alone when something else hid them.
    if (mgr.m_turnActShown) {
        mgr.m_turnActShown = false;
        mgr.HideBattleAnimeIcon();
        if (mgr.hiddenUIMode == BattleHiddenUI::None) mgr.PlayThreeWayDLMark(true);
        mgr.DispBottomButtons();
    }
    // The skill's area with the previews over its units, and the marks of the chosen target.
    mgr.HideSkillArea(m_HideWithUpdateIcon);
    const Ref<BattleUnitIconManager> icons = mgr.GetIconManager();
    // During a replay the icons' alpha and target marks are left as they are.
    const bool marks = icons && mgr.replayMode == BattleReplayMode::None;
    // Either pointer may be null, for instance when a unit was chosen but no target; such an entry
    // is skipped.
    for (BattleUnit* chosen : {mgr.GetCurrentTargetUnit(), mgr.GetCurrentUnit()}) {
        if (const Ref<BattleUnitObject> figure = chosen ? BattleUnitObject::Of(*chosen) : Ref<BattleUnitObject>())
            figure->ResetColor();
    }
    if (BattleUnit* target = mgr.GetCurrentTargetUnit(); target && marks) {
        icons->SetAlpha(*target, 1);
        icons->SetTargetDisp(*target, false, false);
    }
    if (BattleUnit* unit = mgr.GetCurrentUnit()) {
        if (marks) icons->SetAlpha(*unit, 1);
        // Takes away the act text that PROC_OnClickInfo put over the unit's head. This does not
        // depend on `marks`, so it also happens in a replay.
        if (const Ref<BattleUnitIcon> icon = icons ? icons->Get(unit) : Ref<BattleUnitIcon>();
            icon && unit->UnitType == eUnitType::Normal && icon->IsActMessageDisp()) {
            icon->ResetMessage();
        }
        mgr.BlinkPlayerMark(*unit, false);
        // The aimed skill and cell are kept on the unit itself, so they must be reset here or they
        // would still be there at its next selection.
        unit->battleSkillParam = nullptr;
        unit->battleSkillIndex = 0;
        unit->battleTargetPos = kNoCell;
    }
    mgr.SetCurrentTargetUnit(nullptr);
    mgr.SetCurrentUnit(nullptr);
    mgr.DeactiveExclamationEffect();
    // The buildings show through again where troops now stand behind them.
    mgr.GetUnitManager().SetTransparentBuildingUnit();
    // Undoes the Grid mode set by the move steps, in which figures take no touch; without this the
    // next unit could not be picked by touching its figure.
    mgr.ChangeSelectionMode(BattleSelectionMode::Object, true);
}

// ---- PROC_WaitAfterMove

void PROC_WaitAfterMove::Init() {
    // Queued by PROC_OnClickDestGrid after a walk on trial, or when the unit's own cell was
    // touched. Whatever an earlier command left on show is cleared before the commands open.
    BattleMainManager& mgr = Manager();
    mgr.HideCommandDisplays();
    mgr.EndSkillTargetPrompt();
    mgr.HideTargetUnitStatus();
    mgr.SetCurrentTargetUnit(nullptr);
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit) {
        // With no unit there is no focus step to run, so the step ends here instead of relying on
        // ExecLocal.
        m_finished = true;
        return;
    }
    unit->battleSkillParam = nullptr;
    mgr.HideMessageHandle();
    // The reach stays the one from where the turn began: measured from the cell of a walk on trial it would stand
    // around the unit as before the walk, as if it had not moved, and a second walk would be measured from there.
    mgr.DispMovableArea(true, false);
    mgr.DispAttackRange();
    mgr.DispRootCommandList();
    mgr.HideBottomButtons();
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    m_focusProc = MakeGridFocus(unit->GetGridPos(), 0.5f, 0.25f, 0.25f);
}

void PROC_WaitAfterMove::ExecLocal() {
    // The step lasts as long as the camera move; the commands shown by Init stay up after it ends.
    if (!m_finished && RunInner(m_focusProc)) m_finished = true;
}

}  // namespace tw
