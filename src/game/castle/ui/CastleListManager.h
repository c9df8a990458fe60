// The castle town's hub menu window: a frame with a title picture, tab rows, estate counters, back and close buttons
// and a body that shows one page at a time. The lord moves from page to page inside it; the window keeps the page
// history for the back button, hides every page change behind the load animation, fetches what the arriving page
// needs, and turns page answers into one answer for the town screen.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/data/GlobalData.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/ui/CastleListState.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class CastleBottomTextController;

class CastleEstateDispController;
class CastleMenuListController;
class Label;
class Sprite;
class ShopBuildingListControler;
class RDHBase;
namespace RDHTypes {
struct Friendship;
}

/// The window never closes itself: every answer, eBack included, is acted on by the town screen, which closes or hides
/// the window as it needs. Its history survives closing, so the town screen can come back to the page it left after a
/// placement or a preview (GetAndDeleteListForStackState, then Setup without clearing).
class CastleListManager : public CommonWindowController {
    COMPONENT(CastleListManager, CommonWindowController);

public:
    using eState = CastleList::eState;
    using eTabState = CastleList::eTabState;
    using eAnswerState = CastleList::eAnswerState;
    using FriendshipPtr = std::shared_ptr<RDHTypes::Friendship>;

    /// An ally recently used as a battle helper.
    using BattleHelperData = GlobalData::BattleHelperData;
    using BattleHelperList = std::vector<BattleHelperData>;
    /// One answer of a page and where it leads; the pages' tables are kept beside the code that reads them.
    struct PageRoute;

    static constexpr int TAB_DEPTH_FRONT = 20;
    static constexpr int TAB_DEPTH_BACK = 9;
    /// The third tab of the three-tab row when it is not selected.
    static constexpr int TAB_DEPTH_BACK_THIRD = 8;
    static constexpr const char* TAB_SPRITENAME_YELLOW = "UI_main_window_menu_tab02";
    static constexpr const char* TAB_SPRITENAME_BLACK = "UI_main_window_menu_tab03";
    static constexpr Vector3 DEFAULT_TAB_POSITION{-27, 270, 0};
    static constexpr Vector3 PRESENT_BOX_TAB_POSITION{120, 196, 0};
    static constexpr int BEGIN_RANKING_NO = 0;
    static constexpr int END_RANKING_NO = 100;
    static constexpr int BATTLE_HELPER_MAX = 32;
    /// A reload around the lord's own rank asks for this many rows, from this many above it.
    static constexpr int OWN_RANKING_ROWS = 5;
    static constexpr int OWN_RANKING_ABOVE = 3;
    /// The own rank of a series or one-to-one ranking without a result of the lord's.
    static constexpr int kUnranked = 9999;

    /// The lord's own place and score in the ranking shown.
    struct OwnRanking {
        int rank = 0;
        int value = 0;
    };
    /// The title picture of each page state 0 to 44.
    static const std::array<const char*, 45> TITLE_SPRITENAME_ARRAY;

    static inline Ref<CastleListManager> Instance;

    /// Sets the window up on a page with a new, empty history.
    void Setup(eState state) { Setup(state, true); }
    /// Sets the window up on a page: every page is set up for it (and hides itself unless it serves it), the strips
    /// are laid out, and a saved scroll position of the page is restored. eConsecutiveRankingTop shows the ranking top
    /// with the back button, for the consecutive-battle list.
    void Setup(eState state, bool clearStack);
    /// Puts a page's list back where it was scrolled to when the page was left; nothing when it was at the top.
    void RestoreScrollPosition(eState state);
    /// The per-frame step, while the window is open.
    void UpdateList();
    /// While the window is fully open: the pending answer, cleared by the read. Otherwise eNone, and it is kept.
    eAnswerState GetAnswerState();
    eState GetState() const { return m_State; }
    eState GetOldState() const { return m_OldState; }
    eTabState GetTabState() const { return m_TabState; }
    /// Pushes the current page on the history and changes page behind the load animation.
    void ChangeStateForMainManager(eState nextState);
    /// Pops history entries until `state` is popped and returns it; eMax when the history runs out first.
    eState GetAndDeleteListForStackState(eState state);
    bool IsStateStack(eState state) const;
    const std::vector<eState>& stateStack() const { return m_StateStack; }

