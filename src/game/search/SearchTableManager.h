// The search screen of the castle: the searches of the normal and the special tab, the picked one's details, and
// from there a deck sent out, a returned deck's result and rewards, a battle met on the way, an abort, a skip for
// gems, and more attempts of a search that a mission limits. A single-search mode, which the mission list asks for,
// shows one search without tabs.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "game/api/CommanderApi.h"
#include "game/api/MissionApi.h"
#include "game/api/SearchApi.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/data/search/SearchManager.h"
#include "game/search/SearchReward.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Label;
class MissionData;
class SearchTableDetailController;
class SearchTableListController;
class SearchTableTab;

class SearchTableManager : public SearchScreen {
    COMPONENT(SearchTableManager, SearchScreen);

public:
    enum class eState {
        eWaitGetStatusList = 0,
        eWaitGetBattleDeckList = 1,
        eWaitGetDropDataList = 2,
        eGetListEnd = 3,
        eMain = 4,
        eCommonError = 5,
        eWaitFirstListError = 6,
        eWaitCommonError = 7,
        eWaitLoadAnim = 8,
        eWaitGetStatus = 9,
        eWaitContinue = 10,
        eWaitCancel = 11,
        eWaitSkip = 12,
        eCancelConfirm = 15,
        eForceClearConfirm = 16,
        eCardDetailWindowCloseWait = 17,
        eGearDetailWindowCloseWait = 18,
        eBattleConfirm = 19,
        eWaitBattle = 20,
        eSearchClearEffect = 21,
        eEntryError = 23,
        eGemShopFlowShortRyo = 24,
        eGemShopFlowClickRyo = 25,
        eGemShopFlowShortRyoFromInreaseNum = 26,
        eWaitDecreaseCahllengeNum = 27,
        eIncreaseChallengeNumConfirm = 28,
        eWaitIncreaseChallengeNum = 29,
        eErrorGetChallengeList = 30,
        eSearchStarted = 31,
        eWaitCont = 32,
    };
    enum class SearchResultStatus { eFailure = 0, eSuccess = 1 };

    static constexpr Vector3 RESULT_EFFECT_TAP_POS{0, -150, -15};
    static constexpr Vector3 GET_CARD_TAP_POS{0, -310, -15};
    static constexpr Vector3 TREASURE_BOX_TAP_POS{0, -200, -15};

    static inline Ref<SearchTableManager> Instance;

