// The mission list's clear, reward and post, told through the navigator's window: the question whether to take the
// reward, the server's clear and reward, the new commanders, the reward gauges, the offer to post about it, the post
// and its gacha points, and the banner of what the reward opened.
#include "base/Text.h"
#include "game/api/MissionApi.h"
#include "game/core/ConnectionError.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/social/TwitterAccess.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionReward.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/MissionParam.h"
#include "game/mission/QuestTopListController.h"
#include "game/mission/QuestTopShared.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ScrollDirectionController.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;
using Navi = NavigatorWindow;
using Success = MissionManager::eSuccessState;
using Layer = clsCommonDefine::eLayer;

constexpr const char* kAlreadyCollected = "すでに報酬を受け取り済みです。";
// {0} is filled with the points this post gained, not with the player's new total.
constexpr const char* kPostReward = "{0}ガチャPを手に入れました。";
constexpr const char* kItemsAdded = "新しいアイテムが\n追加されました";
/// The banner of opened items: its texts' places, its width and where it stands.
constexpr float kBannerForwardX = -355, kBannerMiddleX = -190, kBannerEndX = -15;
constexpr float kBannerWidth = 200;
constexpr Vector3 kBannerPosition{0, 195, 0};

// Does nothing when the shared blackboard does not exist, so the flow runs on without a dimmed
// background.
void Dimmer(bool shown) {
    if (!CommonBlackBoardController::Instance) return;
    if (shown) {
        CommonBlackBoardController::Instance->Disp(Layer::UiFrontGame);
    } else {
        CommonBlackBoardController::Instance->Hide();
    }
}

}  // namespace

// The method shares its name with the alias of the window class. Before :: the compiler looks only
// for types and namespaces, so Navi::eDispState still means the window's, while a plain call
// Navi(...) reaches this method. Without a window the call does nothing.
void QuestTopListController::Navi(Navi::eDispState layout) {
    // A mission's own character speaks for it once its figure is in.
    if (m_CharaWindow) m_CharaWindow->SetDispState(layout, m_bEventCharaLoaded);
}

// ---- The questions

void QuestTopListController::AskForReward() {
    // UpdateWaitLoadEventChara comes here after setting m_bEventCharaLoaded, which Navi() passes
    // on with the layout. The window is stored in the member because the later steps of the flow
    // use it, most of them without testing it again.
    m_CharaWindow = Navi::Instance;
    if (!m_CharaWindow) return BackToMain(false);
    m_CharaWindow->SetMissionID(m_SelectedMissionID, true);
    Navi(Navi::eDispState::eMissionClearConfirm);
    m_CharaWindow->Disp(Layer::UiFrontGame);
    Dimmer(true);
    m_State = eState::eConfirm;
    TutorialMainManager::AdvanceFrom(TutorialMainManager::eState::eMission_04_DispDetail);
}

void QuestTopListController::AskForPost() {
    m_CharaWindow = Navi::Instance;
    if (!m_CharaWindow) return BackToMain(false);
    // This path takes no reward. A true left from an earlier reward would make
    // UpdateInitNewBuildingScroll announce that reward's items again after the post.
    m_bOpenBuilding = false;
    m_CharaWindow->SetMissionID(m_SelectedMissionID, true);
    Navi(Navi::eDispState::eMissionListTweetConfirm);
    m_CharaWindow->Disp(Layer::UiFrontGame);
    Dimmer(true);
    m_State = eState::eConfirm;
}

// Runs each frame of eConfirm and needs m_CharaWindow, which both AskFor methods set before they
// enter the state.
void QuestTopListController::UpdateConfirm() {
    m_CharaWindow->UpdateMain();
    const Navi::eWindowState window = m_CharaWindow->GetWindowState();
    // The cancel answers below hide the window but leave the state at eConfirm; the flow ends
    // here, in the frame where the window reports eClose.
    if (window == Navi::eWindowState::eClose) return BackToMain(false);
    // No answer is read while the window is still moving or the shared confirm window is open.
    // "No" in UpdateRetry closes that window and returns to eConfirm in the same frame, so the two
    // can overlap.
    if (window != Navi::eWindowState::eOpen || (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen())) return;
    switch (m_CharaWindow->GetAnswer()) {
        case Navi::eAnswer::eGetReward:
            m_CharaWindow->HideImmidiate();
            kit::ShowBusy(true);
            // Only a successful clear sets this, so it must start at 0. Otherwise a mission that
            // was cleared earlier would bring the level-up gems of a previous one into its gauges.
            m_LevelGems = 0;
            // A mission already marked as complete skips the clear. For the others
            // CallbackMissionClear asks for the reward itself, so both branches end in
            // KickMissionGetReward.
            if (QuestTop::Missions().GetSuccessState(m_SelectedMissionID) == Success::eConplete) {
                KickMissionGetReward();
            } else {
                KickMissionClear();
            }
            break;
        case Navi::eAnswer::eTweet:
            Navi(Navi::eDispState::eMissionTweetSelect);
            // eTweet is entered from two questions; UpdateTweet uses this to go back to the right
            // one when the player closes the post input.
            m_OldState = eState::eConfirm;
            m_State = eState::eTweet;
            break;
        case Navi::eAnswer::eCancelReward:
        case Navi::eAnswer::eCancelTweet:
            Dimmer(false);
            m_CharaWindow->Hide();
            ReleaseEventChara();
            break;
        default: break;
    }
}

