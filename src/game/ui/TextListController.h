#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ui/ListControlerLight.h"

namespace tw {

/// A light list of text rows in titled sections, with a fixed ring of cells however long it is. Each cell has a label
/// below it; a cell's button reports OnClickCell, which gives onSelect the row's index over all sections.
class TextListController : public ListControlerLight {
    COMPONENT(TextListController, ListControlerLight);

public:
    struct Section {
        std::string title;
        std::vector<std::string> rows;
    };

    /// Shows the rows from the top. A single section without a title shows no titles.
    void SetSections(std::vector<Section> sections);
    /// What cell `cellIndex` shows, or empty for an empty slot or a hidden cell.
    std::string CellText(int cellIndex) const;
    const std::vector<Ref<SceneObject>>& Cells() const { return m_CellArray; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    std::function<void(int row)> onSelect;

    void UpdateCell(int cellIndex, int dataIndex) override;
    void OnClickCell(Ref<SceneObject> cell);

protected:
    void Start() override;

private:
    void FillAll();

    std::vector<std::string> m_rows;
    float m_cellWidth = 400;
    /// Where the cell of the first line and column stands.
    Vector2 m_origin{0, 0};
};

}  // namespace tw
