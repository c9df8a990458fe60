/*
 * Runs the page that lists allies, requests, search results, letters, likes, battle units or
 * helpers, one mode at a time. AfterSetup picks the mode, waits for the icons if need be, and
 * ShowPage builds the displayed list, orders it and fills the recycled cells. A touch stores the
 * row's index and opens the balloon; its answer is polled every frame and becomes either a new
 * m_State, which AfterUpdateMain then drives, or an m_Answer left for the owner of the page. The
 * stored index counts in the displayed list of the current mode, so the list, its count and the
 * cells must change together.
 */
#include "game/friends/FriendTableListController.h"

#include "game/master/GameMessage.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SharedIcons.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendErrors.h"
#include "game/friends/FriendTableCellController.h"
#include "game/friends/FriendTableSortSelectWindow.h"
#include "game/friends/MailSendManager.h"
#include "game/master/AreaParam.h"
#include "game/master/CardData.h"
#include "game/master/LevelParam.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/common.h"
#include "messages/friends.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eListState = CastleList::eState;
using eBalloon = FriendTableBalloonController::eDispState;
using eBalloonAnswer = FriendTableBalloonController::eAnswer;
using eCell = FriendTableCellController::eDispState;

constexpr const char* kNoHolderText = "建物を建築可能にする特産品を\n持っている城主がいません。";
constexpr const char* kNoFilterText = "設定なし";
constexpr const char* kNoMoreCapacityText = "これ以上最大盟友数を\n増やすことができません。";
constexpr const char* kChooseHelperText = "援軍を選んでください。";
/// The sender of the administration's letters.
constexpr int kAdminId = 1;

// Lifts the cover only once it has fully come in; a cover that is still fading in is left alone.
void FadeOutCover() {
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

void FadeInCover() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

// Without a load animation there is nothing to wait for, so the answer is true; otherwise
// UpdateWaitLoadAnim would never get past its test.
bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

// Builds a card from the bare numbers of a record, so that any player's commander can be shown
// without being in the player's own collection. The result goes to the shared detail controller.
void ShowDetail(int id, int level, int breaks, int pBreaks, int spBreaks, int arousal) {
    const CardPtr card = ShownCommander(id, level,
                                        {.limitBreaks = breaks,
                                         .premiumLimitBreaks = pBreaks,
                                         .superPremiumLimitBreaks = spBreaks,
                                         .arousal = arousal});
    if (CommanderDetailController::Instance) CommanderDetailController::Instance->UpdateData(card);
}

template <class Record>
void ShowDetailOf(const Record& row) {
    ShowDetail(row.commanderId, row.commanderLevel, row.commanderBreakCount, row.p_commanderBreakCount,
               row.sp_commanderBreakCount, row.commanderArousal);
}

/// A unit of a field battle shows the commander who leads it, as he stands in the deck.
void ShowLeaderOf(const RDHTypes::BattleUnitData& unit) {
    if (unit.deck_cards.empty()) return;
    const RDHTypes::BattleUnitCard& leader = unit.deck_cards.front();
    ShowDetail(leader.cardId, leader.lv, 0, 0, 0, 0);
}

/// The message shown in place of an empty list, or nothing for a mode that keeps its empty list.
std::optional<std::string> EmptyText(eListState mode) {
    // Every branch yields a text, and ShowPage dereferences the result without testing it. A mode
    // that is to return nothing needs to be kept away from that call, as eBattleFriendTable is.
    switch (mode) {
        case eListState::eShopPlayerSearch: return kNoHolderText;
        case eListState::eFriendApplication: return GameMessage::Get(Msg::ErrorNotHaveFriendApplication);
        case eListState::eFriendSearch: return GameMessage::Get(Msg::ErrorNotApplicableUser);
        case eListState::eFriendMailReceive: return GameMessage::Get(Msg::ErrorNotRecievedMail);
        case eListState::eFriendIineHistory: return GameMessage::Get(Msg::ErrorNotHaveIineHistory);
        case eListState::eFriendMailSendList: return GameMessage::Get(Msg::ErrorNotSendMailHistory);
        default: return GameMessage::Get(Msg::ErrorNotHaveFriend);
    }
}

}  // namespace

DEFINE_COMPONENT(FriendTableListController) {
    BINDS(m_ButtonArray, m_Balloon, m_SortObject, m_FriendSortWindow, m_SortSelectWindow, m_LabelFriendNum,
          m_ObjectNumButton, m_LabelSortButton, m_ObjectSortButton, m_LabelFilterState, m_ObjectFilter, m_TouchBlocker);
    SETTINGS(m_EstateDisp, m_LabelEmpty, m_DeckSortWindow, m_ObjectHelperInfo);
    HANDLERS(OnClickButton, OnLongTouchIcon, OnClickSortButton, OnClickSortButton2, OnClickNumButton, AfterOpenDialog);
}

void FriendTableListController::Awake() {
    Super::Awake();
    Instance = this;
    m_Modal.SetBlocker(m_TouchBlocker);
}

void FriendTableListController::OnDestroy() {
    // Instance is cleared only while it still names this object, so that a late destruction does
    // not wipe out a successor whose Awake has already run.
    if (Instance.Get() == this) Instance = nullptr;
    Super::OnDestroy();
}

// ---- What the hub pushes in