// ---- The clear and the reward

void QuestTopListController::KickMissionClear() {
    // The state is set before the request goes out, so that whatever state the callback chooses is
    // the later write and stands. Until then AfterUpdateMain does nothing for this state.
    m_State = eState::eWaitMissionClear;
    GameServer::Mission::Clear(
        [self = Ref<QuestTopListController>(this)](LevelReply& reply) {
            if (self) self->CallbackMissionClear(reply);
        },
        {.missionId = m_SelectedMissionID}, GameServer::eRetry::None);
}

// Sent after a clear, for a mission already complete, and again from UpdateRetry. It leaves
// m_LevelGems alone, so gems from a clear that succeeded survive a retry of the reward.
void QuestTopListController::KickMissionGetReward() {
    m_State = eState::eWaitMissionGetReward;
    GameServer::Mission::Getreward(
        [self = Ref<QuestTopListController>(this)](RDHMissionGetreward& reply) {
            if (self) self->CallbackMissionGetReward(reply);
        },
        {.missionId = m_SelectedMissionID}, GameServer::eRetry::None);
}

void QuestTopListController::CallbackMissionClear(LevelReply& reply) {
    // A transport error is handled first, with the general connection question; the result code is
    // looked at only when the reply arrived.
    if (reply.IsErrorHappened()) return OpenRetry(kConnectionRetryQuestion, eState::eErrorMissionClear);
    const eResult result = reply.GetResult();
    if (result == eResult::SUCCESS) {
        PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
        // Level and experience arrive as new totals and replace the old ones, while lvupRyo is a
        // gain and is added. With 100 ryo and lvupRyo 5 the player has 105, and m_LevelGems keeps
        // the 5 for the gauges.
        player.level = reply.lv;
        player.exp = reply.exp;
        player.ryo += reply.lvupRyo;
        m_LevelGems = reply.lvupRyo;
    } else if (result != eResult::MISSION_ALREADY_CLEARED) {
        return OpenRetry(eResultExtension::ToRetryQuestion(result), eState::eErrorMissionClear);
    }
    // Cleared now or before: the reward is asked for at once, and the busy sign stays.
    QuestTop::Missions().Compleate(m_SelectedMissionID);
    KickMissionGetReward();
}

void QuestTopListController::CallbackMissionGetReward(RDHMissionGetreward& reply) {
    if (reply.IsErrorHappened()) return OpenRetry(kConnectionRetryQuestion, eState::eErrorMissionGetReward);
    const eResult result = reply.GetResult();
    // The server does not know the clear yet, so it is sent now; its callback leads back to the
    // reward request. The busy sign stays on throughout.
    if (result == eResult::MISSION_NOT_CLEARED) return KickMissionClear();
    if (result == eResult::MISSION_REWARD_ALREADY_COLLECTED) {
        // Nothing of the reward is paid again; only what it opened is put right.
        kit::ShowBusy(false);
        UserDataManager& user = UserDataManager::Instance();
        QuestTop::Missions().GetReward(m_SelectedMissionID);
        user.GetBuildingLockManager().CorrectMissionClear(m_SelectedMissionID);
        user.GetBGManager().CorrectMissionClear(m_SelectedMissionID);
        if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveBoth();
        return OpenMessage(kAlreadyCollected, eState::eErrorGotReward);
    }
    if (result != eResult::SUCCESS) {
        return OpenRetry(eResultExtension::ToRetryQuestion(result), eState::eErrorMissionGetReward);
    }
    kit::ShowBusy(false);
    TakeReward(reply);
}

