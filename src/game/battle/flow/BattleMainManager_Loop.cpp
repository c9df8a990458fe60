// The battle's heartbeat: each frame runs the step queues, waits for what the set-up still loads, takes over the
// resolver's reply and runs the screen mode's step. Replies, buttons and steps change the mode; nothing here blocks.
#include <fmt/format.h>

#include <algorithm>

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/hud/WaitPlayerOrder.h"
#include "game/battle/hud/detail/SkillRecordWindow.h"
#include "game/battle/hud/result/BattleResultMiniWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/TalkStep.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/net/GameServer.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/ScrollDirectionController.h"
#include "platform/Clock.h"

#include "widgets/Button.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

constexpr const char* kErrorTitle = "UI_main_text_030";
/// A picture that has not come by then is left out, so that the battle goes on without it.
constexpr float kAssetPatience = 10;
constexpr float kTurnEndPause = 0.4f;
/// A turn whose end is this close is ended now, so that the server's turn has changed by the time it is asked.
constexpr double kTurnEndMargin = 0.75;
constexpr float kNextTurnPause = 1;
/// Seconds before a battle that cannot go on leaves for the town.
constexpr float kCloseWait = 2;

void HideLoading() {
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
}

bool IsErrorWindowOpen() {
    return ErrorWindow::Instance && ErrorWindow::Instance->isOpen();
}

}  // namespace

void BattleMainManager::UpdateMain() {
    MeasureFrameClock();
    if (m_waitWindowOpen > 0) {
        m_waitWindowOpen -= Time::Delta();
        if (m_waitWindowOpen <= 0) {
            m_waitWindowOpen = 0;
            HideSkillRecordWindow();
        }
    }
    if (m_mode >= eMode::WaitLoadMapData && m_GridManager) m_GridManager->UpdateMain();
    UpdateCameraQuake();
    m_steps.RunMain();
    m_steps.RunBackground();
    SelectHeldTouch();
    FollowPlayerMarks();
    // Before the wait for the server's replies below: a reply that came while a question stands waits for it.
    DropQuestionOfEndedTurn();
    // Before the wait too: the request queue holds every reply while the message stands, so a request still pending
    // would hold its answer for ever.
    if (IsLeavingWithError()) UpdateLeavingError();
    if (!UpdateLoads()) return;
    if (m_localBattle) m_localBattle->UpdateMain();
    UpdateMode();
    if (m_siegeFlow) m_siegeFlow->updateMain_US();
    m_modeTime += Time::Delta();
}

void BattleMainManager::MeasureFrameClock() {
    // A frame lasts a fixed step of the game's time however long the device takes to draw it, so what runs against the
    // server's clock measures the frame by the device's clock instead.
    const TimeSpan now = Clock::Monotonic();
    const bool first = m_lastFrameClock == TimeSpan{};
    m_frameClockSeconds = first ? Time::Delta() : static_cast<float>((now - m_lastFrameClock).TotalSeconds());
    m_lastFrameClock = now;
}

bool BattleMainManager::UpdateLoads() {
    m_assetWaitTime += Time::UnscaledDelta();
    DynamicAssetMaker& assets = *DynamicAssetMaker::Instance;
    if (m_loadFixedBG) {
        const bool ready = assets.Sync(m_fixedBgHandle);
        if (!ready && m_assetWaitTime < kAssetPatience) return false;
        if (ready) SetFixedBGAtlas(assets.GetAtlas(m_fixedBgHandle));
        m_loadFixedBG = false;
    }
    if (GameServer::IsCalcRequest() && !GameServer::IsCalcRequest(GameServer::Wtb::Next.id) &&
        !GameServer::IsCalcRequest(GameServer::Psb::Now.id)) {
        return false;
    }
    if (m_loadSkillIcon) {
        const bool ready = m_skillIconHandle && assets.Sync(m_skillIconHandle);
        if (!ready && m_assetWaitTime < kAssetPatience) return false;
        if (SkillRecordWindow::Instance)
            SkillRecordWindow::Instance->SetAtlasArray({assets.GetAtlas(m_skillIconHandle)});
        if (m_animEffectManager) m_animEffectManager->SetSkillIconAtlas({assets.GetAtlas(m_skillIconHandle)});
        m_loadSkillIcon = false;
    }
    if (m_loadMapData && !UpdateMapDownload()) return false;
    if (m_getConfig) return false;
    // Nothing in the battle opens the commander detail over the board: the unit detail window shows the cards itself.
    return true;
}

