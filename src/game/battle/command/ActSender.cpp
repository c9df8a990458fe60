#include "game/battle/command/ActSender.h"

#include "game/api/BattleApi.h"
#include "game/api/Result.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/rules/LocalBattle.h"
#include "game/data/BattleEntryInfo.h"
#include "game/net/GameServer.h"
#include "game/ui/LoadingIndicater.h"

namespace tw::ActSender {

using GameServer::eResult;

Effects EffectsOf(eKind kind) {
    switch (kind) {
        case eKind::Move: return {.enteredAction = false};
        case eKind::Attack: return {.enteredAction = true};
    }
    return {.enteredAction = false};
}

eAnswer AnswerOf(int resultCode) {
    switch (static_cast<eResult>(resultCode)) {
        case eResult::SUCCESS: return eAnswer::Accepted;
        case eResult::BATTLE_FIELD_ENTRY_CLOSEED: return eAnswer::BattleOver;
        case eResult::BATTLE_UNIT_MOVE_FAILED: return eAnswer::CellTaken;
        default: return eAnswer::Refused;
    }
}

namespace {

void Busy(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

/// The unit goes back to the cell where its turn began, and its selection goes.
void Unwind(BattleMainManager& mgr, BattleUnit& unit) {
    unit.SetGridPos(unit.gridPosBeforeMove);
    unit.currentAction->tracks.clear();
    unit.currentAction->act.reset();
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    mgr.DispTurnUI();
}

/// The answer of any resolver. Nothing is done once the battle screen or the unit is gone.
void Answer(eKind kind, const UnitHandle& handle, int resultCode) {
    Busy(false);
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    const auto unit = handle.lock();
    if (!mgr || !unit) return;
    switch (AnswerOf(resultCode)) {
        case eAnswer::Accepted: Accept(kind, *unit); break;
        case eAnswer::BattleOver: mgr->FinishBattle(); break;
        // TODO(battlehud): the question whether to refresh the board (BattleOverlappedPos) before the unwinding
        case eAnswer::CellTaken:
        case eAnswer::Refused: Unwind(*mgr, *unit); break;
    }
}

}  // namespace

void Accept(eKind kind, BattleUnit& unit) {
    BattleMainManager& mgr = Manager();
    unit.enteredMove = true;
    if (EffectsOf(kind).enteredAction) unit.enteredAction = true;
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(false, true));
    mgr.DispTurnUI();
    mgr.SetPlayerCommandable(unit, false);
    if (!BattleEntryInfo::vsCPU()) {
        mgr.Save();
        unit.ClearHitInfo();
    }
    if (mgr.battle().HasFogOfWar()) mgr.UpdateVisibleMap(mgr.ownCorps(), false, {}, 1);
    mgr.EndTurnWhenAllActed();
}

void Send(eKind kind, BattleUnit& unit) {
    BattleMainManager& mgr = Manager();
    const UnitHandle handle = HandleOf(&unit);
    auto act = unit.currentAction->act;
    if (!act) act = std::make_shared<RDHTypes::ActData>();
    if (kind == eKind::Move) act->act = GameServer::eAct::Wait;
    unit.currentAction->act = act;
    const auto& tracks = unit.currentAction->tracks;
    GameServer::ClearAllRequest();

    if (LocalBattle* local = mgr.localBattle()) {
        // The device resolves this battle: the act is taken at once.
        local->VSCPU_Setact(unit.userID, unit.deckID, tracks, act);
        return Answer(kind, handle, 0);
    }
    if (BattleEntryInfo::isUnitedSiege() || BattleEntryInfo::isSingle()) {
        // TODO(battleserver): the united siege's and the one-to-one battle's act requests
        return Answer(kind, handle, static_cast<int>(eResult::ERROR));
    }
    Busy(true);
    GameServer::Battle::Setact(
        [kind, handle](RDHBattleSetact& reply) { Answer(kind, handle, static_cast<int>(reply.resultCode)); },
        {.deckId = unit.deckID,
         .fieldId = BattleEntryInfo::battleFieldId(),
         .tracks = tracks,
         .act = *act,
         .turn = mgr.m_turnCount},
        GameServer::eRetry::DialogRetry, {eResult::BATTLE_FIELD_ENTRY_CLOSEED, eResult::BATTLE_UNIT_MOVE_FAILED});
}

}  // namespace tw::ActSender
