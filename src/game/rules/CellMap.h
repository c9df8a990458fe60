#pragma once

#include <memory>
#include <vector>

#include "game/master/GridCell.h"

namespace tw {

/// A number for each cell of a battle map. Where it stands for an area, 0 or more is inside. A cell off the map is
/// outside every area, and writes to it are dropped. A GridCell converts to the index by truncation.
class CellMap {
public:
    static constexpr int kOutside = -1;

    CellMap() = default;
    explicit CellMap(glm::ivec2 size, int fill = kOutside) : m_size(size), m_values(size.x * size.y, fill) {}

    glm::ivec2 Size() const { return m_size; }
    bool HasCell(glm::ivec2 cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < m_size.x && cell.y < m_size.y; }

    int At(glm::ivec2 cell) const { return HasCell(cell) ? m_values[cell.x * m_size.y + cell.y] : kOutside; }
    bool Covers(glm::ivec2 cell) const { return At(cell) >= 0; }

    void Set(glm::ivec2 cell, int value) {
        if (HasCell(cell)) m_values[cell.x * m_size.y + cell.y] = value;
    }

    /// Visits every cell by rising x, and within one x by rising y. The AI's ties follow this order.
    void ForEachCell(auto visit) const {
        for (int x = 0; x < m_size.x; ++x) {
            for (int y = 0; y < m_size.y; ++y) visit(glm::ivec2(x, y));
        }
    }

    /// The cells inside the area, in the order of ForEachCell.
    std::vector<glm::ivec2> CoveredCells() const {
        std::vector<glm::ivec2> cells;
        for (int i = 0; i < std::ssize(m_values); ++i) {
            if (m_values[i] >= 0) cells.emplace_back(i / m_size.y, i % m_size.y);
        }
        return cells;
    }

private:
    glm::ivec2 m_size{};
    std::vector<int> m_values;
};

/// Null for a map that was never built. A rebuild makes a new map, so whoever holds the old one keeps it as it was.
using CellMapPtr = std::shared_ptr<CellMap>;

/// The steps to a cell's neighbours, in the order in which every search tries them.
inline constexpr glm::ivec2 kStraightSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
inline constexpr glm::ivec2 kDiagonalSteps[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

}  // namespace tw
