/*
 * Turns ranking replies into rows with scores, shows them in a small ring of recycled cells, and
 * carries out what the player picks in the balloon of a tapped row. The setters fill the rows
 * first, then AfterSetup lays out the table, and AfterUpdateMain drives a state machine that polls
 * the balloon, the message window and the loading cover. Results leave through m_Answer, which
 * GetAnswer reads and resets. The row being acted on is kept as an index and looked up again at
 * each use. Ally requests end in callbacks, which update the shared ally list before the cells are
 * redrawn from it.
 */
#include "game/social/RankingTableListController.h"
#include "game/friends/FriendErrors.h"

#include <algorithm>

#include "game/api/FriendApi.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_special_busho.h"
#include "game/net/GameServer.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "messages/friends.h"
#include "messages/ranking.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eBalloon = FriendTableBalloonController::eDispState;
using eBalloonAnswer = FriendTableBalloonController::eAnswer;
using eCell = RankingTableCellController::eDispState;

// Captions of the view button. Each names the view now on screen, not the one that a tap leads to.
constexpr const char* kWholeList = "全体";
constexpr const char* kOwnRow = "自分の順位";

bool Holds(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// A missing cover counts as covered, so that a wait for it ends at once instead of going on for
// good.
bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

// Copies the fields that the reply types have in common, so that one cell and one balloon path
// serve all the kinds. The score is left out because its field differs from kind to kind; Keep
// stores it apart. A commander level of 0 becomes 1.
template <class Row>
RankingData RowOf(const Row& row) {
    return {.rank = row.rank,
            .commanderId = row.commanderId,
            .level = row.level,
            .name = row.name,
            .location = row.location,
            .commanderLevel = std::max(row.commanderLevel, 1),
            .lastLoginAt = row.lastLoginAt,
            .playerId = row.playerId,
            .gender = row.gender,
            .break_count = row.commanderBreakCount,
            .p_break_count = row.p_commanderBreakCount,
            .sp_break_count = row.sp_commanderBreakCount,
            .arousal = row.commanderArousal,
            .introduction = row.introduction};
}

/// The lord's relation to a player, or none when he is not in the ally list.
std::optional<GameServer::eFriendState> RelationOf(int playerId) {
    // A player can be found here and still have no relation: a withdrawn request stays in the list
    // with the state None. Callers have to treat None like an absent record.
    const GlobalData::FriendPtr known = GlobalData::GetInstance().SearchFriendData(playerId);
    if (!known) return std::nullopt;
    return known->state;
}

}  // namespace

DEFINE_COMPONENT(RankingTableListController) {
    BINDS(m_ButtonArray, m_ChangeStateButton, m_ChangeStateLabel, m_Balloon, m_TouchBlocker);
    SETTINGS(m_LabelEmpty);
    HANDLERS(OnClickButton, OnLongTouchIcon, OnClickChangeStateButton, OnReleaseButton);
}

void RankingTableListController::Awake() {
    Super::Awake();
    // The modal gets the same blocker object that SendRelation and the callbacks switch by hand.
    // The callbacks therefore turn it off before they open a message, not after, or they would
    // take it away from the open message.
    m_Modal.SetBlocker(m_TouchBlocker);
}

// ---- What the hub pushes in

template <class Row, class Score>
void RankingTableListController::Keep(const std::vector<Row>& rows, eKind kind, Score score) {
    // m_RankingDataArray and m_RankValue run in parallel: one index means the same player in both,
    // so a row without a value is left out of both. Scores of 5, 0 and 3 under Positive leave two
    // entries, with the 3 at index 1. The rank shown is still the one from the reply, not the
    // position in the array.
    m_RankingDataArray.clear();
    m_RankValue.clear();
    m_spList.clear();
    m_RankingState = kind;
    for (const Row& row : rows) {
        const std::optional<float> value = score(row);
        if (!value) continue;
        m_RankingDataArray.push_back(RowOf(row));
        m_RankValue.push_back(*value);
    }
}

namespace {

// Builds the scorer that Keep calls for each row; the member pointer says which int field holds
// the score. Zero and negative scores give no value, which drops the row.
template <class Row>
auto Positive(int Row::*field) {
    return [field](const Row& row) -> std::optional<float> {
        if (row.*field <= 0) return std::nullopt;
        return static_cast<float>(row.*field);
    };
}

}  // namespace

