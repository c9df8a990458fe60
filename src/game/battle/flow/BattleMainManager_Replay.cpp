// Watching the battle again: the replay button, the list of turns, and the way back to the live battle; the question
// whether to watch the turns that the player missed, and the wait before a battle has begun.
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/hud/result/BattleResultMiniWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/core/LocalClock.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_flow.h"
#include "widgets/Button.h"

namespace tw {
namespace {

constexpr const char* kConfirmTitle = "UI_main_text_030";
/// The will-start-soon banner comes this long before the start.
constexpr double kSoonSeconds = 5 * 60;

void OpenConfirm(const std::string& title, const std::string& text) {
    if (!ConfirmWindow::Instance) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    ConfirmWindow::Instance->SetSubTitle(title);
    ConfirmWindow::Instance->SetText(text);
    ConfirmWindow::Instance->Open(kConfirmTitle);
}

void CloseConfirm() {
    if (ConfirmWindow::Instance) ConfirmWindow::Instance->Close();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

}  // namespace

void BattleMainManager::OnClickReplay() {
    const bool resultOpen = (BattleResultWindow::Instance && BattleResultWindow::Instance->isOpen()) ||
                            (BattleResultMiniWindow::Instance && BattleResultMiniWindow::Instance->isOpen());
    // The list of turns is up already: a second press would cover the board again under a list that never lifts it.
    // Under a result it only stands aside, and the result's replay brings it back.
    if (m_mode == eMode::OpenReplayWindow || (m_replayWindow && m_replayWindow->isOpen() && !resultOpen)) return;
    if (GameServer::IsCalcRequest()) return;
    if (m_mode == eMode::TurnChange && replayMode == eReplayMode::None) return;
    if (hiddenUIMode == ehiddenUIType::All && !resultOpen) return;
    OpenReplay();
}

void BattleMainManager::OnClickResultUpdate() {
    OnClickReplay();
    OnClickUpdate();
}

void BattleMainManager::WatchTurns() {
    if (!std::exchange(m_GetTurnHistoryWatching, false)) {
        PushCallback([this] { OpenReplay(); });
        return;
    }
    // The watcher's update: the list stands again at once, and the turns that came with the reply join it.
    OpenReplay();
    if (m_replayWindow) {
        m_replayWindow->CloseImmediate();
        m_replayWindow->Open();
        // Without new turns the list stays paused where it stood, and the watcher may ask again.
        if (m_replayWindow->pause()) DispUpdateButton();
    }
    SetMode(eMode::Replay, true);
}

void BattleMainManager::OpenReplay() {
    if (!watchingMode) {
        FadeOut();
    } else if (BattleResultMiniWindow::Instance && BattleResultMiniWindow::Instance->isOpen()) {
        FadeOut();
        if (m_replayWindow) m_replayWindow->Init();
    }
    for (CommonWindowController* window :
         {static_cast<CommonWindowController*>(BattleResultWindow::Instance.Get()),
          static_cast<CommonWindowController*>(BattleResultMiniWindow::Instance.Get())}) {
        if (window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen) window->Close();
    }
    // Narrowed to stand beside the result, the counters have the screen's edge to themselves again while the turns
    // play; back on the result they are fitted beside it once more.
    if (m_EStateDispController) m_EStateDispController->FitBeside(0);
    if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get()) {
        if (banner->IsDisp()) {
            banner->PauseOff();
        } else if (m_waitRealtimeChangeTurn) {
            banner->EndImmediate();
        }
    }
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_logWindow) m_logWindow->DispOff();
    if (replayMode != eReplayMode::Normal && m_replayWindow) m_replayWindow->Init();
    if (m_rightButtons && m_rightButtons->IsActive()) PlayTween(m_rightButtons, true, TWGRP_R_Buttons);
    PlayTween(m_leftButtons, true, TWGRP_L_Buttons);
    PlayTween(m_leftButtons2, true, TWGRP_L_Buttons2);
    PlayTween(m_leftButtons3, true, TWGRP_L_Buttons3);
    if (m_buttonNext) m_buttonNext->Object()->SetActive(false);
    HideBottomButtons();
    // A raid's bar of acting units stands in the bottom row's place, under the replay's controls; the way back to the
    // battle brings it again.
    if (IsLocalRaid()) HideWaitPlayer(false);
    HideUpdateButton();
    m_waitConfirmProc = false;
    SetMode(eMode::OpenReplayWindow, true);
}

void BattleMainManager::UpdateOpenReplayWindow() {
    if (!IsFinishedFade()) return;
    kit::ShowBusy(true);
    if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get()) {
        if (banner->IsDisp()) banner->PauseOff();
    }
    if (m_replayWindow) {
        m_replayWindow->CloseImmediate();
        m_replayWindow->Open();
    }
    SetMode(eMode::Replay, true);
}

