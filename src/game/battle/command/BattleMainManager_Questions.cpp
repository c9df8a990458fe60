// The screen's own buttons: those that ask before they act (end the turn, hand the player's units to the computer,
// leave), and the battle's speed. Each question is a step of the queue, so that it waits behind the playback and holds
// the steps behind it.
#include "game/api/WtbApi.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_commands.h"
#include "messages/battle_confirm.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

#include <utility>

namespace tw {
namespace {

using eKind = PROC_BattleQuestion::eKind;

bool AnyUnitLeftToCommand(BattleMainManager& mgr) {
    for (const BattleUnit* unit : mgr.GetPlayerUnit()) {
        if (unit && !unit->isDead() && !unit->enteredMove && !unit->enteredAction) return true;
    }
    return false;
}

/// What differs between the questions.
struct Question {
    bool (*asked)(BattleMainManager& mgr);  ///< False ends the step at once, without a window.
    GameMessage::eID subTitle;
    GameMessage::eID (*text)(BattleMainManager& mgr);
    void (*yes)(BattleMainManager& mgr);
};

const Question& QuestionOf(eKind kind) {
    static const Question kForceNextTurn{
        [](BattleMainManager& mgr) {
            return mgr.battle().isMyTurn() && !mgr.isFinished && !mgr.IsTurnChanging() &&
                   (BattleEntryInfo::vsCPU() || BattleEntryInfo::isSingle());
        },
        Msg::BattleCPUConfirm01,
        [](BattleMainManager& mgr) -> GameMessage::eID {
            return AnyUnitLeftToCommand(mgr) ? Msg::BattleCPUConfirm03 : Msg::BattleCPUConfirm02;
        },
        [](BattleMainManager& mgr) { BattleEntryInfo::isSingle() ? mgr.NextTurn() : mgr.ChangeTurn(); }};
    static const Question kAutoNextTurn{
        [](BattleMainManager& mgr) {
            return mgr.battle().isMyTurn() && !mgr.isFinished && !mgr.IsTurnChanging() && BattleEntryInfo::vsCPU();
        },
        Msg::BattleCPUConfirm01, [](BattleMainManager&) -> GameMessage::eID { return Msg::BattleCPUConfirmAuto; },
        [](BattleMainManager& mgr) {
            mgr.m_enablePlayerAI = true;
            mgr.ChangeAutoButtonState(true);
            mgr.HideBottomButtons();
            mgr.DisableAutoButton();
            TutorialFlow::BattleDid(TutorialFlow::eBattleAction::AutoYes);
        }};
    // Once the last blow has decided the battle its result follows: a retreat then would leave the battle without the
    // result window, and the question would say that rewards are lost which the result still brings.
    static const Question kExitCPU{[](BattleMainManager& mgr) { return !mgr.isFinished; }, Msg::BattleCPUConfirm04,
                                   [](BattleMainManager&) -> GameMessage::eID { return Msg::BattleCPUConfirm05; },
                                   [](BattleMainManager& mgr) {
                                       // A series is left through a fresh record of the player, which its battles
                                       // have changed on the server.
                                       const auto regulation = BattleEntryInfo::regulation();
                                       if (regulation && regulation->consecutive_battle_id >= 1) return mgr.GetAll();
                                       mgr.ReturnToCastle(true);
                                   }};
    // The battle stays stored: the player may come back to it from the town.
    static const Question kReturnToCastle{
        [](BattleMainManager&) { return true; }, Msg::BattleReturnToCastleTitle,
        [](BattleMainManager&) -> GameMessage::eID { return Msg::BattleConfirmReturnToCastle; },
        [](BattleMainManager& mgr) { mgr.ReturnToCastle(false); }};
    switch (kind) {
        case eKind::ForceNextTurn: return kForceNextTurn;
        case eKind::AutoNextTurn: return kAutoNextTurn;
        case eKind::ExitCPU: return kExitCPU;
        case eKind::ReturnToCastle: break;
    }
    return kReturnToCastle;
}

}  // namespace

// ---- PROC_BattleQuestion

PROC_BattleQuestion::PROC_BattleQuestion(eKind kind) : m_kind(kind) {
    // Going back to the town is asked even while a replay holds the queue.
    if (m_kind != eKind::ReturnToCastle) return;
    BattleMainManager& mgr = Manager();
    m_prevPauseState = mgr.pauseProc();
    mgr.pauseProc(false);
}

void PROC_BattleQuestion::Init() {
    BattleMainManager& mgr = Manager();
    if (m_kind == eKind::ExitCPU) mgr.HoldReturnButton(false);
    const Question& question = QuestionOf(m_kind);
    if (!question.asked(mgr)) return End();
    m_question.Ask(GameMessage::Get(question.subTitle), GameMessage::Get(question.text(mgr)));
    if (!m_question.IsAsking()) End();
}

void PROC_BattleQuestion::OnAnswer(bool yes) {
    End();
    if (yes) QuestionOf(m_kind).yes(Manager());
}

void PROC_BattleQuestion::End() {
    m_finished = true;
    BattleMainManager& mgr = Manager();
    mgr.m_waitConfirmProc = false;
    if (m_kind == eKind::ReturnToCastle) mgr.pauseProc(m_prevPauseState);
}

void PROC_BattleQuestion::Abort() {
    QuestionStep::Abort();
    if (m_kind == eKind::ExitCPU) Manager().HoldReturnButton(false);
    // The flow clears the pending question with the next turn's information; going back to the town frees it here.
    if (m_kind == eKind::ReturnToCastle) Manager().m_waitConfirmProc = false;
}

// ---- PROC_ConfirmExitUS

void PROC_ConfirmExitUS::Init() {
    m_clearNextRequest = false;
    m_question.Ask(GameMessage::Get(Msg::UnitedSiegeExitTitle), GameMessage::Get(Msg::UnitedSiegeAnyExit));
    if (!m_question.IsAsking()) End();
}

void PROC_ConfirmExitUS::ExecLocal() {
    if (m_localState != eLocalState::Confirm) return;
    const std::optional<bool> yes = m_question.Answer();
    if (!yes) return;
    if (!*yes) return End();
    // The siege's pending request would answer for a lord who is leaving.
    if (GameServer::IsCalcRequest(GameServer::Wtb::Next.id)) {
        GameServer::ClearAllRequest();
        m_clearNextRequest = true;
    }
    KickRetire();
}

void PROC_ConfirmExitUS::KickRetire() {
    m_localState = eLocalState::WaitRetire;
    kit::ShowBusy(true);
    GameServer::Wtb::Retire(
        [this, alive = std::weak_ptr<bool>(m_alive)](RDHBase& reply) {
            if (alive.lock()) CallbackRetire(reply);
        },
        {.fieldId = BattleEntryInfo::battleFieldId()}, GameServer::eRetry::None, {});
}

void PROC_ConfirmExitUS::CallbackRetire(const RDHBase& reply) {
    kit::ShowBusy(false);
    BattleMainManager& mgr = Manager();
    if (mgr.mode() == BattleMode::None || m_localState != eLocalState::WaitRetire) return;
    using enum GameServer::eResult;
    const bool left =
        !reply.IsErrorHappened() && (reply.resultCode == SUCCESS || reply.resultCode == BATTLE_FIELD_NOT_STARTED ||
                                     reply.resultCode == BATTLE_FIELD_CLOSED || reply.resultCode == BATTLE_FIELD_ABORT);
    if (left) {
        End();
        mgr.ReturnToCastle(true);
        LocalSaveDataManager::Instance().Save(0);
        return;
    }
    // The player stays in the siege: he is told so, and the siege is followed again.
    End();
    mgr.PushProc(mgr.turnCount(),
                 std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::UnitedSiegeExitFailed)));
    if (BattleSiegeFlow* siege = mgr.siegeFlow()) siege->AskAgain();
}

