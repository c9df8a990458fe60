/*
 * Runs the castle window, in which the shop, friend, battle, quest, ranking and present pages take
 * turns. CollectPages builds a table from page state to the controller that serves it, and the
 * other methods reach pages through that table. Setup resolves the requested state, prepares the
 * pages, and applies the title, tabs and counter strips that belong to it. The opening and closing
 * hooks block touches while the window moves and store the scroll position of the long lists.
 * Awake must have run before Setup, since the page table is empty until then.
 */
#include "game/castle/ui/CastleListManager.h"

#include <algorithm>
#include <optional>

#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/navi/CastleBottomTextController.h"
#include "game/master/GameMessage.h"
#include "game/shop/ShopAndBattleTopListController.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/PartShown.h"
#include "messages/castle_windows.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleListManager) {
    BINDS(m_SpriteMainWindowBack, m_MenuObjectMain, m_SpriteListBack, m_SpriteTitle, m_TabObject, m_SpriteTabYellow,
          m_SpriteTabTextYellow, m_LabelTabTextYellow, m_SpriteTabPink, m_SpriteTabTextPink, m_LabelTabTextPink,
          m_Tab3Object, m_SpriteTab3Yellow, m_LabelTab3TextYellow, m_SpriteTab3Pink, m_LabelTab3TextPink,
          m_SpriteTab3Blue, m_LabelTab3TextBlue, m_TouchBlocker, m_BackButton, m_CloseButton);
    SETTINGS(m_ParamObjectShop, m_ParamObjectFriend, m_ParamObjectStore, m_PresentTreasureBoxSwitcher, m_SortButton,
             m_BottomText);
    HANDLERS(OnClickBackButton, OnClickCloseButton, OnClickScrollBar);
    BUTTONS(OnClickTab, Yellow, Pink, Blue);
}

using ListState = CastleList::eState;
using eTabState = CastleList::eTabState;

// Indexed by the number of the page state, so the order must follow the enum: a state inserted in
// the middle needs its title inserted at the same place here.
const std::array<const char*, 45> CastleListManager::TITLE_SPRITENAME_ARRAY{
    "UI_main_text_018", "UI_main_text_002", "UI_main_text_025", "UI_main_text_026", "UI_main_text_036",
    "UI_main_text_027", "UI_main_text_011", "UI_main_text_028", "UI_main_text_003", "UI_main_text_003",
    "UI_main_text_003", "UI_main_text_003", "UI_main_text_003", "UI_main_text_003", "UI_main_text_003",
    "UI_main_text_003", "UI_main_text_003", "UI_main_text_003", "UI_main_text_003", "UI_main_text_017",
    "UI_main_text_019", "UI_main_text_020", "UI_main_text_021", "UI_main_text_022", "UI_main_text_010",
    "UI_main_text_003", "UI_main_text_017", "UI_main_text_017", "UI_main_text_004", "UI_main_text_018",
    "UI_main_text_005", "UI_main_text_005", "UI_main_text_005", "UI_main_text_040", "UI_main_text_040",
    "UI_main_text_003", "UI_main_text_002", "UI_main_text_034", "UI_main_text_017", "UI_main_text_047",
    "UI_main_text_018", "UI_main_text_034", "UI_main_text_003", "UI_main_text_022", "UI_main_text_010"};

