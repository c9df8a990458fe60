// The one page of the castle's hub window that lists people: the allies and the applications, search results, the
// letters received and sent, the likes received, the allies to invite to a battle and the players to build with. The
// hub fetches the rows and pushes them in before Setup; a tap opens the action balloon, whose answers change
// relations, open letters, visit towns and show commanders. The ally records are the session's own, so a relation
// changed here is the one that the town's badge and the other pages read.
//
// Set-up, the cells and the balloon's answers are in this file's .cpp, the requests in
// FriendTableListController_Requests.cpp.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/api/records/Social.h"
#include "game/cards/UnitEditListSort.h"
#include "game/cards/detail/HelperUnitData.h"
#include "game/friends/BalloonRowLift.h"
#include "game/friends/FriendSortWindow.h"
#include "game/friends/FriendTableBalloonController.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleEstateDispController;
class FriendTableCellController;
class FriendTableSortSelectWindow;
class Label;
class UnitEditSortSelectController;
struct RDHBase;
struct RDHPlayerIncrease_Friend_Capacity;

class FriendTableListController : public CastleMenuListController {
    COMPONENT(FriendTableListController, CastleMenuListController);

public:
    using FriendPtr = std::shared_ptr<RDHTypes::Friendship>;
    using MailPtr = std::shared_ptr<RDHTypes::Mail>;
    using LikePtr = std::shared_ptr<RDHTypes::LikeHistory>;
    using UnitPtr = std::shared_ptr<RDHTypes::BattleUnitData>;

    enum class eAnswer {
        eNone,
        eMailReceive,
        eMailSend,
        eMailSendInfo,
        eCommanderDetail,
        eBuilding,
        eVisit,
        eDeckDetail,
        eRyoShop,
        eBack,
        eBattle,
    };
    enum class eState {
        eErrorDataEmpty,
        eMain,
        eSortSelect,
        eIncleaseLimit,
        eWaitDispInfoHelper,
        eWaitFriendPropose,
        eWaitFriendAccept,
        eWaitFriendDecline,
        eWaitFriendWithDraw,
        eWaitFriendCancel,
        eWaitMailGet,
        eWaitMailSendInfo,
        eWaitBattleGetFieldInfo,
        eWaitConfirmSortie,
        eErrorConfirmSortie,
        // A message over the list, a refusal or the word that a proposal went: once read, the list stays or is left.
        eErrorNormal,
        eErrorReturn,
        eWaitLoadAnim,
        eFriendDeleteError,
        eFriendDeleteConfirm,
        eWaitMailDelete,
        eSortSelect2,
    };

    static constexpr int CELLNUM = 7;
    static constexpr int CELLHEIGHT = 96;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 120;
    static constexpr Vector4 CLIPRANGE{0, 0, 902, 492};
    static constexpr Vector2 FIRST_CELL{0, -52};
    /// The arrows show from this many rows on.
    static constexpr int ARROW_MIN_SHOWN = 6;

    static inline Ref<FriendTableListController> Instance;

    // What the hub pushes in before Setup.
    void SetFriendDataArray(const std::vector<FriendPtr>& rows);
    void SetMailArray(std::vector<MailPtr> mails) { m_MailArray = std::move(mails); }
    void SetIineHistoryArray(std::vector<LikePtr> likes) { m_IineHistoryArray = std::move(likes); }
    void SetBattleFriendArray(std::vector<RDHTypes::BattleUnitData> units) { m_BattleFriendArray = std::move(units); }
    void SetSkipHelperSelect(bool skip) { m_bSkipHelperSelect = skip; }

    int GetAnswer() override { return static_cast<int>(std::exchange(m_Answer, eAnswer::eNone)); }
    bool IsReturnTitleEnable() override;
    eState GetPageState() const { return m_State; }

    // What the town reads to walk the shown list during a visit.
    const FriendPtr& GetCooperateFriend() const { return m_CooprateFriend; }
    CastleList::eState GetParentState() const { return m_ParentState; }
    const std::vector<FriendPtr>& GetFriendDispList() const { return m_FriendDispList; }
    int GetFriendDispListCount() const { return static_cast<int>(m_FriendDispList.size()); }
    int GetSelectedDataIndex() const { return m_SelectedDataIndex; }
    void SetSelectedDataIndex(int index) { m_SelectedDataIndex = index; }
    const std::vector<FriendPtr>& GetFriendDataArray() const { return m_FriendDataArray; }
    int GetFriendDataArrayCount() const { return static_cast<int>(m_FriendDataArray.size()); }
    /// Takes the selected row out of the shown list and its record out of the pushed ones.
    void RemoveSelectFriend();
    void AddFriend(const FriendPtr& row);
    const std::vector<Ref<FriendTableCellController>>& GetButtonArray() const { return m_ButtonArray; }

