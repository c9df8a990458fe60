// The loading curtain over the battle, and the way back to the town.
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/core/Frame.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleDataManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {

void BattleMainManager::FadeOut() {
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeOut()) LoadAnimManager::Instance->FadeIn(true);
}

void BattleMainManager::FadeIn() {
    if (!LoadAnimManager::Instance) return;
    // The screen that gave the battle the screen may have begun closing the curtain a moment before, and nothing of it
    // is left to open it. Later, a curtain that is closing is the battle's own, or a return to the title's.
    if (std::exchange(m_curtainAsFound, false)) return LoadAnimManager::Instance->Open();
    if (LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

bool BattleMainManager::IsFinishedFade() const {
    const LoadAnimManager* curtain = LoadAnimManager::Instance.Get();
    return !curtain || curtain->IsEndFadeIn() || curtain->IsEndFadeOut();
}

bool BattleMainManager::IsPlayingEffect(int handle) const {
    return handle != 0 && m_animEffectManager && m_animEffectManager->IsPlaying(handle);
}

void BattleMainManager::LogComment(BattleUnit* unit, const std::string& text, bool withAnime) {
    LogComment(turnCount(), unit, text, withAnime);
}

void BattleMainManager::FinishBattle() {
    // The curtain of the first load rises with the turn that the load opens. A battle that ended before it was loaded
    // again may open none, and its end and result would play on under the closed curtain.
    FadeIn();
    // A way home held for the next turn is not asked once the battle has ended: its result follows.
    if (HoldsReturnForTurn() && std::exchange(m_returnAfterTurn, false)) HoldReturnButton(false);
    // The aim of a battle against the computer leaves with the opening; one taken up again at its end has none.
    if (m_aimWindow) m_aimWindow->Object()->SetActive(false);
    if (IsLocalRaid()) {
        // The raid's bar and clock leave with its last turn, before the result comes.
        HideWaitPlayer(false);
        HideRemainEnemy();
    }
    if (BattleEntryInfo::vsCPU()) {
        return VSCPU_Getresult([this](const RDHBattleGetresult& result) { CallbackGetResult(result); });
    }
    if (BattleEntryInfo::isUnitedSiege()) {
        if (m_siegeFlow) m_siegeFlow->FinishSiege();
        return;
    }
    if (watchingMode) {
        // The list of turns steps aside for the small result window.
        if (m_replayWindow && m_replayWindow->Object()->IsActive()) {
            m_replayWindow->CloseReturnBattleButton();
            m_replayWindow->CloseBottomButton();
            m_replayWindow->CloseContentsWindow();
        }
        // A watcher has no result of his own: the field tells how it stands, and who won once it has ended.
        SetMode(eMode::WaitWatchingModeFinish, true);
        GameServer::Battle::Getfieldcondition(Bind(this, &BattleMainManager::CallbackBattleInfoByWatingModeFinish),
                                              {.fieldId = BattleEntryInfo::battleFieldId()},
                                              GameServer::eRetry::DialogRetryAll);
        return;
    }
    using enum GameServer::eResult;
    const auto callback = [this](RDHBattleGetresult& result) { CallbackGetResult(result); };
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Getresult(
            callback, GameServer::eRetry::DialogRetry,
            {BATTLE_REWARD_ALREADY_COLLECTED, BATTLE_FIELD_NOT_EXIST, BATTLE_NOT_FINISHED, BATTLE_FIELD_ABORT});
    } else {
        GameServer::Battle::Getresult(callback, GameServer::eRetry::DialogRetry,
                                      {BATTLE_REWARD_ALREADY_COLLECTED, BATTLE_FIELD_NOT_EXIST, BATTLE_FIELD_ABORT});
    }
    kit::ShowBusy(true);
}

void BattleMainManager::KeepLastBattleUnits() {
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!BattleEntryInfo::vsCPU() || !slot || !slot->battleEntryDecks) return;
    BattleEntryInfo::KeepLastComputerUnits(*slot);
    LocalSaveDataManager::Instance().Save(0);
}

void BattleMainManager::ReturnToCastle(bool clear) {
    m_MoveState = MOVE_CASTLE;
    if (m_replayWindow && m_replayWindow->isOpen()) m_replayWindow->Close();
    const bool raid = BattleEntryInfo::regulation() && BattleEntryInfo::regulation()->rb_id > 0;
    if (clear || watchingMode) {
        KeepLastBattleUnits();
        m_turnCount = 0;
        const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
        BattleEntryInfo::Clear(slot && slot->turnHistories.has_value(), raid);
        UserDataManager::Instance().GetBattleDataManager().mapDataList = BattleEntryInfo::mapDataList();
        UserDataManager::Instance().GetPlayerDataManager().nextInitialUnits.clear();
        ClearProc();
        if (!clear && !raid) Save();
    } else {
        ClearProc();
        // A server's siege is kept by the server; a local raid by the device.
        if (!raid || BattleEntryInfo::vsCPU()) Save();
    }
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) ConfirmWindow::Instance->Close();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    FadeOut();
    SetMode(eMode::None, true);
    Frame::FrameControl(1);
}

void BattleMainManager::GetAll() {
    SetMode(eMode::WaitGetAll, true);
    FadeOut();
    GameServer::Player::Get_All(Bind(this, &BattleMainManager::CallbackGetAll), GameServer::eRetry::None);
}

void BattleMainManager::CallbackGetAll(RDHPlayerGet_All& reply) {
    if (m_mode != eMode::WaitGetAll) return;
    // A failed reply keeps the treasure boxes as they were, but the battle is left all the same: behind the closed
    // curtain there would be nothing for the player to do.
    if (reply.Succeeded()) GlobalData::GetInstance().treasureBoxList = reply.treasures;
    ReturnToCastle(true);
    LocalSaveDataManager::Instance().Save(0);
    if (!TutorialFlow::Instance && LocalClock::IsReturnTitle()) m_MoveState = MOVE_TITLE;
}

}  // namespace tw
