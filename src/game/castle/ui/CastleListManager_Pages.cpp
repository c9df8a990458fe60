// The hub window's per-frame step: page answers, page changes behind the load animation, and back.
#include <algorithm>
#include <span>

#include "game/castle/CastleMainManager.h"
#include "game/castle/navi/CastleBottomTextController.h"
#include "game/castle/store/BuildingStoreListControler.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/friends/FriendSearchListController.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/net/GameServer.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ListControler.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

using ListState = CastleList::eState;
using eAnswerState = CastleList::eAnswerState;

namespace {

// The answers of the pages, as each page class numbers them.
namespace TopMenu {
// One numbering serves both the shop top and the battle top, and a number without a row in the
// table of the page shown does nothing. 17 and 26 have no row at all, because AnswerBattleTop
// reads them before the table.
constexpr int eShopMeal = 0, eShopCommerce = 1, eShopDecorate = 2, eShopCastle = 3, eShopBG = 4, eShopGacha = 10,
              eBattleTable = 13, eBattleUnitEdit = 14, eBattleCardEnpower = 15, eRaidTable = 16, ePointExchange = 17,
              eBattleCardSale = 18, eBattleCardTable = 19, eBattleGearSale = 20, eUpdateParam = 21, eGearTable = 22,
              eGearEnpower = 23, eRyoExchange = 24, eKomeZeniTrade = 25, eTicketExchange = 26;
}
namespace FriendTable {
// Shared by the pages that list lords. The route tables give each number its meaning per page: 4
// answers eCommanderDetail from the friend table, but eBattle from the table of allies for a
// battle.
constexpr int eMailReceive = 1, eMailSend = 2, eMailSendInfo = 3, eCommanderDetail = 4, eBuilding = 5, eVisit = 6,
              eDeckDetail = 7, eBack = 9, eBattle = 10;
}
namespace FriendTop {
constexpr int eList = 0, eApplication = 1, eSearch = 2, eMailReceive = 3, eMailSendList = 4, eRanking = 5,
              eIineHistory = 7, eVisitFriend = 8;
}
namespace QuestTop {
constexpr int eJumpShop = 1, eJumpBattleTable = 2, eJumpRaidTable = 3, eJumpGPS = 4, eJumpFriendSearch = 5,
              eJumpFriendList = 6, eJumpSearchTable = 7, eJumpOther = 8;
}
namespace RankingList {
// 2 and 3 reload rows and keep the lord on the ranking list, so AnswerRankingList takes them; the
// others go through kRankingList.
constexpr int eBack = 1, eGetTopRanking = 2, eGetOwnRanking = 3, eVisit = 4, eCommanderDetail = 5;
}
namespace PresentTop {
constexpr int ePointExchange = 0, eShowTreasure = 1, eShowPresents = 2, eCloseList = 3;
}
namespace BuildingStore {
constexpr int ePut = 0, eUpdateEstateDisp = 2;
}
namespace ShopRyo {
constexpr int eUpdateRyo = 1, eBack = 2;
}
namespace OtherTop {
constexpr int eProfile = 0, eGameSetting = 1, eTitle = 2;
}
/// The ranking top answers with the kind of ranking, the search list with the kind of search.
constexpr int kFirstRankingKind = 1, kLastRankingKind = 8;
// Kinds run from 0 to 2. Negative numbers never get this far, since UpdatePageAnswer drops them
// first.
constexpr int kLastFriendSearchKind = 2;

}  // namespace

// Null when the state has no page and also when its page is of another class, so callers test the
// result before asking it anything.
const ShopBuildingListControler* CastleListManager::CatalogueOf(eState state) const {
    return dynamic_cast<const ShopBuildingListControler*>(PageOf(state));
}