void FriendTableListController::SetFriendDataArray(const std::vector<FriendPtr>& rows) {
    m_FriendDataArray.clear();
    // The figures are cached by player id and computed from the old rows, so they must go with
    // them; otherwise a helper whose squad has changed would keep his former numbers.
    m_HelperUnitData.clear();
    for (const FriendPtr& row : rows) {
        if (row) m_FriendDataArray.push_back(row);
    }
}

// Takes the row out of both the source and the displayed list, since SetupDataArray would
// otherwise bring it back from the source. The local copy of the pointer matters, because
// std::erase shifts elements while it compares. The cells are not redrawn here, and
// m_SelectedDataIndex keeps its value.
void FriendTableListController::RemoveSelectFriend() {
    const FriendPtr row = SelectedFriend();
    if (!row) return;
    std::erase(m_FriendDispList, row);
    std::erase(m_FriendDataArray, row);
}

// The row goes to the end of both lists, past the prefecture filter and the sort order; these
// apply again at the next SetupDataArray and SortList.
void FriendTableListController::AddFriend(const FriendPtr& row) {
    m_FriendDataArray.push_back(row);
    m_FriendDispList.push_back(row);
}

bool FriendTableListController::IsReturnTitleEnable() {
    // The balloon has to be fully closed: one that is still opening or closing also holds back the
    // return to the title.
    return m_State == eState::eMain && m_Balloon->GetWindowState() == CommonWindowController::eWindowState::eClose;
}

bool FriendTableListController::IsAllyMode(eListState mode) {
    switch (mode) {
        case eListState::eShopBuildingCooper:
        case eListState::eShopPlayerSearch:
        case eListState::eFriendTable:
        case eListState::eFriendApplication:
        case eListState::eFriendSearch:
        case eListState::eBattleFriendInvite: return true;
        default: return false;
    }
}

bool FriendTableListController::Serves(eListState state) const {
    return IsAllyMode(state) || IsBattleUnitMode(state) || state == eListState::eBattleHelperList ||
           state == eListState::eFriendMailReceive || state == eListState::eFriendIineHistory ||
           state == eListState::eFriendMailSendList;
}

// ---- The shown list

std::vector<FriendTableListController::FriendPtr> FriendTableListController::DispListOf(
    eListState mode, const std::vector<FriendPtr>& rows, int prefecture) {
    using GameServer::eFriendState;
    // -1 stands for no filter; any other value must equal the row's location exactly.
    const auto kept = [prefecture](const FriendPtr& row) { return prefecture == -1 || row->location == prefecture; };
    std::vector<FriendPtr> shown;
    const auto take = [&](auto test) {
        for (const FriendPtr& row : rows) {
            if (test(*row) && kept(row)) shown.push_back(row);
        }
    };
    switch (mode) {
        case eListState::eShopBuildingCooper:
        case eListState::eShopPlayerSearch:
        case eListState::eFriendSearch: take([](const auto&) { return true; }); break;
        case eListState::eFriendTable:
        case eListState::eBattleFriendInvite:
            take([](const auto& row) { return row.state == eFriendState::Accepted; });
            break;
        case eListState::eFriendApplication:
            // Two passes put the requests received before the requests sent, keeping the given
            // order within each group. For example, A sent, B received, C sent comes out as B, A,
            // C.
            take([](const auto& row) { return row.state == eFriendState::Proposed; });
            take([](const auto& row) { return row.state == eFriendState::Proposing; });
            break;
        default: break;
    }
    return shown;
}

void FriendTableListController::SortList(std::vector<FriendPtr>& rows, FriendSortWindow::eAnswer kind,
                                         FriendSortWindow::eSortType type) {
    using K = FriendSortWindow::eAnswer;
    // Any other kind leaves the rows as they came. ShowPage relies on this when it passes eNone
    // for modes that have no sort order.
    if (kind != K::eSortAsc && kind != K::eSortDesc) return;
    const bool asc = kind == K::eSortAsc;
    if (type == FriendSortWindow::eSortType::eTime) {
        // Ascending is the newest first; a player never seen stands last.
        std::ranges::sort(rows, [asc](const FriendPtr& a, const FriendPtr& b) {
            // A missing login time is compared as a default DateTime. Since that stands last in
            // ascending order, descending order puts such players first.
            const DateTime never{};
            const DateTime ta = a->lastLoginAt.value_or(never);
            const DateTime tb = b->lastLoginAt.value_or(never);
            return asc ? ta > tb : ta < tb;
        });
        return;
    }
    // The comparison must stay strict, as std::ranges::sort requires. The sort is not stable
    // either, so players of equal level may change places between two calls.
    std::ranges::sort(rows, [asc](const FriendPtr& a, const FriendPtr& b) {
        return asc ? a->level < b->level : a->level > b->level;
    });
}

// Rebuilds the displayed list from the full one, so an earlier sort is lost and SortList has to
// follow. Letters and likes have no displayed copy and are read straight from their arrays.
void FriendTableListController::SetupDataArray() {
    if (IsAllyMode(m_ParentState)) m_FriendDispList = DispListOf(m_ParentState, m_FriendDataArray, m_SelectedPref);
    if (m_ParentState == eListState::eBattleHelperList) SetupHelperDataArray();
    if (IsBattleUnitMode(m_ParentState)) {
        m_BattleDispList = BattleDispListOf(m_ParentState, m_BattleFriendArray, BattleEntryInfo::battleEntrySide());
    }
}

