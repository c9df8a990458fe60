/*
 * Keeps a working copy of the stored buildings, arranges it and shows it through a small set of
 * reused cells. The store owns the real data: opening the page and choosing an arrangement both
 * copy the list afresh, sort or filter the copy, then lay out the scroll range and redraw. The
 * loop turns a cell index into a data index, and UpdateCell fills or hides the cell accordingly.
 * Taps, windows and the answers passed to the hub depend on m_State, which must be eMain before a
 * new action can start.
 */
#include "game/castle/store/BuildingStoreListControler.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Text.h"
#include "game/castle/store/BuildingStoreCellController.h"
#include "game/castle/store/BuildingStoreListInfoWindow.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/BuildingParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using ListState = CastleList::eState;
using eArrangeType = ShopBuildingArrangeWindow::eArrangeType;
using eSortOrder = ShopBuildingArrangeWindow::eSortOrder;

constexpr PictureSizes kCellPictureSizes{{{82, 82}, {95, 95}, {108, 108}, {120, 120}}};

// A building missing from the table gives one shared default row, so the sorts and the filter can
// read fields without a null check.
const BuildingRow& RowOf(const RDHTypes::BuildingStorageData& stored) {
    static const BuildingRow kNone{};
    const BuildingParam::Ptr row = BuildingParam::Get(stored.buildingId);
    return row ? *row : kNone;
}

/// The key of a sort that orders ties by building id; null for the other types.
int (*YieldKey(eArrangeType type))(const BuildingRow&) {
    switch (type) {
        case eArrangeType::eBuildingTime: return [](const BuildingRow& row) { return row.m_BuildingTime; };
        case eArrangeType::eZeniProduction: return [](const BuildingRow& row) { return row.m_Commerce; };
        case eArrangeType::eKomeProduction: return [](const BuildingRow& row) { return row.m_Meal; };
        default: return nullptr;
    }
}

BuildingStoreManager& Store() {
    return UserDataManager::Instance().GetBuildingStoreManager();
}

}  // namespace

DEFINE_COMPONENT(BuildingStoreListControler) {
    BINDS(m_ButtonArray, m_InfoWindow, m_TouchBlocker, m_SortObject, m_LabelBuildingNum, m_ArrangeWindow,
          m_LabelArrangeName);
    SETTINGS(m_LabelFontBuf);
    HANDLERS(OnClickButton, OnClickNumButton, OnClickArrangeButton);
}

void BuildingStoreListControler::ArrangeBuildingList(std::vector<RDHTypes::BuildingStorageData>& list,
                                                     eArrangeType arrangeType, eSortOrder sortOrder) {
    // The sign turns the comparison round for a descending sort. With sort values 3 and 7, 3 - 7
    // is -4; times -1 it is 4, which is not below 0, so 7 comes first.
    const int sign = sortOrder == eSortOrder::eDesc ? -1 : 1;
    const auto by = [&](auto key) {
        // Entries with equal keys compare as neither before the other, and this sort does not
        // promise to keep their earlier order.
        std::ranges::sort(list, [&](const auto& a, const auto& b) { return sign * key(a, b) < 0; });
    };
    switch (arrangeType) {
        case eArrangeType::eID:
            return by([](const auto& a, const auto& b) { return RowOf(a).m_Sort - RowOf(b).m_Sort; });
        case eArrangeType::eName:
            return by([](const auto& a, const auto& b) { return Text::CompareKana(RowOf(a).m_Kana, RowOf(b).m_Kana); });
        case eArrangeType::eSpecialite:
            // This choice filters instead of sorting: entries without the mark are erased from the
            // list passed in, the rest keep their order, and sortOrder has no effect.
            std::erase_if(list, [](const auto& stored) {
                return RowOf(stored).m_OpenExplanation.find(SPECIALITY_MARK) == std::string::npos;
            });
            return;
        default: break;
    }
    const auto key = YieldKey(arrangeType);
    if (!key) return;
    std::ranges::sort(list, [&](const auto& a, const auto& b) {
        const int ka = key(RowOf(a)), kb = key(RowOf(b));
        // The sign applies only to differing yields. Descending, 50 comes before 30, but two
        // buildings that both yield 30 still go by the lower building id first.
        if (ka != kb) return sign * (ka < kb ? -1 : 1) < 0;
        return a.buildingId < b.buildingId;
    });
}

int BuildingStoreListControler::GetAnswer() {
    // Reading swaps in eNone, so a caller that polls gets an answer such as ePut once and then -1.
    return static_cast<int>(std::exchange(m_Answer, eAnswer::eNone));
}

// ---- set-up and drawing