    /// The shown rows of the ally modes, in order, from the pushed records.
    static std::vector<FriendPtr> DispListOf(CastleList::eState mode, const std::vector<FriendPtr>& rows,
                                             int prefecture);
    /// The ally table's order: by last login, newest first when ascending, or by castle level, low first.
    static void SortList(std::vector<FriendPtr>& rows, FriendSortWindow::eAnswer kind,
                         FriendSortWindow::eSortType type);
    /// The balloon of an ally row by its relation.
    static FriendTableBalloonController::eDispState BalloonOf(const RDHTypes::Friendship& row);
    /// The balloon of a received letter: the administration's for sender 1 only.
    static FriendTableBalloonController::eDispState BalloonOf(const RDHTypes::Mail& mail);
    /// The ally count, "allies/capacity".
    static std::string FriendNumText();
    /// Whether a mode lists allies rather than letters or likes.
    /// The pages whose touch of a row moves a running tutorial on.
    static bool LeadsTheTutorial(CastleList::eState mode);
    static bool IsAllyMode(CastleList::eState mode);
    /// Whether a mode lists the units of a field battle.
    static bool IsBattleUnitMode(CastleList::eState mode);
    /// What ranks a helper in the helper list: the castle level, raised by a thousand times the figure of the order.
    static int64_t HelperOrderKey(const RDHTypes::Friendship& row, const HelperUnitData& figures,
                                  UnitEditListSort::eSortState order);
    /// The units of a field battle that the list shows: of the player's side only, or all of them.
    static std::vector<UnitPtr> BattleDispListOf(CastleList::eState mode,
                                                 const std::vector<RDHTypes::BattleUnitData>& units, int side);

    /// Fills every cell again with the row it shows now.
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

    // Handlers of the controls.
    void OnClickButton(Ref<SceneObject> cell);
    void OnLongTouchIcon(Ref<SceneObject> icon);
    void OnClickSortButton();
    void OnClickSortButton2();
    void OnClickNumButton();
    /// Tells the lord on the helper list what to do there.
    void AfterOpenDialog();

protected:
    void Awake() override;
    void OnDestroy() override;
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    // Set-up and the shown list
    bool Serves(CastleList::eState state) const;
    /// Starts the commanders' and the gear's icons when their atlases are not built; true while the page waits.
    bool StartIcons();
    void UpdateWaitIcons();
    void HideBusy();
    /// The shown list and everything around it, once the icons are there.
    void ShowPage();
    bool IsHelperMode() const { return m_ParentState == CastleList::eState::eBattleHelperList; }
    void SetupDataArray();
    void ShowList();
    int DataCount() const;
    void UpdateFriendNumDisp();
    int DataIndexOf(const Ref<SceneObject>& cellObject) const;
    Ref<FriendTableCellController> CellOf(int dataIndex) const;
    FriendPtr SelectedFriend() const;
    MailPtr SelectedMail() const;
    LikePtr SelectedLike() const;

    // The states
    void UpdateMain();
    void UpdateErrorDataEmpty();
    void UpdateError(bool leave);
    void UpdateFriendDeleteError();
    void UpdateFriendDeleteConfirm();
    void UpdateWaitLoadAnim();
    void ReactToBalloon(FriendTableBalloonController::eAnswer answer);
    /// Shows the commander of the row of data `data`; a letter of the administration has none to show.
    void OpenCommanderDetail(int data);
    void Visit();
    void AskDelete();
    void SortClosed(FriendSortWindow::eAnswer answer, FriendSortWindow::eSortType type);

    // The battle modes, in FriendTableListController_Battle.cpp
    bool SetupHelperMode();
    void SetupHelperDataArray();
    void OrderHelpers();
    void ShowHelperOrderLabel();
    void OpenHelperOrderWindow();
    void UpdateHelperOrderWindow();
    /// The row goes with the sortie as the lord's own pick, and the list gives the sortie back.
    void ChooseHelper(const FriendPtr& row);
    /// The squad of a helper row in the squad detail window, whose answer takes him into the battle or to the sortie.
    void OpenHelperDetail(const FriendPtr& row);
    /// Gives the balloon the offer that the touched row's list makes, and answers the name that it shows.
    std::string FillBalloon(int data);
    /// The tutorial's step on touching a row; true when the lesson takes over and opens the balloon itself.
    bool StepTutorialOnTouch();
    void UpdateWaitConfirmSortie();
    void UpdateErrorConfirmSortie();
    void ShowDeckDetail();

