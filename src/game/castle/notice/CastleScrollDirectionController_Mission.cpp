// A cleared mission: its banner, the question whether to take the reward, the server's clear and reward, the new
// commanders, the reward gauges, the offer to post about it, and the buildings that the reward opens.
#include <fmt/format.h>

#include "base/Text.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/navi/CastleEventChara.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/social/TwitterAccess.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/mission/MissionReward.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/master/GearData.h"
#include "game/master/MissionParam.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_notice.h"

namespace tw {
namespace {

using Navi = CastleCharaWindowController;
using eResult = GameServer::eResult;
using eTutorial = TutorialMainManager::eState;

constexpr const char* kTitleSprite = "UI_main_text_030";
constexpr const char* kAlreadyCollected = "すでに報酬を受け取り済みです。";
constexpr const char* kPostReward = "{0}ガチャPを手に入れました。";
constexpr int kSeMissionClear = 9;
constexpr int kTutorialMission = 1;

UserDataManager& User() {
    return UserDataManager::Instance();
}

MissionManager& Missions() {
    return User().GetMissionManager();
}

MissionParam::Ptr RowOf(int id) {
    return MissionParam::Get(id);
}

// Outside the tutorial the request goes out with eRetry::None, and a failure is put to the player
// by OpenRetry() from the callback. The tutorial asks for DialogRetryAll instead.
GameServer::eRetry RetryMode() {
    return TutorialMainManager::Instance() ? GameServer::eRetry::DialogRetryAll : GameServer::eRetry::None;
}

}  // namespace

// ---- The beginning and the banner

void CastleScrollDirectionController::StepInitClearMissionDirection() {
    // The ID is fixed here for the whole notice; the later lookups, requests and window states all
    // read this member and do not ask for the cleared mission again.
    m_CleardMIssionID = Missions().GetCleardMissionID();
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    // An ID of -1 means that no cleared mission was found. Only then, and only at this tutorial
    // step, does the tutorial's mission take its place; a real ID is kept.
    if (tutorial && tutorial->GetStep() == eTutorial::eMission_01_DispMissionScroll && m_CleardMIssionID == -1) {
        m_CleardMIssionID = kTutorialMission;
    }
    const MissionParam::Ptr row = RowOf(m_CleardMIssionID);
    // The event character replaces nothing unless the mission's event is running now. Both
    // expressions are loaded before the banner starts, and the busy indicator covers the wait.
    if (row && row->IsEventChara(LocalClock::GetNowTime()) && EventChara()) {
        EventChara()->LoadChara(eEmission::eNormal, row->GetEventChara());
        EventChara()->LoadChara(eEmission::eHappy, row->GetEventChara());
        kit::ShowBusy(true);
        m_State = eState::eWaitClearMissionLoadEventChara;
        return;
    }
    PlayMissionBanner();
}

void CastleScrollDirectionController::StepWaitClearMissionLoadEventChara() {
    // CreateAtlas() must wait until the loads have ended. If the event character is gone, the step
    // goes on, so the busy indicator is taken down in either case.
    if (EventChara() && !EventChara()->IsEndChara()) return;
    kit::ShowBusy(false);
    if (EventChara()) EventChara()->CreateAtlas();
    PlayMissionBanner();
}

// Reached directly from the first step or after the event character has loaded, so whatever both
// ways need before the banner belongs in here.
void CastleScrollDirectionController::PlayMissionBanner() {
    const MissionParam::Ptr row = RowOf(m_CleardMIssionID);
    SetBanner("依頼 No." + std::to_string(m_CleardMIssionID), FORWARD_X, row ? row->m_Name : std::string(),
              "を解決しました!!", END_X, eTextState::eMission);
    // The banner is begun directly, with the mission's own width and in the front layer, where
    // StepWaitClearMissionForward() also puts the navigator window.
    if (const Ref<ScrollDirectionController> banner = Banner()) {
        banner->Begin(true, MISSION_BANNER_WIDTH, clsCommonDefine::UiFrontGame);
    }
    if (m_CharaWindow) m_CharaWindow->SetMissionID(m_CleardMIssionID, false);
    PlaySe(kSeMissionClear);
    // Entries from an earlier notice must go. StepWaitClearMissionEnd() tests these lists even
    // when the player declines the reward, and three buildings left from a level-up would
    // otherwise be announced as opened by this mission.
    m_BuildingIDList.clear();
    m_BGIDList.clear();
    m_EffectIDList.clear();
    m_State = eState::eWaitClearMissionForward;
}

// ---- Reading the mission, and the question of the reward

void CastleScrollDirectionController::StepWaitClearMissionForward() {
    const Ref<ScrollDirectionController> banner = Banner();
    // The message waits for the banner's pause; with no banner it is shown at once.
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    if (m_CharaWindow) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMessage, RowOf(m_CleardMIssionID).get());
        // In the banner's layer: the banner's blocker keeps touches off everything below it.
        m_CharaWindow->Disp(clsCommonDefine::UiFrontGame);
    }
    m_State = eState::eDispClearMissionMessage;
}