namespace {

using MenuAnswer = ShopAndBattleTopListController::eAnswerState;

/// The castle mode's screen that an entry of the shop or battle menu opens, when it opens one; the other entries lead
/// to pages of this window or to purchases, which are always there.
std::optional<clsCastleManage::eState> ScreenOf(MenuAnswer answer) {
    using S = clsCastleManage::eState;
    // An entry that opens a castle screen must be listed here; one that falls to the default is
    // treated by LeadsToScreen as available.
    switch (answer) {
        case MenuAnswer::eRyoExchange: return S::InitRyoExchange;
        case MenuAnswer::eKomeZeniTrade: return S::InitKomeZeniTrade;
        case MenuAnswer::eBattleTable: return S::InitBattleTable;
        case MenuAnswer::eBattleUnitEdit: return S::InitUnitEdit;
        case MenuAnswer::eBattleCardEnpower: return S::InitCardEnpower;
        case MenuAnswer::eBattleCardSale: return S::InitCardSale;
        case MenuAnswer::eBattleCardTable: return S::InitCardTable;
        case MenuAnswer::eShopGacha: return S::InitGacha;
        case MenuAnswer::eGearEnpower: return S::InitGearEnpower;
        case MenuAnswer::eGearTable: return S::InitGearTable;
        case MenuAnswer::eBattleGearSale: return S::InitGearSale;
        default: return std::nullopt;
    }
}

// CollectPages gives this to the shop and battle menus as their check. An entry without a castle
// screen passes at once; the others pass when the castle mode has their screen.
bool LeadsToScreen(MenuAnswer answer) {
    const std::optional<clsCastleManage::eState> screen = ScreenOf(answer);
    return !screen || clsCastleManage::HasCastleScreen(*screen);
}

/// The counter strips and tab rows that a page shows when it becomes current.
enum class eLayout { L1, L2, L3, L4, L5, L6, L7, L8, L9 };

// The layouts differ in what ApplyLayout shows: L1 and L2 the shop counters, L2 without ryo; L3
// the ally counters; L4 and L6 neither counters nor tabs; L5 three tabs; L7 and L9 two tabs with
// the shop counters; L8 the store counters. A state without a case here gets L1.
eLayout LayoutOf(ListState state) {
    switch (state) {
        case ListState::eShopMeal:
        case ListState::eShopCommerce:
        case ListState::eShopDecorate:
        case ListState::eShopCastle:
        case ListState::eShopBG:
        case ListState::eQuestBuildingShop:
        case ListState::eSpecialityBuildingShop: return eLayout::L2;
        case ListState::eShopBuildingCooper:
        case ListState::eShopPlayerSearch:
        case ListState::eFriendTable:
        case ListState::eFriendApplication:
        case ListState::eFriendSearch:
        case ListState::eFriendMailReceive:
        case ListState::eFriendMailSend:
        case ListState::eFriendIineHistory:
        case ListState::eBattleFriendInvite:
        case ListState::eBattleFriendTable:
        case ListState::eBattleMemberTable: return eLayout::L3;
        case ListState::eFriendTop: return eLayout::L4;
        case ListState::eQuestTop: return eLayout::L5;
        case ListState::eOtherTop:
        case ListState::eRankingTop:
        case ListState::eRankingList:
        case ListState::eFriendSearchList:
        case ListState::eLordTop:
        case ListState::eBattleHelperList: return eLayout::L6;
        case ListState::ePresentTop: return eLayout::L7;
        case ListState::eBuildingStore: return eLayout::L8;
        case ListState::eTreasureTop: return eLayout::L9;
        default: return eLayout::L1;
    }
}

// Must name the same states as L7 and L9 in LayoutOf: the layout shows the two tabs, and this
// answer decides their place and their labels.
bool IsPresentPage(ListState state) {
    return state == ListState::ePresentTop || state == ListState::eTreasureTop;
}

/// The long list pages whose scroll position survives closing the window.
bool KeepsScrollPosition(ListState state) {
    switch (state) {
        case ListState::eShopMeal:
        case ListState::eShopCommerce:
        case ListState::eShopDecorate:
        case ListState::eShopCastle:
        case ListState::eShopBG:
        case ListState::eShopBuildingCooper:
        case ListState::eFriendTable:
        case ListState::eFriendSearch:
        case ListState::eFriendIineHistory: return true;
        default: return false;
    }
}

// The label colours of a chosen and an unchosen tab, as the town screen's own tabs have them.
constexpr Color kSelectedTabText = Color::FromBytes(74, 36, 16);
constexpr Color kUnselectedTabText = Color::FromBytes(236, 222, 190);

// One number serves the page, scroll and title tables. Callers check IsPageState first, directly
// or through PageOf, so that a state without a page is not used as an index.
size_t Index(ListState state) {
    return static_cast<size_t>(state);
}

// Showing and refreshing are separate, so a hidden strip can be brought up to date too. A strip
// that is not bound is skipped.
void ShowCounters(const Ref<CastleEstateDispController>& counters, bool shown, bool refreshed) {
    if (!counters) return;
    counters->Object()->SetActive(shown);
    if (refreshed) counters->UpdateDisp();
}

}  // namespace

