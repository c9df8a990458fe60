// The hub window's per-frame step: page answers, page changes behind the load animation, and back.
#include <algorithm>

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

using eState = CastleList::eState;
using eAnswerState = CastleList::eAnswerState;

namespace {

// The answers of the pages, as each page class numbers them.
namespace TopMenu {
constexpr int eShopMeal = 0, eShopCommerce = 1, eShopDecorate = 2, eShopCastle = 3, eShopBG = 4, eShopGacha = 10,
              eBattleTable = 13, eBattleUnitEdit = 14, eBattleCardEnpower = 15, eRaidTable = 16, ePointExchange = 17,
              eBattleCardSale = 18, eBattleCardTable = 19, eBattleGearSale = 20, eUpdateParam = 21, eGearTable = 22,
              eGearEnpower = 23, eRyoExchange = 24, eKomeZeniTrade = 25, eTicketExchange = 26;
}
namespace FriendTable {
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

}  // namespace

const ShopBuildingListControler* CastleListManager::CatalogueOf(eState state) const {
    return dynamic_cast<const ShopBuildingListControler*>(PageOf(state));
}

namespace {

bool IsBuildingCatalogue(eState state) {
    switch (state) {
        case eState::eShopMeal:
        case eState::eShopCommerce:
        case eState::eShopDecorate:
        case eState::eShopCastle:
        case eState::eQuestBuildingShop:
        case eState::eSpecialityBuildingShop: return true;
        default: return false;
    }
}

bool IsBattleAllyPage(eState state) {
    return state == eState::eBattleFriendInvite || state == eState::eBattleFriendTable ||
           state == eState::eBattleMemberTable;
}

void FadeInCover() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsPlaying()) LoadAnimManager::Instance->FadeIn(true);
}

bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace

// ---- The per-frame step ----

void CastleListManager::UpdateList() {
    if (static_cast<int>(m_State) < 0) return;
    int answer = -1;
    if (CastleList::IsPageState(m_State)) {
        if (auto* page = PageOf(m_State)) {
            page->UpdateMain();
            answer = page->GetAnswer();
        }
    }
    if (static_cast<int>(m_State) > static_cast<int>(eState::eWaitChangeAnim)) return;
    switch (m_State) {
        case eState::eErrorFriendSearch: UpdateErrorFriendSearch(); return;
        case eState::eWaitLoadAnim: UpdateWaitLoadAnim(); return;
        case eState::eWaitChangeAnim: UpdateWaitChangeAnim(); return;
        default: break;
    }
    if (CastleList::IsPageState(m_State)) UpdatePageAnswer(m_State, answer);
}