bool BattleMainManager::UpdateMapDownload() {
    if (m_MapError.Dismissed()) {
        m_loadMapData = false;
        StartDownLoadMapData();
        return true;
    }
    if (IsErrorWindowOpen()) return true;
    CommonAssetBundle& bundles = *CommonAssetBundle::Instance;
    switch (bundles.mGetDownLoadState(m_MapDataHandle)) {
        case CommonAssetBundle::eDownLoadState::end:
            LoadMapActParam();
            if (BattleEntryInfo::vsCPU()) CreateComputerBattleMap();
            bundles.mLoadEnd(m_MapDataHandle);
            HideLoading();
            m_loadMapData = false;
            m_mapFetchedAgain = false;
            break;
        case CommonAssetBundle::eDownLoadState::error:
            if (bundles.mGetFailure(m_MapDataHandle) != BundleRequest::eFailure::eConnection) return MapBundleLost();
            if (ErrorWindow::Instance) m_MapError.Open(kConnectionRetryText, kErrorTitle);
            HideLoading();
            if (m_BGBarrierHi) m_BGBarrierHi->EnableCollider();
            break;
        case CommonAssetBundle::eDownLoadState::start:
        case CommonAssetBundle::eDownLoadState::access: break;
    }
    return true;
}

bool BattleMainManager::MapBundleLost() {
    m_loadMapData = false;
    // A copy cut short on its way, or one that a cache on the way held, may come whole the second time.
    if (!std::exchange(m_mapFetchedAgain, true)) return StartDownLoadMapData();
    m_mapFetchedAgain = false;
    HideLoading();
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_MapData_001);
    ShowLeavingError(BundleLostText(row ? row->m_FileName : ""));
    return true;
}

bool BattleMainManager::IsLeavingWithError() const {
    return m_mode == eMode::ErrorBattleDeleted || m_mode == eMode::ErrorForceReboot ||
           m_mode == eMode::WaitRebootForceLeavePlayer;
}

void BattleMainManager::UpdateLeavingError() {
    if (!m_LeaveError.Dismissed()) return;
    // The battle is left: nothing still asked of the server can count for it now, and a reply that the message held
    // back, such as a rebuild's asked for a moment before, would only tell the same again.
    if (!GameServer::IsOpenDialog()) GameServer::ClearAllRequest();
    SetMode(eMode::WaitClose, true);
}

void BattleMainManager::SetMode(eMode mode, bool init) {
    if (mode == m_mode) return;
    m_mode = mode;
    m_modeTime = 0;
    if (m_BGBarrierHi) m_BGBarrierHi->EnableCollider();
    if (!init) return;
    EnterMode(mode);
    if (replayMode != eReplayMode::None && m_BGBarrierHi) m_BGBarrierHi->DisableCollider();
}

void BattleMainManager::SetState(eState state) {
    m_state = state;
}