// Advances the tutorial by one step per call, except at the one step named here, and does nothing
// outside the tutorial. The calls are spread along the notice, so adding or moving one shifts the
// tutorial against what is on screen.
void CastleScrollDirectionController::AdvanceTutorialOutsideClear() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    if (tutorial && tutorial->GetStep() != eTutorial::eInputInfo_061_TutorialClearMission) tutorial->gotoNextState();
}

void CastleScrollDirectionController::StepDispClearMissionMessage() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    const Ref<ScrollDirectionController> banner = Banner();
    // Two things are needed: the window fully open, and the banner released from its pause by the
    // player. Only then does the message give way to the question about the reward.
    if (!IsNaviOpen() || (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOff)) return;
    m_CharaWindow->SetDispState(Navi::eDispState::eMissionClearConfirm, RowOf(m_CleardMIssionID).get());
    m_State = eState::eDispClearMissionGetRewardConfirm;
    AdvanceTutorialOutsideClear();
}

void CastleScrollDirectionController::StepDispClearMissionGetRewardConfirm() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    // After a declined retry the state returns here while the shared window may still be open.
    // Answers are ignored until it no longer reports itself open.
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) return;
    if (!IsNaviOpen()) return;
    const Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    // The mission's state decides which request goes out: a completed one asks for the reward
    // alone, while one waiting for completion has to be cleared on the server first, and
    // CallbackMissionClear() then asks for the reward.
    const int success = Missions().GetSuccessState(m_CleardMIssionID);
    if (answer == Navi::eAnswer::eGetReward) {
        // Starts each claim at zero, so the gems of an earlier level-up do not enter this
        // mission's gauges. CallbackMissionClear() fills it in if this clear raises the level.
        m_LevelGems = 0;
        if (success == MissionManager::eConplete) {
            KickMissionGetReward();
            kit::ShowBusy(true);
            m_State = eState::eWaitMissionGetReward;
        } else if (success == MissionManager::eWaitComplete ||
                   (TutorialMainManager::Instance() &&
                    (success == MissionManager::eNotStart || success == MissionManager::eStarted))) {
            // The tutorial shows its first mission as cleared before the device has judged it; the server judges
            // the claim.
            KickMissionClear();
            kit::ShowBusy(true);
            m_State = eState::eWaitMissionClear;
        } else if (success == MissionManager::eTimeOver) {
            OpenTimeOver();
        }
    } else if (answer == Navi::eAnswer::eCancelReward) {
        // An expired mission is explained even to a player who declines. For other states
        // declining ends the notice without a request.
        if (success == MissionManager::eTimeOver) return OpenTimeOver();
        MissionEnd();
    }
}

void CastleScrollDirectionController::OpenTimeOver() {
    const MissionParam::Ptr row = RowOf(m_CleardMIssionID);
    // Without a row the message is built with an empty time limit.
    const std::string limit = row ? row->m_LimitEndDateTime.ToString() : std::string();
    ConfirmWindowLight::DIALOG_ARG arg;
    arg.m_eType = ConfirmWindowLight::DialogType::eYes;
    arg.m_strText = GameMessage::Get(Msg::Mission_TimeOver, GameMessage::eKeyword::STR1, limit);
    m_Dialog.Setup(arg);
    m_Dialog.Open();
    m_State = eState::eMissionTimeOver;
}