// The count must come from the same container that UpdateCell and FillBalloon index for the mode,
// because it is the only bound checked before those accesses.
int FriendTableListController::DataCount() const {
    switch (m_ParentState) {
        case eListState::eFriendMailReceive:
        case eListState::eFriendMailSendList: return static_cast<int>(m_MailArray.size());
        case eListState::eFriendIineHistory: return static_cast<int>(m_IineHistoryArray.size());
        case eListState::eBattleFriendTable:
        case eListState::eBattleMemberTable: return static_cast<int>(m_BattleDispList.size());
        default: return GetFriendDispListCount();
    }
}

std::string FriendTableListController::FriendNumText() {
    const GlobalData& session = GlobalData::GetInstance();
    // Only accepted relations count; requests in either direction sit in the same session list and
    // are skipped, as are null entries.
    const int allies = static_cast<int>(std::ranges::count_if(session.friendList, [](const GlobalData::FriendPtr& row) {
        return row && row->state == GameServer::eFriendState::Accepted;
    }));
    const LevelParam::Ptr level = LevelParam::Get(PlayerData().level);
    // The capacity is the allowance of the player's level plus the places bought. With 12 allies,
    // an allowance of 20 and 5 bought places the text is 12/25. A missing level record or session
    // record adds 0.
    const int capacity =
        (level ? level->friend_num : 0) + (session.playerGet ? session.playerGet->extraFriendCapacity : 0);
    return fmt::format("{}/{}", allies, capacity);
}

void FriendTableListController::UpdateFriendNumDisp() {
    m_LabelFriendNum->SetText(FriendNumText());
}

void FriendTableListController::ShowList() {
    const int count = DataCount();
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    // The panel measures the rows where they now stand, so that the first stands at its top.
    ResetLoop();
    // The cells are filled last, because each asks GetDataIndex which row it now stands for, and
    // that depends on the layout just set.
    UpdateCell();
    if (m_ArrowController) {
        m_ArrowController->Show(count >= ARROW_MIN_SHOWN);
    }
}

// Starts a mode afresh. The state, filter and displayed lists are reset before the two early
// returns, so that a page still waiting holds no rows of the former mode.
void FriendTableListController::AfterSetup(eListState state) {
    if (!Serves(state)) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    if (m_EstateDisp) m_EstateDisp->Setup();
    m_LabelSortButton->SetText(m_FriendSortWindow->GetSortName());
    m_ObjectSortButton->SetActive(state == eListState::eFriendTable);
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
    m_SelectedPref = -1;
    m_ParentState = state;
    m_FriendDispList.clear();
    m_BattleDispList.clear();
    const bool helpers = state == eListState::eBattleHelperList;
    // When SetupHelperMode returns true the page is not shown from here, and neither the icon
    // check nor ShowPage runs.
    if (helpers && SetupHelperMode()) return;
    if (StartIcons()) return;
    ShowPage();
}

// The rows show each lord's commander. A town without a lord of its own loads the commanders' icons without building
// their atlases, and a row filled before they are built shows an empty frame; so the page waits for them.
bool FriendTableListController::StartIcons() {
    // False means that everything is ready and the caller shows the page at once; true means that
    // UpdateWaitIcons will show it later.
    if (SmallIconLoader::GetInstance().IsCreatedAtlasAll() && GearIconLoader::GetInstance().IsEnd()) return false;
    SharedIcons::Load();
    m_bWaitIcons = true;
    // The cells may still show the rows of the last visit; none takes a touch meanwhile.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // m_bBusy remembers that this page raised the busy sign, so each raise is matched by one
    // lowering, however often HideBusy is called.
    if (!std::exchange(m_bBusy, true)) kit::ShowBusy(true);
    // The first check is made at once, so icons that are already loaded need not wait for the next
    // frame.
    UpdateWaitIcons();
    return true;
}

// Called each frame while m_bWaitIcons is set. The flag, the busy sign and the touch blocker are
// all released before ShowPage, which may open a message of its own.
void FriendTableListController::UpdateWaitIcons() {
    if (!SharedIcons::BuildWhenLoaded()) return;
    HideBusy();
    m_bWaitIcons = false;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    ShowPage();
}

void FriendTableListController::HideBusy() {
    if (std::exchange(m_bBusy, false)) kit::ShowBusy(false);
}

void FriendTableListController::ShowPage() {
    const eListState state = m_ParentState;
    const bool helpers = state == eListState::eBattleHelperList;
    SetupDataArray();
    // Only the ally table has a sort order, and it starts ascending on each visit, while
    // m_SortType keeps the kind last chosen. The other modes keep the order in which their list
    // was built.
    m_SortKind =
        state == eListState::eFriendTable ? FriendSortWindow::eAnswer::eSortAsc : FriendSortWindow::eAnswer::eNone;
    SortList(m_FriendDispList, m_SortKind, m_SortType);
    if (state == eListState::eFriendMailReceive) m_Balloon->SetDispState(eBalloon::eMailReceive);
    if (state == eListState::eFriendMailSendList) m_Balloon->SetDispState(eBalloon::eMailSendList);
    if (state == eListState::eFriendIineHistory) m_Balloon->SetDispState(eBalloon::eIineHistory);
    if (IsBattleUnitMode(state)) m_Balloon->SetDispState(eBalloon::eBattleFriendTable);
    const bool allies = IsAllyMode(state);
    m_ObjectNumButton->SetActive(allies);
    if (m_ObjectHelperInfo) m_ObjectHelperInfo->SetActive(helpers);
    // The button serves as order choice for helpers and as prefecture filter for allies. The ally
    // table has the sort button in its place, and the search results have neither.
    m_ObjectFilter->SetActive(helpers ||
                              (allies && state != eListState::eFriendTable && state != eListState::eFriendSearch));
    ShowFilterLabel();
    if (allies) UpdateFriendNumDisp();
    ShowList();
    m_SortObject->SetActive(false);
    // An index from the former list would name some other row in this one, so the selection is
    // dropped.
    m_SelectedDataIndex = -1;
    if (m_LabelEmpty) m_LabelEmpty->Object()->SetActive(false);
    FadeOutCover();
    // An empty list of the player's own side stays, without a message.
    if (DataCount() < 1 && state != eListState::eBattleFriendTable) {
        // m_SortObject is still hidden at this point and stays so. Once the message is closed,
        // UpdateErrorDataEmpty answers eBack and the page is left.
        m_Modal.OpenMessage(*EmptyText(state));
        m_State = eState::eErrorDataEmpty;
        return;
    }
    m_SortObject->SetActive(true);
    if (helpers) OrderHelpers();
}

