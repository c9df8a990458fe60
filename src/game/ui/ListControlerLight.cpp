/*
 * Recycles a fixed ring of cells over a long vertical list by moving only the line that leaves one
 * end to the other end. Roop compares the scroll value with line thresholds, turns the ring line
 * by line, then fills the moved cells. With sections, a position counts empty places as well as
 * items and is mapped to a data index, while title labels follow the lines that the ring shows.
 * TakeSections must run before SetupRoop, which reads the padding and boundaries that it sets.
 */
#include "game/ui/ListControlerLight.h"

#include <algorithm>

#include "widgets/Grid.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(ListControlerLight) {
    BINDS(m_CellArray);
    SETTINGS(m_splitOffsetY, m_splitHeight, m_splitTitleArray);
}

void ListControlerLight::SetupRoop(int dataNum, int cellNum, int cellHeight, int cellMaxPerLine, int changeOffset,
                                   Vector4 clipRange, ScrollType eScrollType) {
    Super::SetupRoop(dataNum, cellNum, cellHeight, cellMaxPerLine, changeOffset, clipRange, eScrollType);
    m_isSplit = m_splitDataIndexArray && !m_splitDataIndexArray->empty();
}

// Unlike the base, the ring is turned back by Roop rather than by setting the loop number.
void ListControlerLight::ResetLoop() {
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_CurrentScrollValue = 0;
    // Each cell carries the offset of its past turns. Roop at scroll value 0 undoes them line by
    // line; setting the loop number to 0 would leave the cells where they were turned to.
    Roop();
    m_DraggablePanel->ResetPosition();
    m_OldClipCenter = m_ClipRange.y;
    ResetScrollBar();
    SetSpring(true);
}

void ListControlerLight::SetPosScrollBar(float setValue) {
    if (m_bExclusiveFlag) return;
    m_CurrentScrollValue = (m_TotalScrollValue + kJumpOvershoot) * setValue;
    // While this is set, the base's Update does not add the clip's movement to a vertical list's
    // scroll value, so the jump is not counted twice. A total of 990 and a setValue of 0.5 give
    // (990 + 10) x 0.5 = 500.
    m_bExclusiveFlag = true;
    Roop();
    m_DraggablePanel->ResetPosition();
    m_DraggablePanel->SetPos({0, m_CurrentScrollValue, m_DraggablePanel->Object()->LocalPosition().z});
    m_OldClipCenter = m_ClipRange.y;
}

// ---- Turning the ring ----

void ListControlerLight::Moves::Record(int cell, int dataIndex) {
    // A far jump can turn the same cell several times in one Roop; only its last data index
    // counts, so it is filled once.
    const auto found = std::ranges::find(cells, cell);
    if (found == cells.end()) {
        cells.push_back(cell);
        data.push_back(dataIndex);
    } else {
        data[found - cells.begin()] = dataIndex;
    }
}

int ListControlerLight::MapPosition(int position) const {
    return m_isSplit ? CalcSplitDataIndex(position) : position;
}

// The loop number n follows the scroll value with a hysteresis of one line: it is stable while
// c + (n - 1/2) h <= v - a <= c + (n + 1/2) h, where a is the room that titles take.
void ListControlerLight::Roop() {
    // 0 passes: a list whose new data fits the ring may still have to turn back from an earlier
    // loop number.
    if (m_MaxLoopNum < 0) return;
    const int lastRingLine = m_CurrentLoopNum + m_CellLineNum - 1;
    const float titles = m_isSplit ? static_cast<float>(m_splitHeight * TitleLinesIn(0, lastRingLine)) : 0;
    const float value = m_CurrentScrollValue;
    const int half = m_CellHeight / 2;
    const auto threshold = [&](int loop) { return titles + static_cast<float>(m_ChangeOffset + loop * m_CellHeight); };
    Moves moves;
    if (m_CurrentLoopNum >= 1 && value < threshold(m_CurrentLoopNum) - static_cast<float>(half)) {
        while (m_CurrentLoopNum >= 1 && value < threshold(m_CurrentLoopNum) - static_cast<float>(half)) {
            TurnBack(moves);
        }
    } else {
        // With an offset of 0, lines of 100 and no titles, a value of 260 passes 50, 150 and 250
        // and stops at loop 3, which turns back only below 250.
        while (value > threshold(m_CurrentLoopNum) + static_cast<float>(half) && m_CurrentLoopNum < m_MaxLoopNum) {
            TurnForward(moves);
        }
    }
    if (moves.cells.empty()) return;
    OnEndUpdateAllCell(moves.cells, moves.data);
    m_DraggablePanel->InvalidateBounds();
}