void CastleScrollDirectionController::StepMissionTimeOver() {
    // The dialog belongs to this controller, so it has to be updated from this step for its button
    // to work.
    m_Dialog.UpdateMain();
    if (m_Dialog.IsEnd()) MissionEnd();
}

// The way out without a reward. It has to release the banner as well as hide the window, because
// the next step waits for the end of both. The ID lists were cleared with the banner, so no opened
// buildings follow.
void CastleScrollDirectionController::MissionEnd() {
    if (EventChara()) EventChara()->ReleaseChara();
    if (m_CharaWindow) m_CharaWindow->Hide();
    if (const Ref<ScrollDirectionController> banner = Banner()) banner->PauseOff();
    m_State = eState::eWaitClearMissionEnd;
}

// ---- The requests

void CastleScrollDirectionController::KickMissionClear() {
    // The reply arrives after this method has returned, so the callback tests self before it
    // touches the controller.
    GameServer::Mission::Clear(
        [self = Ref<CastleScrollDirectionController>(this)](LevelReply& reply) {
            if (self) self->CallbackMissionClear(reply);
        },
        {.missionId = m_CleardMIssionID}, RetryMode());
}

void CastleScrollDirectionController::KickMissionGetReward() {
    // Sent either straight from the question, or from CallbackMissionClear() once the server knows
    // the mission as cleared.
    GameServer::Mission::Getreward(
        [self = Ref<CastleScrollDirectionController>(this)](RDHMissionGetreward& reply) {
            if (self) self->CallbackMissionGetReward(reply);
        },
        {.missionId = m_CleardMIssionID}, RetryMode());
}

void CastleScrollDirectionController::KickMissionPost() {
    // Unlike the clear and the reward, the report of a post uses DialogRetryAll in and out of the
    // tutorial, and OpenRetry() plays no part in it.
    GameServer::Mission::Post(
        [self = Ref<CastleScrollDirectionController>(this)](FriendPointReply& reply) {
            if (self) self->CallbackMissionPost(reply);
        },
        {.missionId = m_CleardMIssionID, .sns_post = 1}, GameServer::eRetry::DialogRetryAll);
}

void CastleScrollDirectionController::KickCommanderFavorites() {
    // Shown here and not by the callers, so that the first attempt and the repeats from
    // StepErrorSetAutoFavorites() both get it; CallbackCommanderFavorites() takes it down.
    kit::ShowBusy(true);
    User().GetCardManager().KickFavorites([self = Ref<CastleScrollDirectionController>(this)](RDHBase& reply) {
        if (self) self->CallbackCommanderFavorites(reply);
    });
}

// The two directions are not symmetrical: true hides the navigator window and lifts the touch
// blocker, while false only restores the blocker. A caller that wants the window back must call
// DispImmidiate() itself.
void CastleScrollDirectionController::LetErrorThrough(bool through) {
    // The shared windows open in the layer below the banner and the mission's navigator window.
    if (through && m_CharaWindow) m_CharaWindow->HideImmidiate();
    if (const Ref<ScrollDirectionController> banner = Banner()) banner->SetTouchBlockerActive(!through);
}

// The error state passed in records which request failed, and StepErrorMissionRetry() reads it to
// repeat the right one. The busy indicator and the touch blocker go first, so that the question
// can be answered.
void CastleScrollDirectionController::OpenRetry(const std::string& text, eState errorState) {
    kit::ShowBusy(false);
    LetErrorThrough(true);
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetText(text);
        ConfirmWindow::Instance->SetSubTitle("エラー");
        ConfirmWindow::Instance->Open(kTitleSprite);
    }
    m_State = errorState;
}