void FriendTableListController::AfterDelete() {
    // The page may go while it still waits for icons. Then UpdateWaitIcons no longer gets to lift
    // the blocker, so it is lifted here, but only if this wait had raised it.
    if (std::exchange(m_bWaitIcons, false) && m_TouchBlocker) m_TouchBlocker->SetActive(false);
    HideBusy();
    m_SortObject->SetActive(false);
    m_Answer = eAnswer::eNone;
    // The filter and the sort order stand beside the menu's close button, which takes a touch while they are up: they
    // go with the page, also while still opening, as the ally search's windows do.
    m_Modal.Dismiss();
    if (m_Balloon->isOpen()) m_Balloon->CloseImmediate();
    m_State = eState::eMain;
}

// ---- The cells

void FriendTableListController::UpdateCell() {
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

// Computes a helper's figures the first time his row is shown and reuses them while scrolling. The
// pointer leads into the cache, which SetFriendDataArray clears, so it is for immediate use and
// not for keeping. Other modes get null, which hides the figures.
const HelperUnitData* FriendTableListController::HelperFigures(const RDHTypes::Friendship& row) {
    if (m_ParentState != eListState::eBattleHelperList) return nullptr;
    auto found = m_HelperUnitData.find(row.playerId);
    if (found == m_HelperUnitData.end()) found = m_HelperUnitData.emplace(row.playerId, HelperUnitData(row)).first;
    return &found->second;
}

void FriendTableListController::UpdateCell(int cellIndex, int dataIndex) {
    using GameServer::eFriendState;
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    FriendTableCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    // There can be more cells than rows, and a cell without a row is hidden. The return that
    // follows keeps every index below within the mode's list.
    const bool shown = dataIndex >= 0 && dataIndex < DataCount();
    cell.Object()->SetActive(shown);
    if (!shown) return;
    const auto index = static_cast<size_t>(dataIndex);
    switch (m_ParentState) {
        case eListState::eFriendMailReceive:
        case eListState::eFriendMailSendList:
            cell.UpdateData(*m_MailArray[index], m_ParentState);
            cell.SetDispState(eCell::eMail);
            return;
        case eListState::eBattleFriendTable:
        case eListState::eBattleMemberTable:
            // The player's own unit is a row like any other, so that its recycled cell never shows someone else.
            cell.UpdateData(*m_BattleDispList[index], m_ParentState);
            cell.SetDispState(eCell::eNormal);
            return;
        case eListState::eFriendIineHistory: {
            const RDHTypes::LikeHistory& like = *m_IineHistoryArray[index];
            cell.UpdateData(like);
            // The relation is looked up in the session's friend list. A player not found there
            // gets None, the same as one whose request was declined, and so no label.
            const GlobalData::FriendPtr known = GlobalData::GetInstance().SearchFriendData(like.playerId);
            const bool labelled = known && known->state != eFriendState::None && known->state != eFriendState::Declined;
            cell.SetDispState(labelled ? known->state : eFriendState::None);
            return;
        }
        default: break;
    }
    RDHTypes::Friendship& row = *m_FriendDispList[index];
    // The floor of 1 is written into the row itself and not into a copy, so the commander detail
    // opened from this row later gets the same level.
    row.commanderLevel = std::max(row.commanderLevel, 1);
    cell.UpdateData(row, m_ParentState, HelperFigures(row));
    // The ally table and the lists that hold only allies carry no label for an ally.
    const bool labelsAllies =
        m_ParentState == eListState::eShopBuildingCooper || m_ParentState == eListState::eShopPlayerSearch ||
        m_ParentState == eListState::eFriendSearch || m_ParentState == eListState::eBattleHelperList;
    // An accepted player passes as None in the ally table and so has no label, but keeps Accepted
    // among search results, where the word tells him apart from strangers. Declined is unlabelled
    // everywhere.
    const bool unlabelled =
        row.state == eFriendState::Declined || (row.state == eFriendState::Accepted && !labelsAllies);
    cell.SetDispState(unlabelled ? eFriendState::None : row.state);
}

// Cells are recycled, so a touched object is first matched to its cell and then to the row that
// cell shows at the moment. An object that is no cell gives -1, which the callers reject by their
// range check.
int FriendTableListController::DataIndexOf(const Ref<SceneObject>& cellObject) const {
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        if (m_ButtonArray[i]->Object() == cellObject.Get()) return GetDataIndex(static_cast<int>(i));
    }
    return -1;
}