    BuildingParam::eID GetSelectedBuildingID() const { return m_SelectedBuildingID; }
    BGParam::eID GetSelectedBGID() const { return m_SelectedBGID; }
    CastleEffectParam::eID GetSelectedEffectID() const { return m_SelectedEffectID; }
    const std::optional<RDHTypes::BuildingStorageData>& GetSelectedBuildingStorageData() const {
        return m_SelectedStrageData;
    }
    /// Whether the chosen building is paid with gems, as the building catalogue says.
    bool IsUseHoujuForBuilding() const { return m_bUseHoujuForBuilding; }

    /// Raises eBack unless a page change is under way or the current page may not be left.
    void OnClickCloseButton_Proc();
    /// Back from the consecutive-battle list to the page on top of the history, without the load animation.
    void BackConsecutiveBattleTable();
    /// The current page's answer, in a page state with a page; false otherwise.
    bool IsReturnTitleEnable() const;
    bool fromConsecutiveList() const { return m_fromConsecutiveList; }

    /// Records a use of a battle helper: an ally already listed is replaced in place (false); otherwise it is appended
    /// and the oldest of more than 32 dropped (true).
    bool AddBattleHelperList(const BattleHelperData& data);
    /// False while the ally was used less than an hour before `nowTime`.
    bool IsUsableHelper(int userID, DateTime nowTime) const;
    const BattleHelperList& battleHelperList() const { return *m_BattleHelperList; }

    /// The present-page layout when true, the normal one when false.
    void SetupOtherObject(bool isPresentTop);
    /// What the search page asks for: the player id as the lord typed it (scrambled, as ids are shown) and the
    /// prefecture chosen. The search itself is sent when the window arrives at the search results.
    void SetFriendSearchQuery(uint32_t typedPlayerID, int prefecture) {
        m_SearchPlayerID = typedPlayerID;
        m_SearchLocation = prefecture;
    }
    /// The ally chosen on the cooperation page for a cooperation building; none until one is chosen.
    FriendshipPtr GetCooperateFriend() const;
    const OwnRanking& GetOwnRanking() const { return m_OwnRanking; }
    /// The lord's own place and score in a ranking reply of a kind (the ranking top's numbering): the movement is
    /// shown in thousands, and a series or one-to-one ranking without a result of the lord's is unranked.
    static OwnRanking OwnRankingOf(RDHBase& reply, int kind);
    Ref<CastleMenuListController> GetPage(eState state) const;

    // Handlers of the window's buttons.
    void OnClickBackButton();
    void OnClickCloseButton();
    /// The tabs, which the layout's OnClickTab dispatches by the tab's name.
    void OnYellow();
    void OnPink();
    void OnBlue();
    void OnClickScrollBar();

protected:
    void Awake() override;
    void OnEnable() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void CollectPages();
    CastleMenuListController* PageOf(eState state) const;
    /// The building catalogue when it serves the state.
    const ShopBuildingListControler* CatalogueOf(eState state) const;
    void ShowOnlyPage(eState state);
    void UpdatePageAnswer(eState state, int answer);
    void FollowRoute(std::span<const PageRoute> routes, int answer);
    /// Goes to another page behind the load animation; back returns here.
    void PushPage(eState next);
    // The pages whose answers carry a choice, or act without leaving the page.
    void AnswerBackgroundShop(eState state, int answer);
    void AnswerCooperChoice(int answer);
    void AnswerBattleTop(int answer);
    void AnswerRankingTop(int answer);
    void AnswerRankingList(int answer);
    void AnswerFriendSearchList(eState state, int answer);
    void AnswerPresentTop(int answer);
    void AnswerBuildingStore(eState state, int answer);
    void AnswerBuildingCatalogue(eState state, int answer);
    void ApplyLayout(eState state);
    void SetupTab(eTabState tab);
    /// Shows the tab and tells the current page; nothing outside a page state.
    void ChangeTab(eTabState tab);
    void RefreshCounters();

    // Page changes.
    void ChangeStateWithLoadAnim(eState next);
    void TransitionWithLoadAnim(eAnswerState answer);
    void ChangeState(eState next);
    void UpdateWaitChangeAnim();
    void UpdateWaitLoadAnim();
    void UpdateErrorFriendSearch();
    void Arrive(eState next);
    /// Arrives at the next page with the rows of the last search.
    void ArriveWithFriends();
    void ShowSpecialityBuildingHint();
    void ArriveWithoutSetup(eState next, eAnswerState answer);
    void UncoverWithoutPage();
    void Back();
    void ShowBackButton();
    void SaveScrollPosition(eState state);