void CastleScrollDirectionController::CallbackMissionClear(RDHBase& base) {
    // The cast is unchecked, so this callback may be handed only a LevelReply, as
    // KickMissionClear() does.
    auto& reply = static_cast<LevelReply&>(base);
    // A failed connection is dealt with before the result is read.
    if (reply.IsErrorHappened()) return OpenRetry(kConnectionRetryQuestion, eState::eErrorMissionClear);
    const eResult result = reply.GetResult();
    if (result == eResult::SUCCESS) {
        PlayerDataManager& player = User().GetPlayerDataManager();
        // Level and experience are the server's totals and overwrite the local ones, but lvupRyo
        // is a gain and is added: 30 ryo and a reply of 10 make 40. The same 10 is kept in
        // m_LevelGems for the reward gauges.
        player.level = reply.lv;
        player.exp = reply.exp;
        player.ryo += reply.lvupRyo;
        m_LevelGems = reply.lvupRyo;
    } else if (result != eResult::MISSION_ALREADY_CLEARED) {
        return OpenRetry(eResultExtension::ToRetryQuestion(result), eState::eErrorMissionClear);
    }
    // Cleared now or before: the reward is asked for at once, and the busy indicator stays.
    Missions().Compleate(m_CleardMIssionID);
    KickMissionGetReward();
    m_State = eState::eWaitMissionGetReward;
}

