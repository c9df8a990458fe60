// Choosing an enemy in reach, taking the choice back, and deciding the attack.
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"

namespace tw {

namespace {

/// Every forecast on the badges goes, also those of the enemies that a widened shot would have hit.
void HideDamageGageDispAll(BattleMainManager& mgr) {
    const Ref<BattleUnitIconManager> icons = mgr.GetIconManager();
    if (!icons) return;
    for (const BattleUnit* unit : mgr.battle().units.unitList()) icons->SetDamageGageDisp(*unit, false, {0}, false);
}

}  // namespace

// ---- PROC_MovedSelectAttackTarget

PROC_MovedSelectAttackTarget::PROC_MovedSelectAttackTarget(BattleUnit* unit, BattleUnit* target, GridCell cell,
                                                           bool noMove)
    : m_unit(HandleOf(unit)), m_target(HandleOf(target)), m_cell(cell), m_noMove(noMove) {
    if (unit && unit->IsEquipAttackRangeGear())
        m_gearArea = m_battleRangeUtility.CalcEquipGearAttackRangeMap(*unit, cell);
}

void ShowGearAttackArea(BattleMainManager& mgr, const BattleRangeUtility& reach, BattleUnit& unit, BattleUnit& target) {
    const CellMapPtr area = reach.GetRangeMap();
    if (!area) return;
    if (const Ref<BattleMapChipManager> chips = mgr.GetMapChipManager()) {
        const glm::ivec2 size = mgr.battle().map.Size();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                const Ref<BattleObject> chip = chips->Get(x, y);
                if (!chip) continue;
                area->Covers(GridCell(x, y)) ? chip->SetAttackArea(0, 0, true, false, false)
                                             : chip->SetAreaNormal(false);
            }
        }
    }
    // Each enemy that the shot would hit shows its forecast on its badge; the window ends on the one tapped.
    for (BattleUnit* hit : reach.GetAttackTargetList(unit, &target)) {
        if (hit != &target) mgr.DispTargetUnitStatus(hit, true, true);
    }
}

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
    if (m_gearArea) {
        // A target chosen again takes the forecasts of the last choice away.
        HideDamageGageDispAll(mgr);
        ShowGearAttackArea(mgr, m_battleRangeUtility, *unit, *target);
    }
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
    HideDamageGageDispAll(mgr);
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

// ---- PROC_OnClickCancelSelectionOfAttack

void PROC_OnClickCancelSelectionOfAttack::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideAttackCommandList();
    mgr.DispRootCommandList(BattleMainManager::eCommandType::All);
    mgr.SetCurrentTargetUnit(nullptr);
    mgr.HideBottomButtons();
    mgr.HideBattleAnimeIcon();
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
}

// ---- PROC_OnClickDecideAttack

PROC_OnClickDecideAttack::PROC_OnClickDecideAttack(BattleUnit* unit, BattleUnit* target)
    : m_unit(HandleOf(unit)), m_target(HandleOf(target)) {}

void PROC_OnClickDecideAttack::Init() {
    BattleMainManager& mgr = Manager();
    HideDamageGageDispAll(mgr);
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