void CastleListManager::UpdatePageAnswer(eState state, int answer) {
    const auto page = [this](eState next) {
        m_StateStack.push_back(m_State);
        ChangeStateWithLoadAnim(next);
    };
    const auto animated = [this](eAnswerState value) { TransitionWithLoadAnim(value); };
    const auto now = [this](eAnswerState value) { m_AnswerState = value; };
    using A = eAnswerState;
    switch (state) {
        case eState::eShopTop:
            switch (answer) {
                case TopMenu::eShopMeal: return page(eState::eShopMeal);
                case TopMenu::eShopCommerce: return page(eState::eShopCommerce);
                case TopMenu::eShopDecorate: return page(eState::eShopDecorate);
                case TopMenu::eShopCastle: return page(eState::eShopCastle);
                case TopMenu::eShopBG: return page(eState::eShopBG);
                case TopMenu::eUpdateParam: return RefreshCounters();
                case TopMenu::eRyoExchange: return animated(A::eRyoExchange);
                case TopMenu::eKomeZeniTrade: return animated(A::eKomeZeniTrade);
                default: return;
            }
        case eState::eShopBG: {
            if (answer < 0) return;
            m_StateStack.push_back(m_State);
            const ShopBuildingListControler* catalogue = CatalogueOf(state);
            m_bUseHoujuForBuilding = catalogue && catalogue->IsUseHouju();
            if (catalogue && catalogue->IsEffect()) {
                m_SelectedEffectID = answer;
                return now(A::eEffectAnswer);
            }
            m_SelectedBGID = answer;
            return now(A::eBGAnswer);
        }
        case eState::eShopRyo:
            if (answer == ShopRyo::eBack) return Back();
            if (answer == ShopRyo::eUpdateRyo) RefreshCounters();
            return;
        case eState::eShopBuildingCooper:
            if (answer == FriendTable::eCommanderDetail) return now(A::eCommanderDetail);
            if (answer == FriendTable::eBuilding) {
                if (auto* catalogue = PageOf(m_OldState)) m_SelectedBuildingID = catalogue->GetAnswer();
                return now(A::eBuildingAnswer);
            }
            return;
        case eState::eShopPlayerSearch:
        case eState::eFriendTable:
            switch (answer) {
                case FriendTable::eMailSend: return animated(A::eMailSend);
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eVisit: return now(A::eVisitFriend);
                case FriendTable::eBack: return Back();
                default: return;
            }
        case eState::eFriendTop:
            switch (answer) {
                case FriendTop::eList: return page(eState::eFriendTable);
                case FriendTop::eApplication: return page(eState::eFriendApplication);
                case FriendTop::eSearch: return page(eState::eFriendSearchList);
                case FriendTop::eMailReceive: return page(eState::eFriendMailReceive);
                case FriendTop::eMailSendList: return page(eState::eFriendMailSendList);
                case FriendTop::eRanking: return page(eState::eRankingTop);
                case FriendTop::eIineHistory: return page(eState::eFriendIineHistory);
                case FriendTop::eVisitFriend: return now(A::eVisitFriend);
                default: return;
            }
        case eState::eFriendApplication:
        case eState::eFriendSearch:
        case eState::eFriendIineHistory:
            switch (answer) {
                case FriendTable::eBack: return Back();
                case FriendTable::eVisit: return now(A::eVisitFriend);
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                default: return;
            }
        case eState::eFriendMailReceive:
            switch (answer) {
                case FriendTable::eMailReceive: return animated(A::eMailReceive);
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eVisit: return now(A::eVisitFriend);
                case FriendTable::eBack: return Back();
                default: return;
            }
        case eState::eFriendMailSend:
            switch (answer) {
                case FriendTable::eBack: return Back();
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eMailSend: return animated(A::eMailSend);
                default: return;
            }
        case eState::eBattleTop:
            switch (answer) {
                case TopMenu::eShopGacha: return animated(A::eGacha);
                case TopMenu::eBattleTable: return animated(A::eBattleTable);
                case TopMenu::eBattleUnitEdit: return animated(A::eUnitEdit);
                case TopMenu::eBattleCardEnpower: return animated(A::eCardEnpower);
                case TopMenu::eRaidTable: return animated(A::eRaidTable);
                case TopMenu::eBattleCardSale: return animated(A::eCardSale);
                case TopMenu::eBattleCardTable: return animated(A::eCardTable);
                case TopMenu::eBattleGearSale: return animated(A::eGearSale);
                case TopMenu::eGearTable: return animated(A::eGearTable);
                case TopMenu::eGearEnpower: return animated(A::eGearEnpower);
                case TopMenu::ePointExchange:
                    if (const Ref<TownScreen> town = TownScreen::Instance) town->OpenPointExchange(false);
                    return;
                case TopMenu::eTicketExchange:
                    if (const Ref<TownScreen> town = TownScreen::Instance) town->OpenTicketExchange(false);
                    return;
                default: return;
            }
        case eState::eBattleFriendInvite:
            switch (answer) {
                case FriendTable::eBack: return Back();
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eMailSend: return now(A::eMailSend);
                default: return;
            }
        case eState::eBattleFriendTable:
            switch (answer) {
                case FriendTable::eBack: return Back();
                case FriendTable::eDeckDetail: return animated(A::eUnitEdit);
                case FriendTable::eCommanderDetail: return now(A::eBattle);
                default: return;
            }
        case eState::eBattleMemberTable:
            switch (answer) {
                case FriendTable::eBack: return Back();
                case FriendTable::eDeckDetail: return animated(A::eUnitEdit);
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eVisit: return now(A::eVisitFriend);
                default: return;
            }
        case eState::eQuestTop:
            switch (answer) {
                case QuestTop::eJumpShop: return page(eState::eQuestBuildingShop);
                case QuestTop::eJumpBattleTable: return animated(A::eBattleTable);
                case QuestTop::eJumpRaidTable: return animated(A::eRaidTable);
                case QuestTop::eJumpGPS: return now(A::eGPS);
                case QuestTop::eJumpFriendSearch: return page(eState::eFriendSearchList);
                case QuestTop::eJumpFriendList: return page(eState::eFriendTable);
                case QuestTop::eJumpSearchTable: return animated(A::eSearchTable);
                case QuestTop::eJumpOther: return page(eState::eOtherTop);
                default: return;
            }
        case eState::eOtherTop:
            switch (answer) {
                case 0: return animated(A::eProfile);
                case 1: return animated(A::eGameSetting);
                case 2: return animated(A::eTitle);
                default: return;
            }
        case eState::eRankingTop:
            if (answer >= 1 && answer <= 8) {
                m_RankingKind = answer;
                page(eState::eRankingList);
            }
            return;
        case eState::eRankingList:
            switch (answer) {
                case RankingList::eBack: return Back();
                case RankingList::eGetTopRanking:
                    return KickRankingGetList(BEGIN_RANKING_NO, END_RANKING_NO, eState::eWaitRenewalRanking);
                case RankingList::eGetOwnRanking:
                    return KickRankingGetList(std::max(m_OwnRanking.rank - OWN_RANKING_ABOVE, 0), OWN_RANKING_ROWS,
                                              eState::eWaitRenewalRanking);
                case RankingList::eVisit: return now(A::eVisitOtherTown);
                case RankingList::eCommanderDetail: return now(A::eCommanderDetail);
                default: return;
            }
        case eState::eFriendSearchList:
            if (answer >= 0 && answer <= 2) {
                m_SearchKind = answer;
                if (const auto* search = dynamic_cast<const FriendSearchListController*>(PageOf(state))) {
                    SetFriendSearchQuery(static_cast<uint32_t>(search->GetSearchPlayerID()), search->GetSearchPref());
                }
                page(eState::eFriendSearch);
            }
            return;
        case eState::ePresentTop:
        case eState::eTreasureTop:
            if (answer == PresentTop::ePointExchange) {
                if (const Ref<TownScreen> town = TownScreen::Instance) town->OpenPointExchange(true);
            }
            if (answer == PresentTop::eShowTreasure) return Setup(eState::eTreasureTop, false);
            if (answer == PresentTop::eShowPresents) return Setup(eState::ePresentTop, false);
            if (answer == PresentTop::eCloseList) return OnClickCloseButton_Proc();
            return;
        case eState::eBattleHelperList:
            switch (answer) {
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eDeckDetail: return animated(A::eUnitEdit);
                case FriendTable::eBack: return Back();
                case FriendTable::eBattle: return now(A::eCPUBattle);
                default: return;
            }
        case eState::eBuildingStore:
            if (answer == BuildingStore::eUpdateEstateDisp) return RefreshCounters();
            if (answer == BuildingStore::ePut) {
                if (const auto* store = dynamic_cast<const BuildingStoreListControler*>(PageOf(state))) {
                    m_SelectedStrageData = store->GetSelectedStorageData();
                }
                return now(A::eBuildingStore);
            }
            return;
        case eState::eFriendMailSendList:
            switch (answer) {
                case FriendTable::eMailSendInfo: return animated(A::eMailSendInfo);
                case FriendTable::eCommanderDetail: return now(A::eCommanderDetail);
                case FriendTable::eVisit: return now(A::eVisitFriend);
                case FriendTable::eBack: return Back();
                default: return;
            }
        default: break;
    }
    if (IsBuildingCatalogue(state) && answer >= 0) {
        const BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
        m_SelectedBuildingID = answer;
        if (!locks.IsOpend(answer)) return page(eState::eShopPlayerSearch);
        const ShopBuildingListControler* catalogue = CatalogueOf(state);
        m_bUseHoujuForBuilding = catalogue && catalogue->IsUseHouju();
        // A building raised with an ally waits for the ally to be chosen; the choice reads the catalogue again.
        if (catalogue && catalogue->IsCooper()) return page(eState::eShopBuildingCooper);
        m_StateStack.push_back(m_State);
        now(A::eBuildingAnswer);
    }
}