void CastleScrollDirectionController::StepErrorMissionRetry() {
    const Ref<ConfirmWindow> confirm = ConfirmWindow::Instance;
    // Read before m_State changes below; this step serves both error states and must know which
    // request to send again.
    const bool clear = m_State == eState::eErrorMissionClear;
    if (confirm) {
        const ConfirmWindow::eAnswer answer = confirm->GetAnswer();
        // Declining returns to the reward question with nothing sent. The navigator window was
        // hidden by LetErrorThrough(true), so it has to be brought back here.
        if (answer == ConfirmWindow::eAnswer::eNo) {
            confirm->Close();
            LetErrorThrough(false);
            if (m_CharaWindow) m_CharaWindow->DispImmidiate();
            m_State = eState::eDispClearMissionGetRewardConfirm;
            return;
        }
        if (answer == ConfirmWindow::eAnswer::eYes) {
            confirm->Close();
            kit::ShowBusy(true);
        }
        // The request is repeated only after the window has closed completely, since another
        // failure would need the same shared window again. Until then the step returns and looks
        // again on the next pass.
        if (confirm->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    }
    // Restores the blocker but leaves the navigator window hidden while the request runs;
    // ShowRewardGauge() shows it again after a reward without commanders.
    LetErrorThrough(false);
    if (clear) {
        KickMissionClear();
        m_State = eState::eWaitMissionClear;
    } else {
        KickMissionGetReward();
        m_State = eState::eWaitMissionGetReward;
    }
}

void CastleScrollDirectionController::CallbackMissionGetReward(RDHMissionGetreward& reply) {
    if (reply.IsErrorHappened()) return OpenRetry(kConnectionRetryQuestion, eState::eErrorMissionGetReward);
    const eResult result = reply.GetResult();
    // The server paid this reward earlier, so nothing is added to the player here. The device only
    // catches up: the mission is marked as rewarded, the building and background locks are
    // corrected, and the result is saved.
    if (result == eResult::MISSION_REWARD_ALREADY_COLLECTED) {
        kit::ShowBusy(false);
        LetErrorThrough(true);
        m_Message.Open(kAlreadyCollected);
        Missions().GetReward(m_CleardMIssionID);
        User().GetBuildingLockManager().CorrectMissionClear(m_CleardMIssionID);
        User().GetBGManager().CorrectMissionClear(m_CleardMIssionID);
        m_State = eState::eErrorGotReward;
        if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveBoth();
        return;
    }
    // The device took the mission for cleared but the server does not. The clear is sent first,
    // and its callback asks for the reward again; the busy indicator stays on through both
    // requests.
    if (result == eResult::MISSION_NOT_CLEARED) {
        KickMissionClear();
        m_State = eState::eWaitMissionClear;
        return;
    }
    if (result != eResult::SUCCESS) {
        return OpenRetry(eResultExtension::ToRetryQuestion(result), eState::eErrorMissionGetReward);
    }
    kit::ShowBusy(false);
    TakeReward(reply);
}

void CastleScrollDirectionController::TakeReward(const RDHMissionGetreward& reply) {
    UserDataManager& user = User();
    // Has to come before ApplyMissionReward(), while the player's figures are still those from
    // before the reward. The level-up gems are passed separately because CallbackMissionClear()
    // has already added them: with 30 ryo and a gain of 10 the player holds 40 by now.
    if (m_CharaWindow) m_CharaWindow->SetUpRewardGageAnimation(m_CleardMIssionID, m_LevelGems);
    const std::vector<RewardedCard> rewarded = ApplyMissionReward(user, m_CleardMIssionID, reply);
    m_BuildingIDList.clear();
    m_BGIDList.clear();
    m_EffectIDList.clear();
    // An ID of -1 stands for nothing opened, so each list ends up with at most one entry. With
    // buildingId 12 and -1 for the others, only the building list is filled, and
    // StepWaitClearMissionEnd() goes on to the banner for opened buildings.
    if (reply.buildingId != -1) m_BuildingIDList.push_back(reply.buildingId);
    if (reply.bgId != -1) m_BGIDList.push_back(reply.bgId);
    if (reply.effectId != -1) m_EffectIDList.push_back(reply.effectId);
    CardManager& cards = user.GetCardManager();
    // The reveal is fetched only when there are cards to show; Setup() comes before the cards are
    // handed over.
    const Ref<ShopGachaAnimManager> reveal = rewarded.empty() ? nullptr : ShopGachaAnimManager::Get();
    if (reveal) reveal->Setup();
    for (const RewardedCard& card : rewarded) {
        if (reveal) reveal->SetCardData(card.card, card.firstOfItsKind);
    }

    if (!reply.commander.empty()) {
        if (reveal) reveal->ShortPlay();
        const Ref<CastleMainManager> town = CastleMainManager::Instance;
        // Town, banner, black board and navigator window give the screen to the reveal.
        // StepWaitMissionCardGetDirection() brings them back, the window through
        // ShowRewardGauge(), so anything else hidden here must be restored there too.
        if (town && town->GetMainObject()) town->GetMainObject()->SetActive(false);
        if (const Ref<ScrollDirectionController> banner = Banner()) banner->Object()->SetActive(false);
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->HideImidiate();
        if (m_CharaWindow) m_CharaWindow->HideImmidiate();
        // The favourites are stored before the reveal goes on: its UpdateMain() is called from
        // StepWaitMissionCardGetDirection(), which this branch reaches only after a successful
        // reply.
        if (cards.NeedSetAutoFavorite()) {
            KickCommanderFavorites();
            m_State = eState::eWaitSetAutoFavorites;
        } else {
            m_State = eState::eWaitMissionCardGetDirection;
        }
        return;
    }
    // Without commanders the changed figures are reported at once; with them, the report waits
    // until the reveal has ended.
    m_Anser = eAnswer::eUpdatePlayerState;
    ShowRewardGauge();
    AdvanceTutorialOutsideClear();
}

void CastleScrollDirectionController::ShowRewardGauge() {
    if (m_CharaWindow) {
        // The window may have been hidden by a connection error or by the reveal, so it is shown
        // again before its state is set and the gauges start.
        m_CharaWindow->DispImmidiate();
        m_CharaWindow->SetDispState(Navi::eDispState::eMissionDispAnim, RowOf(m_CleardMIssionID).get());
        m_CharaWindow->BeginRewardGageAnimation();
    }
    m_State = eState::eWaitClearMIssionMoveGage;
}

void CastleScrollDirectionController::StepErrorGotReward() {
    // Waits until the message has been dismissed, then goes directly to the offer to post. The
    // gauges are skipped, because no reward was added this time.
    if (!m_Message.Dismissed()) return;
    LetErrorThrough(false);
    if (m_CharaWindow) {
        m_CharaWindow->DispImmidiate();
        m_CharaWindow->SetDispState(Navi::eDispState::eMissionTweetConfirm, RowOf(m_CleardMIssionID).get());
    }
    m_State = eState::eDispClearMissionContributionConfirm;
}

// ---- New commanders

void CastleScrollDirectionController::CallbackCommanderFavorites(RDHBase& reply) {
    kit::ShowBusy(false);
    // The reward has already been applied at this point, so there is no way back to the question.
    // The message leads to StepErrorSetAutoFavorites(), which sends the request again until it
    // succeeds.
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        // TakeReward() had hidden the black board for the reveal; it is shown behind the message
        // and hidden again before the next attempt.
        if (CommonBlackBoardController::Instance)
            CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
        m_Message.Open(kConnectionErrorText);
        m_State = eState::eErrorSetAutoFavorites;
        return;
    }
    m_State = eState::eWaitMissionCardGetDirection;
}