void RankingTableListController::SetRankingDataArray(const std::vector<RDHTypes::LikeRanking>& rows) {
    Keep(rows, eKind::eIine, Positive(&RDHTypes::LikeRanking::like));
}

void RankingTableListController::SetRankingDataArray(const std::vector<RDHTypes::VisitorRanking>& rows) {
    Keep(rows, eKind::eVisitor, Positive(&RDHTypes::VisitorRanking::visitor));
}

void RankingTableListController::SetRankingDataArray(const std::vector<RDHTypes::MovementRanking>& rows) {
    // Movement comes in metres and shows in kilometres; less than one is not ranked. It carries no arousal.
    Keep(rows, eKind::eDistance, [](const RDHTypes::MovementRanking& row) -> std::optional<float> {
        // The limit is tested in metres, before the division: 999 is dropped, 1000 becomes 1.0 and
        // 12345 becomes 12.345.
        if (row.movement < 1000) return std::nullopt;
        return static_cast<float>(row.movement) / 1000.0f;
    });
    for (RankingData& row : m_RankingDataArray) row.arousal = 0;
}

void RankingTableListController::SetRankingDataArray(const std::vector<RDHTypes::SpecialityRanking>& rows) {
    Keep(rows, eKind::eGetSpeciality, Positive(&RDHTypes::SpecialityRanking::speciality));
}

void RankingTableListController::SetRankingDataArray(const std::vector<RDHTypes::consecutiveBattleTurnRanking>& rows) {
    Keep(rows, eKind::eConsecutiveBattleTurn, Positive(&RDHTypes::consecutiveBattleTurnRanking::turn));
}

// Kills and active points arrive as the same row type, so an overload could not tell them apart.
// The function's name carries the kind instead.
void RankingTableListController::SetRankingDataArrayBattleKills(const std::vector<RDHTypes::BattleListRanking>& rows) {
    Keep(rows, eKind::eKills, Positive(&RDHTypes::BattleListRanking::point));
    for (RankingData& row : m_RankingDataArray) row.location = 0;
}

void RankingTableListController::SetRankingDataArrayBattleActivePoint(
    const std::vector<RDHTypes::BattleListRanking>& rows) {
    Keep(rows, eKind::eActivePoint, Positive(&RDHTypes::BattleListRanking::point));
    for (RankingData& row : m_RankingDataArray) row.location = 0;
}

void RankingTableListController::SetRankingDataArray(const std::vector<RDHTypes::SingleBattleRanking>& rows) {
    // Keep empties m_spList, so the list can be filled only after this call.
    Keep(rows, eKind::eSingleBattle, Positive(&RDHTypes::SingleBattleRanking::rate));
    // An id that several entries name is stored once; null entries are passed over.
    for (const auto& special : ps_special_busho::GetAll()) {
        if (special && std::ranges::find(m_spList, special->m_bushoID) == m_spList.end())
            m_spList.push_back(special->m_bushoID);
    }
    // Needs the finished list, so it runs as a second pass over the rows that were kept.
    for (RankingData& row : m_RankingDataArray) row.isSP = Holds(m_spList, row.commanderId);
}

// Has to follow the list setter of the same ranking, because isSP is looked up in m_spList and
// Keep empties that list. The player id stored here is also what OnClickButton compares with to
// recognise the lord's own row.
void RankingTableListController::SetOwnRankingState(int rank, int value) {
    const PlayerDataManager& player = PlayerData();
    RankingData own;
    // Both levels are checked before front() is called, since front() on an empty vector is
    // undefined.
    const CardPtr leader = !player.unitDataArray.empty() && !player.unitDataArray.front().empty()
                               ? player.unitDataArray.front().front()
                               : nullptr;
    if (leader && leader->cardID > 0) {
        own.commanderId = leader->cardID;
        own.commanderLevel = leader->lv;
        own.break_count = leader->limitBreakNum;
        own.p_break_count = leader->premiumLimitBreakNum;
        own.sp_break_count = leader->superpremiumLimitBreakNum;
        own.arousal = leader->arousal;
    } else {
        // Reached with no deck, an empty first deck, a null leader or a card id of 0.
        // OnLongTouchIcon asks for an id above 0, so -1 opens no commander page.
        own.commanderId = -1;
    }
    own.level = player.level;
    own.gender = player.gender;
    own.location = player.pref;
    own.name = player.name;
    own.playerId = SystemDataManager::Instance().playerID;
    own.rank = rank;
    own.introduction = player.introduction;
    own.isSP = Holds(m_spList, own.commanderId);
    m_OwnRankData = std::move(own);
    // The own score is not filtered as the list rows are: a value of 0 is kept and passed to the
    // cell.
    m_OwnRankValue = static_cast<float>(value);
}