// The ring line that showed the bottom line takes the new top line.
void ListControlerLight::TurnBack(Moves& moves) {
    const int loop = m_CurrentLoopNum;
    const int ringLine = (loop - 1) % m_CellLineNum;
    // Measured before the loop number falls, while TurnForward measures after it has risen: both
    // span the same lines, so a turn back undoes a turn forward exactly, titles included.
    const float height = CalcHeight();
    m_CurrentLoopNum = loop - 1;
    for (int column = 0; column < m_CellMaxPerLine; ++column) {
        const int cell = ringLine * m_CellMaxPerLine + column;
        const int position = cell + m_CellNum * ((loop - 1) / m_CellLineNum);
        m_preDataIndex = position + m_CellNum;
        moves.Record(cell, MapPosition(position));
        SceneObject& object = *m_CellArray.at(cell);
        object.SetLocalPosY(object.LocalPosition().y + height);
    }
    if (m_isSplit) RepositionSplitTitle();
}

// The ring line that showed the top line takes the new bottom line.
void ListControlerLight::TurnForward(Moves& moves) {
    const int loop = m_CurrentLoopNum;
    const int ringLine = loop % m_CellLineNum;
    m_CurrentLoopNum = loop + 1;
    const float height = CalcHeight();
    for (int column = 0; column < m_CellMaxPerLine; ++column) {
        const int cell = ringLine * m_CellMaxPerLine + column;
        const int position = cell + m_CellNum * (loop / m_CellLineNum + 1);
        m_preDataIndex = position - m_CellNum;
        moves.Record(cell, MapPosition(position));
        SceneObject& object = *m_CellArray.at(cell);
        object.SetLocalPosY(object.LocalPosition().y - height);
    }
    if (m_isSplit) RepositionSplitTitle();
}

void ListControlerLight::OnEndUpdateAllCell(const std::vector<int>& updateCellIndexList,
                                            const std::vector<int>& updateDataIndexList) {
    // The data index can be -1 for an empty place, or past the data in a last line that is not
    // full; UpdateCell gets both unchanged.
    for (size_t i = 0; i < updateCellIndexList.size(); ++i) UpdateCell(updateCellIndexList[i], updateDataIndexList[i]);
}

int ListControlerLight::GetDataIndex(int cellIndex) const {
    const int first = m_CellMaxPerLine * m_CurrentLoopNum;
    if (cellIndex > first + m_CellNum - 1 || m_CellNum < 1) return 0;
    // Adding m_CellNum lifts a negative remainder: with 10 cells, 2 a line and loop 3, cell 2
    // gives (2 - 6) % 10 = -4, then 6, so position 6 + 6 = 12.
    const int position = first + ((cellIndex - first) % m_CellNum + m_CellNum) % m_CellNum;
    return m_splitDataIndexArray ? CalcSplitDataIndex(position) : position;
}

// ---- Sections ----

void ListControlerLight::SetSplitInfoList(std::vector<SplitInfo> splitInfoList, [[maybe_unused]] int dataNum) {
    m_splitInfoList = std::move(splitInfoList);
    if (m_splitInfoList.empty()) return;
    std::vector<int> boundaries{0};
    int before = 0;
    for (const SplitInfo& section : m_splitInfoList) {
        // A boundary is a section's first empty place, or its last item when it has none. Sections
        // of 5 items with 1 empty place and of 4 with none give 0, 5 and 9.
        boundaries.push_back(before + section.dataNum - (section.emptyDataNum == 0 ? 1 : 0));
        before += section.dataNum + section.emptyDataNum;
    }
    m_splitDataIndexArray = std::move(boundaries);
}

std::vector<int> ListControlerLight::GetSplitLineArray() const {
    if (!m_splitDataIndexArray) return {};
    return tw::GetSplitLineArray(*m_splitDataIndexArray, m_CellMaxPerLine);
}

std::vector<int> ListControlerLight::GetEnableSplitLineArray(int startLine, int endLine, bool containsIndexZero) const {
    std::vector<int> lines;
    for (const int line : GetSplitLineArray()) {
        if (line < startLine || line > endLine) continue;
        if (line == 0 && !containsIndexZero) continue;
        lines.push_back(line);
    }
    return lines;
}

int ListControlerLight::TitleLinesIn(int startLine, int endLine) const {
    return static_cast<int>(GetEnableSplitLineArray(startLine, endLine, false).size());
}