void PROC_ConfirmExitUS::End() {
    m_localState = eLocalState::EndProc;
    Manager().m_waitConfirmProc = false;
}

void PROC_ConfirmExitUS::Abort() {
    if (m_localState == eLocalState::EndProc) return;
    ProcessBase::Abort();
    m_question.CloseNow();
    End();
    if (m_clearNextRequest) {
        if (BattleSiegeFlow* siege = Manager().siegeFlow()) siege->AskAgain();
    }
}

// ---- The buttons

void BattleMainManager::OnClickNext() {
    if (m_mode == eMode::TurnChange || replayMode != eReplayMode::None || GameServer::IsCalcRequest() ||
        m_waitConfirmProc)
        return;
    if (!BattleEntryInfo::isSingle() && !BattleEntryInfo::isUnitedSiege() && m_localBattle &&
        m_localBattle->IsResolving())
        return;
    PushProc(turnCount(), std::make_shared<PROC_BattleQuestion>(eKind::ForceNextTurn));
    m_waitConfirmProc = true;
}

void BattleMainManager::OnClickAuto() {
    if (GameServer::IsCalcRequest() || m_mode == eMode::ConfirmPlayHistoryCurrent) return;
    if (BattleEntryInfo::vsCPU()) {
        const bool ownTurn = (m_mode == eMode::EastTurn || m_mode == eMode::WestTurn) && m_battle->isMyTurn();
        if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Auto)) return;
        if (ownTurn && replayMode == eReplayMode::None) {
            if (m_waitConfirmProc) return;
            PushProc(turnCount(), std::make_shared<PROC_BattleQuestion>(eKind::AutoNextTurn));
            m_waitConfirmProc = true;
            return TutorialFlow::BattleDid(TutorialFlow::eBattleAction::Auto);
        }
        // Outside the player's own turn the switch needs no question.
        m_enablePlayerAI = !m_enablePlayerAI;
        ChangeAutoButtonState(m_enablePlayerAI);
        return;
    }
    if (m_waitConfirmProc) return;
    ShowLoading(true);
    m_waitConfirmProc = true;
    GameServer::Battle::Config(
        Bind(this, &BattleMainManager::CallbackConfig),
        {.notification = m_configData.notification,
         .autoplay = 1 - m_configData.autoplay,
         .dummy_candidate = m_configData.dummy_candidate,
         .singlebattle = BattleEntryInfo::isSingle() ? kSingleBattleAutoplay : kFieldBattlesAutoplay},
        GameServer::eRetry::DialogCancel, {GameServer::eResult::ERROR});
}