void RankingTableListController::InitState() {
    // Changes only the flag and the caption. The cells follow at the next AfterSetup.
    m_bTopRanking = true;
    if (m_ChangeStateLabel) m_ChangeStateLabel->SetText(kWholeList);
}

bool RankingTableListController::IsReturnTitleEnable() {
    // Every state but eMain is waiting for a reply, a closed message or the cover, so leaving is
    // held back until that has ended.
    return m_State == eState::eMain && m_Balloon->GetWindowState() == CommonWindowController::eWindowState::eClose;
}

// ---- Set-up and the two views

void RankingTableListController::ShowArrows(bool shown) {
    if (m_ArrowController) m_ArrowController->Show(shown);
}

void RankingTableListController::RefreshEmptyLabel() {
    // The own view does not depend on the list, so the label stays hidden there even when no row
    // was kept.
    if (m_LabelEmpty) m_LabelEmpty->Object()->SetActive(m_bTopRanking && m_RankingDataArray.empty());
}

void RankingTableListController::LayOutRing(int rows) {
    // The panel fits itself to the cells it finds, so they stand in their rows before the ring is set up, whatever
    // the other view left hidden or moved.
    for (const Ref<SceneObject>& cell : m_CellArray) cell->SetActive(true);
    // The column width is 0 because each line holds a single cell.
    LayOutCellGrid(FIRST_CELL, 0);
    SetupRoop(rows, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    // Laid out once more, so that the cells start from their first rows whatever the ring's set-up
    // did to their positions.
    LayOutCellGrid(FIRST_CELL, 0);
}

void RankingTableListController::SetupTable() {
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
    m_SelectedDataIndex = -1;
    // The list maps each place to the same row, 0, 1, 2 for three rows. Reading code still goes
    // through it, so a display order of its own would need a change here only.
    m_RankingDispList.clear();
    for (int index = 0; index < static_cast<int>(m_RankingDataArray.size()); ++index)
        m_RankingDispList.push_back(index);
    const int count = static_cast<int>(m_RankingDispList.size());
    LayOutRing(count);
    for (const Ref<RankingTableCellController>& cell : m_ButtonArray) cell->SetDispState(eCell::eNormal);
    m_Balloon->SetDispState(eBalloon::eRankingTable);
    RefreshEmptyLabel();
    // With no rows there is nothing to switch between, so the view button goes and a message
    // opens. Once that message is done, AfterUpdateMain answers eBack and the page is left.
    if (count == 0) {
        m_ChangeStateButton->SetActive(false);
        m_Modal.OpenMessage(GameMessage::Get(Msg::ErrorNotHaveRankingData));
        m_State = eState::eErrorDataEmpty;
    } else {
        m_ChangeStateButton->SetActive(true);
    }
    // Lifts the cover only if it has come in fully. A switch of view with no cover in place passes
    // over this.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
    // Five rows of 96 take 480 of the panel's height of 492, so the sixth row is the first that
    // needs scrolling.
    ShowArrows(count >= ARROW_MIN_SHOWN);
    UpdateCell();
}

void RankingTableListController::AfterSetup(CastleList::eState state) {
    if (state != CastleList::eState::eRankingList) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    // Ends a leftover message before SetupTable runs. The other way round, this would close the
    // empty-list message that SetupTable may just have opened.
    m_Modal.End();
    if (m_ChangeStateLabel) m_ChangeStateLabel->SetText(m_bTopRanking ? kWholeList : kOwnRow);
    SetupTable();
}

void RankingTableListController::OnClickChangeStateButton() {
    // A request under way still needs m_SelectedDataIndex in its callback, and switching the view
    // clears it, so the switch is refused outside eMain.
    if (m_State != eState::eMain || m_Balloon->isOpen()) return;
    m_bTopRanking = !m_bTopRanking;
    if (m_bTopRanking) {
        m_ChangeStateLabel->SetText(kWholeList);
        return SetupTable();
    }
    m_ChangeStateLabel->SetText(kOwnRow);
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
    m_SelectedDataIndex = -1;
    // The own view is a ring of one row. The list arrays are left as they are, so going back to
    // the whole list needs no new fetch.
    LayOutRing(1);
    m_Balloon->SetDispState(eBalloon::eRankingTable);
    ShowArrows(false);
    RefreshEmptyLabel();
    UpdateCell();
}

void RankingTableListController::AfterDelete() {
    if (m_DraggablePanel) {
        m_DraggablePanel->restrictWithinPanel = true;
        m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
    }
    m_Answer = eAnswer::eNone;
    m_Modal.End();
    if (m_Balloon->isOpen()) m_Balloon->CloseImmediate();
    m_State = eState::eMain;
}

// ---- The cells

void RankingTableListController::UpdateCell() {
    if (!m_bTopRanking) {
        // The own view fills cell 0 from the own record and hides the others, without asking the
        // ring for data indices.
        for (size_t cell = 0; cell < m_ButtonArray.size(); ++cell) {
            RankingTableCellController& each = *m_ButtonArray[cell];
            each.Object()->SetActive(cell == 0);
            if (cell != 0) continue;
            each.SetDispState(eCell::eNormal);
            each.UpdateData(m_OwnRankData, m_OwnRankValue, m_RankingState);
        }
        return;
    }
    // A cell stands for different rows as the ring scrolls; GetDataIndex gives the row it stands
    // for now.
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

void RankingTableListController::UpdateCell(int cellIndex, int dataIndex) {
    using GameServer::eFriendState;
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    RankingTableCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    // A refresh of a single cell in the own view must not write a list row over the own record
    // that the other overload put there.
    if (!m_bTopRanking) return;
    // With three rows, the indices 0 to 2 are shown, while -1 or 3 hides the cell.
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_RankingDispList.size());
    cell.Object()->SetActive(shown);
    if (!shown) return;
    const auto row = static_cast<size_t>(m_RankingDispList[static_cast<size_t>(dataIndex)]);
    const RankingData& data = m_RankingDataArray[row];
    const std::optional<eFriendState> relation = RelationOf(data.playerId);
    // An empty optional compares unequal to any state, so a player without a record falls through
    // to eNormal, as do None and Declined.
    cell.SetDispState(relation == eFriendState::Proposing  ? eCell::eProposing
                      : relation == eFriendState::Accepted ? eCell::eFriend
                                                           : eCell::eNormal);
    cell.UpdateData(data, m_RankValue[row], m_RankingState);
}

// Finds the cell by object identity and converts its place in the ring to a data index. An object
// that is not one of the cells gives -1, which SelectedRow turns into null.
int RankingTableListController::DataIndexOf(const SceneObject* cellObject) const {
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        if (m_ButtonArray[i]->Object() == cellObject) return GetDataIndex(static_cast<int>(i));
    }
    return -1;
}

