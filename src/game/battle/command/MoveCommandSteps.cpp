// Walking a unit on trial, taking the walk back, and deciding it, with the wait command that decides it as it is.
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/rules/AI.h"

namespace tw {

void CancelMoving(BattleMainManager& mgr, BattleUnit& unit) {
    const GridCell before = unit.GetGridPos();
    unit.SetGridPos(unit.gridPosBeforeMove);
    unit.currentAction->tracks.clear();
    unit.ClearHitInfo();
    mgr.SetOffsetBattleIcon_TargetPos(unit, before, BattleMainManager::BATTLEICON_OFFSET_X);
    mgr.SetOffsetBattleIcon_TargetPos(unit, unit.GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
}

// ---- PROC_OnClickMove

void PROC_OnClickMove::Init() {
    BattleMainManager& mgr = Manager();
    mgr.DispMovableArea(true);
    if (const BattleUnit* unit = mgr.GetCurrentUnit()) mgr.BlinkPlayerMark(*unit, true);
    // In the grid mode no figure takes a touch, and buildings never do: a tap on an own tower names its cell.
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
}

// ---- PROC_OnClickDestGrid

PROC_OnClickDestGrid::PROC_OnClickDestGrid(GridCell touchedCell, GridCell fromPos)
    : m_gridPos(touchedCell), m_fromPos(fromPos) {}

void PROC_OnClickDestGrid::Init() {
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    m_unit = HandleOf(unit);
    if (!unit) {
        m_localState = eLocalState::Error;
        return;
    }
    // The tutorial's lesson leads the unit where its step says, wherever the touch fell in the circle.
    if (TutorialFlow::Instance) {
        m_gridPos = TutorialFlow::LessonMoveDestination(unit->gridPosBeforeMove, mgr.turnCount(),
                                                        mgr.battle().settings.ownCorps == BattleUtil::eCorps::West);
    }
    if (mgr.IsMovableGrid(unit, m_gridPos, false)) {
        mgr.HideBottomButtons();
        mgr.HideRootCommandList();
        mgr.HideUnitStatus();
        mgr.HideDecideCancelCommand();
        // The route always runs from the cell where the turn began, also for a second walk on trial.
        const std::vector<GridCell> route = unit->GetAI().FindRoute(m_gridPos, unit->gridPosBeforeMove, 0, false);
        unit->currentAction->tracks = ToTracks(route);
        m_turnStartPos = unit->gridPosBeforeMove;
        m_focusProcBefore = MakeGridFocus(unit->GetGridPos(), 0.5f, 0.25f, 0.25f);
        m_moveProc = std::make_shared<PROC_MoveUnit>(unit, m_gridPos, m_fromPos, false, true, false);
        return;
    }
    if (m_gridPos == unit->GetGridPos()) {
        // The unit's own cell: its commands without a walk.
        m_localState = eLocalState::WaitMoveDecision;
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
        TutorialFlow::BattleDid(TutorialFlow::eBattleAction::Move);
        return;
    }
    // A cell out of reach lets the unit go.
    m_localState = eLocalState::Error;
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    mgr.DispTurnUI();
}

void PROC_OnClickDestGrid::ExecLocal() {
    if (m_localState != eLocalState::WaitTentativeMove || !m_moveProc) return;
    if (!RunInner(m_focusProcBefore) || !RunInner(m_moveProc)) return;
    m_localState = eLocalState::WaitMoveDecision;
    if (const auto unit = m_unit.lock()) unit->gridPosBeforeMove = m_turnStartPos;
    const auto& move = static_cast<const PROC_MoveUnit&>(*m_moveProc);
    BattleMainManager& mgr = Manager();
    if (move.IsForceStop() || mgr.replayMode != BattleReplayMode::None) return;
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::Move);
    if (const auto unit = m_unit.lock()) {
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->StartColorTween();
    }
}

void PROC_OnClickDestGrid::Abort() {
    ProcessBase::Abort();
    // Steps still queued are aborted before their Init, when they hold no unit yet.
    if (const auto unit = m_unit.lock()) CancelMoving(Manager(), *unit);
}

// ---- PROC_OnClickCancelDest

void PROC_OnClickCancelDest::Init() {
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit) return;
    mgr.HideAttackRange();
    CancelMoving(mgr, *unit);
    mgr.HideRootCommandList();
    mgr.DispUnitStatus(unit, true, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_OnClickMove>());
}

// ---- PROC_OnClickDecideDest

void PROC_OnClickDecideDest::Init() {
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    m_unit = HandleOf(unit);
    if (!unit) return Abort();
    if (!m_noKickAPI) return ActSender::Send(ActSender::eKind::Move, *unit);
    // The walk was cut short by a hidden enemy: the move that it made is handed over as it is.
    if (LocalBattle* local = mgr.localBattle())
        local->VSCPU_Setact(unit->userID, unit->deckID, unit->currentAction->tracks,
                            std::make_shared<RDHTypes::ActData>());
    ActSender::Accept(ActSender::eKind::Move, *unit);
}

void PROC_OnClickDecideDest::endProc() {
    BattleMainManager& mgr = Manager();
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    mgr.DispTurnUI();
    if (const auto unit = m_unit.lock(); unit && !IsTutorial()) CancelMoving(mgr, *unit);
}

void PROC_OnClickDecideDest::Abort() {
    ProcessBase::Abort();
    endProc();
}

}  // namespace tw
