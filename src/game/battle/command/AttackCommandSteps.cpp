// Choosing an enemy in reach, taking the choice back, and deciding the attack.
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/GenericSteps.h"

namespace tw {

// ---- PROC_MovedSelectAttackTarget

PROC_MovedSelectAttackTarget::PROC_MovedSelectAttackTarget(BattleUnit* unit, BattleUnit* target, GridCell cell,
                                                           bool noMove)
    : m_unit(HandleOf(unit)), m_target(HandleOf(target)), m_cell(cell), m_noMove(noMove) {}

void PROC_MovedSelectAttackTarget::Init() {
    BattleMainManager& mgr = Manager();
    const auto unit = m_unit.lock();
    const auto target = m_target.lock();
    if (!unit || !target) {
        m_finished = true;
        return;
    }
    mgr.m_NoMoveAttack = m_noMove;
    if (!m_noMove) mgr.HideRootCommandList();
    mgr.ChangeSelectionMode(BattleSelectionMode::Object, true);
    mgr.HideMovableArea();
    mgr.DispAttackRange();
    mgr.SetCurrentTargetUnit(target.get());
    // The forecast: both status windows, the target's with the damage that the attack would do.
    mgr.DispUnitStatus(unit.get(), false, false);
    mgr.DispTargetUnitStatus(target.get(), true);
    // The chosen target's ring blinks over its badge; the status window has put the damage on its gauge.
    if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->SetTargetDisp(*target, true, true);
    const GridCell aim = unit->battleTargetPos.x != -1 ? unit->battleTargetPos : target->GetGridPos();
    if (aim != unit->GetGridPos()) PROC_SetDirection(unit.get(), aim).Exec();
    m_focusProc = MakeGridFocus(target->GetGridPos(), 0.5f, 0.25f, 0.25f);
}

void PROC_MovedSelectAttackTarget::ExecLocal() {
    if (m_finished || !RunInner(m_focusProc)) return;
    Manager().DispDecideCancelCommand();
    Manager().HideBottomButtons();
    m_finished = true;
}

// ---- PROC_OnClickCancelAttack

void PROC_OnClickCancelAttack::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideDecideCancelCommand();
    mgr.HideUnitStatus();
    mgr.HideTargetUnitStatus();
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (mgr.m_NoMoveAttack) {
        // Chosen before any move: back to the unit's selection.
        mgr.HideAttackRange();
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_SelectUnit>(unit, true, true));
    } else {
        // Chosen after the move: back to the commands there.
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
    }
    if (unit) unit->battleTargetPos = kNoCell;
    mgr.SetCurrentTargetUnit(nullptr);
    mgr.m_NoMoveAttack = false;
}

// ---- PROC_OnClickDecideAttack

PROC_OnClickDecideAttack::PROC_OnClickDecideAttack(BattleUnit* unit, BattleUnit* target)
    : m_unit(HandleOf(unit)), m_target(HandleOf(target)) {}

void PROC_OnClickDecideAttack::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideDecideCancelCommand();
    mgr.HideAttackRange();
    mgr.HideUnitStatus();
    mgr.HideTargetUnitStatus();
    mgr.m_NoMoveAttack = false;
    const auto unit = m_unit.lock();
    const auto target = m_target.lock();
    if (!unit || !target) return Abort();
    const GridCell aim = unit->battleTargetPos.x != -1 ? unit->battleTargetPos : target->GetGridPos();
    unit->RequestAttack(aim);
    ActSender::Send(ActSender::eKind::Attack, *unit);
}

void PROC_OnClickDecideAttack::Abort() {
    ProcessBase::Abort();
    BattleMainManager& mgr = Manager();
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    mgr.DispTurnUI();
}

}  // namespace tw
