// The question whether to watch the turns that the player missed, and the wait before a battle has begun.
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/LocalClock.h"
#include "game/master/GameMessage.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "messages/battle_flow.h"

namespace tw {
namespace {

constexpr const char* kConfirmTitle = "UI_main_text_030";
/// The will-start-soon banner comes this long before the start.
constexpr double kSoonSeconds = 5 * 60;
/// How long the update button stays locked after the current turn's acts were skipped.
constexpr float kUpdateLockSeconds = 1.5f;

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

void BattleMainManager::AskPlayHistory(bool current) {
    if (m_notConfirm) return;
    // TODO(battlehud): take the player list and the log window off screen when they are shown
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
        PushCallback([this, localTurn] {
            const auto& turns = m_battle->turnHistories;
            if (m_turnCount >= 0 && m_turnCount < std::ssize(turns) && turns[m_turnCount]) {
                turns[m_turnCount]->playedActionLengh = static_cast<int>(turns[m_turnCount]->actions.size());
            }
            ResetSituation(*m_battle, m_turnCount);
            PlayTurnHistories(localTurn, m_turnCount, eReplayMode::OnlyLog);
            // TODO(battlehud): reset the player list's turn, except for the current turn's question
        });
        PushProc(std::make_shared<PROC_FadeIn>());
        // TODO(battleserver): lock the update button for kUpdateLockSeconds after the current turn's question
        (void)kUpdateLockSeconds;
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
    // TODO(battlehud): reset the player list's turn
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
    if (left < kSoonSeconds) {
        if (m_animEffectManager && m_battleNotStartedYetEffHandler != 0) {
            m_animEffectManager->Deactivate(m_battleNotStartedYetEffHandler);
            if (m_battleWillStartSoonEffHandler == 0)
                m_battleWillStartSoonEffHandler = m_animEffectManager->ActivateBattleWillStartSoonEffect();
        }
        m_battleNotStartedYetEffHandler = 0;
    }
}

void BattleMainManager::UpdateFadeOutBattleInit() {
    if (!IsFinishedFade()) return;
    BattleUnitObject::DeleteAll();
    BattleBuildingUnitObject::DeleteAll();
    if (m_iconManager) m_iconManager->Clear();
    LoadBattleInfo();
}

}  // namespace tw