// The result points into m_RankingDataArray or at m_OwnRankData, so it holds only until a setter
// replaces them. Callers ask again after a wait instead of keeping the pointer. In the own view,
// index 0 is the single valid choice.
const RankingData* RankingTableListController::SelectedRow() const {
    if (!m_bTopRanking) return m_SelectedDataIndex == 0 ? &m_OwnRankData : nullptr;
    if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= static_cast<int>(m_RankingDispList.size())) return nullptr;
    return &m_RankingDataArray[static_cast<size_t>(m_RankingDispList[static_cast<size_t>(m_SelectedDataIndex)])];
}

void RankingTableListController::OnClickButton(Ref<SceneObject> cellObject) {
    using GameServer::eFriendState;
    if (m_State != eState::eMain || m_Balloon->isOpen()) return;
    m_SelectedDataIndex = DataIndexOf(cellObject.Get());
    const RankingData* row = SelectedRow();
    // No balloon opens on the lord's own row, so he cannot visit himself or ask himself for an
    // alliance. In the own view the row is m_OwnRankData itself, so every tap ends here.
    if (!row || row->playerId == m_OwnRankData.playerId) return;
    const std::optional<eFriendState> relation = RelationOf(row->playerId);
    // No record, None and Declined get the same balloon as a stranger. A state not named in these
    // tests, Accepted among them, gets the friend balloon.
    if (!relation || *relation == eFriendState::None || *relation == eFriendState::Declined) {
        m_Balloon->SetDispState(eBalloon::eRankingTable);
    } else if (*relation == eFriendState::Proposing) {
        m_Balloon->SetDispState(eBalloon::eRankingTableProposing);
    } else {
        m_Balloon->SetDispState(eBalloon::eRankingTableFriend);
    }
    // Name and height are set before Open, so that the balloon does not come up with those of the
    // row tapped before.
    m_Balloon->SetName(row->name);
    m_RowLift.Aim(cellObject);
    m_Balloon->SetWorldPosY(cellObject->Position().y);
    m_Balloon->Open();
}