// The reverse of DataIndexOf. A row that is scrolled out of view has no cell, and the result is
// then null.
Ref<FriendTableCellController> FriendTableListController::CellOf(int dataIndex) const {
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        if (GetDataIndex(static_cast<int>(i)) == dataIndex) return m_ButtonArray[i];
    }
    return nullptr;
}

FriendTableListController::FriendPtr FriendTableListController::SelectedFriend() const {
    // The index may be -1 or lie past the end after the list has shrunk; both give null, so
    // callers test the pointer and not the index.
    if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= GetFriendDispListCount()) return nullptr;
    return m_FriendDispList[static_cast<size_t>(m_SelectedDataIndex)];
}

FriendTableListController::MailPtr FriendTableListController::SelectedMail() const {
    if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= static_cast<int>(m_MailArray.size())) return nullptr;
    return m_MailArray[static_cast<size_t>(m_SelectedDataIndex)];
}

FriendTableListController::LikePtr FriendTableListController::SelectedLike() const {
    if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= static_cast<int>(m_IineHistoryArray.size())) return nullptr;
    return m_IineHistoryArray[static_cast<size_t>(m_SelectedDataIndex)];
}

// The favourite split exists only for accepted allies, since the two balloons differ in whether
// they offer to add or to remove the mark. Declined and unrelated players share eOthers.
FriendTableBalloonController::eDispState FriendTableListController::BalloonOf(const RDHTypes::Friendship& row) {
    using GameServer::eFriendState;
    switch (row.state) {
        case eFriendState::Proposing: return eBalloon::eProposed;
        case eFriendState::Proposed: return eBalloon::eFriendApprication;
        case eFriendState::Accepted:
            return PlayerData().IsFavoriteFriend(row.playerId) ? eBalloon::eFriendTableFavorite
                                                               : eBalloon::eFriendTable;
        default: return eBalloon::eOthers;
    }
}

FriendTableBalloonController::eDispState FriendTableListController::BalloonOf(const RDHTypes::Mail& mail) {
    if (mail.playerId == kAdminId) return mail.isRead ? eBalloon::eMailReceiveAdminRead : eBalloon::eMailReceiveAdmin;
    return mail.isRead ? eBalloon::eMailReceiveRead : eBalloon::eMailReceive;
}

// A row opens the balloon of what may be done with it, but for an invitation to a battle, which writes the letter at
// once, and a battle helper, which shows its squad.
void FriendTableListController::OnClickButton(Ref<SceneObject> cellObject) {
    // A touch counts only in the main state and with no balloon up, so the selected index cannot
    // change under an open balloon whose answer will be applied to it.
    if (m_State != eState::eMain || m_Balloon->isOpen()) return;
    const int data = DataIndexOf(cellObject);
    if (data < 0 || data >= DataCount()) return;
    m_SelectedDataIndex = data;
    const auto index = static_cast<size_t>(data);
    if (m_ParentState == eListState::eBattleFriendInvite) {
        // The flag separates an invitation to battle from an ordinary letter, for which
        // ReactToBalloon passes false. It is set on both paths because the manager would otherwise
        // keep the value of the last letter.
        MailSendManager::SetSortie(true);
        MailSendManager::SetFriendData(m_FriendDispList[index]);
        m_Answer = eAnswer::eMailSend;
        return;
    }
    if (m_ParentState == eListState::eBattleHelperList) {
        // A row without a lent deck offers nothing; any other shows its squad, which the lord may take.
        if (m_FriendDispList[index]->HasHelperDeck()) OpenHelperDetail(m_FriendDispList[index]);
        return;
    }
    // FillBalloon must run before SetWorldPosY: it sets the display state, and the bounds within
    // which the balloon is held depend on the buttons of that state.
    m_Balloon->SetName(FillBalloon(data));
    // The lessons point at rows where they stand.
    if (!TutorialMainManager::Instance()) m_RowLift.Aim(cellObject);
    m_Balloon->SetWorldPosY(cellObject->Position().y);
    // True means that a lesson has taken over the touch; the balloon is filled and placed by then,
    // but stays closed.
    if (LeadsTheTutorial(m_ParentState) && StepTutorialOnTouch()) return;
    m_Balloon->Open();
}