// Pays the reward into the local data, notes what it opened, then goes either to the card reveal
// or straight to the gauges.
void QuestTopListController::TakeReward(const RDHMissionGetreward& reply) {
    UserDataManager& user = UserDataManager::Instance();
    // The gauges start from the values before the reward.
    m_CharaWindow->SetUpRewardGageAnimation(m_SelectedMissionID, m_LevelGems);
    const std::vector<RewardedCard> rewarded = ApplyMissionReward(user, m_SelectedMissionID, reply);
    // The lists still hold the items of the last reward taken on this page, and would otherwise
    // announce them again.
    m_BuildingIDList.clear();
    m_BGIDList.clear();
    m_EffectIDList.clear();
    // An id of 0 is an item too; -1 is none.
    if (reply.buildingId >= 0) m_BuildingIDList.push_back(reply.buildingId);
    if (reply.bgId >= 0) m_BGIDList.push_back(reply.bgId);
    if (reply.effectId >= 0) m_EffectIDList.push_back(reply.effectId);
    // Decides whether the banner follows at the end. A buildingId of 0 with bgId and effectId at
    // -1 gives one building and true; three times -1 gives false, and the flow ends without a
    // banner.
    m_bOpenBuilding = !m_BuildingIDList.empty() || !m_BGIDList.empty() || !m_EffectIDList.empty();
    m_CharaWindow->SetBuildingIDList(m_BuildingIDList);
    m_CharaWindow->SetBGIDList(m_BGIDList);
    m_CharaWindow->SetEffectIDList(m_EffectIDList);
    if (rewarded.empty()) return ShowRewardGauge();

    // A missing reveal does not stop the flow: UpdateWaitCardGetDirection goes straight on to the
    // gauges when there is none.
    const Ref<ShopGachaAnimManager> reveal = ShopGachaAnimManager::Get();
    if (reveal) {
        reveal->Setup();
        for (const RewardedCard& card : rewarded) reveal->SetCardData(card.card, card.firstOfItsKind);
        reveal->ShortPlay();
    }
    // The dimmer makes way for the reveal at once; UpdateWaitCardGetDirection brings it back
    // before the gauges.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->HideImidiate();
    // The favorites are sent first. UpdateWaitCardGetDirection is what calls the reveal's
    // UpdateMain here, so that starts only when the reply has moved the state on.
    if (user.GetCardManager().NeedSetAutoFavorite()) {
        m_State = eState::eWaitSetAutoFavorites;
        return KickFavorites();
    }
    m_State = eState::eWaitCardGetDirection;
}

// UpdateConfirm hid the window before the requests, so it has to be shown again before its layout
// changes and the gauges start.
void QuestTopListController::ShowRewardGauge() {
    m_CharaWindow->DispImmidiate();
    Navi(Navi::eDispState::eMissionDispAnim);
    m_CharaWindow->BeginRewardGageAnimation();
    m_State = eState::eWaitGageMove;
}

// Does not set the state itself: both callers enter eWaitSetAutoFavorites first, and the reply
// moves on from there.
void QuestTopListController::KickFavorites() {
    kit::ShowBusy(true);
    UserDataManager::Instance().GetCardManager().KickFavorites(
        [self = Ref<QuestTopListController>(this)](RDHBase& reply) {
            if (!self) return;
            kit::ShowBusy(false);
            // A refusal without a transport error is a failure too.
            if (reply.IsErrorHappened() || !reply.Succeeded()) {
                if (self->m_TouchBlocker) self->m_TouchBlocker->SetActive(true);
                // The reveal took the dimmer away; the message must not stand undimmed until the retry.
                if (CommonBlackBoardController::Instance) {
                    CommonBlackBoardController::Instance->DispOverTakenAway(Layer::UiHeightGame);
                }
                // Dismissing this message sends the request again from UpdateRewardMessage. There
                // is no way to decline, so the reveal waits until the favorites are accepted.
                self->OpenMessage(kConnectionErrorText, eState::eErrorSetAutoFavorites);
                return;
            }
            self->m_State = eState::eWaitCardGetDirection;
        });
}

void QuestTopListController::UpdateWaitCardGetDirection() {
    if (const Ref<ShopGachaAnimManager> reveal = ShopGachaAnimManager::Instance) {
        reveal->UpdateMain();
        if (reveal->IsPlaying()) return;
    }
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->DispAfterTakenAway(Layer::UiFrontGame);
    ShowRewardGauge();
}