// ---- Life cycle ----

void CastleListManager::Awake() {
    Instance = this;
    // PageOf finds nothing until this has filled the table.
    CollectPages();
    Super::Awake();
}

void CastleListManager::CollectPages() {
    // Inactive pages are included because ShowOnlyPage switches off all but the current one, and a
    // hidden page still needs its place in the table.
    for (const auto& page : Object()->GetComponentsInChildren<CastleMenuListController>(Search::IncludeInactive)) {
        page->SetTeropIfNone(m_BottomText);
        // The callback holds a plain pointer to this manager, so a page must not call it once the
        // manager is gone.
        page->SetCloseWindow([this] { OnClickCloseButton_Proc(); });
        if (auto* menu = dynamic_cast<ShopAndBattleTopListController*>(page.Get()))
            menu->SetScreenCheck(&LeadsToScreen);
        // One page can serve several states and then fills several slots. If two pages claim the
        // same state, the later one in the search order takes it.
        for (const eState state : page->GetServedStates()) {
            if (CastleList::IsPageState(state)) m_ListControllerArray[Index(state)] = page;
        }
    }
}

void CastleListManager::OnEnable() {
    Super::OnEnable();
    RefreshCounters();
}

void CastleListManager::BeforeOpen() {
    // Touches stay blocked until JustOpen, so nothing can be pressed while the window is still
    // opening.
    PartShown::Show(m_TouchBlocker, true);
    // An answer left from the last time the window was open would otherwise be returned by the
    // first poll.
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeOpen();
}

void CastleListManager::JustOpen() {
    PartShown::Show(m_TouchBlocker, false);
    // While a page change is being animated there is no settled page to tell about the opening.
    if (m_State != eState::eWaitChangeAnim) {
        if (auto* page = PageOf(m_State)) page->OnJustOpenWindow();
    }
    Super::JustOpen();
}