void BattleMainManager::RestartReplay(int turn) {
    kit::ShowBusy(true);
    AbortProc();
    ClearProc();
    DeleteEffect();
    CallUpImmediateAll();
    PlayTurnHistories(turn, maxTurn(), eReplayMode::Normal);
}

void BattleMainManager::ShowSoldiersOfTurn(int turn) {
    const auto& histories = m_battle->turnHistories;
    const TurnHistory* history = turn >= 0 && turn < std::ssize(histories) ? histories[turn].get() : nullptr;
    if (history && history->east_hp.size() >= 2 && history->west_hp.size() >= 2 && m_battleStatus)
        m_battleStatus->SetupGage(history->east_hp[0], history->east_hp[1], history->west_hp[0], history->west_hp[1]);
}

void BattleMainManager::ShowEstateAfterTurn(int turn) {
    if (!m_EStateDispController) return;
    const Earnings earned = GetEStateTargetTurn(turn);
    m_EStateDispController->UpdateDisp(static_cast<int>(earned.cards), true, false, earned.zeni, earned.kome,
                                       static_cast<int>(earned.gears));
}

bool BattleMainManager::IsPlayUseSkillProc() const {
    const StepQueue::Step* step = m_steps.CurrentStep();
    if (!step) return false;
    return std::ranges::any_of(*step, [](const ProcessPtr& process) {
        return dynamic_cast<const PROC_UseSkill*>(process.get()) != nullptr && !process->isFinished();
    });
}

void BattleMainManager::ReturnToBattle() {
    const bool danger = std::exchange(m_dispDangerRange, false);
    pauseProc(false);
    AbortProc();
    PushProc(m_turnCount, std::make_shared<PROC_FadeOut>());
    PushCallback([this, danger] {
        if (const Ref<BattleUnitIconManager> icons = GetIconManager()) icons->SkilAllUpdate();
        CallUpImmediateAll();
        if (m_replayWindow && m_replayWindow->isOpen()) m_replayWindow->CloseImmediate();
        replayMode = eReplayMode::None;
        m_oneSideChangeTurnEff = true;
        if (isFinished || watchingMode) {
            FinishBattle();
        } else {
            if (m_logWindow) m_logWindow->DispOn();
            PlayTween(m_rightButtons, false, TWGRP_R_Buttons);
            PlayTween(m_leftButtons, false, TWGRP_L_Buttons);
            PlayTween(m_leftButtons2, false, TWGRP_L_Buttons2);
            PlayTween(m_leftButtons3, false, TWGRP_L_Buttons3);
            if (m_battle->settings.vsCPU || !m_waitRealtimeChangeTurn) DispBottomButtons();
            DispUpdateButton();
            SetMode(m_battle->GetTurnCorps(m_turnCount) == BattleUtil::eCorps::East ? eMode::EastTurn : eMode::WestTurn,
                    true);
        }
        auto& histories = m_battle->turnHistories;
        if (m_turnCount >= 0 && m_turnCount < std::ssize(histories) && histories[m_turnCount])
            histories[m_turnCount]->playedActionLengh = static_cast<int>(histories[m_turnCount]->actions.size());
        m_battle->units.RevertCurrentInfo();
        ResetSituation(*m_battle, m_turnCount);
        ShowSoldiersOfTurn(m_turnCount);
        // Back on the result of an ended battle, the board stands as the battle ended, not as its last turn began.
        if (isFinished) ShowTheEnd(m_turnCount);
        if (!isFinished) {
            const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
            if (slot) PlayTurnHistories(slot->localTurn, m_turnCount, eReplayMode::OnlyLog);
            ShowEstateAfterTurn(m_turnCount - 1);
        } else if (!watchingMode) {
            ShowEstateTotals(false);
        }
        if (const Ref<BattleUnitIconManager> icons = GetIconManager()) {
            for (BattleUnit* unit : m_battle->units.unitList()) {
                icons->SetPos(*unit, BATTLEICON_OFFSET_X);
                icons->SetAlpha(*unit, 1);
            }
        }
        SetAutoClipSetting(true);
        HideTurnUI(true, true, true);
        PlayBGM();
        m_dispDangerRange = danger;
        DispDangerRangeMap();
    });
    PushProc(m_turnCount, std::make_shared<PROC_FadeIn>());
}