void RankingTableListController::ShowDetail(const RankingData& row) {
    // The detail page is filled before the answer is set, so its data is in place when the answer
    // is read. Unlike a visit, this does not wait for the cover.
    if (CommanderDetailController::Instance) CommanderDetailController::Instance->UpdateData(CommanderOf(row));
    m_Answer = eAnswer::eCommanderDetail;
}

void RankingTableListController::OnLongTouchIcon(Ref<SceneObject> icon) {
    // The touch arrives on the icon, while the index is looked up by its parent, the cell.
    if (m_State != eState::eMain || !icon || !icon->Parent()) return;
    m_SelectedDataIndex = DataIndexOf(icon->Parent().Get());
    const RankingData* row = SelectedRow();
    // The lord's own row is accepted here, unlike in OnClickButton, provided that it has a
    // commander.
    if (!row || row->commanderId <= 0) return;
    ShowDetail(*row);
}

// ---- The states

void RankingTableListController::AfterUpdateMain() {
    // Runs in every state, ahead of the switch, so that the lifted row still follows the balloon
    // while a request or a message is being waited for.
    if (m_Balloon) m_RowLift.Update(*m_Balloon, GetDraggablePanel());
    switch (m_State) {
        case eState::eMain: return UpdateMain();
        case eState::eErrorDataEmpty:
            if (!m_Modal.MessageDone()) return;
            m_State = eState::eMain;
            m_Answer = eAnswer::eBack;
            return;
        case eState::eWaitLoadAnim:
            // The answer waits in m_NextAnswer until the cover is in place, so that the change of
            // screen is not seen behind a half-drawn cover.
            if (!IsCovered()) return;
            m_Answer = m_NextAnswer;
            m_State = eState::eMain;
            return;
        case eState::eErrorFriend:
            // Serves the notice of a sent proposal as well as real errors: both only wait for the
            // message to be done.
            if (m_Modal.MessageDone()) m_State = eState::eMain;
            return;
        // The two request states have nothing to poll; their callbacks end them.
        default: return;
    }
}

void RankingTableListController::UpdateMain() {
    const eBalloonAnswer answer = kit::AnswerOnceOpen(m_Balloon);
    if (answer != eBalloonAnswer::eNone) ReactToBalloon(answer);
}

void RankingTableListController::ReactToBalloon(eBalloonAnswer answer) {
    const auto close = [this] {
        if (m_Balloon->GetWindowState() == CommonWindowController::eWindowState::eOpen) m_Balloon->Close();
    };
    const RankingData* row = SelectedRow();
    switch (answer) {
        case eBalloonAnswer::eClose: return close();
        case eBalloonAnswer::eVisit:
            close();
            if (!row || !TownScreen::Instance) return;
            // The target is stored before the cover starts to come in, because the answer goes out
            // only later, from eWaitLoadAnim.
            TownScreen::Instance->SetVisitParam(row->playerId, row->level, row->name, 0);
            if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
            m_NextAnswer = eAnswer::eVisit;
            m_State = eState::eWaitLoadAnim;
            return;
        case eBalloonAnswer::eDetail:
            // A commander id without master data opens no detail page; the balloon closes either
            // way.
            if (row && CardParam::Get(row->commanderId)) ShowDetail(*row);
            return close();
        case eBalloonAnswer::eFriendPropose: close(); return SendRelation(eState::eWaitFriendPropose);
        case eBalloonAnswer::eFriendWithDraw: close(); return SendRelation(eState::eWaitFriendWithDraw);
        default: return;
    }
}