void CastleListManager::BeforeClose() {
    PartShown::Show(m_TouchBlocker, true);
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

void CastleListManager::JustClose() {
    PartShown::Show(m_TouchBlocker, false);
    // The position is read before Delete, while the page still has its list.
    if (KeepsScrollPosition(m_State)) SaveScrollPosition(m_State);
    if (auto* page = PageOf(m_State)) page->Delete();
    Super::JustClose();
}

// ---- Set-up ----

void CastleListManager::Setup(eState state, bool clearStack) {
    using PartShown::Show;
    // eMax stands for no state: nothing is waiting to follow and there is nothing to go back to.
    m_NextState = eState::eMax;
    m_OldState = eState::eMax;
    // Without clearStack the history and the back button stay as they were.
    if (clearStack) {
        m_StateStack.clear();
        Show(m_BackButton, false);
    }
    m_State = state;
    // This state has no page of its own. It is shown as eRankingTop, with a flag that remembers
    // where the player came from. The back button is switched on after the stack was handled
    // above, so it appears even when the stack has just been cleared.
    if (state == eState::eConsecutiveRankingTop) {
        m_State = eState::eRankingTop;
        m_fromConsecutiveList = true;
        Show(m_BackButton, true);
    } else if (state != eState::eRankingList) {
        m_fromConsecutiveList = false;
    }
    // Goes slot by slot, so a page that serves three states has Setup called three times with the
    // same state, and its Setup has to bear the repetition.
    for (const auto& page : m_ListControllerArray) {
        if (page) page->Setup(m_State);
    }
    Show(m_TouchBlocker, false);
    // No building is selected.
    m_SelectedBuildingID = -1;
    ApplyLayout(m_State);
    // The saved position is read for the state the window resolved to, never past the page table.
    RestoreScrollPosition(m_State);
}

// Null both for a state that is not a page and for a page state that no controller serves, so
// callers test the result.
CastleMenuListController* CastleListManager::PageOf(eState state) const {
    return CastleList::IsPageState(state) ? m_ListControllerArray[Index(state)].Get() : nullptr;
}

Ref<CastleMenuListController> CastleListManager::GetPage(eState state) const {
    return PageOf(state);
}

void CastleListManager::ShowOnlyPage(eState state) {
    CastleMenuListController* current = PageOf(state);
    for (const auto& page : m_ListControllerArray) {
        // Compares controllers and not states: a page that fills several slots is visited once for
        // each, and testing the slot would switch it off again at the next one. If the state has
        // no page, all pages are switched off.
        if (page) page->Object()->SetActive(page.Get() == current);
    }
}

void CastleListManager::SaveScrollPosition(eState state) {
    if (auto* page = PageOf(state)) m_PosSaveScrollBar[Index(state)] = page->GetPosScrollBar();
}

void CastleListManager::RestoreScrollPosition(eState state) {
    if (!CastleList::IsPageState(state)) return;
    const float saved = m_PosSaveScrollBar[Index(state)];
    // Zero doubles as nothing saved, so the page then keeps the position its own Setup gave it.
    if (saved == 0) return;
    if (auto* page = PageOf(state)) page->SetPosScrollBar(saved);
}

// ---- Strips, tabs and counters ----

void CastleListManager::ApplyLayout(eState state) {
    using PartShown::Show;
    // A state without a page leaves the title, tabs and counters of the previous one standing.
    if (!CastleList::IsPageState(state)) return;
    if (Index(state) < TITLE_SPRITENAME_ARRAY.size() && m_SpriteTitle) {
        m_SpriteTitle->SetSpriteName(TITLE_SPRITENAME_ARRAY[Index(state)]);
    }
    const eLayout layout = LayoutOf(state);
    const bool twoTabs = layout == eLayout::L7 || layout == eLayout::L9;
    const bool threeTabs = layout == eLayout::L5;
    Show(m_TabObject, twoTabs);
    Show(m_Tab3Object, threeTabs);
    if (layout == eLayout::L7) {
        SetupTab(eTabState::eYellow);
    } else if (layout == eLayout::L9) {
        SetupTab(eTabState::ePink);
    } else if (threeTabs) {
        auto* quest = PageOf(eState::eQuestTop);
        // The quest page remembers its own tab, so returning to it reopens that tab; without the
        // page the first tab is taken.
        SetupTab(quest ? quest->GetTabState() : eTabState::eYellow);
    } else {
        // Pages without tabs still reset the stored tab, so a choice made on an earlier page does
        // not linger.
        SetupTab(eTabState::eYellow);
    }
    const bool shop = layout == eLayout::L1 || layout == eLayout::L2 || layout == eLayout::L7 || layout == eLayout::L9;
    ShowCounters(m_ParamObjectShop, shop, shop);
    // The building shop pages of L2 hide the ryo counter inside the strip; the other layouts that
    // use the strip show it again, since the same object is shared.
    if (shop && m_ParamObjectShop) m_ParamObjectShop->SetActiveRyo(layout != eLayout::L2);
    // The ally counters are refreshed on the ally top too, where they stay hidden.
    ShowCounters(m_ParamObjectFriend, layout == eLayout::L3, layout == eLayout::L3 || layout == eLayout::L4);
    ShowCounters(m_ParamObjectStore, layout == eLayout::L8, layout == eLayout::L8);
    // The helper list is the one page without a close button.
    Show(m_CloseButton, state != eState::eBattleHelperList);
    SetupOtherObject(IsPresentPage(state));
}

void CastleListManager::SetupOtherObject(bool isPresentTop) {
    using PartShown::Show;
    Show(m_SpriteMainWindowBack, !isPresentTop);
    Show(m_MenuObjectMain, !isPresentTop);
    // The present pages hide the main window, and the same tab object serves both looks, so it is
    // moved each time and not just on the way in.
    if (m_TabObject) m_TabObject->SetLocalPosition(isPresentTop ? PRESENT_BOX_TAB_POSITION : DEFAULT_TAB_POSITION);
    if (m_LabelTabTextYellow) m_LabelTabTextYellow->Object()->SetActive(isPresentTop);
    if (m_LabelTabTextPink) m_LabelTabTextPink->Object()->SetActive(isPresentTop);
    // The present pages name their tabs by the labels; the word pictures would stand over them.
    if (m_SpriteTabTextYellow) m_SpriteTabTextYellow->Object()->SetActive(!isPresentTop);
    if (m_SpriteTabTextPink) m_SpriteTabTextPink->Object()->SetActive(!isPresentTop);
    Show(m_PresentTreasureBoxSwitcher, isPresentTop);
}

void CastleListManager::RefreshCounters() {
    // Hidden strips are refreshed as well, so their figures are current whenever a layout shows
    // them.
    for (const auto& counters : {m_ParamObjectShop, m_ParamObjectFriend, m_ParamObjectStore}) {
        if (counters) counters->UpdateDisp();
    }
}

void CastleListManager::SetupTab(eTabState tab) {
    // Choosing the current tab again repaints nothing, so a change to the painting below takes
    // effect at the next real switch.
    if (tab == m_TabState) return;
    m_TabState = tab;
    // A page that has not chosen a tab yet (eMax) redraws nothing.
    if (tab == eTabState::eMax) return;
    // The plate picture depends on being selected and not on which tab it is: a selected pink tab
    // also gets TAB_SPRITENAME_YELLOW.
    const auto paint = [](const Ref<Sprite>& plate, int depth, bool selected) {
        if (!plate) return;
        plate->SetDepth(depth);
        plate->SetSpriteName(selected ? TAB_SPRITENAME_YELLOW : TAB_SPRITENAME_BLACK);
    };
    const auto colour = [](const Ref<Label>& label, bool selected) {
        if (!label) return;
        label->SetColor(selected ? kSelectedTabText : kUnselectedTabText);
        // Dark ink on the gold plate reads without the outline that the cream words need on black.
        label->SetEffect(selected ? LabelEffect::None : LabelEffect::Outline);
    };
    // The two-tab and the three-tab row share one stored tab and are painted together, whichever
    // of them is shown.
    const Ref<Sprite> two[] = {m_SpriteTabYellow, m_SpriteTabPink};
    const Ref<Sprite> three[] = {m_SpriteTab3Yellow, m_SpriteTab3Pink, m_SpriteTab3Blue};
    const Ref<Label> labels[] = {m_LabelTab3TextYellow, m_LabelTab3TextPink, m_LabelTab3TextBlue};
    // The tab's number picks from the arrays above, so the enum must keep the order yellow, pink,
    // blue.
    const int selected = static_cast<int>(tab);
    // Blue exists in the three-tab row alone; its index 2 would run past the two plates. For the
    // others, 1 - selected is the opposite plate.
    if (tab != eTabState::eBlue) {
        paint(two[selected], TAB_DEPTH_FRONT, true);
        paint(two[1 - selected], TAB_DEPTH_BACK, false);
        if (m_SpriteTabTextYellow) {
            m_SpriteTabTextYellow->SetSpriteName(tab == eTabState::eYellow ? "UI_main_text_714" : "UI_main_text_715a");
        }
        if (m_SpriteTabTextPink) {
            m_SpriteTabTextPink->SetSpriteName(tab == eTabState::eYellow ? "UI_main_text_715" : "UI_main_text_714a");
        }
    }
    // The selected tab comes to the front, the next one in tab order behind it, the last one furthest back.
    paint(three[selected], TAB_DEPTH_FRONT, true);
    colour(labels[selected], true);
    // Worked through: with yellow selected, pink gets TAB_DEPTH_BACK and blue
    // TAB_DEPTH_BACK_THIRD; with pink selected, yellow gets the first and blue the second; with
    // blue selected, pink gets the first and yellow the second. The modulo wraps the index round,
    // so blue is followed by yellow.
    paint(three[(selected + 1) % 3], selected == 0 ? TAB_DEPTH_BACK : TAB_DEPTH_BACK_THIRD, false);
    colour(labels[(selected + 1) % 3], false);
    paint(three[(selected + 2) % 3], selected == 0 ? TAB_DEPTH_BACK_THIRD : TAB_DEPTH_BACK, false);
    colour(labels[(selected + 2) % 3], false);
    if (tab == eTabState::eYellow) {
        if (m_LabelTab3TextYellow) m_LabelTab3TextYellow->SetText(GameMessage::Get(Msg::MissionTabFromGG));
        if (m_LabelTab3TextPink) m_LabelTab3TextPink->SetText(GameMessage::Get(Msg::MissionTabSpecial));
        if (m_LabelTab3TextBlue) m_LabelTab3TextBlue->SetText(GameMessage::Get(Msg::MissionTabCleared));
    }
}

void CastleListManager::OnYellow() {
    ChangeTab(eTabState::eYellow);
}

void CastleListManager::OnPink() {
    ChangeTab(eTabState::ePink);
}

void CastleListManager::OnBlue() {
    ChangeTab(eTabState::eBlue);
}

void CastleListManager::ChangeTab(eTabState tab) {
    // Outside a page state there is no current page to tell.
    if (!CastleList::IsPageState(m_State)) return;
    auto* page = PageOf(m_State);
    // Asked before anything is painted, so a refused change leaves the tabs as they were.
    if (page && !page->TakesTabChange()) return;
    SetupTab(tab);
    // Reached even when the tab was already selected, so the page hears about a repeated tap too.
    if (page) page->OnChangeTab(m_TabState);
}

void CastleListManager::OnClickScrollBar() {
    if (!CastleList::IsPageState(m_State)) return;
    auto* page = PageOf(m_State);
    if (!page) return;
    // Reads the value from the bar and hands it to the page, which keeps the list in step when the
    // bar itself is tapped. A page without a bar is left alone.
    if (auto bar = page->Object()->GetComponentInChildren<ScrollBar>()) page->SetPosScrollBar(bar->Value());
}

// ---- Answers ----

CastleListManager::eAnswerState CastleListManager::GetAnswerState() {
    // No answer is given while the window is opening, closing or shut, and in that case the stored
    // one is not consumed.
    if (m_WindowState != eWindowState::eOpen) return eAnswerState::eNone;
    const eAnswerState answer = m_AnswerState;
    // Reading takes the answer away, so one press is reported once and a second poll gets eNone.
    m_AnswerState = eAnswerState::eNone;
    return answer;
}

bool CastleListManager::IsReturnTitleEnable() const {
    // A state without a page does not allow the return to the title.
    auto* page = PageOf(m_State);
    return page && page->IsReturnTitleEnable();
}

// ---- Helper history ----

bool CastleListManager::AddBattleHelperList(const BattleHelperData& data) {
    auto& list = *m_BattleHelperList;
    // A user appears at most once in the history, so the user's id decides between updating and
    // adding.
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.userID == data.userID; });
    if (same != list.end()) {
        *same = data;
        // The entry is replaced where it stands and does not move to the end, so a helper used
        // again can still be the first to drop out. False tells the caller that the list has not
        // grown.
        return false;
    }
    list.push_back(data);
    // A call adds at most one entry, so removing the front one, the earliest added, is enough to
    // return to the maximum.
    if (static_cast<int>(list.size()) > BATTLE_HELPER_MAX) list.erase(list.begin());
    return true;
}

bool CastleListManager::IsUsableHelper(int userID, DateTime nowTime) const {
    for (const auto& entry : *m_BattleHelperList) {
        // A helper is barred for one hour after use: one used at 10:00 is refused at 10:59 and
        // free again at exactly 11:00.
        if (entry.userID == userID && nowTime < entry.useTime + TimeSpan(1, 0, 0)) return false;
    }
    // A user who is not in the history is usable, and that includes one whose entry was dropped to
    // keep the list within its maximum.
    return true;
}

}  // namespace tw
