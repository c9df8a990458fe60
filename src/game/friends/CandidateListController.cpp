/*
 * Shows the candidates in a few recycled cells over two parallel vectors: the players and their
 * squad figures, where one index means the same candidate in both. Setup fills them, Sort reorders
 * them together, and UpdateCell draws whichever candidate GetDataIndex gives for each cell. A tap
 * goes the other way, from cell to data index, then opens the shared squad detail window and hides
 * the holder until that window closes.
 */
#include "game/friends/CandidateListController.h"

#include <algorithm>

#include "game/cards/UnitEditListSort.h"
#include "game/cards/detail/UnitDetailWindow.h"
#include "game/friends/FriendTableCellController.h"
#include "game/ui/ListArrowController.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(CandidateListController) {
    BINDS(m_ButtonArray);
    SETTINGS(m_ArrowController);
    HANDLERS(OnClickButton);
}

namespace {

/// How much more the order's figure weighs than the player's level.
constexpr int64_t kFigureWeight = 1000;
/// Jobs sort low numbers first: the key counts down from this.
constexpr int64_t kJobBase = 100;

}  // namespace

// For levels below 1000 one point of the figure outweighs any difference in level. An attack of
// 1200 at level 30 gives 1200030, ahead of 1199 at level 99 with 1199099. A state not listed
// leaves the figure at 0, so the level alone decides.
int64_t CandidateListController::SortKey(const RDHTypes::Friendship& row, const HelperUnitData& figures, int state) {
    int64_t figure = 0;
    switch (state) {
        case UnitEditListSort::eLevel: figure = row.level; break;
        case UnitEditListSort::eSoldier: figure = figures.soldier(); break;
        case UnitEditListSort::eAttack: figure = figures.attack(); break;
        case UnitEditListSort::eDefence: figure = figures.defense(); break;
        case UnitEditListSort::eInteligence: figure = figures.intelligence(); break;
        // Job 2 gives 98 and job 5 gives 95, so job 2 comes first in the descending sort.
        case UnitEditListSort::eJob: figure = kJobBase - static_cast<int64_t>(figures.job()); break;
        default: break;
    }
    return figure * kFigureWeight + row.level;
}

void CandidateListController::Setup(std::vector<FriendPtr> candidates) {
    // Null entries go first, because everything after this dereferences the rows without a test.
    std::erase(candidates, nullptr);
    m_candidates = std::move(candidates);
    m_HelperUnitDataList.clear();
    for (const FriendPtr& row : m_candidates) m_HelperUnitDataList.emplace_back(*row);
    const int count = static_cast<int>(m_candidates.size());
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    // The panel measures the rows where they now stand, so that it starts at the first.
    ResetLoop();
    // A short list stands still; a longer one scrolls with its arrows.
    const bool scrolls = count > NO_SCROLL_LIST_NUM;
    if (m_DraggablePanel) {
        m_DraggablePanel->dragEffect =
            scrolls ? UIDraggablePanel::DragEffect::MomentumAndSpring : UIDraggablePanel::DragEffect::None;
        m_DraggablePanel->SetEnabled(scrolls);
    }
    if (m_ArrowController) {
        m_ArrowController->Show(scrolls);
    }
    if (m_ScrollBar) m_ScrollBar->SetActive(false);
    // The old index belonged to the previous candidates and would point at another player in the
    // new list.
    m_SelectedDataIndex = -1;
    UpdateCell();
}

void CandidateListController::Sort(int state) {
    m_sortState = state;
    std::vector<std::pair<int64_t, size_t>> keyed;
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        keyed.emplace_back(SortKey(*m_candidates[i], m_HelperUnitDataList[i], state), i);
    }
    // Only the key is compared, so candidates with equal keys keep the order they had before this
    // sort.
    std::ranges::stable_sort(keyed, std::greater<>(), &std::pair<int64_t, size_t>::first);
    std::vector<FriendPtr> candidates;
    std::vector<HelperUnitData> figures;
    // Both vectors are rebuilt from the same indices; reordering just one would show a player with
    // another's squad.
    for (const auto& [key, i] : keyed) {
        candidates.push_back(m_candidates[i]);
        figures.push_back(m_HelperUnitDataList[i]);
    }
    m_candidates = std::move(candidates);
    m_HelperUnitDataList = std::move(figures);
    UpdateCell();
}

void CandidateListController::UpdateCell() {
    for (int cell = 0; cell < std::ssize(m_ButtonArray); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

void CandidateListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= std::ssize(m_ButtonArray) || !m_ButtonArray[cellIndex]) return;
    FriendTableCellController& cell = *m_ButtonArray[cellIndex];
    // A cell past the end of the list is switched off rather than left with old data: with 3
    // candidates, data index 3 and above are hidden.
    const bool shown = dataIndex >= 0 && dataIndex < std::ssize(m_candidates);
    cell.Object()->SetActive(shown);
    if (!shown) return;
    const RDHTypes::Friendship& row = *m_candidates[dataIndex];
    cell.UpdateData(row, CastleList::eState::eBattleHelperList, &m_HelperUnitDataList[dataIndex], false);
    cell.SetDispState(row.state);
    // Here, unlike on the helper list, a hold on the commander shows his large card.
    cell.SwitchFunctionIconLongTouch(CastleList::eState::eFriendTable);
}

CandidateListController::FriendPtr CandidateListController::GetSelectedFriendship() const {
    if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= std::ssize(m_candidates)) return nullptr;
    return m_candidates[m_SelectedDataIndex];
}

void CandidateListController::OnClickButton(Ref<SceneObject> cellObject) {
    // An unset canOpen lets every tap through.
    if (!cellObject || (canOpen && !canOpen())) return;
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    if (!window || window->isOpen()) return;
    const auto found = std::ranges::find_if(m_ButtonArray, [&](const Ref<FriendTableCellController>& cell) {
        return cell && cell->Object() == cellObject;
    });
    if (found == m_ButtonArray.end()) return;
    // Cells are reused while scrolling, so a cell's place in the array does not tell its
    // candidate; only GetDataIndex does.
    const int data = GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
    if (data < 0 || data >= std::ssize(m_candidates)) return;
    m_SelectedDataIndex = data;
    // The holder is hidden only after every check has passed, since an early return after this
    // would leave it hidden with no closing callback to bring it back.
    if (showHolder) showHolder(false);
    window->SetAnswersShown(true, false, true);
    window->SetYesLook(true);
    // The callback keeps a plain this, so the list must still exist when the detail window closes.
    window->UpdateInfo(m_candidates[data], m_HelperUnitDataList[data], [this] { CallbackCloseUnitDetailWindow(); });
    window->Object()->SetActive(true);
    window->Open();
}

void CandidateListController::CallbackCloseUnitDetailWindow() {
    if (showHolder) showHolder(true);
}

}  // namespace tw