void BattleMainManager::AskPlayHistory(bool current) {
    if (m_notConfirm) return;
    if (m_playerListWindow) {
        m_playerListWindow->CloseImmediate();
        m_playerListWindow->DispOff();
    }
    if (m_logWindow && m_logWindow->isOpened()) {
        m_logWindow->CloseImmediate();
        m_logWindow->DispOff();
    }
    const std::string title = GameMessage::Get(Msg::BattleReplayConfirm_Title);
    if (current) {
        PushCallback([title] { OpenConfirm(title, GameMessage::Get(Msg::BattleReplayConfirm_Current)); });
        return;
    }
    const int limit = m_battle->settings.regulation->turn_max;
    const int latest = limit != 0 && limit < m_turnCount ? limit : m_turnCount;
    const std::string text =
        GameMessage::Get(Msg::BattleReplayConfirm_Text,
                         {{GameMessage::eKeyword::NUM1, std::to_string(BattleEntryInfo::current()->localTurn)},
                          {GameMessage::eKeyword::NUM2, std::to_string(latest)}});
    PushCallback([title, text] { OpenConfirm(title, text); });
}

void BattleMainManager::JumpToTheRunningTurn(int fromTurn) {
    const auto& turns = m_battle->turnHistories;
    if (m_turnCount >= 0 && m_turnCount < std::ssize(turns) && turns[m_turnCount]) {
        turns[m_turnCount]->playedActionLengh = static_cast<int>(turns[m_turnCount]->actions.size());
    }
    ResetSituation(*m_battle, m_turnCount);
    PlayTurnHistories(fromTurn, m_turnCount, eReplayMode::OnlyLog);
}

void BattleMainManager::SkipMissedTurns() {
    m_updateLocalTurn = true;
    Save();
    PushCallback([this] { JumpToTheRunningTurn(m_turnCount); });
    PushProc(std::make_shared<PROC_FadeIn>());
    PushCallback([this] { DisableUpdateButton(kUpdateLockSeconds); });
}

void BattleMainManager::UpdateConfirmPlayHistory(bool current) {
    ConfirmWindow::eAnswer answer =
        ConfirmWindow::Instance ? ConfirmWindow::Instance->GetAnswer() : ConfirmWindow::eAnswer::eYes;
    if (m_notConfirm) {
        m_notConfirm = false;
        answer = ConfirmWindow::eAnswer::eYes;
    }
    const int localTurn = BattleEntryInfo::current()->localTurn;
    if (answer == ConfirmWindow::eAnswer::eNo) {
        CloseConfirm();
        m_updateLocalTurn = true;
        Save();
        // The missed acts count as played: the board jumps to the newest turn and only the log hears of them.
        PushProc(std::make_shared<PROC_FadeOut>());
        PushCallback([this, localTurn, current] {
            JumpToTheRunningTurn(localTurn);
            if (!current && m_playerListWindow) m_playerListWindow->InitTurn();
        });
        PushProc(std::make_shared<PROC_FadeIn>());
        // Declined for the current turn, the board is brought up to date already: the update button rests a moment.
        if (current) PushCallback([this] { DisableUpdateButton(kUpdateLockSeconds); });
        return;
    }
    if (answer != ConfirmWindow::eAnswer::eYes) return;
    CloseConfirm();
    m_updateLocalTurn = false;
    if (current) {
        PushCallback([this, localTurn] { PlayTurnHistories(localTurn, m_turnCount, eReplayMode::Current); });
        return;
    }
    PlayTurnHistories(localTurn, m_turnCount, eReplayMode::Continuation);
    if (m_playerListWindow) m_playerListWindow->InitTurn();
}

void BattleMainManager::UpdateNotStartedYet() {
    const double left = (BattleEntryInfo::getBattleStartTime() - LocalClock::GetNowTime()).TotalSeconds();
    if (!BattleEntryInfo::isUnitedSiege()) {
        if (isFinished) return FinishBattle();
        if (left <= 0) {
            AbortProc();
            FadeOut();
            m_timeToStart = true;
            SetMode(eMode::WaitFadeOut_BattleInit, true);
            return;
        }
    }
    if (left < kSoonSeconds && m_animEffectManager) {
        // A siege's countdown says enough.
        if (!BattleEntryInfo::isUnitedSiege() && m_battleWillStartSoonEffHandler == 0)
            m_battleWillStartSoonEffHandler = m_animEffectManager->ActivateBattleWillStartSoonEffect();
        if (m_battleNotStartedYetEffHandler != 0) m_animEffectManager->Deactivate(m_battleNotStartedYetEffHandler);
        m_battleNotStartedYetEffHandler = 0;
    }
}

void BattleMainManager::UpdateFadeOutBattleInit() {
    if (!IsFinishedFade()) return;
    // The board of the wait is made again from the battle as it begins.
    DeleteUnits();
    LoadBattleInfo();
}

}  // namespace tw