void CastleScrollDirectionController::StepErrorSetAutoFavorites() {
    if (!m_Message.Dismissed()) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    KickCommanderFavorites();
    m_State = eState::eWaitSetAutoFavorites;
}

void CastleScrollDirectionController::StepWaitMissionCardGetDirection() {
    // If there is no reveal to play, the step goes straight on to restore the screen, so the
    // notice does not stop here.
    if (const Ref<ShopGachaAnimManager> reveal = ShopGachaAnimManager::Instance) {
        reveal->UpdateMain();
        if (reveal->IsPlaying()) return;
    }
    // Undoes what TakeReward() hid, and in this order brings the scene back before the navigator
    // window appears with the gauges.
    if (const Ref<ScrollDirectionController> banner = Banner()) banner->Object()->SetActive(true);
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    if (town && town->GetMainObject()) town->GetMainObject()->SetActive(true);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->DispImidiate();
    ShowRewardGauge();
    // Held back until now so that the player's figures are not refreshed before the new commanders
    // have been seen.
    m_Anser = eAnswer::eUpdatePlayerState;
}

// ---- The reward gauge and the offer to post

void CastleScrollDirectionController::StepWaitClearMissionMoveGage() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    // The window is updated first, as the gauges run inside it; the offer to post replaces them
    // only when they have stopped.
    if (m_CharaWindow->IsPlayRewardGageAnimation()) return;
    m_CharaWindow->SetDispState(Navi::eDispState::eMissionTweetConfirm, RowOf(m_CleardMIssionID).get());
    m_State = eState::eDispClearMissionContributionConfirm;
}

void CastleScrollDirectionController::StepDispClearMissionContributionConfirm() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    // Answers count only once the window is fully open.
    if (!IsNaviOpen()) return;
    const Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    if (answer == Navi::eAnswer::eTweet) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMissionTweetSelect, false);
        m_State = eState::eDispClearMissionContributionSelect;
    } else if (answer == Navi::eAnswer::eCancelTweet) {
        m_CharaWindow->Hide();
        if (EventChara()) EventChara()->ReleaseChara();
        if (const Ref<ScrollDirectionController> banner = Banner()) banner->PauseOff();
        m_State = eState::eWaitClearMissionEnd;
        AdvanceTutorialOutsideClear();
    }
}

void CastleScrollDirectionController::StepDispClearMissionContributionSelect() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    if (!IsNaviOpen()) return;
    const Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    // Closing the selection returns to the question and does not end the notice, so the player can
    // still decline there.
    if (answer == Navi::eAnswer::eClose) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMissionTweetConfirm, RowOf(m_CleardMIssionID).get());
        m_State = eState::eDispClearMissionContributionConfirm;
    } else if (answer == Navi::eAnswer::eTweetTwitter && m_TwitterAccess) {
        m_TwitterAccess->SetPostText(m_CharaWindow->GetTweetText());
        // The state is set before InitAndPost(), and the window and banner are cleared away for
        // the posting. An error in StepWaitClearMissionTwitter() shows both again.
        m_State = eState::eWaitClearMissionTwitter;
        m_CharaWindow->HideImmidiate();
        if (const Ref<ScrollDirectionController> banner = Banner()) banner->EndImmediate();
        m_TwitterAccess->InitAndPost();
    }
}

