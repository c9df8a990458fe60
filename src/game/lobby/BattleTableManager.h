#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PsbApi.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/mission/MissionManager.h"
#include "game/lobby/BattleTableList.h"
#include "game/lobby/TableAnswer.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class BattleTableIDInputWindow;
class BattleTableInfoController;
class Button;
class CastleBadgeController;
class Label;
class Sprite;

/// The battle table: the player picks a battle against the computer, a one-to-one battle or a field battle between
/// the corps, reads its terms and enters it, or cancels an entry. A second mode lists the series of battles against
/// the computer. Entering hands the battle to the sortie selection through tempBattleEntryInfo.
class BattleTableManager : public BattleTableScreen {
    COMPONENT(BattleTableManager, BattleTableScreen);

public:
    using RegulationPtr = BattleRegulations::RegulationPtr;

    enum class eState {
        eWaitBattleGetEntryStatus = 0,
        eMain = 1,
        eWaitBattleGetList_CPU = 2,
        eWaitBattleGetList_Single = 3,
        eWaitBattleGetList_Normal = 4,
        eWaitBattleGetList_Special = 5,
        eWaitBattleGetList_Limit = 6,
        eWaitGetChallengeList = 7,
        eErrorGetChallengeList = 8,
        eWaitBattleFieldInfo = 9,
        eConfirmJumpBattleFieled = 11,
        eCommonError = 12,
        eWaitLoadAnim = 14,
        eWaitInputID = 15,
        eWaitCallCancel = 16,
        eWaitCancel = 17,
        eGemShopFlowShortRyo = 18,
        eIncreaseChallengeNumConfirm = 19,
        eWaitIncreaseChallengeNum = 20,
        eSetTutorialData = 21,
        eGetFieldsRequest = 22,
        eCommanderDetail = 23,
    };
    enum class eBattleTab { CPU = 0, Single = 1, Normal = 2, Special = 3, Limit = 4, Max = 5 };
    using eAnswer = TableAnswer;
    enum class eTabConsecutive { Normal = 0, Special = 1 };

    /// The tabs stand right-aligned from here, a tab's width apart, leaving out the hidden ones.
    static constexpr float TAB_DISP_START_X = 208;
    static constexpr float TAB_DISP_W = 104;
    static constexpr float kCancelWait = 0.5f;

    static inline Ref<BattleTableManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override;
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;
    Ref<SceneObject> TutorialControl(int step) const override;
    void ListAfterTutorial() override;
    RegulationPtr selectedData() const override { return m_SelectedData; }

    eState GetState() const { return m_State; }
    const BattleTableListController* List() const { return m_List.Get(); }

    static int MoveOf(eAnswer answer) { return TableMoveOf(answer); }
    /// The open rows of each tab (by eBattleTab) for the lord's level at `now`.
    static std::array<int, 5> CountOpenRows(const std::vector<RegulationPtr>& rows, int level, DateTime now);
    /// The tab that the table opens on for a mission's condition: the field battles' for a mission of east-west
    /// battles; empty for the computer's tab, where every table starts.
    static std::string_view OpeningTab(int conditionIndex);
    /// Takes into the battle store, as the lord's entry, a field that the server knows him in and the device has
    /// lost, as after a reinstall, and lights the town's battle balloon that leads back to it.
    static void RestoreFieldEntry(RegulationPtr field);

    // Handlers of the scene
    void OnClickTab(Ref<SceneObject> tab);
    void OnClickTabConsecutive(Ref<SceneObject> tab);
    void OnClickListButton(Ref<SceneObject> cell);
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickEntryButton();
    void OnClickWatchingButton();
    void OnClickMoveButton();
    void OnClickControlLeftButton();
    void OnClickControlRightButton();
    /// The allies to call to the battle that the player has entered.
    void OnClickInviteButton();
    /// The units of the chosen battle.
    void OnClickMemberInfoButton();
    void OnClickFilterState();
    /// A long touch on a commander of the info panel opens his detail.
    void OnLongTouchBushoIcon(Ref<SceneObject> icon);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearChoice();
    void ColourTabs(eBattleDispState shown);
    void LabelTabs();
    /// Opens on the series of battles against the computer, for a mission or for all of them.
    void OpenSeries();
    /// Opens on the one battle against the computer that the opening names, without the tabs.
    void OpenOneBattle();
    void UpdateTab();
    void UpdateArrowDisp();
    void SetBadges(const std::array<int, 5>& counts, bool limitPresent);
    void OnClickItemListButton(Ref<SceneObject> cell);
    void OnClickClassListButton(Ref<SceneObject> cell);
    void CheckChallenges();
    void Leave(eAnswer answer);
    void ResetOpening();
    void ShowError(const std::string& text);