void CastleListManager::UpdateErrorFriendSearch() {
    if (!ErrorWindow::Instance || !ErrorWindow::Instance->IsPushButton()) return;
    ErrorWindow::Instance->Close();
    m_State = m_NextState;
    Back();
}

void CastleListManager::UpdateWaitLoadAnim() {
    if (!IsCovered() || GameServer::IsCalcRequest()) return;
    m_AnswerState = m_AnswerBuf;
    m_State = m_OldState;
    kit::ShowBusy(false);
}

// ---- Page changes ----

void CastleListManager::ChangeStateForMainManager(eState nextState) {
    m_StateStack.push_back(m_State);
    ChangeStateWithLoadAnim(nextState);
}

void CastleListManager::ChangeStateWithLoadAnim(eState next) {
    m_NextState = next;
    m_OldState = m_State;
    m_State = eState::eWaitChangeAnim;
    FadeInCover();
}

void CastleListManager::TransitionWithLoadAnim(eAnswerState answer) {
    m_AnswerBuf = answer;
    FadeInCover();
    m_OldState = m_State;
    m_State = eState::eWaitLoadAnim;
}

void CastleListManager::ShowBackButton() {
    if (m_BackButton) m_BackButton->SetActive(!m_StateStack.empty());
}

void CastleListManager::UpdateWaitChangeAnim() {
    if (!IsCovered()) return;
    if (auto* old = PageOf(m_OldState)) {
        old->Delete();
        old->Object()->SetActive(false);
    }
    ShowBackButton();
    const eState next = m_NextState;
    switch (next) {
        case eState::eShopBuildingCooper:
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
            KickRankingGetList(BEGIN_RANKING_NO, END_RANKING_NO, eState::eWaitRankingGetList);
            break;
        case eState::eBattleHelperList:
            m_FriendList.clear();
            if (TutorialFlow::Instance) {
                ArriveTutorialHelper();
            } else {
                KickFriendGetCandidate();
            }
            break;
        case eState::eBattleTop:
            if (IsBattleAllyPage(m_OldState)) {
                ArriveWithoutSetup(next, eAnswerState::eBattleTable);
            } else if (m_OldState == eState::eBattleHelperList) {
                ArriveWithoutSetup(next, eAnswerState::eUnitSelect);
            } else {
                Arrive(next);
            }
            break;
        case eState::eQuestTop: ArriveWithoutSetup(next, eAnswerState::eUnitSelect); break;
        case eState::eSpecialityBuildingShop:
            Arrive(next);
            ShowSpecialityBuildingHint();
            break;
        default: Arrive(next); break;
    }
}