namespace {

// The states whose answer is a building id. The background shop is left out because its answer is
// a background or effect id, which AnswerBackgroundShop reads.
bool IsBuildingCatalogue(ListState state) {
    switch (state) {
        case ListState::eShopMeal:
        case ListState::eShopCommerce:
        case ListState::eShopDecorate:
        case ListState::eShopCastle:
        case ListState::eQuestBuildingShop:
        case ListState::eSpecialityBuildingShop: return true;
        default: return false;
    }
}

// Leaving one of these pages goes through the load animation, and a return from one to the battle
// top raises eBattleTable there.
bool IsBattleAllyPage(ListState state) {
    return state == ListState::eBattleFriendInvite || state == ListState::eBattleFriendTable ||
           state == ListState::eBattleMemberTable;
}

void FadeInCover() {
    // An animation already playing is left alone, so a change that follows closely on another does
    // not start the cover again.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsPlaying()) LoadAnimManager::Instance->FadeIn(true);
}

// Without a load animation manager the screen counts as covered. Otherwise both wait states that
// test this would never end.
bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace

// ---- The per-frame step ----

void CastleListManager::UpdateList() {
    if (static_cast<int>(m_State) < 0) return;
    // -1 means no answer. It stays so when the state is no page state or its page is not in the
    // window.
    int answer = -1;
    if (CastleList::IsPageState(m_State)) {
        if (auto* page = PageOf(m_State)) {
            // The page is stepped before it is asked, so an answer it gives in this step is acted
            // on in the same frame.
            page->UpdateMain();
            answer = page->GetAnswer();
        }
    }
    // This relies on the order of the enum: a state numbered above eWaitChangeAnim gets no
    // handling in this step, so one that needs a case below must not be numbered past it.
    if (static_cast<int>(m_State) > static_cast<int>(eState::eWaitChangeAnim)) return;
    switch (m_State) {
        case eState::eErrorFriendSearch: UpdateErrorFriendSearch(); return;
        case eState::eWaitLoadAnim: UpdateWaitLoadAnim(); return;
        case eState::eWaitChangeAnim: UpdateWaitChangeAnim(); return;
        default: break;
    }
    if (CastleList::IsPageState(m_State)) UpdatePageAnswer(m_State, answer);
}

// ---- What a page's answer leads to ----

/// One answer of a page and where it leads: another page behind the load animation, an answer for the town at once
/// or behind the load animation, back through the history, or fresh counters in the header.
struct CastleListManager::PageRoute {
    // The kind decides which field counts: ePage reads `page`, eAnimated and eNow read `value`,
    // and eBack and eRefresh read neither.
    enum class eGo { ePage, eAnimated, eNow, eBack, eRefresh };
    int answer;
    eGo go;
    eState page = eState::eMax;
    eAnswerState value = eAnswerState::eNone;
};

namespace {

using Route = CastleListManager::PageRoute;
using A = eAnswerState;

constexpr Route ToPage(int answer, ListState page) {
    return {answer, Route::eGo::ePage, page};
}
// The town gets this answer only once the cover is closed and no request is running; see
// UpdateWaitLoadAnim.
constexpr Route Animated(int answer, A value) {
    return {answer, Route::eGo::eAnimated, ListState::eMax, value};
}
// The answer is raised in the same frame and the window stays on its page, with no cover.
constexpr Route Now(int answer, A value) {
    return {answer, Route::eGo::eNow, ListState::eMax, value};
}
constexpr Route GoBack(int answer) {
    return {answer, Route::eGo::eBack};
}
constexpr Route Refresh(int answer) {
    return {answer, Route::eGo::eRefresh};
}

// For example, answer 0 pushes eShopTop on the history and leads to eShopMeal, while 21 only
// redraws the counters in the header.
constexpr Route kShopTop[] = {
    ToPage(TopMenu::eShopMeal, ListState::eShopMeal),
    ToPage(TopMenu::eShopCommerce, ListState::eShopCommerce),
    ToPage(TopMenu::eShopDecorate, ListState::eShopDecorate),
    ToPage(TopMenu::eShopCastle, ListState::eShopCastle),
    ToPage(TopMenu::eShopBG, ListState::eShopBG),
    Refresh(TopMenu::eUpdateParam),
    Animated(TopMenu::eRyoExchange, A::eRyoExchange),
    Animated(TopMenu::eKomeZeniTrade, A::eKomeZeniTrade),
};
constexpr Route kShopRyo[] = {GoBack(ShopRyo::eBack), Refresh(ShopRyo::eUpdateRyo)};
// Also serves the search for players who have a locked building, see RoutesOf.
constexpr Route kFriendTable[] = {
    Animated(FriendTable::eMailSend, A::eMailSend),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Now(FriendTable::eVisit, A::eVisitFriend),
    GoBack(FriendTable::eBack),
};
constexpr Route kFriendTop[] = {
    ToPage(FriendTop::eList, ListState::eFriendTable),
    ToPage(FriendTop::eApplication, ListState::eFriendApplication),
    ToPage(FriendTop::eSearch, ListState::eFriendSearchList),
    ToPage(FriendTop::eMailReceive, ListState::eFriendMailReceive),
    ToPage(FriendTop::eMailSendList, ListState::eFriendMailSendList),
    ToPage(FriendTop::eRanking, ListState::eRankingTop),
    ToPage(FriendTop::eIineHistory, ListState::eFriendIineHistory),
    Now(FriendTop::eVisitFriend, A::eVisitFriend),
};
/// The pages of other lords found: an application, a search's result, the likes received.
constexpr Route kFoundLords[] = {
    GoBack(FriendTable::eBack),
    Now(FriendTable::eVisit, A::eVisitFriend),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
};
constexpr Route kFriendMailReceive[] = {
    Animated(FriendTable::eMailReceive, A::eMailReceive),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Now(FriendTable::eVisit, A::eVisitFriend),
    GoBack(FriendTable::eBack),
};
constexpr Route kFriendMailSend[] = {
    GoBack(FriendTable::eBack),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Animated(FriendTable::eMailSend, A::eMailSend),
};
constexpr Route kFriendMailSendList[] = {
    Animated(FriendTable::eMailSendInfo, A::eMailSendInfo),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Now(FriendTable::eVisit, A::eVisitFriend),
    GoBack(FriendTable::eBack),
};
// The two exchanges are missing here on purpose: they open over the window and are no answer for
// the town.
constexpr Route kBattleTop[] = {
    Animated(TopMenu::eShopGacha, A::eGacha),           Animated(TopMenu::eBattleTable, A::eBattleTable),
    Animated(TopMenu::eBattleUnitEdit, A::eUnitEdit),   Animated(TopMenu::eBattleCardEnpower, A::eCardEnpower),
    Animated(TopMenu::eRaidTable, A::eRaidTable),       Animated(TopMenu::eBattleCardSale, A::eCardSale),
    Animated(TopMenu::eBattleCardTable, A::eCardTable), Animated(TopMenu::eBattleGearSale, A::eGearSale),
    Animated(TopMenu::eGearTable, A::eGearTable),       Animated(TopMenu::eGearEnpower, A::eGearEnpower),
};
// The mail answer is raised at once here, while the friend table and the mail page send it behind
// the load animation.
constexpr Route kBattleFriendInvite[] = {
    GoBack(FriendTable::eBack),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Now(FriendTable::eMailSend, A::eMailSend),
};
/// The ally chosen for a battle: his deck is looked at in the editor, and choosing him starts the battle.
constexpr Route kBattleFriendTable[] = {
    GoBack(FriendTable::eBack),
    Animated(FriendTable::eDeckDetail, A::eUnitEdit),
    Now(FriendTable::eCommanderDetail, A::eBattle),
};
constexpr Route kBattleMemberTable[] = {
    GoBack(FriendTable::eBack),
    Animated(FriendTable::eDeckDetail, A::eUnitEdit),
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Now(FriendTable::eVisit, A::eVisitFriend),
};
// eBattle starts a fight with the helper as eCPUBattle, and the deck opens in the unit editor as
// it does from the ally tables.
constexpr Route kBattleHelperList[] = {
    Now(FriendTable::eCommanderDetail, A::eCommanderDetail),
    Animated(FriendTable::eDeckDetail, A::eUnitEdit),
    GoBack(FriendTable::eBack),
    Now(FriendTable::eBattle, A::eCPUBattle),
};
// The jumps to pages of this window leave eQuestTop on the history, so back returns to the quests.
// The other jumps are answers for the town and push nothing.
constexpr Route kQuestTop[] = {
    ToPage(QuestTop::eJumpShop, ListState::eQuestBuildingShop),
    Animated(QuestTop::eJumpBattleTable, A::eBattleTable),
    Animated(QuestTop::eJumpRaidTable, A::eRaidTable),
    Now(QuestTop::eJumpGPS, A::eGPS),
    ToPage(QuestTop::eJumpFriendSearch, ListState::eFriendSearchList),
    ToPage(QuestTop::eJumpFriendList, ListState::eFriendTable),
    Animated(QuestTop::eJumpSearchTable, A::eSearchTable),
    ToPage(QuestTop::eJumpOther, ListState::eOtherTop),
};
constexpr Route kOtherTop[] = {
    Animated(OtherTop::eProfile, A::eProfile),
    Animated(OtherTop::eGameSetting, A::eGameSetting),
    Animated(OtherTop::eTitle, A::eTitle),
};
constexpr Route kRankingList[] = {
    GoBack(RankingList::eBack),
    Now(RankingList::eVisit, A::eVisitOtherTown),
    Now(RankingList::eCommanderDetail, A::eCommanderDetail),
};

/// The answers of the pages that only lead somewhere; the others are read by a function of their own.
std::span<const Route> RoutesOf(ListState state) {
    // The spans refer to arrays at namespace scope, so they stay valid after the return.
    switch (state) {
        case ListState::eShopTop: return kShopTop;
        case ListState::eShopRyo: return kShopRyo;
        case ListState::eShopPlayerSearch:
        case ListState::eFriendTable: return kFriendTable;
        case ListState::eFriendTop: return kFriendTop;
        case ListState::eFriendApplication:
        case ListState::eFriendSearch:
        case ListState::eFriendIineHistory: return kFoundLords;
        case ListState::eFriendMailReceive: return kFriendMailReceive;
        case ListState::eFriendMailSend: return kFriendMailSend;
        case ListState::eFriendMailSendList: return kFriendMailSendList;
        case ListState::eBattleTop: return kBattleTop;
        case ListState::eBattleFriendInvite: return kBattleFriendInvite;
        case ListState::eBattleFriendTable: return kBattleFriendTable;
        case ListState::eBattleMemberTable: return kBattleMemberTable;
        case ListState::eBattleHelperList: return kBattleHelperList;
        case ListState::eQuestTop: return kQuestTop;
        case ListState::eOtherTop: return kOtherTop;
        case ListState::eRankingList: return kRankingList;
        // An empty span matches no answer, so FollowRoute ignores whatever a state without a table
        // sends.
        default: return {};
    }
}

}  // namespace

// No page answers with a negative number: that is a frame without an answer.
void CastleListManager::UpdatePageAnswer(eState state, int answer) {
    if (answer < 0) return;
    switch (state) {
        case eState::eShopBG: return AnswerBackgroundShop(state, answer);
        case eState::eShopBuildingCooper: return AnswerCooperChoice(answer);
        case eState::eBattleTop: return AnswerBattleTop(answer);
        case eState::eRankingTop: return AnswerRankingTop(answer);
        case eState::eRankingList: return AnswerRankingList(answer);
        case eState::eFriendSearchList: return AnswerFriendSearchList(state, answer);
        // Presents and treasure are two views of one place and send the same answers.
        case eState::ePresentTop:
        case eState::eTreasureTop: return AnswerPresentTop(answer);
        case eState::eBuildingStore: return AnswerBuildingStore(state, answer);
        default: break;
    }
    // Here the answer is a building id and not a button number, so it must not be looked up in a
    // route table.
    if (IsBuildingCatalogue(state)) return AnswerBuildingCatalogue(state, answer);
    FollowRoute(RoutesOf(state), answer);
}

void CastleListManager::FollowRoute(std::span<const PageRoute> routes, int answer) {
    // The first matching row wins, so an answer may stand only once in a table.
    const auto route =
        std::find_if(routes.begin(), routes.end(), [answer](const Route& r) { return r.answer == answer; });
    // An answer without a row is dropped: 1 from the friend table, for instance, does nothing, as
    // kFriendTable has no row for it.
    if (route == routes.end()) return;
    switch (route->go) {
        case Route::eGo::ePage: return PushPage(route->page);
        case Route::eGo::eAnimated: return TransitionWithLoadAnim(route->value);
        // The state does not change, so the page goes on running. A later answer replaces this one
        // if the town has not read it yet.
        case Route::eGo::eNow: m_AnswerState = route->value; return;
        case Route::eGo::eBack: return Back();
        case Route::eGo::eRefresh: return RefreshCounters();
    }
}

void CastleListManager::PushPage(eState next) {
    // Pushed before the change starts, because ChangeStateWithLoadAnim replaces m_State with the
    // wait state, and back would then lead there.
    m_StateStack.push_back(m_State);
    ChangeStateWithLoadAnim(next);
}

// The catalogue of backgrounds sells both backgrounds and effects; the town asks which was bought.
void CastleListManager::AnswerBackgroundShop(eState state, int answer) {
    // The page stays current although it is pushed. The entry lets the town find it again with
    // GetAndDeleteListForStackState after a preview or a placement.
    m_StateStack.push_back(m_State);
    const ShopBuildingListControler* catalogue = CatalogueOf(state);
    m_bUseHoujuForBuilding = catalogue && catalogue->IsUseHouju();
    // Only the id of the kind bought is written and the other keeps its earlier value, so the
    // answer state decides which of the two is current.
    if (catalogue && catalogue->IsEffect()) {
        m_SelectedEffectID = answer;
        m_AnswerState = eAnswerState::eEffectAnswer;
        return;
    }
    m_SelectedBGID = answer;
    m_AnswerState = eAnswerState::eBGAnswer;
}

void CastleListManager::AnswerCooperChoice(int answer) {
    if (answer == FriendTable::eCommanderDetail) {
        m_AnswerState = eAnswerState::eCommanderDetail;
    } else if (answer == FriendTable::eBuilding) {
        // The building was chosen on the catalogue before the ally.
        if (auto* catalogue = PageOf(m_OldState)) m_SelectedBuildingID = catalogue->GetAnswer();
        // Nothing is pushed here: the catalogue went on the history when it opened this page. The
        // gem flag was also set then and still belongs to this building.
        m_AnswerState = eAnswerState::eBuildingAnswer;
    }
}

// The two exchanges open over the window, which stays on the battle top.
void CastleListManager::AnswerBattleTop(int answer) {
    const Ref<TownScreen> town = TownScreen::Instance;
    if (answer == TopMenu::ePointExchange) {
        // The argument is false from the battle top and true from the present pages.
        if (town) town->OpenPointExchange(false);
    } else if (answer == TopMenu::eTicketExchange) {
        if (town) town->OpenTicketExchange(false);
    } else {
        FollowRoute(kBattleTop, answer);
    }
}

void CastleListManager::AnswerRankingTop(int answer) {
    // Kinds 1 to 8 pass; anything else is ignored.
    if (answer < kFirstRankingKind || answer > kLastRankingKind) return;
    // Kept in a member because the request goes out some frames later, once the cover has closed.
    m_RankingKind = answer;
    PushPage(eState::eRankingList);
}

void CastleListManager::AnswerRankingList(int answer) {
    if (answer == RankingList::eGetTopRanking) {
        // Loads the top 100 again from row 0. The page is not left, so this waits in
        // eWaitRenewalRanking and not in the state used on arrival.
        KickRankingGetList(BEGIN_RANKING_NO, END_RANKING_NO, eState::eWaitRenewalRanking);
    } else if (answer == RankingList::eGetOwnRanking) {
        // Starts three rows above the lord's own rank and never below 0: rank 10 asks for 5 rows
        // from 7, rank 2 for 5 rows from 0.
        KickRankingGetList(std::max(m_OwnRanking.rank - OWN_RANKING_ABOVE, 0), OWN_RANKING_ROWS,
                           eState::eWaitRenewalRanking);
    } else {
        FollowRoute(kRankingList, answer);
    }
}

// The answer is the kind of search; the page holds what was typed or chosen for it.
void CastleListManager::AnswerFriendSearchList(eState state, int answer) {
    if (answer > kLastFriendSearchKind) return;
    m_SearchKind = answer;
    // The query is copied now because this page is deleted under the cover before the search is
    // sent. If the page is of another class, the earlier query stays.
    if (const auto* search = dynamic_cast<const FriendSearchListController*>(PageOf(state))) {
        SetFriendSearchQuery(static_cast<uint32_t>(search->GetSearchPlayerID()), search->GetSearchPref());
    }
    PushPage(eState::eFriendSearch);
}

void CastleListManager::AnswerPresentTop(int answer) {
    switch (answer) {
        case PresentTop::ePointExchange:
            if (const Ref<TownScreen> town = TownScreen::Instance) town->OpenPointExchange(true);
            return;
        // The two views swap without the load animation, and nothing is pushed here, so back does
        // not step through the swaps.
        case PresentTop::eShowTreasure: return Setup(eState::eTreasureTop, false);
        case PresentTop::eShowPresents: return Setup(eState::ePresentTop, false);
        // Takes the same way as the close button, so a page that may not be left refuses here too.
        case PresentTop::eCloseList: return OnClickCloseButton_Proc();
        default: return;
    }
}

void CastleListManager::AnswerBuildingStore(eState state, int answer) {
    // The lord stays in the store; only the counters in the header change.
    if (answer == BuildingStore::eUpdateEstateDisp) return RefreshCounters();
    if (answer != BuildingStore::ePut) return;
    if (const auto* store = dynamic_cast<const BuildingStoreListControler*>(PageOf(state))) {
        // Copied before the answer is raised, so the town finds the data when it reacts to
        // eBuildingStore.
        m_SelectedStrageData = store->GetSelectedStorageData();
    }
    m_AnswerState = eAnswerState::eBuildingStore;
}

// The answer is the building chosen. One still locked leads to the lords who have it.
void CastleListManager::AnswerBuildingCatalogue(eState state, int answer) {
    const BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // Set on all three ways out of this function: the search for a locked building, the choice of
    // an ally, and the direct answer.
    m_SelectedBuildingID = answer;
    // Returns before the payment is read, so the gem flag still holds the value of an earlier
    // choice on the search page.
    if (!locks.IsOpend(answer)) return PushPage(eState::eShopPlayerSearch);
    const ShopBuildingListControler* catalogue = CatalogueOf(state);
    m_bUseHoujuForBuilding = catalogue && catalogue->IsUseHouju();
    // A building raised with an ally waits for the ally to be chosen; the choice reads the catalogue again.
    if (catalogue && catalogue->IsCooper()) return PushPage(eState::eShopBuildingCooper);
    // The catalogue stays current and is pushed as well, so that the town can return to it after
    // placing the building.
    m_StateStack.push_back(m_State);
    m_AnswerState = eAnswerState::eBuildingAnswer;
}

void CastleListManager::UpdateErrorFriendSearch() {
    // Waits here, frame after frame, until the lord has closed the message.
    if (!m_SearchError.Dismissed()) return;
    // Back works from m_State, so the window first poses as the page it was heading for. After a
    // failed search from eFriendSearchList, m_State becomes eFriendSearch and Back pops
    // eFriendSearchList.
    m_State = m_NextState;
    Back();
}

void CastleListManager::UpdateWaitLoadAnim() {
    // Both must hold: the cover is closed and GameServer::IsCalcRequest() reports nothing running.
    // Until then the answer stays in m_AnswerBuf.
    if (!IsCovered() || GameServer::IsCalcRequest()) return;
    m_AnswerState = m_AnswerBuf;
    // The window returns to the page it left, so that page runs again if the town keeps the window
    // open.
    m_State = m_OldState;
    kit::ShowBusy(false);
}

// ---- Page changes ----

void CastleListManager::ChangeStateForMainManager(eState nextState) {
    // Meant for a page state: m_State is pushed as it stands, and in the middle of a change that
    // is the wait state.
    m_StateStack.push_back(m_State);
    ChangeStateWithLoadAnim(nextState);
}

void CastleListManager::ChangeStateWithLoadAnim(eState next) {
    m_NextState = next;
    // Must be read before m_State is overwritten: the old page is taken down through m_OldState,
    // and the arrival picks its way by it.
    m_OldState = m_State;
    m_State = eState::eWaitChangeAnim;
    FadeInCover();
}

void CastleListManager::TransitionWithLoadAnim(eAnswerState answer) {
    // Held back until the cover is closed, so the town does not act while the page can still be
    // seen.
    m_AnswerBuf = answer;
    FadeInCover();
    m_OldState = m_State;
    m_State = eState::eWaitLoadAnim;
}

void CastleListManager::ShowBackButton() {
    // Callers push or pop first, so the button matches the history of the page that is coming.
    if (m_BackButton) m_BackButton->SetActive(!m_StateStack.empty());
}

void CastleListManager::UpdateWaitChangeAnim() {
    if (!IsCovered()) return;
    // The old page stays on screen while the cover closes and is taken down only behind it. Its
    // saved scroll position is not touched, unlike in ChangeState.
    if (auto* old = PageOf(m_OldState)) {
        old->Delete();
        old->Object()->SetActive(false);
    }
    ShowBackButton();
    const eState next = m_NextState;
    // Pages that need server data start a request here and arrive later, from its callback. The
    // others arrive in this frame.
    switch (next) {
        case eState::eShopBuildingCooper:
            // Emptied before the request, so rows fetched for another page are not left in the
            // list.
            m_FriendList.clear();
            KickFriendGetCandidate();
            break;
        case eState::eShopPlayerSearch: KickSearchBySpeciality(); break;
        case eState::eFriendTable:
        case eState::eFriendApplication:
        case eState::eBattleFriendInvite:
            m_FriendList.clear();
            KickFriendGetList();
            break;
        case eState::eFriendSearch: KickFriendSearch(); break;
        case eState::eFriendMailReceive: KickFriendGetMailList(); break;
        case eState::eFriendIineHistory: KickFriendGetLikeList(); break;
        case eState::eFriendMailSendList: KickFriendGetMailSendList(); break;
        case eState::eBattleFriendTable:
        case eState::eBattleMemberTable: KickBattleGetTurnInfo(); break;
        case eState::eRankingList:
            // The first load fetches 100 rows from row 0 and waits in a state of its own, apart
            // from a reload on the page.
            KickRankingGetList(BEGIN_RANKING_NO, END_RANKING_NO, eState::eWaitRankingGetList);
            break;
        case eState::eBattleHelperList:
            m_FriendList.clear();
            // During the tutorial ArriveTutorialHelper takes the place of the request for
            // candidates.
            if (TutorialFlow::Instance) {
                ArriveTutorialHelper();
            } else {
                KickFriendGetCandidate();
            }
            break;
        case eState::eBattleTop:
            // Coming back from an ally page does not end at the battle top: the page is shown
            // without setup and the town is told to open the battle table. From the helper list
            // the answer is eUnitSelect.
            if (IsBattleAllyPage(m_OldState)) {
                ArriveWithoutSetup(next, eAnswerState::eBattleTable);
            } else if (m_OldState == eState::eBattleHelperList) {
                ArriveWithoutSetup(next, eAnswerState::eUnitSelect);
            } else {
                Arrive(next);
            }
            break;
        // This holds for an arrival through the load animation. A plain step back goes through
        // ChangeState, which does set the quest page up.
        case eState::eQuestTop: ArriveWithoutSetup(next, eAnswerState::eUnitSelect); break;
        case eState::eSpecialityBuildingShop:
            // The page arrives first: pages write their own hints in the bottom line, so the
            // building's text has to come after its setup.
            Arrive(next);
            ShowSpecialityBuildingHint();
            break;
        default: Arrive(next); break;
    }
}

// The catalogue of a speciality's building tells in the hint line what kind of building it is.
void CastleListManager::ShowSpecialityBuildingHint() {
    if (!m_BottomText) return;
    // Goes from the chosen speciality to its building and then to that building's text. If either
    // is not found, the hint line stays as it was.
    const auto speciality = SpecialityParam::Get(ShopBuildingListControler::GetSpecialityID());
    const auto building = speciality ? BuildingParam::Get(speciality->m_BuildingID) : nullptr;
    if (building) m_BottomText->UpdateText(building->m_Item);
}

void CastleListManager::Arrive(eState next) {
    if (auto* page = PageOf(next)) {
        // Filled before it is shown, so the page does not appear with old contents.
        page->Setup(next);
        page->Object()->SetActive(true);
    } else {
        UncoverWithoutPage();
    }
    m_State = next;
    ApplyLayout(next);
}

void CastleListManager::UncoverWithoutPage() {
    // A state whose page is not in the window has nobody to end the load animation; the window does, so that the
    // lord is not left under the cover and can go back.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsPlaying()) LoadAnimManager::Instance->FadeOut(true);
}

void CastleListManager::ArriveWithoutSetup(eState next, eAnswerState answer) {
    if (auto* page = PageOf(next)) {
        // Setup is skipped because the answer below sends the lord on to another screen.
        page->Object()->SetActive(true);
    } else {
        UncoverWithoutPage();
    }
    m_AnswerState = answer;
    m_State = next;
    ApplyLayout(next);
}

// The direct change, used for a plain step back. No cover was raised, so a state without a page
// needs no uncovering here.
void CastleListManager::ChangeState(eState next) {
    m_NextState = next;
    m_OldState = m_State;
    if (auto* old = PageOf(m_OldState)) {
        old->Delete();
        // A page left by going back forgets its scroll position: 0 is the top, which
        // RestoreScrollPosition leaves alone.
        m_PosSaveScrollBar[static_cast<size_t>(m_OldState)] = 0;
        old->Object()->SetActive(false);
    }
    ShowBackButton();
    if (auto* page = PageOf(next)) {
        page->Setup(next);
        page->Object()->SetActive(true);
        // The rows have just changed, so the panel must measure its contents afresh instead of
        // scrolling by the old bounds.
        if (auto panel = page->GetDraggablePanel()) panel->InvalidateBounds();
    }
    m_State = next;
    ApplyLayout(next);
}

CastleListManager::eState CastleListManager::GetAndDeleteListForStackState(eState state) {
    // Entries above the one sought are lost too: with eShopTop, eShopMeal, eShopBuildingCooper on
    // the history, asking for eShopMeal leaves only eShopTop. A state that is not there empties
    // the whole history, so ask IsStateStack first if it must survive.
    while (!m_StateStack.empty()) {
        const eState popped = m_StateStack.back();
        m_StateStack.pop_back();
        if (popped == state) return popped;
    }
    return eState::eMax;
}

bool CastleListManager::IsStateStack(eState state) const {
    return std::find(m_StateStack.begin(), m_StateStack.end(), state) != m_StateStack.end();
}

// ---- Back and close ----

void CastleListManager::OnClickBackButton() {
    // In a wait state there is no current page to leave; the press waits for the page to arrive.
    if (!CastleList::IsPageState(m_State)) return;
    Back();
}

void CastleListManager::Back() {
    // A change is already under way; going back now would pop a second entry and replace its
    // target.
    if (m_State == eState::eWaitChangeAnim) return;
    // A state without a page counts as one that may be left.
    if (auto* page = PageOf(m_State); page && !page->IsClosable()) {
        // A page that refuses with a window of its own (the present box's tip on gold) needs no error over it.
        const bool ownWindow =
            CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->isDisplayed();
        if (ErrorWindow::Instance && !ownWindow) {
            ErrorWindow::Instance->SetText("総大将を設定してください");
            ErrorWindow::Instance->Open("UI_main_text_030");
        }
        // A refusal leaves the history and the state as they were.
        return;
    }
    // With nothing to return to, back means the same to the town as close.
    if (m_StateStack.empty()) {
        m_AnswerState = eAnswerState::eBack;
        return;
    }
    if (IsBattleAllyPage(m_State) || m_State == eState::eBattleHelperList) {
        const auto town = CastleMainManager::Instance;
        if (town && town->BootBattleTableFromMainFlag) {
            // The history is left alone here, unlike below. The arrival then sees which page was
            // left and raises eBattleTable or eUnitSelect.
            ChangeStateWithLoadAnim(eState::eBattleTop);
        } else {
            const eState popped = m_StateStack.back();
            m_StateStack.pop_back();
            ChangeStateWithLoadAnim(popped);
        }
        // Set on both ways back, whichever page comes next.
        SortieSelection::options.isSyncBattleHelperSortState = true;
        return;
    }
    // The consecutive-battle list opens in place of an earlier page, so nothing is popped:
    // BackConsecutiveBattleTable takes the entry when the lord returns from that list.
    if (m_State == eState::eRankingTop && m_fromConsecutiveList) {
        if (const Ref<TownScreen> town = TownScreen::Instance) town->OpenConsecutiveList();
        BattleTableScreen::opening.initSelected = false;
        // Cleared even without a town screen, so the next back from the ranking top follows the
        // history.
        m_fromConsecutiveList = false;
        return;
    }
    // Popped before the speciality page is handled, so its entry goes from the history although
    // the page popped is not shown. The town opens the speciality table instead.
    const eState popped = m_StateStack.back();
    m_StateStack.pop_back();
    if (m_State == eState::eSpecialityBuildingShop) {
        // The state stays as it is: the cover only starts to close here, and the answer is raised
        // without waiting for it.
        FadeInCover();
        m_AnswerState = eAnswerState::eSpecialityTable;
        return;
    }
    ChangeState(popped);
}

void CastleListManager::OnClickCloseButton() {
    // Outside a page state the close button waits, as the back button does.
    if (!CastleList::IsPageState(m_State)) return;
    OnClickCloseButton_Proc();
}

void CastleListManager::OnClickCloseButton_Proc() {
    if (m_State == eState::eWaitChangeAnim) return;
    // Refuses silently, where Back shows a message.
    if (auto* page = PageOf(m_State); page && !page->IsClosable()) return;
    // Closing drops the pending battle entry. A new object is put in place, so whoever still holds
    // the old pointer keeps its data.
    GlobalData::GetInstance().tempBattleEntryInfo = std::make_shared<GlobalData::TempBattleEntryInfo>();
    // The quest page is cleared even when another page is current.
    if (auto* quest = PageOf(eState::eQuestTop)) quest->Delete();
    m_AnswerState = eAnswerState::eBack;
}

void CastleListManager::BackConsecutiveBattleTable() {
    m_OldState = m_State;
    // With an empty history the window stays on its current page and only sets it up again.
    if (!m_StateStack.empty()) {
        m_State = m_StateStack.back();
        m_StateStack.pop_back();
    }
    auto* current = PageOf(m_State);
    if (current) current->Setup(m_State);
    // After the setup, so that the page returned to is the one left showing.
    ShowOnlyPage(m_State);
    ApplyLayout(m_State);
}

}  // namespace tw
