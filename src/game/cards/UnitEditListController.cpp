#include "game/cards/UnitEditListController.h"

#include <algorithm>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(UnitEditListController) {
    SETTINGS(m_CellHeight, m_CellMaxPerLine, m_cellWidth, m_origin, m_LabelIconNum);
}

void UnitEditListController::Start() {
    if (m_ScrollBar) {
        m_ScrollBar->onScroll = [self = Ref<UnitEditListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

void UnitEditListController::Update() {
    ListControlerLight::Update();
    // The portraits arrive after the list may have been filled; fill it again once they are there.
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (!m_bWaitIcons) return;
    if (!icons.isLoaded()) icons.LoadAll();
    if (!icons.IsEnd()) return;
    if (!icons.IsCreatedAtlasAll()) icons.CreateAtlas();
    m_bWaitIcons = false;
    FillAll();
}

void UnitEditListController::SetUp(eSortState sortState) {
    UnitEditListSort::LoadCaptions();
    SetCardList(OwnedCards().GetAllCardArray());
    m_Sort.Sort(sortState, m_Sort.GetSortType());
}

void UnitEditListController::SetCardList(std::vector<CardPtr> cards) {
    const int count = static_cast<int>(cards.size());
    m_Sort.SetCardList(std::move(cards), count);
    if (m_LabelIconNum) m_LabelIconNum->SetPlainText(std::to_string(count));
}

void UnitEditListController::Sort(eSortState state, int sortType) {
    m_Sort.Sort(state, sortType);
    SetupRoop();
}

void UnitEditListController::SetupRoop() {
    const int perLine = std::max(1, m_CellMaxPerLine);
    int positions = 0;
    std::vector<SplitInfo> sections = m_Sort.MakeSections(perLine, positions);
    const bool titled = !sections.empty();
    if (!titled) positions = m_Sort.GetButtonNum();
    const auto sectionCount = static_cast<float>(sections.size());
    m_splitDataIndexArray.reset();
    m_isSplit = false;
    if (titled) SetSplitInfoList(std::move(sections), positions);
    // The titles take room above their sections: the first in the top padding, the others in the bottom one.
    m_Padding.top = titled ? static_cast<float>(m_splitHeight) : 0;
    m_Padding.bottom = titled ? static_cast<float>(m_splitHeight) * (sectionCount - 1) : 0;
    m_splitTitleScrollValueArray.assign(m_splitTitleArray.size(), 0);
    m_splitOffsetY = titled ? -m_splitHeight / 2 : 0;
    for (const Ref<Label>& title : m_splitTitleArray) title->SetActive(false);

    const auto cells = static_cast<int>(m_CellArray.size());
    m_CellMaxPerLine = perLine;
    m_CellNum = cells;
    m_CellLineNum = LineCount(cells, perLine);
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    LayOutCells();
    FillAll();
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
    const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
    ListControlerLight::SetupRoop(positions, cells, m_CellHeight, perLine, m_CellHeight / 2, clip,
                                  ScrollType::eVertical);
    if (m_isSplit) {
        // The cells were filled before the list knew of its sections, which move the cards past the blank slots.
        FillAll();
        RepositionSplitTitle();
        // The panel rests by the bounds of what is shown, which now include the first title.
        m_DraggablePanel->ResetPosition();
    }
    m_DraggablePanel->InvalidateBounds();
}

void UnitEditListController::LayOutCells() {
    const std::vector<int> titleLines = GetSplitLineArray();
    for (size_t c = 0; c < m_CellArray.size(); ++c) {
        const int line = static_cast<int>(c) / m_CellMaxPerLine;
        const int column = static_cast<int>(c) % m_CellMaxPerLine;
        const auto titlesAbove =
            std::ranges::count_if(titleLines, [&](int title) { return title >= 1 && title <= line; });
        const float y = m_origin.y - m_Padding.top - static_cast<float>(line * m_CellHeight) -
                        static_cast<float>(m_splitHeight) * static_cast<float>(titlesAbove);
        m_CellArray[c]->SetLocalPosition({m_origin.x + m_cellWidth * static_cast<float>(column), y, 0});
    }
}

void UnitEditListController::FillAll() {
    for (size_t c = 0; c < m_CellArray.size(); ++c) UpdateCell(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
}

// Cells past the positions are switched off, so that the list's bounds end with its last line.
void UnitEditListController::UpdateCell(int cellIndex, int dataIndex) {
    SceneObject& cell = *m_CellArray.at(cellIndex);
    const int positions = m_isSplit ? std::numeric_limits<int>::max() : m_Sort.GetButtonNum();
    const auto& cards = m_Sort.GetCardList();
    const bool shown = dataIndex < positions && (m_isSplit ? dataIndex < std::ssize(cards) : true);
    cell.SetActive(shown);
    if (!shown) return;
    const Ref<UnitEditIconListButtonController> icon = cell.GetComponent<UnitEditIconListButtonController>();
    const bool holdsCard = dataIndex >= 0 && dataIndex < std::ssize(cards) && m_Sort.IsPassing(dataIndex);
    const CardPtr card = holdsCard ? cards[dataIndex] : nullptr;
    icon->UpdateData(card);
    if (card && IsSortie(card)) {
        icon->SetActiveDisp(false, SORTIE_TEXT);
    } else {
        icon->SetActiveDisp(!m_bDisableAll);
    }
    if (holdsCard && !SmallIconLoader::GetInstance().IsCreatedAtlasAll()) m_bWaitIcons = true;
}

bool UnitEditListController::IsSortie(const CardPtr& card) const {
    return card && card->managementID != 0 && std::ranges::any_of(m_SortieCardArray, [&](const CardPtr& slot) {
               return slot && slot->managementID == card->managementID;
           });
}

int UnitEditListController::CellIndexOf(const Ref<SceneObject>& cell) const {
    const auto found = std::ranges::find(m_CellArray, cell);
    return found == m_CellArray.end() ? -1 : static_cast<int>(found - m_CellArray.begin());
}

bool UnitEditListController::IsCellActive(const Ref<SceneObject>& cell) const {
    const CardPtr card = GetPushedButtonData(cell);
    return card && !m_bDisableAll && !IsSortie(card);
}

CardPtr UnitEditListController::GetPushedButtonData(const Ref<SceneObject>& cell) const {
    const auto found = std::ranges::find(m_CellArray, cell);
    if (found == m_CellArray.end()) return nullptr;
    const int dataIndex = GetDataIndex(static_cast<int>(found - m_CellArray.begin()));
    const auto& cards = m_Sort.GetCardList();
    if (dataIndex < 0 || dataIndex >= std::ssize(cards) || !m_Sort.IsPassing(dataIndex)) return nullptr;
    return cards[dataIndex];
}

}  // namespace tw