    // The requests, in FriendTableListController_Requests.cpp
    void SendRelation(eState wait);
    void CallbackRelation(RDHBase& reply, eState wait);
    void CallbackFriendPropose(RDHBase& reply);
    void UpdateIncleaseLimit();
    void UpdateSortSelect();
    void ShowFilterLabel();
    void KickIncreaseCapacity();
    void CallbackIncreaseCapacity(RDHPlayerIncrease_Friend_Capacity& reply);
    void KickMailGet();
    void CallbackMailGet(RDHBase& reply);
    /// The field battle of an invitation, asked for before its letter opens.
    void KickBattleFieldInfo(int fieldId);
    void CallbackBattleFieldInfo(RDHBase& reply);
    void OpenReceivedMail();
    void KickMailSendInfo();
    void CallbackMailSendInfo(RDHBase& reply);
    void KickMailDelete();
    void CallbackMailDelete(RDHBase& reply);
    /// Deletes the selected letter from the player's own sent letters; the recipient keeps his copy.
    void KickMailSendHistoryDelete();
    void CallbackMailSendHistoryDelete(RDHBase& reply);
    void EnterMailDeleteWait();
    /// The lent squad's figures of a row in the helper list, counted once per lender while the list holds; else null.
    const HelperUnitData* HelperFigures(const RDHTypes::Friendship& row);
    void MarkRead(RDHTypes::Mail& mail);
    /// Takes the selected row out of the page's lists; whether any row is left.
    bool RemoveRow();
    void ProcessFriendAPIError(RDHBase& reply);
    void BackToMain();

    eAnswer m_Answer = eAnswer::eNone;
    eAnswer m_NextAnswer = eAnswer::eNone;
    FriendSortWindow::eAnswer m_SortKind = FriendSortWindow::eAnswer::eNone;
    FriendSortWindow::eSortType m_SortType = FriendSortWindow::eSortType::eTime;
    eState m_State = eState::eMain;

    std::vector<Ref<FriendTableCellController>> m_ButtonArray;
    Ref<FriendTableBalloonController> m_Balloon;
    Ref<SceneObject> m_SortObject;
    Ref<FriendSortWindow> m_FriendSortWindow;
    Ref<FriendTableSortSelectWindow> m_SortSelectWindow;
    Ref<Label> m_LabelFilterState;
    Ref<SceneObject> m_ObjectFilter;
    Ref<Label> m_LabelFriendNum;
    Ref<SceneObject> m_ObjectNumButton;
    Ref<Label> m_LabelSortButton;
    Ref<SceneObject> m_ObjectSortButton;
    Ref<SceneObject> m_TouchBlocker;
    Ref<CastleEstateDispController> m_EstateDisp;
    Ref<Label> m_LabelEmpty;
    /// The order of the helper list.
    Ref<UnitEditSortSelectController> m_DeckSortWindow;
    /// What the helper list shows in place of the ally count.
    Ref<SceneObject> m_ObjectHelperInfo;

    CastleList::eState m_ParentState = CastleList::eState::eMax;
    std::vector<FriendPtr> m_FriendDataArray;
    std::vector<FriendPtr> m_FriendDispList;
    std::vector<MailPtr> m_MailArray;
    std::vector<LikePtr> m_IineHistoryArray;
    int m_SelectedDataIndex = -1;
    BalloonRowLift m_RowLift;
    FriendPtr m_CooprateFriend;
    int m_SelectedPref = -1;
    bool m_bSkipHelperSelect = false;
    /// The page waits for the icons' atlases before it shows its rows, with the busy sign while it does.
    bool m_bWaitIcons = false;
    bool m_bBusy = false;
    /// The helper row whose squad the detail window shows.
    FriendPtr m_DetailHelper;
    UnitEditListSort::eSortState m_DeckSortState = UnitEditListSort::eLevel;
    std::vector<RDHTypes::BattleUnitData> m_BattleFriendArray;
    std::vector<UnitPtr> m_BattleDispList;
    std::unordered_map<int, HelperUnitData> m_HelperUnitData;
    /// The windows of the states above, over the dimmer and m_TouchBlocker.
    ScreenModal m_Modal;
};

ENUM_NAMES(FriendTableListController::eState, eErrorDataEmpty, eMain, eSortSelect, eIncleaseLimit, eWaitDispInfoHelper,
           eWaitFriendPropose, eWaitFriendAccept, eWaitFriendDecline, eWaitFriendWithDraw, eWaitFriendCancel,
           eWaitMailGet, eWaitMailSendInfo, eWaitBattleGetFieldInfo, eWaitConfirmSortie, eErrorConfirmSortie,
           eErrorNormal, eErrorReturn, eWaitLoadAnim, eFriendDeleteError, eFriendDeleteConfirm, eWaitMailDelete,
           eSortSelect2);

}  // namespace tw
