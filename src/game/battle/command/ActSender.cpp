#include "game/battle/command/ActSender.h"

#include "game/api/BattleApi.h"
#include "game/api/PsbApi.h"
#include "game/api/Result.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/command/TurnRegetSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/net/GameServer.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_commands.h"
#include "messages/siege.h"

namespace tw::ActSender {

using GameServer::eResult;

Effects EffectsOf(eKind kind) {
    // clang-format off
    //        enteredAction  avoids  clearsHitInfo  clearsQueue  sentInTutorial  asksWhenTaken
    switch (kind) {
        case eKind::Move:   return {false, false, true,  true,  true,  false};
        case eKind::Avoid:  return {false, true,  true,  true,  true,  true};
        case eKind::Attack: return {true,  false, false, true,  true,  false};
        case eKind::Skill:  return {true,  false, false, true,  false, false};
        case eKind::Build:  return {true,  false, false, false, false, false};
    }
    // clang-format on
    return {};
}

eAnswer AnswerOf(int resultCode, bool unitedSiege) {
    switch (static_cast<eResult>(resultCode)) {
        case eResult::SUCCESS: return eAnswer::Accepted;
        case eResult::BATTLE_FIELD_ENTRY_CLOSEED: return eAnswer::BattleOver;
        case eResult::BATTLE_UNIT_MOVE_FAILED: return eAnswer::CellTaken;
        // In a united siege the field moved on while the act was on its way.
        case eResult::BATTLE_UNIT_NOT_EXIST:
        case eResult::WTBATTLE_UNIT_HISTORY_CHANGED: return unitedSiege ? eAnswer::HistoryChanged : eAnswer::Refused;
        default: return eAnswer::Refused;
    }
}

std::optional<GameMessage::eID> SiegeNoticeOf(eKind kind, int resultCode) {
    switch (static_cast<eResult>(resultCode)) {
        case eResult::BATTLE_UNIT_MOVE_FAILED: return Msg::UnitedSiegeCantTargetGrid;
        case eResult::BATTLE_ATTACK_DISABLED:
            if (kind == eKind::Attack) return Msg::BattleMessageUSDisAttackUnAttack;
            return std::nullopt;
        case eResult::BATTLE_STATUS_CHANGE_SEALSKILL:
            if (kind == eKind::Skill) return Msg::BattleMessageUSSealSkillUnUse;
            return std::nullopt;
        default: return std::nullopt;
    }
}

bool HasLeft(const BattleMainManager& mgr) {
    return mgr.GetMoveState() != -1;
}

void Unwind(BattleMainManager& mgr, BattleUnit& unit) {
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    mgr.DispTurnUI();
    mgr.SetPlayerCommandable(unit, false);
    // The tutorial's script expects the unit where its walk took it.
    if (!IsTutorial()) CancelMoving(mgr, unit);
    unit.currentAction->act.reset();
}

namespace {

/// The siege's notice rises over the caption of the skills for two seconds.
void ShowSiegeNotice(BattleMainManager& mgr, GameMessage::eID text) {
    BattleAnimEffectManager* effects = mgr.m_animEffectManager.Get();
    if (!effects || !mgr.skillNameWindow()) return;
    constexpr float kDelay = 0.25f, kSeconds = 2, kAboveCaption = 176;
    Ref<BattleUnitMessage> notice;
    effects->ActivateUnitMessageEffect(
        mgr.skillNameWindow()->Object()->Position(), effects->Object(), GameMessage::Get(text), Color::White(), kDelay,
        true, {0, kAboveCaption, 0}, &notice, clsCommonDefine::UiMiddleGame,
        BattleUnitMessage::eMoveType::FromUnder_ToUp, false, kSeconds, UITweener::Style::Once, 1, 1, true);
    if (notice) BattleMainManager::KeepRisingTextUnderTheTop(*notice);
}

/// The answer of any resolver. Nothing is done once the battle screen is left or the unit is gone.
void Answer(eKind kind, const UnitHandle& handle, int resultCode) {
    kit::ShowBusy(false);
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    const auto unit = handle.lock();
    if (!mgr || HasLeft(*mgr) || !unit) return;
    // A siege tells why in passing; the unit goes back and the field catches up with the server's.
    if (const auto notice = BattleEntryInfo::isServerSiege() ? SiegeNoticeOf(kind, resultCode) : std::nullopt) {
        if (kind == eKind::Build) mgr->HideBuildRange();
        Unwind(*mgr, *unit);
        return ShowSiegeNotice(*mgr, *notice);
    }
    const eAnswer answer = AnswerOf(resultCode, BattleEntryInfo::isUnitedSiege());
    // The tower to be goes; an accepted build leaves a tower under construction in its place.
    if (kind == eKind::Build && answer != eAnswer::Accepted) mgr->HideBuildRange();
    switch (answer) {
        case eAnswer::Accepted: Accept(kind, *unit); break;
        case eAnswer::BattleOver:
            if (kind == eKind::Skill) mgr->HideSkillArea(true);
            mgr->FinishBattle();
            break;
        case eAnswer::CellTaken:
            if (IsTutorial() && !EffectsOf(kind).asksWhenTaken) return Unwind(*mgr, *unit);
            mgr->PushProc(mgr->turnCount(), std::make_shared<PROC_ConfirmOverlappedPos>(handle));
            break;
        case eAnswer::HistoryChanged:
            mgr->PushProc(mgr->turnCount(), std::make_shared<PROC_UnitHistoryChangedEff>(unit.get()));
            break;
        case eAnswer::Refused: Unwind(*mgr, *unit); break;
    }
}

/// The act record that goes out: a move and an avoid take a fresh one, the others the one written on the unit.
std::shared_ptr<RDHTypes::ActData> ActOf(eKind kind, BattleUnit& unit) {
    if (kind == eKind::Move || kind == eKind::Avoid) {
        auto act = std::make_shared<RDHTypes::ActData>();
        act->act = kind == eKind::Move ? GameServer::eAct::Wait : GameServer::eAct::Avoid;
        unit.currentAction->act = act;
    }
    if (!unit.currentAction->act) unit.currentAction->act = std::make_shared<RDHTypes::ActData>();
    return unit.currentAction->act;
}

}  // namespace

void Accept(eKind kind, BattleUnit& unit) {
    const Ref<BattleMainManager> screen = BattleMainManager::Instance();
    if (!screen) return;
    BattleMainManager& mgr = *screen;
    const Effects effects = EffectsOf(kind);
    if (kind == eKind::Build) mgr.HideBuildRange(true);
    unit.enteredMove = true;
    if (effects.enteredAction) unit.enteredAction = true;
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_UnselectUnit>(false, true));
    mgr.DispTurnUI();
    mgr.SetPlayerCommandable(unit, false);
    if (effects.avoids) unit.avoidState = 1;
    if (!BattleEntryInfo::vsCPU()) {
        mgr.Save();
        if (effects.clearsHitInfo) unit.ClearHitInfo();
    }
    if (mgr.battle().HasFogOfWar()) mgr.UpdateVisibleMap(mgr.ownCorps(), false, {}, 1);
    if (BattleMainManager::IsLocalRaid()) {
        // A unit that has moved on is done: the next in the raid's line has its own time. A skill leaves the unit
        // its move, and a build stands apart from the line.
        if (kind == eKind::Move || kind == eKind::Avoid || kind == eKind::Attack) {
            mgr.SetRaidDeadline(BattleMainManager::kRaidActSeconds);
            if (const Ref<BattleWaitPlayerController>& bar = mgr.waitPlayerController()) bar->ForwardNextPlayer();
        }
        return;
    }
    mgr.EndTurnWhenAllActed();
}