// The catalogue of a speciality's building tells in the hint line what kind of building it is.
void CastleListManager::ShowSpecialityBuildingHint() {
    if (!m_BottomText) return;
    const auto speciality = SpecialityParam::Get(ShopBuildingListControler::GetSpecialityID());
    const auto building = speciality ? BuildingParam::Get(speciality->m_BuildingID) : nullptr;
    if (building) m_BottomText->UpdateText(building->m_Item);
}

void CastleListManager::Arrive(eState next) {
    if (auto* page = PageOf(next)) {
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
        page->Object()->SetActive(true);
    } else {
        UncoverWithoutPage();
    }
    m_AnswerState = answer;
    m_State = next;
    ApplyLayout(next);
}

void CastleListManager::ChangeState(eState next) {
    m_NextState = next;
    m_OldState = m_State;
    if (auto* old = PageOf(m_OldState)) {
        old->Delete();
        m_PosSaveScrollBar[static_cast<size_t>(m_OldState)] = 0;
        old->Object()->SetActive(false);
    }
    ShowBackButton();
    if (auto* page = PageOf(next)) {
        page->Setup(next);
        page->Object()->SetActive(true);
        if (auto panel = page->GetDraggablePanel()) panel->InvalidateBounds();
    }
    m_State = next;
    ApplyLayout(next);
}