int ListControlerLight::GetSplitIndex(int targetLine) const {
    if (targetLine == 0) return 0;
    const std::vector<int> lines = GetSplitLineArray();
    const auto found = std::ranges::find_if(lines, [&](int line) { return line >= targetLine; });
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

// The distance that a line travels when it turns: 5 lines of 100 with one title of 40 among them
// make 540.
float ListControlerLight::CalcHeight() const {
    const auto ring = static_cast<float>(m_CellLineNum * m_CellHeight);
    if (!m_splitDataIndexArray) return ring;
    const int titles = TitleLinesIn(m_CurrentLoopNum, m_CurrentLoopNum + m_CellLineNum - 1);
    return ring + static_cast<float>(m_splitHeight * titles);
}

int ListControlerLight::CalcSplitDataIndex(int dataIndex) const {
    if (m_splitInfoList.size() < 2) return dataIndex;
    int start = 0;
    int emptiesBefore = 0;
    for (const SplitInfo& section : m_splitInfoList) {
        // For a section of 5 items with 1 empty place and then one of 4 items, position 4 gives 4,
        // 5 gives -1, and 6 gives 6 - 1 = 5.
        if (dataIndex < start + section.dataNum) return dataIndex - emptiesBefore;
        if (dataIndex < start + section.dataNum + section.emptyDataNum) return -1;
        start += section.dataNum + section.emptyDataNum;
        emptiesBefore += section.emptyDataNum;
    }
    return dataIndex - emptiesBefore;
}

void ListControlerLight::RepositionSplitTitle() {
    if (m_splitInfoList.empty() || m_splitTitleScrollValueArray.empty()) return;
    int endLine = std::min(m_CurrentLoopNum + m_CellLineNum - 1, m_CellLineNum + m_MaxLoopNum - 1);
    if (endLine <= 0) endLine = m_CellLineNum - 1;
    const std::vector<int> lines = GetEnableSplitLineArray(m_CurrentLoopNum, endLine, true);
    const size_t sections = m_splitInfoList.size();
    const size_t slots = std::min(m_splitTitleArray.size(), m_splitTitleScrollValueArray.size());
    for (size_t i = 0; i < slots; ++i) {
        Label& label = *m_splitTitleArray[i];
        float& value = m_splitTitleScrollValueArray[i];
        if (i < sections && i < lines.size()) {
            const int section = GetSplitIndex(lines[i]);
            if (section >= 0 && static_cast<size_t>(section) < sections) {
                label.SetActive(true);
                label.SetText(m_splitInfoList[section].text);
                value = static_cast<float>(section * m_splitHeight + lines[i] * m_CellHeight - m_splitOffsetY);
            }
        } else {
            label.SetActive(false);
            value = 0;
        }
        label.Object()->SetLocalPosY(-value);
    }
}

void ListControlerLight::UpdateLine([[maybe_unused]] int scrollDirection, [[maybe_unused]] float moveHeight) {
    if (m_isSplit) RepositionSplitTitle();
}

void ListControlerLight::TakeSections(std::vector<SplitInfo> sections, int dataNum) {
    const bool titled = !sections.empty();
    const auto sectionCount = static_cast<float>(sections.size());
    m_splitDataIndexArray.reset();
    if (titled) SetSplitInfoList(std::move(sections), dataNum);
    m_Padding.top = titled ? static_cast<float>(m_splitHeight) : 0;
    // Three sections with titles of 40 give 40 above and 80 below, so the base lengthens the
    // scrolling by all 120.
    m_Padding.bottom = titled ? static_cast<float>(m_splitHeight) * (sectionCount - 1) : 0;
    m_splitTitleScrollValueArray.assign(m_splitTitleArray.size(), 0);
    m_splitOffsetY = titled ? -m_splitHeight / 2 : 0;
    for (const Ref<Label>& title : m_splitTitleArray) title->SetActive(false);
}

// Sets the loop number without moving a cell, so the cells must be laid out again after it.
// perLine is at least 1.
void ListControlerLight::RestartRing(int perLine) {
    const auto cells = static_cast<int>(m_CellArray.size());
    m_CellMaxPerLine = perLine;
    m_CellNum = cells;
    m_CellLineNum = LineCount(cells, perLine);
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
}

// The panel measured its content in SetupRoop, before the cells came to their places; it measures again once they
// stand there, or a list that runs past its clip would show no arrow below it.
void ListControlerLight::LayOutCellGrid(Vector2 origin, float cellWidth) {
    const int perLine = std::max(m_CellMaxPerLine, 1);
    for (size_t c = 0; c < m_CellArray.size(); ++c) {
        const auto line = static_cast<float>(static_cast<int>(c) / perLine);
        const auto column = static_cast<float>(static_cast<int>(c) % perLine);
        m_CellArray[c]->SetLocalPosition(
            {origin.x + cellWidth * column, origin.y - line * static_cast<float>(m_CellHeight), 0});
    }
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

void ListControlerLight::LayOutTitledCellGrid(Vector2 origin, float cellWidth) {
    const std::vector<int> titleLines = GetSplitLineArray();
    for (size_t c = 0; c < m_CellArray.size(); ++c) {
        const int line = static_cast<int>(c) / m_CellMaxPerLine;
        const int column = static_cast<int>(c) % m_CellMaxPerLine;
        const auto titlesAbove =
            std::ranges::count_if(titleLines, [&](int title) { return title >= 1 && title <= line; });
        const float y = origin.y - m_Padding.top - static_cast<float>(line * m_CellHeight) -
                        static_cast<float>(m_splitHeight) * static_cast<float>(titlesAbove);
        m_CellArray[c]->SetLocalPosition({origin.x + cellWidth * static_cast<float>(column), y, 0});
    }
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

}  // namespace tw
