// The reward sequence of the search screen: the treasure box of a returned deck, the result, what was found, the
// question whether the deck goes on, the revival of a failed route for gems, the claim of the reward, and the end of
// an abort. It reports one answer to the screen.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/api/SearchApi.h"
#include "game/search/SearchRewardApply.h"
#include "game/shop/GemShopFlow.h"

namespace tw {

class CardData;
class Label;
class NavigatorWindow;
class ScreenModal;
class SearchCardController;
class SearchResultEffect;

class SearchReward {
public:
    enum class Answer { eNone = 0, eClose = 1, eContinue = 2, eRevived = 3, eError = 4 };
    enum class RewardType { eNone = 0, eGet = 1 };
    enum class State {
        eNone = -1,
        eContinueConfirm = 0,
        eWaitContinueClose = 1,
        eWaitGetReward = 3,
        eInitClearSearchOpenBuilding = 4,
        eWaitClearSearchOpenBuildingForward = 5,
        eDispClearSearchOpenBuilding = 6,
        eSetAutoFavorites = 8,
        eErrorSetAutoFavorites = 9,
        eWaitSetAutoFavorites = 10,
        eInitGetCardSearchDirection = 11,
        eWaitGetCardSearchForward = 12,
        eWaitGetCardSearchPlayAnim = 13,
        eWaitGetCardSearchMessage = 14,
        eWaitGetCardSearchClose = 15,
        eCommanderDetail = 16,
        eInitFailedAnim = 17,
        eFailedAnim = 18,
        eInitAbortAnim = 22,
        eAbortAnim = 23,
        eInitWinAnim = 24,
        eWinAnim = 25,
        eWaitClose = 26,
        eEnd = 27,
        eTreasureBoxFadeIn = 29,
        eTreasureBoxTouch = 30,
        eTextEffect = 31,
        eWaitSearchScroll = 33,
        eWaitConfirmSearch = 34,
        eResultText = 35,
        eConfirmRevive = 36,
        eReviveGemShop = 38,
        eWaitRetire = 43,
        eGearDetail = 44,
        eConfirmRetryReward = 45,
    };

    /// The sequence opens its windows through the screen's modal, and the gem shop over the screen's content.
    SearchReward(ScreenModal& modal, Ref<SceneObject> edit, Ref<Label> ryoLabel);

    void Setup();
    /// A result came back: the box comes in.
    void FadeInTreasureBox(const RDHTypes::SearchResultData& result);
    void PlayAbort();
    void UpdateMain();
    bool IsEnd() const { return m_eState == State::eEnd; }
    /// Not cleared by reading.
    Answer GetAnswer() const { return m_eAnswer; }
    State GetState() const { return m_eState; }
    /// The found icons have all popped up, and the lord may hold one to see what it is.
    bool IsEnableCheckCard() const;
    /// The banner over what the route found, or over what the reward opened, waits for a touch to go on.
    bool IsWaitingOnBanner() const {
        return m_eState == State::eWaitGetCardSearchMessage || m_eState == State::eDispClearSearchOpenBuilding;
    }
    /// The lord has read what was found: the navigator's window and the banner go.
    void CardPauseOff();
    void Destroy();

private:
    bool IsFinal() const;
    /// The result text goes, and the snow stops.
    void StopEffect();
    void Enter(State state) { m_eState = state; }
    void End(Answer answer);
    void Error(const RDHBase& reply);
    void UpdateTreasureBox();
    void UpdateTextEffect();
    void UpdateAnim(State init);
    void InitGetCardSearchDirection();
    void WaitGetCardSearchForward();
    void WaitGetCardSearchPlayAnim();
    void WaitGetCardSearchMessage();
    void UpdateCommanderDetail();
    void UpdateGearDetail();
    void BackToFound();
    void WaitGetCardSearchClose();
    void AfterFound();
    void InitClearSearchOpenBuilding();
    void WaitClearSearchOpenBuildingForward();
    void DispClearSearchOpenBuilding();
    void OpenContinueDialog();
    void UpdateContinueConfirm();
    void WaitContinueClose();
    void WaitSearchScroll();
    void WaitConfirmSearch();
    void OpenReviveDialog();
    void UpdateConfirmRevive();
    void ReviveRequest();
    void GetRewardCommon();
    void CallbackGetReward(RDHSearchGet_Reward& reply);
    /// Asks whether to claim again; `failure` is told if not.
    void OpenRetryReward(std::string failure);
    void UpdateRetryReward();
    void UpdateResultText();
    void UpdateSetAutoFavorites();
    void KickRetire();
    void CallbackRetire(RDHBase& reply);

    ScreenModal& m_Modal;
    Ref<SceneObject> m_Edit;
    Ref<Label> m_RyoLabel;
    Ref<NavigatorWindow> m_CharaWindow;
    Ref<SearchResultEffect> m_SearchResultEffect;
    State m_eState = State::eNone;
    Answer m_eAnswer = Answer::eNone;
    RewardType m_eRewardType = RewardType::eNone;
    SearchOpenedItems m_Opened;
    std::vector<std::shared_ptr<CardData>> m_CardDataArray;
    RDHTypes::SearchResultData m_SearchResultData;
    GemShopFlow m_GemShopFlow;
    std::string m_RewardFailure;  ///< What a claim whose answer was lost tells if it is not made again.
    /// Keeps the replies of this sequence away from a screen that has gone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace tw