// The gauges must finish before the offer to post replaces their layout.
void QuestTopListController::UpdateWaitGageMove() {
    m_CharaWindow->UpdateMain();
    if (m_CharaWindow->IsPlayRewardGageAnimation()) return;
    Navi(Navi::eDispState::eMissionTweetConfirm);
    m_State = eState::eReward;
}

void QuestTopListController::UpdateReward() {
    m_CharaWindow->UpdateMain();
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    const Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    if (answer == Navi::eAnswer::eTweet) {
        Navi(Navi::eDispState::eMissionTweetSelect);
        m_OldState = eState::eReward;
        m_State = eState::eTweet;
    } else if (answer == Navi::eAnswer::eCancelTweet) {
        m_CharaWindow->Hide();
        ReleaseEventChara();
        Dimmer(false);
        // This state is entered even when the reward opened nothing. It first waits for the window
        // to close, and only then decides between the banner and the end of the flow.
        m_State = eState::eInitNewBuidingScroll;
    }
}

// ---- The post

void QuestTopListController::UpdateTweet() {
    m_CharaWindow->UpdateMain();
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    const Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    // Without m_TwitterAccess the answer is ignored and the post input stays open.
    if (answer == Navi::eAnswer::eTweetTwitter && m_TwitterAccess) {
        m_TwitterAccess->SetPostText(m_CharaWindow->GetTweetText());
        m_TwitterAccess->InitAndPost();
        m_CharaWindow->HideImmidiate();
        m_State = eState::eWaitTweet;
    } else if (answer == Navi::eAnswer::eClose) {
        // Back to the question that led here.
        Navi(m_OldState == eState::eReward ? Navi::eDispState::eMissionTweetConfirm
                                           : Navi::eDispState::eMissionListTweetConfirm);
        m_State = m_OldState;
    }
}

// Any state other than success or error means the post is still under way, and the next frame asks
// again. Both outcomes call End() before leaving.
void QuestTopListController::UpdateWaitTweet() {
    const TwitterAccess::eState posted = m_TwitterAccess->GetState();
    if (posted == TwitterAccess::eState::eSuccess) {
        m_TwitterAccess->End();
        kit::ShowBusy(true);
        KickMissionPost();
    } else if (posted == TwitterAccess::eState::eError) {
        m_TwitterAccess->End();
        m_State = eState::eTweet;
        // UpdateTweet hid the window when it started the post; after a failure it returns with the
        // input, so the player can try again or close it.
        m_CharaWindow->DispImmidiate();
    }
}

void QuestTopListController::KickMissionPost() {
    m_State = eState::eWaitMissionPost;
    // Unlike the clear and the reward, which handle failures through OpenRetry, this request
    // leaves the retry dialog to the server layer.
    GameServer::Mission::Post(
        [self = Ref<QuestTopListController>(this)](FriendPointReply& reply) {
            if (self) self->CallbackMissionPost(reply);
        },
        {.missionId = m_SelectedMissionID, .sns_post = 1}, GameServer::eRetry::DialogRetryAll);
}

void QuestTopListController::CallbackMissionPost(FriendPointReply& reply) {
    // The busy sign goes on every outcome, and the mission ends only once the server has paid for the post: a failed
    // report leaves it waiting for its post, back at the post input.
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_State = eState::eTweet;
        m_CharaWindow->DispImmidiate();
        return;
    }
    QuestTop::Missions().UseTwitter(m_SelectedMissionID);
    QuestTop::Missions().UseFaceBook(m_SelectedMissionID);
    // friendPoint is the new total and replaces the old one; gainedFriendPoint goes into the
    // message. With a gain of 50 and a total of 1250, 1250 is stored and the text says 50.
    UserDataManager::Instance().GetPlayerDataManager().friendPoint = reply.friendPoint;
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveBoth();
    // The window was hidden for the post, and UpdateInitNewBuildingScroll waits for eClose before
    // it goes on.
    m_CharaWindow->SetWindowStateClose();
    OpenMessage(Text::Format(kPostReward, reply.gainedFriendPoint), eState::eDispRewardGachaP);
}

// ---- The messages of the flow

