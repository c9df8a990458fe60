#pragma once

#include <glm/vec2.hpp>

namespace tw {

// A place on an isometric grid, of a battle map or of a town. It holds whole numbers except while
// something moves between two cells; used as an index it is truncated toward zero.
using GridCell = glm::vec2;

inline constexpr GridCell kNoCell{-1.0f, -1.0f};

// The four facings of the isometric view, named after the screen direction they point to. The
// numbers are stored and sent. On the battle grid eRT is +x, eLT +y, eLB -x and eRB -y.
enum class eDirection { eNone = -1, eLT = 0, eRT = 1, eRB = 2, eLB = 3 };

// Steps between two cells without diagonals. With `calcRangeCorrect` it is the distance of the damage
// formula: a diagonal neighbour counts 2, and anything farther one more than its steps.
constexpr int GetGridDistance(GridCell a, GridCell b, bool calcRangeCorrect) {
    const int dx = static_cast<int>(a.x) - static_cast<int>(b.x);
    const int dy = static_cast<int>(a.y) - static_cast<int>(b.y);
    const int steps = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    if (!calcRangeCorrect || steps < 2) return steps;
    if (steps > 2) return steps + 1;
    const bool straight = a.x - 2 == b.x || a.x + 2 == b.x || a.y + 2 == b.y || a.y - 2 == b.y;
    return straight ? 3 : 2;
}

// The facing of a movement given in screen space (y up).
constexpr eDirection GetScreenDirection(glm::vec2 move) {
    if (move.x > 0) return move.y > 0 ? eDirection::eRT : eDirection::eRB;
    return move.y > 0 ? eDirection::eLT : eDirection::eLB;
}

}  // namespace tw