// ---- The ally requests

void RankingTableListController::SendRelation(eState wait) {
    const RankingData* row = SelectedRow();
    // Checked before the busy sign and the blocker go up. A return after that point would leave
    // both on, with no callback to remove them.
    if (!row || row->playerId <= 0) return;
    kit::ShowBusy(true);
    m_TouchBlocker->SetActive(true);
    m_State = wait;
    const PlayerBody body{.playerId = row->playerId};
    // The reply comes later, so each callback holds a Ref and tests it before use instead of
    // relying on a bare this.
    const Ref<RankingTableListController> self(this);
    if (wait == eState::eWaitFriendPropose) {
        GameServer::Friend::Propose(
            [self](RDHBase& reply) {
                if (self) self->CallBackFriendPropose(reply);
            },
            body, GameServer::eRetry::None);
    } else {
        GameServer::Friend::Withdraw(
            [self](RDHBase& reply) {
                if (self) self->CallBackFriendWithDraw(reply);
            },
            body, GameServer::eRetry::None);
    }
}

void RankingTableListController::CallBackFriendPropose(RDHBase& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) return ProcessFriendAPIError(reply);
    if (const RankingData* row = SelectedRow()) {
        // The ally record is built from the ranking row, not from the reply, so the new state
        // shows without fetching the ally list again.
        auto record = std::make_shared<RDHTypes::Friendship>();
        record->commanderId = row->commanderId;
        record->commanderLevel = row->commanderLevel;
        record->gender = row->gender;
        record->lastLoginAt = row->lastLoginAt;
        record->level = row->level;
        record->location = row->location;
        record->name = row->name;
        record->playerId = row->playerId;
        record->introduction = row->introduction;
        record->state = GameServer::eFriendState::Proposing;
        auto& allies = GlobalData::GetInstance().friendList;
        const auto same = std::ranges::find_if(
            allies, [&](const GlobalData::FriendPtr& ally) { return ally && ally->playerId == row->playerId; });
        // An earlier record, such as one left at None by a withdrawal, is replaced. If it stayed
        // in front of the new one, a search could still find the old state.
        if (same != allies.end()) allies.erase(same);
        allies.push_back(record);
    }
    RefreshEmptyLabel();
    // Cells read the relation from the ally list, so they are redrawn only after it has changed.
    UpdateCell();
    // Told as on the ally lists, so that the row's new label is not the only sign that the proposal went.
    m_TouchBlocker->SetActive(false);
    m_Modal.OpenMessage(kProposalSentText);
    m_State = eState::eErrorFriend;
}

void RankingTableListController::CallBackFriendWithDraw(RDHBase& reply) {
    kit::ShowBusy(false);
    const RankingData* row = SelectedRow();
    if (!reply.IsErrorHappened() && reply.Succeeded() && row) {
        if (const GlobalData::FriendPtr known = GlobalData::GetInstance().SearchFriendData(row->playerId)) {
            // The record stays in the list and only its state changes. RelationOf then returns
            // None, and the next tap offers a new request.
            known->state = GameServer::eFriendState::None;
        }
    }
    RefreshEmptyLabel();
    UpdateCell();
    m_TouchBlocker->SetActive(false);
    // No message was opened, so there is none to wait for and the page takes input again at once.
    m_State = eState::eMain;
}

void RankingTableListController::ProcessFriendAPIError(RDHBase& reply) {
    m_TouchBlocker->SetActive(false);
    m_Modal.OpenMessage(FriendErrorText(FriendResult(reply)));
    m_State = eState::eErrorFriend;
}

}  // namespace tw