    SearchTableManager();

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return MOVE_NONE; }
    eAnswer GetAnswer() override { return std::exchange(m_Answer, eAnswer::eNone); }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;
    void ResetSearchID() override { singleSearchID = -1; }

    static void SetSearchID(int id) { singleSearchID = id; }

    eState GetState() const { return m_State; }
    SearchManager::OpenType OpenType() const { return m_eOpenType; }

    // The shared handle of the reward sequence.
    void EnableTapText(Vector3 pos);
    void DisableTapText();
    Ref<SceneObject> GetEdit() const { return m_Edit; }
    Ref<Label> RyoLabel() const { return m_RyoLabel; }
    /// The limited mission whose attempt a clear has used up, until the server has heard of it.
    std::shared_ptr<MissionData> m_ChallengeMissionData;

    // Handlers of the scene
    void OnClickListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> icon);
    void OnClickEntryButton();
    void OnClickCancelButton();
    void OnClickForceClearButton();
    void OnClickRyouButton();
    void OnClickTab(Ref<SceneObject> tab);
    void OnClickCloseButton();
    void OnClickReturnButton();
    /// A touch on the prompt below the navigator's window while the banner over it waits goes on, as a touch on the
    /// banner does: the prompt stands out of the banner's reach, over the dimmer.
    void OnClickFoundTapArea();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsSingle() const { return singleSearchID != -1; }
    void ShowRyo();
    void Leave(eAnswer answer);
    void ShowError(const std::string& text, eState next = eState::eCommonError);
    void CommonError(const RDHBase& reply);
    /// The screen takes touches again.
    void BackToMain();
    void RebuildList(bool scrollReset);
    void UpdateTabDisp();
    void SetupTabsAndDetail();
    std::shared_ptr<MissionData> ChallengeMissionOf(int searchID) const;

    // The loading chain
    void KickGetStatusList();
    void CallbackGetStatusList(RDHSearchGet_Status_List& reply);
    void CallbackGetDeckStatus(RDHCommanderGetdeckstatus& reply);
    void CallbackGetDropDataList(RDHSearchGet_Dropdata_List& reply);
    void CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply);
    void CallbackGetStatusListError(RDHSearchGet_Status_List& reply);
    void FinishLoad();
    void UpdateGetListEnd();
    void UpdateFirstListError();
    void UpdateCommonError();

    // Results and the reward sequence
    void KickGetStatus();
    /// Asks for what a search may bring when the list came after the drops were fetched, as a search that opened
    /// during this visit did, and shows it once it is in.
    void FetchMissingDrops(int searchID);
    void CallbackGetStatus(RDHSearchGet_Status& reply);
    void UpdateSearchClearEffect();
    /// `gems` is the lord's count after a paid revival.
    void CallbackStarted(const RDHBase& reply, const RDHTypes::SearchScheduleData& schedule, std::optional<int> gems);
    void KickDecreaseChallengeNum();
    void CallbackDecreaseChallengeNum(RDHMissionDecrease_Challenge_Num& reply);
    void UpdateMessageToMain();
    void UpdateCardDetail();
    void UpdateGearDetail();

    // Battles, aborts, skips and attempts
    void OpenBattleConfirm();
    void UpdateBattleConfirm();
    void UpdateCancelConfirm();
    void CallbackSearchCancel(RDHBase& reply);
    void UpdateForceClearConfirm();
    void CallbackSearchSkip(GemReply& reply);
    void ContinueSkip();
    void OpenIncreaseConfirm();
    void UpdateIncreaseConfirm();
    void CallbackIncreaseChallengeNum(RDHMissionIncrease_Challenge_Num& reply);
    void UpdateGemShopFlows();

    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    SearchManager::OpenType m_eOpenType = SearchManager::OpenType::eNormal;
    bool m_SearchSkip = false;
    int m_SkipSearchID = -1;
    ScreenModal m_Modal;
    GemShopFlow m_GemShopFlow;
    std::unique_ptr<SearchReward> m_SearchReward;
    RDHTypes::SearchRewardData m_SearchRewardData;

    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_Edit;
    Ref<Label> m_RyoLabel;
    Ref<Label> m_TapText;
    /// The strip of the prompt below the window, touchable only while the banner waits.
    Ref<SceneObject> m_FoundTapArea;
    Ref<SearchTableDetailController> m_Detail;
    Ref<SearchTableListController> m_List;
    std::vector<Ref<SearchTableTab>> m_Tabs;
    Ref<SceneObject> m_TabRow;
    Ref<SceneObject> m_ReturnButton;
};

ENUM_NAMES(SearchTableManager::eState, eWaitGetStatusList, eWaitGetBattleDeckList, eWaitGetDropDataList, eGetListEnd,
           eMain, eCommonError, eWaitFirstListError, eWaitCommonError, eWaitLoadAnim, eWaitGetStatus, eWaitContinue,
           eWaitCancel, eWaitSkip, eCancelConfirm, eForceClearConfirm, eCardDetailWindowCloseWait,
           eGearDetailWindowCloseWait, eBattleConfirm, eWaitBattle, eSearchClearEffect, eEntryError,
           eGemShopFlowShortRyo, eGemShopFlowClickRyo, eGemShopFlowShortRyoFromInreaseNum, eWaitDecreaseCahllengeNum,
           eIncreaseChallengeNumConfirm, eWaitIncreaseChallengeNum, eErrorGetChallengeList, eSearchStarted, eWaitCont);

}  // namespace tw