void QuestTopListController::UpdateRewardMessage() {
    switch (m_State) {
        case eState::eErrorGotReward:
            if (!m_Message.Dismissed()) return;
            // Joins the normal flow at the offer to post: the reveal and the gauges are skipped
            // because nothing was paid this time.
            m_CharaWindow->DispImmidiate();
            Navi(Navi::eDispState::eMissionTweetConfirm);
            m_State = eState::eReward;
            return;
        case eState::eErrorSetAutoFavorites:
            if (!m_Message.Dismissed()) return;
            // Takes away the dimmer that KickFavorites put up behind its error message before the
            // request is repeated.
            if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
            m_State = eState::eWaitSetAutoFavorites;
            return KickFavorites();
        case eState::eDispRewardGachaP:
            // Two steps: the dimmer goes as soon as the message is dismissed, but the flow moves
            // on only when the message is gone from the screen.
            if (m_Message.Dismissed()) Dimmer(false);
            if (m_Message.IsGone()) m_State = eState::eInitNewBuidingScroll;
            return;
        default: return;
    }
}

// Serves both failed requests. m_State keeps the error state while the question is open, and so
// tells at the end which request to repeat.
void QuestTopListController::UpdateRetry() {
    const Ref<ConfirmWindow> confirm = ConfirmWindow::Instance;
    if (!confirm) return BackToMain(true);
    const ConfirmWindow::eAnswer answer = confirm->GetAnswer();
    // Declining returns to the reward question with its window shown again, so the player can
    // still ask for the reward or cancel.
    if (answer == ConfirmWindow::eAnswer::eNo) {
        confirm->Close();
        m_CharaWindow->DispImmidiate();
        m_State = eState::eConfirm;
        return;
    }
    if (answer == ConfirmWindow::eAnswer::eYes) {
        confirm->Close();
        kit::ShowBusy(true);
        // The confirm window needs time to close, so the "yes" is remembered here. Later frames
        // pass the test below only when the window reports eClose, and then the request goes out
        // once.
        m_bRetrying = true;
    }
    if (!m_bRetrying || confirm->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    m_bRetrying = false;
    if (m_State == eState::eErrorMissionClear) {
        KickMissionClear();
    } else {
        KickMissionGetReward();
    }
}

// ---- What the reward opened, and the way back to the list

void QuestTopListController::UpdateInitNewBuildingScroll() {
    // The window must still be updated while it hides, as the next line waits for its state to
    // reach eClose.
    m_CharaWindow->UpdateMain();
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eClose) return;
    if (!m_bOpenBuilding) return EndFlow();
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (!banner) return EndFlow();
    banner->SetForwardText("", kBannerForwardX);
    banner->SetMiddleText(kItemsAdded, kBannerMiddleX, {});
    banner->SetEndText("", kBannerEndX);
    banner->SetTextState(ScrollDirectionController::eTextState::eItemAdd);
    banner->SetPos(kBannerPosition);
    banner->Begin(true, kBannerWidth, Layer::UiFrontGame);
    Dimmer(true);
    // The window fetches icons only for backgrounds and effects; a reward that opened just a
    // building needs no download here.
    if (m_CharaWindow->GetBGIDListCount() > 0 || m_CharaWindow->GetEffectIDListCount() > 0) {
        m_CharaWindow->StartLoadBGEffectIcon();
    }
    m_State = eState::eWaitNewBuildingScrollOpen;
}

void QuestTopListController::UpdateWaitNewBuildingScrollOpen() {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    // The banner halts midway and reports ePauseOn; the list of opened items appears then. With no
    // banner the list is shown at once.
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    Navi(Navi::eDispState::eLevelUpBuilding);
    m_CharaWindow->Disp(Layer::UiFrontGame);
    m_State = eState::eDispNewBuilding;
}

// Either a tap on the banner or the window's own close button ends the display, and both parts
// then have to go.
void QuestTopListController::UpdateDispNewBuilding() {
    m_CharaWindow->UpdateMain();
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    const bool bannerTapped = banner && banner->GetAnswer() == ScrollDirectionController::eAnswer::ePauseOff;
    if (!bannerTapped && m_CharaWindow->GetAnswer() != Navi::eAnswer::eClose) return;
    m_CharaWindow->Hide();
    Dimmer(false);
    // A tapped banner has already left its pause. When the window was closed instead, the banner
    // still stands and must be released, or the next state would wait for it without end.
    if (banner && !bannerTapped) banner->PauseOff();
    m_State = eState::eWaitNewBuildingScrollClose;
}

void QuestTopListController::UpdateWaitNewBuildingScrollClose() {
    m_CharaWindow->UpdateMain();
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    // Both the banner and the window must be finished before the window's contents are deleted.
    if ((banner && banner->IsPlay()) || m_CharaWindow->GetWindowState() != Navi::eWindowState::eClose) return;
    m_CharaWindow->Delete();
    EndFlow();
}