    // Requests; each enters its wait state with the busy indicator shown, and each callback hides it on every outcome.
    void KickFriendGetList();
    void KickFriendGetCandidate();
    void KickFriendSearch();
    void KickSearchBySpeciality();
    void KickFriendGetMailList();
    void KickFriendGetMailSendList();
    void KickFriendGetLikeList();
    void KickBattleGetTurnInfo();
    void KickRankingGetList(int offset, int limit, eState waitState);
    void ArriveTutorialHelper();
    void WaitFor(eState waitState);
    /// A request failed: back to the page the lord came from.
    void ReturnToOldPage();
    void ShowSearchError(const std::string& text);
    void CallbackFriendGetList(RDHBase& reply);
    void CallbackFriendGetCandidate(RDHBase& reply);
    void CallbackFriendGetMailList(RDHBase& reply);
    void CallbackFriendGetMailSendList(RDHBase& reply);
    void CallbackFriendGetLikeList(RDHBase& reply);
    void CallbackBattleGetTurnInfo(RDHBase& reply);
    void CallBackFriendSearch(RDHBase& reply, int kind);
    void CallbackSeachBySpeciality(RDHBase& reply);
    void CallBackRankingGetList(RDHBase& reply, int kind);

    eState m_State = eState::eMax;
    eState m_NextState = eState::eMax;
    /// The message of a failed search for allies.
    ErrorMessage m_SearchError;
    eState m_OldState = eState::eMax;
    std::vector<eState> m_StateStack;
    eTabState m_TabState = eTabState::eMax;
    std::array<float, CastleList::LIST_MAX> m_PosSaveScrollBar{};
    std::array<Ref<CastleMenuListController>, CastleList::LIST_MAX> m_ListControllerArray;

    Ref<SceneObject> m_SpriteMainWindowBack;
    Ref<SceneObject> m_MenuObjectMain;
    Ref<Sprite> m_SpriteListBack;
    Ref<Sprite> m_SpriteTitle;
    Ref<SceneObject> m_TabObject;
    Ref<Sprite> m_SpriteTabYellow;
    Ref<Sprite> m_SpriteTabTextYellow;
    Ref<Label> m_LabelTabTextYellow;
    Ref<Sprite> m_SpriteTabPink;
    Ref<Sprite> m_SpriteTabTextPink;
    Ref<Label> m_LabelTabTextPink;
    Ref<SceneObject> m_Tab3Object;
    Ref<Sprite> m_SpriteTab3Yellow;
    Ref<Label> m_LabelTab3TextYellow;
    Ref<Sprite> m_SpriteTab3Pink;
    Ref<Label> m_LabelTab3TextPink;
    Ref<Sprite> m_SpriteTab3Blue;
    Ref<Label> m_LabelTab3TextBlue;
    Ref<CastleEstateDispController> m_ParamObjectShop;
    Ref<CastleEstateDispController> m_ParamObjectFriend;
    Ref<CastleEstateDispController> m_ParamObjectStore;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_PresentTreasureBoxSwitcher;
    /// The hint line along the bottom, which the pages show their states' hints in.
    Ref<CastleBottomTextController> m_BottomText;
    Ref<SceneObject> m_BackButton;
    Ref<SceneObject> m_CloseButton;
    Ref<SceneObject> m_SortButton;

    BuildingParam::eID m_SelectedBuildingID = -1;
    BGParam::eID m_SelectedBGID = -1;
    CastleEffectParam::eID m_SelectedEffectID = -1;
    std::optional<RDHTypes::BuildingStorageData> m_SelectedStrageData;
    bool m_bUseHoujuForBuilding = false;
    eAnswerState m_AnswerState = eAnswerState::eNone;
    eAnswerState m_AnswerBuf = eAnswerState::eNone;
    std::vector<FriendshipPtr> m_FriendList;
    std::vector<FriendshipPtr> m_Candidates;
    BattleHelperList m_OwnHelperList;
    /// The window's own list, or the session state's once the window has taken that over.
    BattleHelperList* m_BattleHelperList = &m_OwnHelperList;
    bool m_fromConsecutiveList = false;
    /// The choices of the search and ranking top pages behind the page change under way.
    int m_SearchKind = 0;
    uint32_t m_SearchPlayerID = 0;
    int m_SearchLocation = 0;
    int m_RankingKind = 0;
    OwnRanking m_OwnRanking;
};

}  // namespace tw