    // The first load and the tabs' requests
    void KickGetEntryStatus();
    void KickPsbInfo(eState next);
    void KickGetList(eState next);
    void KickGetDeckStatus();
    void CallbackGetEntryStatus(RDHBattleGetentrystatus& reply);
    void CallbackPsbInfo(RDHPsbInfo& reply);
    void CallbackGetList(RDHBattleGetlist& reply);
    void KickGetChallengeList();
    void CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply);
    void FinishFirstLoad();
    void ShowOpeningTab();
    void CallbackGetFieldInfo(RDHBattleGetfieldinfo& reply);

    // Entry, cancel and challenges
    void EntryChecks();
    void StartCancel();
    void UpdateWaitInputID();
    void UpdateWaitCallCancel();
    void CallbackCancel(RDHBattleCancel& reply);
    void UpdateIncreaseConfirm();
    void UpdateGemShopFlow();
    void CallbackIncreaseChallengeNum(RDHMissionIncrease_Challenge_Num& reply);
    void UpdateJumpQuestion();
    void UpdateCommanderDetail();
    void UpdateConfirmJump();

    eState m_State = eState::eMain;
    eBattleDispState m_DispState = eBattleDispState::eCPUMission;
    eAnswer m_Answer = eAnswer::eNone;
    eAnswer m_NextAnswer = eAnswer::eNone;
    eTabConsecutive m_TabConsecutive = eTabConsecutive::Normal;
    std::optional<RDHBattleGetentrystatus> m_rdhStatus;
    RDHBattleGetlist m_RDHBattleGetList;
    RDHPsbInfo m_RDHSingleBattleGetList;
    RegulationPtr m_SelectedData;
    std::vector<RegulationPtr> m_CPURegulation;
    float m_waitCnt = 0;
    /// The rival's id as typed, taken with the answer of its window.
    std::string m_TypedRivalID;
    bool m_bDispTab = true;
    bool m_bAskedJumpBattleField = false;
    MissionManager::Record m_ChallengeMission;
    GemShopFlow m_GemShopFlow;
    ScreenModal m_Modal;

    Ref<SceneObject> m_EditObject;
    Ref<Sprite> m_SpriteTitle;
    Ref<BattleTableInfoController> m_Info;
    Ref<BattleTableListController> m_List;
    Ref<SceneObject> m_ArrowObject;
    Ref<SceneObject> m_BackButton;
    Ref<SceneObject> m_FilterButton;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_TabRow;
    Ref<SceneObject> m_TabConsecutiveRow;
    std::vector<Ref<SceneObject>> m_TabObjs;
    std::vector<Ref<Sprite>> m_TabSprites;
    std::vector<Ref<Label>> m_TabLabels;
    std::vector<Ref<CastleBadgeController>> m_Badges;
    std::vector<Ref<Sprite>> m_TabConsecutiveSprites;
    std::vector<Ref<Label>> m_TabConsecutiveLabels;
    Ref<BattleTableIDInputWindow> m_idInputWindow;
};

ENUM_NAMES(BattleTableManager::eState, eWaitBattleGetEntryStatus, eMain, eWaitBattleGetList_CPU,
           eWaitBattleGetList_Single, eWaitBattleGetList_Normal, eWaitBattleGetList_Special, eWaitBattleGetList_Limit,
           eWaitGetChallengeList, eErrorGetChallengeList, eWaitBattleFieldInfo, eConfirmJumpBattleFieled, eCommonError,
           eWaitLoadAnim, eWaitInputID, eWaitCallCancel, eWaitCancel, eGemShopFlowShortRyo,
           eIncreaseChallengeNumConfirm, eWaitIncreaseChallengeNum, eSetTutorialData, eGetFieldsRequest);

}  // namespace tw
