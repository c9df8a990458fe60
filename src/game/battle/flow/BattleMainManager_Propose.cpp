// After a battle against the computer fought beside a helper: the offer to ask the helper to become an ally, and the
// support bonus that the helper earns once the result is closed.
#include "game/battle/flow/BattleMainManager.h"
#include "game/cards/detail/CastleFriendApplicationController.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendErrors.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;

/// The text of a reply whose transfer failed without a body.
constexpr const char* kTransferFailed = "通信エラーが発生しました。";
constexpr const char* kDialogTitle = "UI_main_text_030";

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

}  // namespace

bool BattleMainManager::OfferAlliance() {
    const auto& helper = Player().battleHelper;
    CastleFriendApplicationController* window = CastleFriendApplicationController::Instance.Get();
    if (!helper || !BattleEntryInfo::vsCPU() || helper->state != GameServer::eFriendState::None || !window)
        return false;
    // The lesson's battle leads the lord from its result straight back to the town; no step of it answers the offer.
    if (TutorialFlow::IsRunningBattleStep()) return false;
    window->UpdateData(*helper);
    // The end of the battle left the board dimmed over the window's layer: the offer could not be answered.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    window->Open();
    SetMode(eMode::AskPropose, true);
    return true;
}

void BattleMainManager::UpdateAskPropose() {
    CastleFriendApplicationController* window = CastleFriendApplicationController::Instance.Get();
    if (!window) return SetMode(eMode::ResultConfirmation, true);
    switch (kit::AnswerOnceOpen(window, &CastleFriendApplicationController::GetAnswer)) {
        case CastleFriendApplicationController::eAnswer::eNo:
            window->Close();
            SetMode(eMode::ResultConfirmation, true);
            break;
        case CastleFriendApplicationController::eAnswer::eYes:
            ShowLoading(true);
            window->Close();
            KickFriendPropose(Player().battleHelper ? Player().battleHelper->playerId : 0);
            break;
        case CastleFriendApplicationController::eAnswer::eNone: break;
    }
}

void BattleMainManager::KickFriendPropose(int userID) {
    using enum eResult;
    GameServer::Friend::Propose(
        Bind(this, &BattleMainManager::callbackFriendPropose), {.playerId = userID}, GameServer::eRetry::DialogCancel,
        {INVALID_FRIENDSHIP_STATE, FRIENDSHIP_MAX_COUNT_EXCEEDED, FRIENDSHIP_PROPOSAL_MAX_COUNT_EXCEEDED,
         FRIENDSHIP_TARGET_MAX_COUNT_EXCEEDED, FRIENDSHIP_STATE_PREVIOUSLY_PROPOSING,
         FRIENDSHIP_STATE_PREVIOUSLY_PROPOSED, FRIENDSHIP_STATE_PREVIOUSLY_ACCEPTED});
}

void BattleMainManager::callbackFriendPropose(RDHBase& reply) {
    if (m_mode == eMode::None) return;
    ShowLoading(false);
    if (reply.IsErrorHappened() && reply.GetNetErrorMsg() != kTransferFailed) {
        return ProcessFriendAPIError(eResult::UNKNOWN_ERROR);
    }
    if (!reply.IsErrorHappened() && !reply.Succeeded()) return ProcessFriendAPIError(reply.resultCode);
    if (reply.Succeeded() && Player().battleHelper) {
        const std::shared_ptr<RDHTypes::Friendship>& helper = Player().battleHelper;
        GlobalData& global = GlobalData::GetInstance();
        const bool listed = std::ranges::any_of(
            global.friendList, [&](const auto& ally) { return ally && ally->playerId == helper->playerId; });
        if (!listed) global.friendList.push_back(std::make_shared<RDHTypes::Friendship>(*helper));
        global.UpdateFriendState(helper->playerId, GameServer::eFriendState::Proposing);
    }
    SetMode(eMode::ResultConfirmation, true);
}

void BattleMainManager::ProcessFriendAPIError(eResult result) {
    m_ProposeError.Open(FriendErrorText(result), kDialogTitle);
    SetMode(eMode::ErrorFriendPropose, true);
}

void BattleMainManager::UpdateErrorFriendPropose() {
    // The result comes back once the window has closed, over a message of another's as well.
    if (ErrorWindow::Instance && ErrorWindow::Instance->isOpen()) {
        m_ProposeError.Dismissed();
        return;
    }
    SetMode(eMode::ResultConfirmation, true);
}

void BattleMainManager::KickLocalBattleSupportBonus(int userID) {
    GameServer::Local_Battle::Set_Support_Bonus(Bind(this, &BattleMainManager::callbackSetSupportBonus),
                                                {.playerId = userID}, GameServer::eRetry::None);
}

void BattleMainManager::callbackSetSupportBonus(RDHBase&) {
    if (m_mode == eMode::None) return;
    // Whatever the answer, the battle is over for the helper too.
    ShowLoading(false);
    ReturnToCastle(true);
    if (LocalClock::IsReturnTitle()) m_MoveState = MOVE_TITLE;
}

}  // namespace tw