// Sets the balloon's display state for the row and returns the name to show on it. The caller has
// checked `data` against DataCount, so the lists are indexed without another test.
std::string FriendTableListController::FillBalloon(int data) {
    using GameServer::eFriendState;
    const auto index = static_cast<size_t>(data);
    switch (m_ParentState) {
        case eListState::eFriendMailReceive:
            m_Balloon->SetDispState(BalloonOf(*m_MailArray[index]));
            return m_MailArray[index]->name;
        case eListState::eFriendMailSendList:
            m_Balloon->SetDispState(eBalloon::eMailSendList);
            return m_MailArray[index]->name;
        case eListState::eFriendIineHistory: {
            const RDHTypes::LikeHistory& like = *m_IineHistoryArray[index];
            const GlobalData::FriendPtr known = GlobalData::GetInstance().SearchFriendData(like.playerId);
            const bool related =
                known && (known->state == eFriendState::Proposing || known->state == eFriendState::Proposed ||
                          known->state == eFriendState::Accepted);
            m_Balloon->SetDispState(related ? eBalloon::eIineHistoryFriend : eBalloon::eIineHistory);
            return like.name;
        }
        case eListState::eShopBuildingCooper:
            m_Balloon->SetDispState(eBalloon::eBuildingCooper);
            return m_FriendDispList[index]->name;
        case eListState::eShopPlayerSearch:
            m_Balloon->SetDispState(eBalloon::eRankingTable);
            return m_FriendDispList[index]->name;
        case eListState::eBattleFriendTable:
        case eListState::eBattleMemberTable:
            m_Balloon->SetDispState(eBalloon::eBattleFriendTable);
            return m_BattleDispList[index]->name;
        default: {
            const FriendPtr& row = m_FriendDispList[index];
            if (m_ParentState == eListState::eFriendTable) {
                // Touching a row ends its time as a new ally. The mark is taken off the cell
                // directly, so the whole list need not be redrawn.
                PlayerData().AddOldFriend(row->playerId);
                if (const Ref<FriendTableCellController> cell = CellOf(data)) cell->SetActiveNew(false);
            }
            m_Balloon->SetDispState(BalloonOf(*row));
            return row->name;
        }
    }
}

bool FriendTableListController::StepTutorialOnTouch() {
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
    // The first touch of an ally has the navigator tell of visits first; the lesson opens the balloon itself.
    const FriendPtr row = m_ParentState == eListState::eShopBuildingCooper ? nullptr : SelectedFriend();
    if (row && row->state == GameServer::eFriendState::Accepted && TutorialMainManager::IsStartFriendCastleTutorial()) {
        TutorialMainManager::StartChapterRun(PlayerData().friendCastleTutorialState);
        return true;
    }
    return false;
}

bool FriendTableListController::LeadsTheTutorial(eListState mode) {
    return mode == eListState::eShopBuildingCooper || mode == eListState::eFriendTable ||
           mode == eListState::eFriendApplication || mode == eListState::eFriendSearch;
}

void FriendTableListController::OnLongTouchIcon(Ref<SceneObject> icon) {
    if (m_State != eState::eMain || !icon || !icon->Parent()) return;
    // The icon is a child of the cell, and DataIndexOf knows only the cells' own objects, hence
    // the step to the parent. A parent that is no cell gives -1, which OpenCommanderDetail turns
    // away.
    OpenCommanderDetail(DataIndexOf(Ref<SceneObject>(icon->Parent())));
}

// ---- The states

void FriendTableListController::AfterUpdateMain() {
    // This runs before the wait for icons and before any state, so the lifted row keeps following
    // the balloon whatever the page is doing.
    if (m_Balloon) m_RowLift.Update(*m_Balloon, GetDraggablePanel());
    // While icons are awaited no state is driven, so no answer of the balloon or of a window is
    // taken for a page that is not yet shown.
    if (m_bWaitIcons) return UpdateWaitIcons();
    switch (m_State) {
        case eState::eErrorDataEmpty: return UpdateErrorDataEmpty();
        case eState::eMain: return UpdateMain();
        case eState::eErrorNormal: return UpdateError(false);
        case eState::eErrorReturn: return UpdateError(true);
        case eState::eWaitLoadAnim: return UpdateWaitLoadAnim();
        case eState::eFriendDeleteError: return UpdateFriendDeleteError();
        case eState::eFriendDeleteConfirm: return UpdateFriendDeleteConfirm();
        case eState::eIncleaseLimit: return UpdateIncleaseLimit();
        case eState::eSortSelect: return UpdateSortSelect();
        case eState::eWaitConfirmSortie: return UpdateWaitConfirmSortie();
        case eState::eErrorConfirmSortie: return UpdateErrorConfirmSortie();
        case eState::eWaitDispInfoHelper:
            if (!m_Modal.MessageDone()) return;
            FadeOutCover();
            m_State = eState::eMain;
            return;
        // States without a case here are ended elsewhere. eSortSelect2, for one, lasts until the
        // window's callback reaches SortClosed.
        default: return;
    }
}

void FriendTableListController::UpdateErrorDataEmpty() {
    if (!m_Modal.MessageDone()) return;
    m_State = eState::eMain;
    m_Answer = eAnswer::eBack;
}

void FriendTableListController::UpdateError(bool leave) {
    if (!m_Modal.MessageDone()) return;
    m_State = eState::eMain;
    if (leave) m_Answer = eAnswer::eBack;
}

// Holds back the prepared answer until the screen is covered, so the player does not see the
// change of scene that the answer sets off.
void FriendTableListController::UpdateWaitLoadAnim() {
    if (!IsCovered()) return;
    m_State = eState::eMain;
    m_Answer = m_NextAnswer;
}

void FriendTableListController::UpdateFriendDeleteError() {
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

void FriendTableListController::UpdateFriendDeleteConfirm() {
    // There is no value while the window is still up, and the state is kept for the next frame.
    // Any answer but yes returns to the list without sending anything.
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) {
        m_State = eState::eMain;
        return;
    }
    SendRelation(eState::eWaitFriendCancel);
}

void FriendTableListController::UpdateMain() {
    const eBalloonAnswer answer = kit::AnswerOnceOpen(m_Balloon);
    if (answer != eBalloonAnswer::eNone) ReactToBalloon(answer);
}

