/*
 * Shows owned gear through a fixed set of cells that are reused as the list scrolls. SetUp
 * collects the gear and Sort orders it; both go through SetupRoop, which lays the cells out from
 * the top and has UpdateCell fill them. GetDataIndex ties a cell to a position, and the same
 * mapping serves drawing and touches. Two sizes matter: m_GearList holds the gear that can be
 * drawn, while m_ButtonNum counts positions and may be larger. Greying and state texts are not
 * stored here but asked of m_Sort whenever cells are drawn or touched.
 */
#include "game/cards/UnitEditGearListController.h"

#include <algorithm>

#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/enpower/GearEnpowerManager.h"
#include "game/gear/table/GearTableManager.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

constexpr const char* kFriendCounter = "---/---";

/// While the tutorial explains the list, it shows no gear of the player's.
bool IsExplainingTheList() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->GetStep() == TutorialMainManager::eState::eUnitEdit_03_Explanation;
}

/// Gear worn in a deck stays usable on the gear enhancement screen and the gear roster, which only show it.
bool GearScreenOpen() {
    // A screen that exists but is not active in the tree does not count as open.
    const auto open = [](const auto& screen) { return screen && screen->IsActiveInTree(); };
    return open(GearEnpowerManager::Instance) || open(GearTableManager::Instance);
}

}  // namespace

DEFINE_COMPONENT(UnitEditGearListController) {
    SETTINGS(m_CellHeight, m_CellMaxPerLine, m_cellWidth, m_origin, m_LabelIconNum);
    HANDLERS(OnClickScrollBarSpriteBack, OnDragScrollBarSpriteForward);
}