// The common end after a reward or a post, with or without a banner. The character's figure is
// released here if a path has not done so already; ReleaseEventChara does nothing the second time.
void QuestTopListController::EndFlow() {
    ReleaseEventChara();
    TutorialMainManager::AdvanceFrom(TutorialMainManager::eState::eMission_05_GetReward);
    BackToMain(true);
}

// ---- Windows of the flow

void QuestTopListController::OpenRetry(const std::string& text, eState errorState) {
    // The requests leave the busy sign on when they fail, so it is taken away before the player is
    // asked anything.
    kit::ShowBusy(false);
    // The shared windows open in a layer below the navigator's.
    if (m_CharaWindow) m_CharaWindow->HideImmidiate();
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetText(text);
        ConfirmWindow::Instance->SetSubTitle("エラー");
        ConfirmWindow::Instance->Open(QuestTop::kTitleSprite);
    }
    // Set even when there is no confirm window: UpdateRetry then finds none and returns to the
    // list instead of leaving the page stuck.
    m_State = errorState;
}

// Changes neither the busy sign nor the navigator's window; callers deal with those first.
void QuestTopListController::OpenMessage(const std::string& text, eState state) {
    m_Message.Open(text, QuestTop::kTitleSprite);
    m_State = state;
}

// Runs the handler of the current state, one per frame. A handler that changes m_State hands over
// to the next one in the following frame.
void QuestTopListController::AfterUpdateMain() {
    // The navigator's own icon download runs before anything else of the frame.
    if (m_State != eState::eLoadTexture && m_State != eState::eWaitGetChallengeList &&
        m_State != eState::eErrorGetChallengeList && m_CharaWindow &&
        m_CharaWindow->GetLoadingState() == Navi::eLoadingState::eLoading && m_CharaWindow->downloadAsset()) {
        return;
    }
    // The icons of the backgrounds and effects that missions reward are fetched once the list is at rest, so that
    // no other wait of the page is cut short.
    if (m_State == eState::eMain && m_ExistRewardBuilding && !m_AtlasBGEffect) StartLoadBGEffectIcon();
    switch (m_State) {
        case eState::eCompleteDetail: return UpdateCompleteDetail();
        case eState::eDetail: return UpdateDetail();
        case eState::eSelectFilterType: return UpdateSelectFilterType();
        case eState::eConfirm: return UpdateConfirm();
        case eState::eErrorMissionClear:
        case eState::eErrorMissionGetReward: return UpdateRetry();
        case eState::eWaitCardGetDirection: return UpdateWaitCardGetDirection();
        case eState::eWaitGageMove: return UpdateWaitGageMove();
        case eState::eReward: return UpdateReward();
        case eState::eTweet: return UpdateTweet();
        case eState::eWaitTweet: return UpdateWaitTweet();
        case eState::eErrorGotReward:
        case eState::eErrorSetAutoFavorites:
        case eState::eDispRewardGachaP: return UpdateRewardMessage();
        case eState::eInitNewBuidingScroll: return UpdateInitNewBuildingScroll();
        case eState::eWaitNewBuildingScrollOpen: return UpdateWaitNewBuildingScrollOpen();
        case eState::eDispNewBuilding: return UpdateDispNewBuilding();
        case eState::eWaitNewBuildingScrollClose: return UpdateWaitNewBuildingScrollClose();
        case eState::eErrorGetChallengeList: return UpdateMessage();
        case eState::eLoadTexture: return UpdateLoadTexture();
        case eState::eWaitLoadEventChara:
        case eState::eWaitLoadConfirmEventChara:
        case eState::eWaitLoadTweetConfirmEventChara: return UpdateWaitLoadEventChara();
        case eState::eWaitLoadEventCharaIconMenu:
        case eState::eWaitLoadEventCharaIcon: return UpdateWaitLoadEventCharaIcon();
        case eState::eWaitLoadBGEffectAsset: return UpdateWaitLoadBGEffectAsset();
        case eState::eMain: return ReturnFromJump();
        // These states wait for a server reply; the callbacks move them on, so there is nothing to
        // do per frame.
        case eState::eWaitGetChallengeList:
        case eState::eWaitMissionClear:
        case eState::eWaitMissionGetReward:
        case eState::eWaitSetAutoFavorites:
        case eState::eWaitMissionPost: return;
    }
}

}  // namespace tw