void BattleMainManager::OnClickSpeed() {
    if (GameServer::IsCalcRequest() || m_mode == eMode::ConfirmPlayHistoryCurrent) return;
    SystemDataManager& system = LocalSaveDataManager::GetSystemData();
    system.battleSpeed = system.battleSpeed >= PROC_SPEED_ID_MAX ? 1 : system.battleSpeed + 1;
    LocalSaveDataManager::Instance().SaveSystem();
    ApplyBattleSpeed();
}

// The way home from a battle against the computer is asked only once the moves under way have played; till then its
// button looks dull and a note under the status bar says that the question will come, so that the player sees that
// his touch was taken.
void BattleMainManager::HoldReturnButton(bool held) {
    m_returnHeld = held;
    if (m_buttonRTCastle) m_buttonRTCastle->UpdateColor(!held);
    if (!m_returnWaitNote) return;
    // The computer's battle is given up after its moves; another battle is left for the town after its turn.
    if (const Ref<Label> text = m_returnWaitNote->GetComponentInChildren<Label>(Search::IncludeInactive)) {
        text->SetText(
            GameMessage::Get(BattleEntryInfo::vsCPU() ? Msg::BattleReturnAfterMoves : Msg::BattleReturnAfterTurn));
    }
    m_returnWaitNote->SetActive(held);
}