void UnitEditGearListController::Start() {
    if (m_ScrollBar) {
        m_ScrollBar->onScroll = [self = Ref<UnitEditGearListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

void UnitEditGearListController::SetUp(eSortState sortState) {
    UnitEditGearListSort::LoadCaptions();
    SetUp(false, sortState);
}

void UnitEditGearListController::SetUp(bool bFriend, eSortState sortState) {
    // An ally's list skips CreateGearList, so the counter also keeps its own colour instead of
    // turning white.
    if (bFriend) {
        m_GearList.clear();
        m_ButtonNum = 0;
        SetCounter(kFriendCounter, false);
    } else {
        CreateGearList();
    }
    m_DispState = eDispState::eIcon;
    // Cells are prepared before SetupRoop because that call already fills them.
    for (size_t c = 0; c < m_CellArray.size(); ++c) {
        if (const auto cell = Cell(static_cast<int>(c))) cell->Setup();
    }
    SetupRoop();
    // The key is only recorded here. The gear stays in the order it was collected until Sort runs.
    m_SortState = sortState;
}

// With 120 pieces owned and 3 of them above the last listed id, m_GearList gets 117 entries and
// m_ButtonNum becomes 120, so positions 117 to 119 are empty slots. During the tutorial's
// explanation all 120 positions are empty, yet the counter still reads 120.
void UnitEditGearListController::CreateGearList() {
    const GearManager& owned = OwnedGear();
    m_GearList.clear();
    if (!IsExplainingTheList()) {
        for (const GearPtr& gear : owned.GetAllGearArray()) {
            if (gear && gear->gearId <= UnitEditGearListSort::kLastListedGearID) m_GearList.push_back(gear);
        }
    }
    // Every gear owned has its position, so the gear that lists do not show leaves empty slots at the end.
    m_ButtonNum = owned.GetGearNum();
    SetCounter(std::to_string(m_ButtonNum), true);
}

void UnitEditGearListController::SetCounter(const std::string& text, bool white) {
    if (!m_LabelIconNum) return;
    m_LabelIconNum->SetPlainText(text);
    if (white) m_LabelIconNum->SetColor(Color::White());
}

void UnitEditGearListController::Sort(eSortState state, bool keepScroll) {
    m_SortState = state;
    // The leader's wearable gear comes first while the deck editor is there, even behind another screen.
    m_Sort.Sort(m_GearList, state, static_cast<bool>(UnitEditManager::Instance));
    // For this key the positions end with the listed gear, so no empty slots follow. A list handed
    // in through SetGearList, which leaves the count alone, gets a matching count here.
    if (state == UnitEditGearListSort::eSkillAll) m_ButtonNum = static_cast<int>(m_GearList.size());
    // SetupRoop sends the panel back to the top, so the scroll position has to be saved before it
    // and restored after it.
    if (keepScroll) m_DraggablePanel->backupPanel();
    SetupRoop();
    if (keepScroll) m_DraggablePanel->resumePanel();
}

void UnitEditGearListController::SetupRoop() {
    // The line length is used as a divisor below, so a setting of 0 must not get through.
    const int perLine = std::max(1, m_CellMaxPerLine);
    const auto cells = static_cast<int>(m_CellArray.size());
    // The ring starts again from the top, so that turning it back does not move the cells just laid out.
    RestartRing(perLine);
    // With 4 cells per line, cell 6 lands in column 2 of row 1: two widths right of the origin and
    // one height below it. The integer division picks the row.
    for (int c = 0; c < cells; ++c) {
        m_CellArray[c]->SetLocalPosition({m_origin.x + m_cellWidth * static_cast<float>(c % perLine),
                                          m_origin.y - static_cast<float>((c / perLine) * m_CellHeight), 0});
    }
    const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
    // Leftover momentum is cleared along with the position, or the list could drift away from the
    // top again.
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
    ListControlerLight::SetupRoop(m_ButtonNum, cells, m_CellHeight, perLine, m_CellHeight / 2, clip,
                                  ScrollType::eVertical);
    UpdateCell();
    // UpdateCell shows and hides cells, which changes the extent of the list, so the bounds are
    // invalidated only after it.
    m_DraggablePanel->InvalidateBounds();
}

void UnitEditGearListController::UpdateCell() {
    for (size_t c = 0; c < m_CellArray.size(); ++c) UpdateCell(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
    UpdateSelectedDisp();
}

void UnitEditGearListController::UpdateCell(int cellIndex, int dataIndex) {
    const Ref<UnitEditIconGearListButtonController> cell = Cell(cellIndex);
    if (!cell) return;
    // With 120 positions and 117 pieces listed, index 116 draws gear, 118 an empty slot, and 120
    // or a negative index hides the cell.
    const bool position = dataIndex >= 0 && dataIndex < m_ButtonNum;
    if (position && dataIndex < std::ssize(m_GearList)) {
        cell->SetDisp(true);
        // Leaving the empty state resets the frame and clears the caption, so it has to come
        // before UpdateData draws the gear.
        cell->SetEmpty(false);
        cell->UpdateData(m_GearList[dataIndex], m_SortState);
    } else if (position) {
        cell->SetDisp(true);
        cell->SetEmpty(true);
    } else {
        // Hidden cells past the positions end the list's bounds with its last line.
        cell->SetDisp(false);
    }
    // Marks come last because a change of the empty state wipes the state text.
    FillMarks(cellIndex, dataIndex);
}

void UnitEditGearListController::UpdateSelectedDisp() {
    for (size_t c = 0; c < m_CellArray.size(); ++c) FillMarks(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
}

void UnitEditGearListController::FillMarks(int cellIndex, int dataIndex) {
    const Ref<UnitEditIconGearListButtonController> cell = Cell(cellIndex);
    if (!cell) return;
    // A reused cell may still carry the marks of the gear it showed before, so it goes back to lit
    // and unmarked first. An empty slot stops at that.
    cell->SetActiveDisp(true);
    cell->SetStateText("");
    cell->SetActiveSortieBG(false);
    if (dataIndex < 0 || dataIndex >= std::ssize(m_GearList) || !m_GearList[dataIndex]) return;
    const UnitEditGearListSort::Marks marks = m_Sort.GetMarks(*m_GearList[dataIndex], GearScreenOpen());
    cell->SetActiveSortieBG(marks.sortieBackground);
    cell->SetActiveDisp(marks.active);
    cell->SetStateText(marks.stateText);
}

void UnitEditGearListController::Delete() {
    for (size_t c = 0; c < m_CellArray.size(); ++c) {
        const Ref<UnitEditIconGearListButtonController> cell = Cell(static_cast<int>(c));
        if (!cell) continue;
        cell->SetActiveDisp(true);
        cell->Setup();
    }
}

// An index outside m_CellArray throws through at(). The result can be null, which the callers test
// for.
Ref<UnitEditIconGearListButtonController> UnitEditGearListController::Cell(int cellIndex) const {
    const Ref<SceneObject>& cell = m_CellArray.at(cellIndex);
    return ComponentOf<UnitEditIconGearListButtonController>(cell);
}

// The touched object is looked up among the cells and its place there turned into a data index. If
// the third cell currently stands for position 14, the result is m_GearList[14], not the third
// gear.
GearPtr UnitEditGearListController::GetPushedButtonData(const Ref<SceneObject>& cell) const {
    const auto found = std::ranges::find(m_CellArray, cell);
    if (found == m_CellArray.end()) return nullptr;
    const int dataIndex = GetDataIndex(static_cast<int>(found - m_CellArray.begin()));
    return dataIndex >= 0 && dataIndex < std::ssize(m_GearList) ? m_GearList[dataIndex] : nullptr;
}

// Asks for the same marks as FillMarks, but at the time of the touch, so it follows changed inputs
// even before the cells are drawn again.
bool UnitEditGearListController::IsCellActive(const Ref<SceneObject>& cell) const {
    const GearPtr gear = GetPushedButtonData(cell);
    return gear && m_Sort.GetMarks(*gear, GearScreenOpen()).active;
}

void UnitEditGearListController::ForceDragEnd() {
    m_DraggablePanel->Press(false);
}

Ref<Panel> UnitEditGearListController::GetPanel() const {
    return m_DraggablePanel->GetPanel();
}

void UnitEditGearListController::BackupScroll() {
    m_DraggablePanel->backupPanel();
}

void UnitEditGearListController::ResumeScroll() {
    m_DraggablePanel->resumePanel();
}

// Only the panel moves here; order, count and marks are left alone.
void UnitEditGearListController::ResetScroll() {
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
}

// Both sprite handlers take the bar's current value down the same path as its onScroll callback.
void UnitEditGearListController::OnClickScrollBarSpriteBack() {
    if (m_ScrollBar) SetPosScrollBar(m_ScrollBar->Value());
}

void UnitEditGearListController::OnDragScrollBarSpriteForward() {
    if (m_ScrollBar) SetPosScrollBar(m_ScrollBar->Value());
}

}  // namespace tw
