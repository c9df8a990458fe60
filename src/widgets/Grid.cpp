/*
 * Places child objects in lines by setting their local positions, then tells an enclosing
 * draggable panel that its bounds are out of date. Grid derives each place from the cell's index
 * alone. UIGridEx instead carries a running column and offset, since the gaps for titles push all
 * later lines further on.
 */
#include "widgets/Grid.h"

#include <algorithm>

#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(Grid) {
    SETTINGS(arrangement, maxPerLine, cellWidth, cellHeight, sorted, hideInactive, centered, repositionNow);
}

DEFINE_COMPONENT(UIGridEx) {
    SETTINGS(splitOffsetY, splitHeight, splitDataIndexArray, splitTitleArray);
}

bool Grid::SortByName(const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
    return a->Name() < b->Name();
}

std::vector<Ref<SceneObject>> Grid::Cells() const {
    std::vector<Ref<SceneObject>> cells;
    for (const Ref<SceneObject>& child : Object()->GetChildren()) {
        if (!hideInactive || child->IsActive()) cells.push_back(child);
    }
    // A stable sort leaves children with equal names in tree order.
    if (sorted) std::ranges::stable_sort(cells, &Grid::SortByName);
    return cells;
}

// `column` counts cells and may be fractional when centred, whereas `lineOffset` is already in
// units. The cell keeps its own z.
void Grid::Place(SceneObject& cell, float column, float lineOffset) const {
    const float z = cell.LocalPosition().z;
    if (arrangement == Arrangement::Horizontal) {
        cell.SetLocalPosition({column * cellWidth, -lineOffset, z});
    } else {
        cell.SetLocalPosition({lineOffset, -column * cellHeight, z});
    }
}

void Grid::Reposition() {
    repositionNow = false;
    const std::vector<Ref<SceneObject>> cells = Cells();
    const int count = static_cast<int>(cells.size());
    // At least 1, because the loop below divides by it.
    const int perLine = maxPerLine > 0 ? maxPerLine : std::max(count, 1);
    const float lineStep = arrangement == Arrangement::Horizontal ? cellHeight : cellWidth;
    // Centring shifts every line by the half length of the first.
    const float firstLine = static_cast<float>(std::min(count, perLine));
    // Three cells in a line give a shift of -1, so with a width of 200 they stand at -200, 0 and
    // 200. A shorter last line starts at the same place as the first and is not centred by itself.
    const float shift = centered ? -(firstLine - 1) / 2 : 0;
    for (int i = 0; i < count; ++i) {
        Place(*cells[i], static_cast<float>(i % perLine) + shift, static_cast<float>(i / perLine) * lineStep);
    }
    FinishLayout();
}

void Grid::Update() {
    if (repositionNow) Reposition();
}

void Grid::FinishLayout() {
    if (const Ref<UIDraggablePanel> panel = Object()->GetComponentInParent<UIDraggablePanel>()) {
        panel->InvalidateBounds();
    }
}

std::vector<int> GetSplitLineArray(const std::vector<int>& splitDataIndexArray, int cellsPerLine) {
    std::vector<int> lines;
    const int perLine = std::max(cellsPerLine, 1);
    for (const int entry : splitDataIndexArray) {
        if (entry == 0) {
            lines.push_back(0);
            continue;
        }
        // With 5 cells per line, {0, 7, 12} gives the lines {0, 2, 3}, and {0, 6, 8} gives {0, 2},
        // as 6 and 8 fall on the same line.
        const int line = entry / perLine + 1;
        if (std::ranges::find(lines, line) == lines.end()) lines.push_back(line);
    }
    return lines;
}

void UIGridEx::Reposition() {
    repositionNow = false;
    // Hiding all titles first leaves those hidden whose section gets no cell in this layout.
    for (const Ref<Label>& title : splitTitleArray) {
        if (title) title->SetActive(false);
    }
    // Fewer than two entries mean no sections, and so no titles or gaps.
    const std::vector<int> splitLines =
        splitDataIndexArray.size() >= 2 ? GetSplitLineArray(splitDataIndexArray, maxPerLine) : std::vector<int>{};

    // An unsorted grid counts the children that it skips.
    std::vector<std::pair<int, Ref<SceneObject>>> cells;
    int index = 0;
    for (const Ref<SceneObject>& child : Object()->GetChildren()) {
        const bool skipped = hideInactive && !child->IsActive();
        if (!skipped) cells.emplace_back(index, child);
        ++index;
    }
    if (sorted) {
        std::ranges::stable_sort(cells, [](const auto& a, const auto& b) { return SortByName(a.second, b.second); });
        // Sorting breaks the link to tree order, so the cells are numbered afresh without gaps.
        for (size_t i = 0; i < cells.size(); ++i) cells[i].first = static_cast<int>(i);
    }

    int column = 0;
    float offset = 0;
    size_t nextTitle = 0;
    for (const auto& [i, cell] : cells) {
        const int line = maxPerLine > 0 ? i / maxPerLine : 0;
        // Only the first cell of a line may open a section; otherwise each cell of that line would
        // add another gap.
        if (column == 0 && std::ranges::find(splitLines, line) != splitLines.end()) {
            if (nextTitle < splitTitleArray.size() && splitTitleArray[nextTitle]) {
                const Ref<Label>& title = splitTitleArray[nextTitle];
                title->SetActive(true);
                // Uses the offset before the gap is added, so the title stands in the room that
                // the next lines make.
                title->Object()->SetLocalPosition({0, static_cast<float>(splitOffsetY) - offset, 0});
            }
            // Counts even when the title is missing, so that later titles stay with their own
            // sections.
            ++nextTitle;
            // A sorted grid leaves half the room: 30 units for a `splitHeight` of 60.
            offset += sorted ? splitHeight / 2.0f : static_cast<float>(splitHeight);
        }
        Place(*cell, static_cast<float>(column), offset);
        // With `maxPerLine` 0 the column never wraps and all cells share one line.
        if (++column >= maxPerLine && maxPerLine >= 1) {
            column = 0;
            offset += cellHeight;
        }
    }
    FinishLayout();
}

}  // namespace tw
