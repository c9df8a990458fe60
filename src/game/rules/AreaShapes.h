#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "game/rules/CellMap.h"

namespace tw {

/// Marks the geometric areas of skills and gear with 1. The shapes that follow units (All, Select and UnitCross) are
/// BattleUnit's.
class AreaShapes {
public:
    using CellTest = std::function<bool(glm::ivec2)>;

    struct User {
        GridCell origin;    ///< Where the user stands when it acts. Lines run away from here.
        GridCell own;       ///< Where it stands now. A cannon's area includes this cell.
        eDirection facing;  ///< Turns the heads of Cannon, Blast and Hammer, wherever their line runs.
        /// Gear draws the two bold shapes thinner than skills do.
        bool isGear = false;
        /// When set: ground that ends a line before it, and a cell on which a plain or bold line ends.
        CellTest blocksLine, endsCharge;
    };

    /// `hits` counts how often the arms of crosses meet each cell.
    AreaShapes(CellMap& area, CellMap& hits, User user) : m_area(area), m_hits(hits), m_user(std::move(user)) {}

    /// Does nothing for an aim off the map or an unknown shape.
    void Mark(glm::ivec2 aim, int areaID);
    /// A plus with arms of `size` cells, whose centre is hit twice.
    void MarkCross(glm::ivec2 centre, int size);

private:
    void MarkCell(glm::ivec2 cell) { m_area.Set(cell, 1); }
    void Hit(glm::ivec2 cell);
    void MarkWhere(glm::ivec2 centre, int reach, const std::function<bool(int dx, int dy)>& inside);
    void MarkBar(glm::ivec2 centre, glm::ivec2 axis, int size, bool bold);
    void MarkLine(glm::ivec2 aim, int beyond, bool bold = false, bool charge = false);
    void MarkLineSides(glm::ivec2 cell, glm::ivec2 across);
    void MarkHeadRow(glm::ivec2 aim, int distance, int halfWidth);
    void MarkBoldCross(glm::ivec2 aim, int size);
    void MarkCannon(glm::ivec2 aim, int size);
    void MarkPicture(glm::ivec2 aim, std::span<const std::string_view> pictures, int size);

    CellMap& m_area;
    CellMap& m_hits;
    User m_user;
};

/// Gives each cell within `reach` steps of `start` the reach left there, unless it already holds more. Marks nothing
/// from a start off the map.
void MarkDiamond(CellMap& map, glm::ivec2 start, int reach);

}  // namespace tw