void BattleMainManager::EnterMode(eMode mode) {
    const auto freeBarrier = [this] {
        if (m_BGBarrierHi) m_BGBarrierHi->DisableCollider();
    };
    switch (mode) {
        case eMode::EastTurn:
        case eMode::WestTurn:
            freeBarrier();
            CallUpMembersAll();
            // The raid's bar moves on for the player's side, whose first unit has its whole time however long the
            // turn's banner took; the computer's turn leaves the bar as it stands.
            if (IsLocalRaid() && m_battle->isMyTurn() && m_waitPlayerController) {
                SetRaidDeadline(kRaidActSeconds);
                m_waitPlayerController->OpenTurn(m_turnCount);
            }
            break;
        case eMode::WaitNext:
            m_modeTime = 0;
            freeBarrier();
            break;
        case eMode::BattleFinish:
            freeBarrier();
            EnterBattleFinish();
            break;
        case eMode::ResultConfirmation:
            OpenResultWindows();
            ShowEstateTotals(true);
            break;
        case eMode::PlayingAllyAction:
        case eMode::PlayingEnemyAction:
        case eMode::PlayingReplayAction:
        case eMode::Replay: freeBarrier(); break;
        case eMode::BattleNotStartedYet:
            freeBarrier();
            EnterNotStartedYet();
            break;
        case eMode::ErrorBattleDeleted:
        case eMode::ErrorForceReboot:
        case eMode::WaitRebootForceLeavePlayer:
            // The siege opens its own message before it sets the mode: the mode holds on the one that stands then.
            if (!m_LeaveError.IsWaiting()) m_LeaveError.Adopt();
            break;
        case eMode::WaitClose: m_modeTime = 0; break;
        case eMode::ConfirmPlayHistory: AskPlayHistory(false); break;
        case eMode::ConfirmPlayHistoryCurrent: AskPlayHistory(true); break;
        default: break;
    }
}

void BattleMainManager::EnterBattleFinish() {
    m_modeTime = 0;
    if (m_playerListWindow) {
        m_playerListWindow->CloseImmediate();
        m_playerListWindow->DispOff();
    }
    if (m_logWindow) {
        m_logWindow->CloseImmediate();
        m_logWindow->DispOff();
    }
    if (watchingMode && !isFinished) {
        // A watcher who leaves the turns of a running battle is told that it goes on, without its end.
        m_finishEffectState = eFinishEffect::None;
        SetMode(eMode::ResultConfirmation, true);
    } else if (!watchingMode && BattleEntryInfo::vsCPU()) {
        m_finishEffectState = eFinishEffect::WaitEndMessage;
    } else {
        SetEndMessageEffect();
    }
    StopBGM();
}

void BattleMainManager::OpenResultWindows() {
    if (watchingMode && BattleResultMiniWindow::Instance) {
        BattleResultMiniWindow::Instance->SetResultForMini(isFinished);
        BattleResultMiniWindow::Instance->Open();
        // As the full window below: the shared shade would stand over the window's button and keep the spectator on
        // the board for good.
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    }
    // A siege's result is the siege flow's, kept apart from the other battles' result.
    const bool result = m_resultStored || (m_siegeFlow && m_siegeFlow->hasResult());
    if (BattleResultWindow::Instance && !watchingMode && result) {
        // The window shades the board itself, under the shared windows that open over it.
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        BattleResultWindow::Instance->Open();
    }
}

void BattleMainManager::EnterNotStartedYet() {
    m_waitedBattleStart = true;
    SetDispNotStartedYet(false);
    HideTurnUI(true, true, true);
    PlayTween(m_leftButtons, false, TWGRP_L_Buttons);
    PlayTween(m_leftButtons2, false, TWGRP_L_Buttons2);
    PlayTween(m_leftButtons3, false, TWGRP_L_Buttons3);
    PlayTween(m_rightButtons4, false, TWGRP_R_Buttons4);
    DispUpdateButton();
    m_startTurnCount = -1;
    DispNotStartedYet();
}