void Send(eKind kind, BattleUnit& unit) {
    const Ref<BattleMainManager> screen = BattleMainManager::Instance();
    if (!screen) return;
    BattleMainManager& mgr = *screen;
    const Effects effects = EffectsOf(kind);
    const UnitHandle handle = HandleOf(&unit);
    const auto act = ActOf(kind, unit);
    const auto& tracks = unit.currentAction->tracks;
    if (IsTutorial() && !effects.sentInTutorial) return Accept(kind, unit);
    if (effects.clearsQueue) GameServer::ClearAllRequest();

    if (LocalBattle* local = mgr.localBattle()) {
        // The device resolves this battle: the act is taken at once.
        local->VSCPU_Setact(unit.userID, unit.deckID, tracks, act);
        return Answer(kind, handle, 0);
    }
    const GameServer::SilentErrors silent{eResult::BATTLE_FIELD_ENTRY_CLOSEED, eResult::BATTLE_UNIT_MOVE_FAILED,
                                          eResult::BATTLE_SKILL_POINT_SHORTAGE, eResult::BATTLE_TURN_ENDED};
    // A build of a united siege goes to the field battle's endpoint: the siege's own takes no build.
    if (BattleEntryInfo::isUnitedSiege() && kind != eKind::Build) {
        BattleSiegeFlow* siege = mgr.siegeFlow();
        if (!siege) return Answer(kind, handle, static_cast<int>(eResult::ERROR));
        kit::ShowBusy(true);
        return siege->SendAct(unit, tracks, *act, [kind, handle](int code) { Answer(kind, handle, code); });
    }
    kit::ShowBusy(true);
    const BattleActBody param{.deckId = unit.deckID,
                              .fieldId = BattleEntryInfo::battleFieldId(),
                              .tracks = tracks,
                              .act = *act,
                              .turn = mgr.m_turnCount};
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Act(
            [kind, handle](RDHPsbAct& reply) { Answer(kind, handle, static_cast<int>(reply.resultCode)); }, param,
            GameServer::eRetry::DialogRetry, silent);
        return;
    }
    GameServer::Battle::Setact(
        [kind, handle](RDHBattleSetact& reply) { Answer(kind, handle, static_cast<int>(reply.resultCode)); }, param,
        GameServer::eRetry::DialogRetry, silent);
}

}  // namespace tw::ActSender
