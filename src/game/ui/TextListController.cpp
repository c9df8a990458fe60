/*
 * Shows sections of text rows in a scrolled grid of cells. SetSections flattens the rows into
 * m_rows, describes the sections by their counts, and then lays out, fills and measures the cells
 * in that order. UpdateCell goes from a cell's data index to its row, and OnClickCell takes the
 * same way back to report the chosen row through onSelect.
 */
#include "game/ui/TextListController.h"

#include <algorithm>

#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(TextListController) {
    SETTINGS(m_CellHeight, m_CellMaxPerLine, m_cellWidth, m_origin);
    HANDLERS(OnClickCell);
}

void TextListController::Start() {
    if (m_ScrollBar) {
        // The bar may call after the list is gone, so the callback tests its Ref at each scroll.
        m_ScrollBar->onScroll = [self = Ref<TextListController>(this)](float value) {
            if (self) self->SetPosScrollBar(value);
        };
    }
}

void TextListController::SetSections(std::vector<Section> sections) {
    // A setting of 0 or less counts as one cell a line, which keeps the remainder below from
    // dividing by zero.
    const int perLine = std::max(1, m_CellMaxPerLine);
    // A single section without a title is laid out as a plain list, with no section data.
    const bool titled = sections.size() > 1 || (sections.size() == 1 && !sections[0].title.empty());
    m_rows.clear();
    std::vector<SplitInfo> splits;
    int positions = 0;
    for (Section& section : sections) {
        const auto count = static_cast<int>(section.rows.size());
        const int remainder = count % perLine;
        // Blanks fill up a section's last line, so that the next section begins on a new one: 7
        // rows at 3 a line leave a remainder of 1, get 2 blanks and take 9 positions.
        splits.push_back({.dataNum = count,
                          .emptyDataNum = remainder == 0 ? 0 : perLine - remainder,
                          .lineNum = LineCount(count, perLine),
                          .text = section.title});
        positions += count + splits.back().emptyDataNum;
        for (std::string& row : section.rows) m_rows.push_back(std::move(row));
    }
    TakeSections(titled ? std::move(splits) : std::vector<SplitInfo>{}, positions);

    // The cells are laid out and filled from the top before the panel measures them for its rest.
    const auto cells = static_cast<int>(m_CellArray.size());
    RestartRing(perLine);
    LayOutTitledCellGrid(m_origin, m_cellWidth);
    FillAll();
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
    const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
    // A titled list scrolls over its blanks too, while a plain one counts its rows alone.
    SetupRoop(titled ? positions : RowCount(), cells, m_CellHeight, perLine, m_CellHeight / 2, clip,
              ScrollType::eVertical);
    if (m_isSplit) RepositionSplitTitle();
    m_DraggablePanel->InvalidateBounds();
}

void TextListController::FillAll() {
    for (size_t c = 0; c < m_CellArray.size(); ++c) UpdateCell(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
}

// Cells past the rows are switched off, so that the list's bounds end with its last row.
void TextListController::UpdateCell(int cellIndex, int dataIndex) {
    SceneObject& cell = *m_CellArray.at(cellIndex);
    const bool beyond = dataIndex >= RowCount();
    cell.SetActive(!beyond);
    if (beyond) return;
    // An earlier fill may have switched the label off with the other children, so inactive ones
    // are searched too.
    const Ref<Label> label = cell.GetComponentInChildren<Label>(Search::IncludeInactive);
    // A negative index means a place without a row: the cell stays active, but its text is emptied
    // and its children are hidden.
    if (label) label->SetPlainText(dataIndex < 0 ? "" : m_rows[dataIndex]);
    for (const auto& child : cell.GetChildren()) child->SetActive(dataIndex >= 0);
}

std::string TextListController::CellText(int cellIndex) const {
    const SceneObject& cell = *m_CellArray.at(cellIndex);
    if (!cell.IsActive()) return {};
    const Ref<Label> label = cell.GetComponentInChildren<Label>(Search::IncludeInactive);
    return label && label->IsActiveInTree() ? label->Text() : std::string{};
}

void TextListController::OnClickCell(Ref<SceneObject> cell) {
    const auto found = std::ranges::find(m_CellArray, cell);
    if (found == m_CellArray.end()) return;
    const int row = GetDataIndex(static_cast<int>(found - m_CellArray.begin()));
    // Blanks are not selectable. The row counts through all sections: after a section of 7 rows,
    // the first row of the next one is 7.
    if (row >= 0 && row < RowCount() && onSelect) onSelect(row);
}

}  // namespace tw
