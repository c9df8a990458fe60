#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ui/ListControler.h"

namespace tw {

class Label;

/// The list that most screens use. Its panel scrolls over the whole length of the list, and its cells form a ring of
/// lines: when a line of cells leaves the view it moves to the other end and the subclass fills each of its cells
/// through UpdateCell(cell, data). The cells are laid out in the ring's order, cell c in line c / per line; there must
/// be a line more than the view shows.
///
/// A list may be split into titled sections. Each starts on a new line, is filled up with empty slots (data index -1)
/// to whole lines and has a title above its first line. Call SetSplitInfoList before SetupRoop.
class ListControlerLight : public ListControler {
    COMPONENT(ListControlerLight, ListControler);

public:
    struct SplitInfo {
        int dataNum = 0;
        /// Per line - (dataNum mod per line), or 0 when that is 0.
        int emptyDataNum = 0;
        int lineNum = 0;
        std::string text;
    };

    void SetupRoop(int dataNum, int cellNum, int cellHeight, int cellMaxPerLine, int changeOffset, Vector4 clipRange,
                   ScrollType eScrollType) override;
    void ResetLoop() override;
    void Roop() override;
    void SetPosScrollBar(float setValue) override;
    /// Fills one cell; -1 is an empty slot.
    virtual void UpdateCell([[maybe_unused]] int cellIndex, [[maybe_unused]] int dataIndex) {}
    /// Once after each turn, with every cell that moved and its latest data index.
    virtual void OnEndUpdateAllCell(const std::vector<int>& updateCellIndexList,
                                    const std::vector<int>& updateDataIndexList);
    using ListControler::UpdateCell;

    /// The data index that a cell shows now.
    int GetDataIndex(int cellIndex) const;
    int GetPreDataIndex() const { return m_preDataIndex; }
    bool IsSplit() const { return m_isSplit; }

    void SetSplitInfoList(std::vector<SplitInfo> splitInfoList, int dataNum);
    /// Shows the titles of the sections in view above their lines.
    void RepositionSplitTitle();

    /// The height that the ring of cells covers now, with the titles inside it.
    float CalcHeight() const;
    /// The data index of a place in the list, or -1 for an empty slot.
    int CalcSplitDataIndex(int dataIndex) const;
    std::vector<int> GetSplitLineArray() const;
    /// The lines above which titles stand, from `startLine` to `endLine`; line 0 only if asked.
    std::vector<int> GetEnableSplitLineArray(int startLine, int endLine, bool containsIndexZero) const;
    /// The section of a title line: 0 for line 0, else the first split line at or after it; -1 for none.
    int GetSplitIndex(int targetLine) const;
    void UpdateLine(int scrollDirection, float moveHeight);

protected:
    /// Takes the sections of the next SetupRoop, or none when `sections` is empty, over `dataNum` places with their
    /// empty slots: the titles take room in the padding, the first in the top one and the others in the bottom one,
    /// and stay hidden until the ring places them.
    void TakeSections(std::vector<SplitInfo> sections, int dataNum);
    /// Starts the ring again from its top with all its cells, `perLine` to a line, before the cells are laid out.
    void RestartRing(int perLine);
    /// Puts the ring's cells in rows of the per-line count that SetupRoop set, from `origin`, the first cell's place.
    void LayOutCellGrid(Vector2 origin, float cellWidth);
    /// The same below the list's top padding, with each section's lines lowered under the titles above them.
    void LayOutTitledCellGrid(Vector2 origin, float cellWidth);

    std::vector<Ref<SceneObject>> m_CellArray;
    int m_preDataIndex = 0;
    bool m_isSplit = false;
    int m_splitOffsetY = 0;
    int m_splitHeight = 0;
    /// Empty when the list has no sections.
    std::optional<std::vector<int>> m_splitDataIndexArray;
    std::vector<Ref<Label>> m_splitTitleArray;
    /// One for each title label; the subclass makes it.
    std::vector<float> m_splitTitleScrollValueArray;
    std::vector<SplitInfo> m_splitInfoList;

private:
    struct Moves {
        std::vector<int> cells;
        std::vector<int> data;
        void Record(int cell, int data);
    };

    int TitleLinesIn(int startLine, int endLine) const;
    int MapPosition(int position) const;
    void TurnBack(Moves& moves);
    void TurnForward(Moves& moves);
};

}  // namespace tw