// Most answers close the balloon before they act, since the action may open a window or leave the
// page. Showing the commander and changing the favourite mark leave it open.
void FriendTableListController::ReactToBalloon(eBalloonAnswer answer) {
    using A = eBalloonAnswer;
    const auto close = [this] {
        // Close is called only from the fully open state, so a balloon that is already on its way
        // out is not closed a second time.
        if (m_Balloon->GetWindowState() == CommonWindowController::eWindowState::eOpen) m_Balloon->Close();
    };
    switch (answer) {
        case A::eClose: return close();
        case A::eVisit: close(); return Visit();
        case A::eDetail: OpenCommanderDetail(m_SelectedDataIndex); return;
        case A::eFriendDelete: close(); return AskDelete();
        case A::eMailSend:
            close();
            MailSendManager::SetSortie(false);
            MailSendManager::SetFriendData(SelectedFriend());
            m_Answer = eAnswer::eMailSend;
            return;
        case A::eMailReceive: close(); return KickMailGet();
        case A::eMailDelete: close(); return KickMailDelete();
        case A::eMailSendInfo: close(); return KickMailSendInfo();
        case A::eMailSendHistoryDelete: close(); return KickMailSendHistoryDelete();
        case A::eFriendPropose: close(); return SendRelation(eState::eWaitFriendPropose);
        case A::eFriendApproval: close(); return SendRelation(eState::eWaitFriendAccept);
        case A::eFriendRejection: close(); return SendRelation(eState::eWaitFriendDecline);
        case A::eFriendWithDraw: close(); return SendRelation(eState::eWaitFriendWithDraw);
        case A::eBuilding:
            close();
            m_CooprateFriend = SelectedFriend();
            m_Answer = eAnswer::eBuilding;
            return;
        case A::eToBattle: close(); return ChooseHelper(SelectedFriend());
        case A::eDeckDetail: close(); return ShowDeckDetail();
        case A::eAddFavorite:
            if (const FriendPtr row = SelectedFriend()) PlayerData().AddFavoriteFriend(row->playerId);
            // The balloon stays up and switches to the opposite state, so its button now offers to
            // undo the change. UpdateCell then redraws the mark on the row behind it.
            m_Balloon->SetDispState(eBalloon::eFriendTableFavorite);
            return UpdateCell();
        case A::eRemoveFavorite:
            if (const FriendPtr row = SelectedFriend()) PlayerData().RemoveFavoriteFriend(row->playerId);
            m_Balloon->SetDispState(eBalloon::eFriendTable);
            return UpdateCell();
        default: return;
    }
}

void FriendTableListController::OpenCommanderDetail(int data) {
    // Reached both from the balloon, with the stored index, and from a long touch, with one that
    // may be -1; the check covers both.
    if (data < 0 || data >= DataCount()) return;
    const auto index = static_cast<size_t>(data);
    switch (m_ParentState) {
        case eListState::eFriendMailReceive:
        case eListState::eFriendMailSendList:
            // The administration has no commander to show. Returning here also leaves m_Answer
            // unset, so the detail page is not opened.
            if (m_MailArray[index]->playerId == kAdminId) return;
            ShowDetailOf(*m_MailArray[index]);
            break;
        case eListState::eFriendIineHistory: ShowDetailOf(*m_IineHistoryArray[index]); break;
        case eListState::eBattleFriendTable:
        case eListState::eBattleMemberTable: ShowLeaderOf(*m_BattleDispList[index]); break;
        default: ShowDetailOf(*m_FriendDispList[index]); break;
    }
    m_Answer = eAnswer::eCommanderDetail;
}