void BattleMainManager::UpdateMode() {
    switch (m_mode) {
        case eMode::SetUp:
            StartDownLoadMapData();
            SetMode(eMode::WaitLoadMapData, true);
            break;
        case eMode::WaitLoadMapData:
            if (!m_loadMapData) LoadBattleInfo();
            break;
        case eMode::FirstmoveRoulette: UpdateFirstmoveRoulette(); break;
        case eMode::BattleStart: UpdateBattleStart(); break;
        case eMode::StartEastTurn:
        case eMode::StartWestTurn: UpdateTurnStart(); break;
        case eMode::EastTurn:
        case eMode::WestTurn: UpdateTurn(); break;
        case eMode::WaitNext:
            if (m_modeTime > 10) {
                m_modeTime = 0;
                GameServer::ClearAllRequest();
                if (m_siegeFlow) m_siegeFlow->AskAgain();
            }
            break;
        case eMode::BattleFinish: UpdateBattleFinish(); break;
        case eMode::ConfirmPlayHistory: UpdateConfirmPlayHistory(false); break;
        case eMode::ConfirmPlayHistoryCurrent: UpdateConfirmPlayHistory(true); break;
        case eMode::BattleNotStartedYet: UpdateNotStartedYet(); break;
        case eMode::WaitFadeOut_BattleInit: UpdateFadeOutBattleInit(); break;
        case eMode::ResultConfirmation: UpdateResultConfirmation(); break;
        case eMode::AskPropose: UpdateAskPropose(); break;
        case eMode::ErrorFriendPropose: UpdateErrorFriendPropose(); break;
        case eMode::WaitGetHelpers: UpdateWaitGetHelpers(); break;
        case eMode::WaitClose:
            if (m_modeTime > kCloseWait) ReturnToCastle(true);
            break;
        case eMode::WaitFadeOut_NextBattle:
            if (!IsFinishedFade()) break;
            ClearProc();
            m_battle->unitPos.clear();
            if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
            Delete();
            Setup();
            break;
        case eMode::TurnActionsPlayRequest: CreateTurnProc(); break;
        case eMode::TurnActionsPlaying:
            UpdateWatchedLatestTurn();
            // A watcher asks for new turns from the list of turns, so his update button rests there too.
            if (watchingMode) UpdateUpdateButtonLock();
            break;
        case eMode::Replay:
            if (watchingMode) UpdateUpdateButtonLock();
            break;
        case eMode::OpenReplayWindow: UpdateOpenReplayWindow(); break;
        default:
            // The other modes wait for a reply, a step or a window, which move them on.
            break;
    }
}

void BattleMainManager::UpdateWatchedLatestTurn() {
    // A watcher who paused on the newest turn still sees the battle move on when that turn ends.
    const bool paused = m_replayWindow && m_replayWindow->pause();
    if (!paused || !watchingMode || BattleEntryInfo::isEntry() || isFinished || m_turnCount != turnCount()) return;
    if (LocalClock::GetNowTime() < m_turnChangeTime) return;
    PushProc(std::make_shared<PROC_WaitTime>(kTurnEndPause));
    ChangeTurn();
    m_replayWindow->Pause(false);
}

void BattleMainManager::UpdateFirstmoveRoulette() {
    if (IsPlayingFirstmoveRouletteEffect()) return;
    m_battleFMRouletteEffHandler = 0;
    m_modeTime = 0;
    StartBattle();
}

void BattleMainManager::UpdateBattleStart() {
    m_waitBackgroundTime = static_cast<float>(m_turnInfo.wait_time);
    // Runs once, in the mode's first frame or when the start effect ends: m_modeTime is 1 or more from then on, until
    // the turn start changes the mode.
    const bool ready = m_battleStartEffHandler == 0 ? m_modeTime < 1 : !IsPlayingBattleStartEffect();
    if (!ready) return;
    m_battleStartEffHandler = 0;
    m_modeTime = 1;
    if (IsStartBattleTalk()) {
        // A battle without a dialogue row has no opening dialogue.
        if (const auto talks = cpu_battle_list_talk::Get(m_battle->settings.regulation->id))
            PushProc(m_turnCount, std::make_shared<PROC_Talk>(talks->m_StartBattleTalkID, true));
    }
    PushProc(m_turnCount, std::make_shared<PROC_StartTurn>());
}