void BattleMainManager::AskHeldReturn() {
    // A field battle asks once its next turn has opened, not as the turns that it missed begin to play.
    if (HoldsReturnForTurn() || !std::exchange(m_returnAfterTurn, false)) return;
    if (isFinished) return HoldReturnButton(false);
    PushProc(turnCount(), std::make_shared<PROC_BattleQuestion>(eKind::ExitCPU));
    m_waitConfirmProc = true;
}

bool BattleMainManager::HoldsReturnForTurn() const {
    const auto regulation = BattleEntryInfo::regulation();
    const bool siege = regulation && regulation->rb_id > 0;
    return !BattleEntryInfo::vsCPU() && !siege && !BattleEntryInfo::isSingle() && !watchingMode;
}

void BattleMainManager::HoldReturnForNextTurn() {
    if (!HoldsReturnForTurn() || isFinished) return;
    HoldReturnButton(true);
    m_returnAfterTurn = true;
}

void BattleMainManager::AskReturnHeldForTurn() {
    if (!HoldsReturnForTurn() || !std::exchange(m_returnAfterTurn, false)) return;
    HoldReturnButton(false);
    if (!isFinished) OnClickReturnToCastle();
}

void BattleMainManager::OnClickReturnToCastle() {
    const bool dimmed = CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->isDisplayed();
    const auto regulation = BattleEntryInfo::regulation();
    const bool localRaid = regulation && regulation->rb_id > 0 && BattleEntryInfo::vsCPU();
    const bool siege = regulation && regulation->rb_id > 0 && !localRaid;
    // A siege always waits on its next state; the retire's question drops that request itself.
    const bool busy = GameServer::IsCalcRequest() && !(siege && GameServer::IsCalcRequest(GameServer::Wtb::Next.id));
    if (busy || dimmed || m_returnHeld) return;
    // A battle against the computer that its last turn has decided asks no more: its result is on the way.
    if (BattleEntryInfo::vsCPU() && !localRaid && isFinished) return;
    // While the computer acts (its own turn, or the lord's under automatic play, up to the next turn's information)
    // no question may be queued: the turn's change would drop it. The touch is taken all the same and asked after.
    const bool computerActs =
        m_mode == eMode::TurnChange || (m_waitConfirmProc && (m_enablePlayerAI || !m_battle->isMyTurn()));
    if (BattleEntryInfo::vsCPU() && !localRaid && computerActs) {
        HoldReturnButton(true);
        m_returnAfterTurn = true;
        return;
    }
    // A field battle's turn that changes hands plays before the next one opens, and the next turn's information drops
    // any question queued meanwhile: the touch is taken all the same and asked as the next turn opens.
    if (m_mode == eMode::TurnChange && HoldsReturnForTurn()) return HoldReturnForNextTurn();
    if (m_mode == eMode::TurnChange || m_waitConfirmProc) return;
    if (siege) {
        // Asked at once, ahead of the step that runs.
        PushProcInsert(m_steps.currentProcIndex(), 0, std::make_shared<PROC_ConfirmExitUS>());
        m_waitConfirmProc = true;
        return;
    }
    // A local raid is not lost by going home: it waits in the town until its time runs out.
    if (BattleEntryInfo::vsCPU() && !localRaid) {
        HoldReturnButton(true);
        PushProc(turnCount(), std::make_shared<PROC_BattleQuestion>(eKind::ExitCPU));
    } else {
        // Asked at once, ahead of the step that runs; that step goes on after the answer.
        const auto question = std::make_shared<PROC_BattleQuestion>(eKind::ReturnToCastle);
        m_returnQuestion = question;
        PushProcInsert(m_steps.currentProcIndex(), 0, question);
    }
    m_waitConfirmProc = true;
}

}  // namespace tw