void CastleScrollDirectionController::StepWaitClearMissionTwitter() {
    if (!m_TwitterAccess) return;
    const TwitterAccess::eState posted = m_TwitterAccess->GetState();
    // Until the post reports success or an error, neither branch runs and the step keeps waiting.
    if (posted == TwitterAccess::eState::eSuccess) {
        if (EventChara()) EventChara()->ReleaseChara();
        m_TwitterAccess->End();
        // One post is recorded for both services, so a mission shared on one counts as shared on
        // the other too.
        Missions().UseTwitter(m_CleardMIssionID);
        Missions().UseFaceBook(m_CleardMIssionID);
        // The points for posting come from the server's reply to this request, not from the post
        // itself.
        KickMissionPost();
        m_State = eState::eWaitClearMissionPost;
        kit::ShowBusy(true);
    } else if (posted == TwitterAccess::eState::eError) {
        m_TwitterAccess->End();
        m_State = eState::eDispClearMissionContributionSelect;
        if (m_CharaWindow) m_CharaWindow->DispImmidiate();
        if (const Ref<ScrollDirectionController> banner = Banner()) banner->PlayImmediate();
    }
}

void CastleScrollDirectionController::CallbackMissionPost(FriendPointReply& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_State = eState::eDispClearMissionContributionSelect;
        if (m_CharaWindow) m_CharaWindow->DispImmidiate();
        return;
    }
    // The reply carries both the new total and the gain. The total replaces the local one and the
    // gain is used only in the message: with a total of 250 and a gain of 50, the player holds 250
    // and reads 50ガチャP.
    User().GetPlayerDataManager().friendPoint = reply.friendPoint;
    if (m_CharaWindow) m_CharaWindow->SetWindowStateClose();
    m_Message.Open(Text::Format(kPostReward, reply.gainedFriendPoint));
    m_State = eState::eDispClearMissionPostRewardGachaP;
}

void CastleScrollDirectionController::StepDispClearMissionPostRewardGachaP() {
    // Works in two stages: the black board starts to hide as soon as the message is dismissed, but
    // the state moves on only when the message is gone.
    if (m_Message.Dismissed() && CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_Message.IsGone()) m_State = eState::eWaitClearMissionEnd;
}

// ---- Closing, and what the reward opened

void CastleScrollDirectionController::StepWaitClearMissionEnd() {
    if (!IsEnded()) return;
    // What the reward opened comes before everything else, in the tutorial as well. With all three
    // lists empty the notice ends here.
    if (!m_BuildingIDList.empty() || !m_BGIDList.empty() || !m_EffectIDList.empty()) {
        m_State = eState::eInitClearMissionOpenBuilding;
        return;
    }
    // In the tutorial the notice ends without looking for another one, and the navigator window is
    // deleted. Otherwise NextOrFinish() decides what follows.
    if (TutorialMainManager::Instance()) {
        if (m_CharaWindow) m_CharaWindow->Delete();
        m_State = eState::eIdle;
        m_Anser = eAnswer::eEnd;
        return;
    }
    NextOrFinish();
}

void CastleScrollDirectionController::StepInitClearMissionOpenBuilding() {
    // Read from this controller's own lists, because the navigator window receives them only in
    // the next step.
    BeginOpenedBanner(!m_BGIDList.empty() || !m_EffectIDList.empty());
    m_State = eState::eWaitClearMissionOpenBuildingForward;
}

void CastleScrollDirectionController::StepWaitClearMissionOpenBuildingForward() {
    const Ref<ScrollDirectionController> banner = Banner();
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    if (m_CharaWindow) {
        // The lists must be in the window before it switches to eLevelUpBuilding, the same display
        // that a level-up uses for its buildings.
        m_CharaWindow->SetBuildingIDList(m_BuildingIDList);
        m_CharaWindow->SetBGIDList(m_BGIDList);
        m_CharaWindow->SetEffectIDList(m_EffectIDList);
        m_CharaWindow->SetDispState(Navi::eDispState::eLevelUpBuilding, false);
        m_CharaWindow->Disp(clsCommonDefine::UiHeightGame);
    }
    m_State = eState::eDispClearMissionOpenBuilding;
}

void CastleScrollDirectionController::StepDispClearMissionOpenBuilding() {
    StepDisp(eState::eWaitClearMissionOpenBuildingClose, true);
}

void CastleScrollDirectionController::StepWaitClearMissionOpenBuildingClose() {
    if (!IsEnded()) return;
    // The same fork as in StepWaitClearMissionEnd(): the tutorial finishes here, while normal play
    // lets NextOrFinish() look for more.
    if (TutorialMainManager::Instance()) return Finish(eAnswer::eEnd, false);
    NextOrFinish();
}

}  // namespace tw
