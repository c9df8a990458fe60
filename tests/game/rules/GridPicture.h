// Draws a cell map as rows of characters, so that areas can be compared with a picture in the test.
#pragma once

#include <string>

#include "game/rules/CellMap.h"

namespace tw {

/// The top row is the largest y, and x runs to the right. '#' marks a covered cell and '.' one outside; with
/// `digits` each cell shows its value, or '.' below 0. Every row ends with a newline.
inline std::string DrawCells(const CellMap& map, bool digits = false) {
    std::string rows;
    for (int y = map.Size().y - 1; y >= 0; --y) {
        for (int x = 0; x < map.Size().x; ++x) {
            const int value = map.At({x, y});
            rows += value < 0 ? '.' : digits ? static_cast<char>('0' + std::min(value, 9)) : '#';
        }
        rows += '\n';
    }
    return rows;
}

/// The same with '@' on the one cell, for movement areas drawn round the unit.
inline std::string DrawCellsAround(const CellMap& map, glm::ivec2 at) {
    std::string rows = DrawCells(map);
    rows[(map.Size().y - 1 - at.y) * (map.Size().x + 1) + at.x] = '@';
    return rows;
}

}  // namespace tw