void FriendTableListController::Visit() {
    // An id of 0 means that no row was found; the check further down then leaves the state and the
    // answer as they are.
    int id = 0;
    int level = 1;
    std::string name;
    // The selected index has to be read against the list of the current mode. In ally modes the
    // letters and likes are passed over even if their arrays hold an entry at the same index, and
    // the row comes from the ally list.
    if (IsBattleUnitMode(m_ParentState)) {
        if (m_SelectedDataIndex >= 0 && m_SelectedDataIndex < std::ssize(m_BattleDispList)) {
            const RDHTypes::BattleUnitData& unit = *m_BattleDispList[static_cast<size_t>(m_SelectedDataIndex)];
            id = unit.playerId, level = unit.playerLv, name = unit.name;
        }
    } else if (const MailPtr mail = SelectedMail(); mail && !IsAllyMode(m_ParentState)) {
        id = mail->playerId, level = mail->level, name = mail->name;
    } else if (const LikePtr like = SelectedLike(); like && !IsAllyMode(m_ParentState)) {
        id = like->playerId, level = like->level, name = like->name;
    } else if (const FriendPtr row = SelectedFriend()) {
        id = row->playerId, level = row->level, name = row->name;
    }
    if (id <= 0 || !TownScreen::Instance) return;
    TownScreen::Instance->SetVisitParam(id, level, name, 0);
    FadeInCover();
    m_NextAnswer = eAnswer::eVisit;
    // The visit is only prepared here. With the cover coming in, UpdateWaitLoadAnim waits in this
    // state, then returns to eMain and sets m_Answer to eVisit.
    m_State = eState::eWaitLoadAnim;
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

void FriendTableListController::AskDelete() {
    const FriendPtr row = SelectedFriend();
    if (!row) return;
    const std::optional<bool> asked = AskToEndAlliance(m_Modal, row->playerId);
    // The result has three cases: true waits for the player's confirmation, false waits for a
    // message to be closed, and an empty one leaves the page in its main state.
    if (asked) m_State = *asked ? eState::eFriendDeleteConfirm : eState::eFriendDeleteError;
}

void FriendTableListController::ShowFilterLabel() {
    if (IsHelperMode()) return ShowHelperOrderLabel();
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. Prefectures count from 0, so 0 already names the first entry and does not mean unset.
    const bool none = m_SelectedPref < 0 || m_SelectedPref >= static_cast<int>(AreaUtil::PREF_NAME.size());
    m_LabelFilterState->SetText(none ? kNoFilterText : AreaUtil::PREF_NAME[static_cast<size_t>(m_SelectedPref)]);
}

void FriendTableListController::OnClickSortButton() {
    // A hidden filter button is refused as well, so the window cannot open in a mode that offers
    // no filter, such as the ally table.
    if (m_State != eState::eMain || !m_ObjectFilter->IsActive()) return;
    if (IsHelperMode()) return OpenHelperOrderWindow();
    m_SortSelectWindow->SetSelectedPref(m_SelectedPref);
    m_Modal.Open(*m_SortSelectWindow);
    m_State = eState::eSortSelect;
}

void FriendTableListController::UpdateSortSelect() {
    if (IsHelperMode()) return UpdateHelperOrderWindow();
    // The prefecture is taken at the moment of the answer; a closed window changes nothing.
    const auto answer = m_Modal.Answer(*m_SortSelectWindow, [this](FriendTableSortSelectWindow& window) {
        const FriendTableSortSelectWindow::eAnswer decided = window.GetAnswer();
        if (decided == FriendTableSortSelectWindow::eAnswer::eDecide) m_SelectedPref = window.GetSelectedPref();
        return decided;
    });
    if (!answer) return;
    m_State = eState::eMain;
    if (*answer != FriendTableSortSelectWindow::eAnswer::eDecide) return;
    // The list is rebuilt from all rows and not from those now shown, so going from one prefecture
    // to another does not come out empty. Sorting must follow the rebuild, and ShowList comes last
    // because the row count may have changed.
    SetupDataArray();
    SortList(m_FriendDispList, m_SortKind, m_SortType);
    ShowList();
    ShowFilterLabel();
}

void FriendTableListController::OnClickSortButton2() {
    if (m_State != eState::eMain || m_ParentState != eListState::eFriendTable) return;
    m_Modal.Open(*m_FriendSortWindow, [this] {
        // This window reports through a callback instead of being polled. The callback holds a Ref
        // and tests it, because the answer may come after this component is gone.
        m_FriendSortWindow->Open([self = Ref<FriendTableListController>(this)](auto answer, auto type) {
            if (self) self->SortClosed(answer, type);
        });
    });
    m_State = eState::eSortSelect2;
}

void FriendTableListController::SortClosed(FriendSortWindow::eAnswer answer, FriendSortWindow::eSortType type) {
    // The modal is ended by hand, as this window's answer does not pass through m_Modal.Answer.
    // This and the return to eMain happen before the answer is examined, so closing the window
    // without a choice also frees the page.
    m_Modal.End();
    m_State = eState::eMain;
    if (answer != FriendSortWindow::eAnswer::eSortAsc && answer != FriendSortWindow::eAnswer::eSortDesc) return;
    SetupDataArray();
    m_SortKind = answer;
    m_SortType = type;
    SortList(m_FriendDispList, m_SortKind, m_SortType);
    ShowList();
    // The caption is read after the choice has been made, so it names the new order.
    m_LabelSortButton->SetText(m_FriendSortWindow->GetSortName());
}

void FriendTableListController::OnClickNumButton() {
    if (m_State != eState::eMain) return;
    const GlobalData& session = GlobalData::GetInstance();
    const int extra = session.playerGet ? session.playerGet->extraFriendCapacity : 0;
    // Having bought as many places as the limit allows ends in the message: with a limit of 10, 9
    // bought places still open the purchase window and 10 do not. A missing purchase window gives
    // the same message.
    if (extra >= session.GetFriendExtraLimit() || !UseGemConfirmWindow::Instance) {
        m_Modal.OpenMessage(kNoMoreCapacityText);
        m_State = eState::eErrorNormal;
        return;
    }
    UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eFriendLimitInclease);
    m_Modal.Open(*UseGemConfirmWindow::Instance, clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eIncleaseLimit;
}

void FriendTableListController::AfterOpenDialog() {
    // The hint is for the helper list alone, and it is skipped if another state, such as the
    // message for an empty list, has already taken over.
    if (m_State != eState::eMain || !IsHelperMode()) return;
    m_Modal.OpenMessage(kChooseHelperText);
    m_State = eState::eWaitDispInfoHelper;
}

void FriendTableListController::UpdateIncleaseLimit() {
    // No value means that the window is still up, false that the player declined, and true that he
    // agreed to pay.
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    if (!*agreed) {
        m_State = eState::eMain;
        return;
    }
    // Holding exactly the cost is enough: at a cost of 5, a player with 5 goes on to
    // KickIncreaseCapacity and one with 4 is led to the gem shop.
    if (PlayerData().ryo < GlobalData::GetInstance().GetFriendExtraCost()) {
        // The gem shop lifts the dimmer itself; the list window sets the page up again when it returns.
        m_Modal.LeaveDimmer();
        m_Modal.End();
        if (TownScreen::Instance) TownScreen::Instance->StartGemShopFlow();
        return;
    }
    KickIncreaseCapacity();
}

}  // namespace tw