void BattleMainManager::UpdateTurn() {
    // A siege's turn belongs to one lord and ends on his deadline, which the siege's flow watches.
    if (replayMode != eReplayMode::None || m_siegeFlow) return;
    if (IsLocalRaid() && !m_enablePlayerAI) return UpdateRaidTurn();
    if (BattleEntryInfo::vsCPU()) {
        const bool myTurn = m_battle->GetTurnCorps(m_turnCount) == m_ownCorps;
        if (m_waitStartTurnProccess || !(m_enablePlayerAI || (!myTurn && isEndProc()))) return;
        m_noGridFocusPlayer = false;
        if (TutorialFlow::Instance) m_enablePlayerAI = false;
        PushProc(std::make_shared<PROC_WaitTime>(kTurnEndPause));
        ChangeTurn();
        return;
    }
    UpdateUpdateButtonLock();
    if (m_mode == eMode::TurnChange || GameServer::IsCalcRequest()) return;
    // The other players' acts of the turn are polled for in the background, as often as the server's wait says also
    // on a device that draws few frames a second: there the turn that the other side ended showed late.
    m_waitBackgroundTime -= m_frameClockSeconds;
    if (m_waitBackgroundTime <= 0) GetTurnInfoBackground();
    // The turn's end and the clock are both read in Japan time, whatever the device's zone.
    const DateTime now = LocalClock::GetNowTime();
    const double left = (m_turnChangeTime - now).TotalSeconds();
    if (left <= 0) {
        m_turnChangeTime = now + TimeSpan::FromMilliseconds(2);
        NextTurn();
    } else if (!UpdateCountdown() && left <= kTurnEndMargin) {
        NextTurn();
    }
}

void BattleMainManager::DropQuestionOfEndedTurn() {
    // A reply that comes while one of the player's questions stands waits for the question to close, and the queue
    // stays busy as long, which holds the turn's timer and the rest of the battle's frame: a poll of the other side's
    // acts sent while the question stood would hold the turn's end until he answered, while the other side's turn and
    // his own next one ran away behind the dimmer. Once the turn is over the answer can no longer count, so the
    // question goes, as the turn's change would take it. Only the turns that the server's clock ends, while they run.
    const bool timedTurn = (m_mode == eMode::EastTurn || m_mode == eMode::WestTurn) &&
                           replayMode == eReplayMode::None && !m_siegeFlow && !BattleEntryInfo::vsCPU();
    if (!timedTurn || !GameServer::IsCalcRequest() || !IsWindowOpen() || GameServer::IsOpenDialog()) return;
    if ((m_turnChangeTime - LocalClock::GetNowTime()).TotalSeconds() > kTurnEndMargin) return;
    DropUnansweredCommand();
}

void BattleMainManager::UpdateRaidTurn() {
    // The clock stands while acts are played.
    if (!isEndProc()) return;
    if (m_battle->isMyTurn()) {
        m_gameTime -= Time::Delta();
        SetRemainEnemyTime(WaitPlayerOrder::RaidClockText(m_gameTime));
        if (m_gameTime > 0) return;
        ChangeTurn();
        HideWaitPlayer(false);
        HideRemainEnemy();
        return;
    }
    if (m_waitStartTurnProccess) return;
    PushProc(std::make_shared<PROC_WaitTime>(kTurnEndPause));
    ChangeTurn();
    m_gameTime = kRaidTurnSeconds;
}

void BattleMainManager::UpdateUpdateButtonLock() {
    if (m_waitRealtimeChangeTurn || m_waitUpdateTime <= 0) return;
    m_waitUpdateTime -= Time::Delta();
    // The gauge refills while the button rests.
    if (m_spriteUpdateGauge)
        m_spriteUpdateGauge->SetFillAmount(1 - std::max(0.0f, m_waitUpdateTime) / kUpdateLockSeconds);
    if (m_waitUpdateTime <= 0 && m_buttonUpdate) m_buttonUpdate->SetAvailable(true);
}

void BattleMainManager::NextTurn() {
    // Before the pause, which would otherwise wait behind the question too; and before a one-to-one battle asks the
    // server to end the turn, which would leave a question closed without its answer, its step waiting for good.
    DropUnansweredCommand();
    if (BattleEntryInfo::isSingle() && !isFinished && m_battle->GetTurnCorps(m_turnCount) == m_ownCorps)
        return RequestTurnAdvance();
    PushProc(std::make_shared<PROC_WaitTime>(kNextTurnPause));
    ChangeTurn();
    DisableAutoButton();
    // The banner of the ending turn goes, and the update button may be used at once in the next.
    if (const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance) {
        banner->IsDisp() ? banner->PauseOff() : banner->EndImmediate();
    }
    m_waitUpdateTime = 0;
    if (m_buttonUpdate) m_buttonUpdate->SetAvailable(true);
    if (m_spriteUpdateGauge) m_spriteUpdateGauge->SetFillAmount(1);
}

}  // namespace tw