void BuildingStoreListControler::AfterSetup(ListState state) {
    // The hook is called with the state being set up; for any other state the page hides itself
    // and its sort controls and leaves its data untouched.
    const bool served = state == ListState::eBuildingStore;
    Object()->SetActive(served);
    if (m_SortObject) m_SortObject->SetActive(served);
    if (!served) return;
    m_Modal.SetBlocker(m_TouchBlocker);
    m_BuildingDataList = Store().GetAll();
    if (m_ArrangeWindow) {
        // The window's selection is set to the same type and order as the sort below, so the label
        // names the arrangement actually shown.
        m_ArrangeWindow->SetArrange(eArrangeType::eID, eSortOrder::eAsc);
        m_LabelArrangeName->SetText(m_ArrangeWindow->GetSelectedArrangeName());
    }
    ArrangeBuildingList(m_BuildingDataList, eArrangeType::eID, eSortOrder::eAsc);
    SetupCells();
    std::string names;
    // The names come from the whole list, not just from the buildings whose cells are in view.
    for (const RDHTypes::BuildingStorageData& stored : m_BuildingDataList) names += RowOf(stored).m_Name;
    if (m_LabelFontBuf) m_LabelFontBuf->SetText(names);
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
    // A page opened again starts without the state, answer or selection of its last use; a
    // leftover ePut would otherwise reach the hub at once.
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
    m_SelectedStorageData.reset();
    // The fade-out starts only if the loading animation exists and has finished fading in.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

void BuildingStoreListControler::AfterDelete() {
    if (m_SortObject) m_SortObject->SetActive(false);
    ResetLoop();
    if (m_DraggablePanel) {
        // Gives the panel back its bounds and its spring when the page is taken down.
        m_DraggablePanel->restrictWithinPanel = true;
        m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
    }
}

// The scroll range follows the list's length, so it is laid out again whenever the list changes: after a discard
// and after every arrange, which may filter the list down or bring the whole storehouse back.
void BuildingStoreListControler::SetupCells() {
    // The same cells as the shop's catalogue, on the same grid.
    using Grid = ShopBuildingListControler;
    // The loop must know the new item count before the cells are placed and redrawn, since
    // GetDataIndex below depends on it.
    SetupRoop(static_cast<int>(m_BuildingDataList.size()), Grid::CELLNUM, Grid::CELLHEIGHT, Grid::CELLMAXPERLINE,
              Grid::CELLCHANGEOFFSET, Grid::CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(Grid::FIRST_CELL, Grid::CELLWIDTH);
    // The arrows' controller holds the list too, so it stays shown; with both ends in view the arrows stay hidden.
    if (m_ArrowController) {
        m_ArrowController->Disp();
        // The hiding comes after Disp, which would otherwise have the last word on the arrows.
        if (static_cast<int>(m_BuildingDataList.size()) < Grid::ARROW_MIN_COUNT) {
            m_ArrowController->HideTop();
            m_ArrowController->HideBottom();
        }
    }
    RedrawAll();
    ShowCount();
}

void BuildingStoreListControler::RedrawAll() {
    // Goes through the cells, not the data, so cells left over after the list has shrunk are
    // visited too and hidden by UpdateCell.
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

void BuildingStoreListControler::ShowCount() {
    // Both numbers come from the store, so a filtered list does not lower the count: with 12
    // buildings stored and room for 50 it reads "12/50" even if the filter shows 3.
    m_LabelBuildingNum->SetText(fmt::format("{}/{}", Store().GetDataCount(), Store().GetCapacity()));
}

void BuildingStoreListControler::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    BuildingStoreCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    // An index outside the list is normal here: with 5 buildings, data indices 0 to 4 are shown
    // and a cell given index 5 is switched off.
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_BuildingDataList.size());
    cell.Object()->SetActive(shown);
    if (!shown) return;
    const BuildingParam::Ptr row = BuildingParam::Get(m_BuildingDataList[static_cast<size_t>(dataIndex)].buildingId);
    if (!row) return;
    ShowBuildingPicture(cell.BuildingSprite(), cell.ShadowSprite(), *row, kCellPictureSizes);
    cell.SetMeal(row->m_Meal);
    cell.SetPopulation(row->m_Commerce);
    cell.SetLv(row->m_BuildingLv);
    cell.SetBuildingName(row->m_Name);
}

// ---- sorting

void BuildingStoreListControler::OnClickArrangeButton() {
    // The state stays eMain while the arrange window is open; the choice comes back through the
    // callback, not through AfterUpdateMain.
    if (m_State != eState::eMain || !m_ArrangeWindow) return;
    m_ArrangeWindow->Setup(OFFERED_TYPES);
    m_ArrangeWindow->Open([this](eArrangeType type, eSortOrder order) { OnArrange(type, order); });
}

void BuildingStoreListControler::OnArrange(eArrangeType arrangeType, eSortOrder sortOrder) {
    // Starts again from the full store because the speciality filter erases entries from the
    // page's copy; sorting that copy again could not bring them back.
    m_BuildingDataList = Store().GetAll();
    ArrangeBuildingList(m_BuildingDataList, arrangeType, sortOrder);
    SetupCells();
    if (m_ArrangeWindow) m_LabelArrangeName->SetText(m_ArrangeWindow->GetSelectedArrangeName());
}

}  // namespace tw