CastleListManager::eState CastleListManager::GetAndDeleteListForStackState(eState state) {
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
    // Mended: in a wait state there is no current page to leave; the press waits for the page to arrive.
    if (!CastleList::IsPageState(m_State)) return;
    Back();
}

void CastleListManager::Back() {
    if (m_State == eState::eWaitChangeAnim) return;
    if (auto* page = PageOf(m_State); page && !page->IsClosable()) {
        // A page that refuses with a window of its own (the present box's tip on gold) needs no error over it.
        const bool ownWindow =
            CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->isDisplayed();
        if (ErrorWindow::Instance && !ownWindow) {
            ErrorWindow::Instance->SetText("総大将を設定してください");
            ErrorWindow::Instance->Open("UI_main_text_030");
        }
        return;
    }
    if (m_StateStack.empty()) {
        m_AnswerState = eAnswerState::eBack;
        return;
    }
    if (IsBattleAllyPage(m_State) || m_State == eState::eBattleHelperList) {
        const auto town = CastleMainManager::Instance;
        if (town && town->BootBattleTableFromMainFlag) {
            ChangeStateWithLoadAnim(eState::eBattleTop);
        } else {
            const eState popped = m_StateStack.back();
            m_StateStack.pop_back();
            ChangeStateWithLoadAnim(popped);
        }
        SortieSelection::options.isSyncBattleHelperSortState = true;
        return;
    }
    if (m_State == eState::eRankingTop && m_fromConsecutiveList) {
        if (const Ref<TownScreen> town = TownScreen::Instance) town->OpenConsecutiveList();
        BattleTableScreen::opening.initSelected = false;
        m_fromConsecutiveList = false;
        return;
    }
    const eState popped = m_StateStack.back();
    m_StateStack.pop_back();
    if (m_State == eState::eSpecialityBuildingShop) {
        FadeInCover();
        m_AnswerState = eAnswerState::eSpecialityTable;
        return;
    }
    ChangeState(popped);
}

void CastleListManager::OnClickCloseButton() {
    // Mended: outside a page state the close button waits, as the back button does.
    if (!CastleList::IsPageState(m_State)) return;
    OnClickCloseButton_Proc();
}

void CastleListManager::OnClickCloseButton_Proc() {
    if (m_State == eState::eWaitChangeAnim) return;
    if (auto* page = PageOf(m_State); page && !page->IsClosable()) return;
    GlobalData::GetInstance().tempBattleEntryInfo = std::make_shared<GlobalData::TempBattleEntryInfo>();
    if (auto* quest = PageOf(eState::eQuestTop)) quest->Delete();
    m_AnswerState = eAnswerState::eBack;
}

void CastleListManager::BackConsecutiveBattleTable() {
    m_OldState = m_State;
    if (!m_StateStack.empty()) {
        m_State = m_StateStack.back();
        m_StateStack.pop_back();
    }
    auto* current = PageOf(m_State);
    if (current) current->Setup(m_State);
    ShowOnlyPage(m_State);
    ApplyLayout(m_State);
}

}  // namespace tw
