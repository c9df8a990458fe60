/*
 * Turns an area number and an aimed cell into marked cells. Mark splits the number into a type and
 * a size and hands them to a formula, a bar, a line or a text picture. Bars also count hits for
 * each cell, so that crossing arms add up, while the other shapes only mark. Lines run in the
 * direction from the user's origin to the aim, but the heads of blasts, hammers and cannons follow
 * his facing, so the two join up only when he faces the aim. MarkDiamond stands apart and writes
 * the reach left at each cell into a map that it is given.
 */
#include "game/rules/AreaShapes.h"

#include <algorithm>
#include <cstdlib>

#include "game/master/BattleSkillTypes.h"

namespace tw {
namespace {

constexpr glm::ivec2 kAlongX{1, 0}, kAlongY{0, 1};

// The shapes that no formula gives, by size: squares round the aimed cell, with a space after each row.
constexpr std::string_view kBoldXPictures[] = {
    "##.## ##.## ..#.. ##.## ##.##",
    "##...## ###.### .##.##. ...#... .##.##. ###.### ##...##",
    "##.....## ##.....## ..##.##.. ..##.##.. ....#.... ..##.##.. ..##.##.. ##.....## ##.....##",
    "##.....## ###...### .###.###. ..##.##.. ....#.... ..##.##.. .###.###. ###...### ##.....##",
};
// The side does not follow from the size: here it runs 3, 5, 7, 7, 9, 9. Each picture must be
// square with an odd side, as MarkPicture measures only the first row and takes its middle as the
// aim.
constexpr std::string_view kEnclosingPictures[] = {
    "### ### ###",
    "##### #.#.# ##### #.#.# #####",
    "...#... .#####. .#.#.#. ####### .#.#.#. .#####. ...#...",
    "####### #..#..# #.###.# ####### #.###.# #..#..# #######",
    "....#.... .#######. .#..#..#. .#.###.#. ######### .#.###.#. .#..#..#. .#######. ....#....",
    "######### #...#...# #.#####.# #.#.#.#.# ######### #.#.#.#.# #.#####.# #...#...# #########",
};
constexpr std::string_view kGridPictures[] = {
    ".#. ### .#.",
    "..#.. ..#.. ##### ..#.. ..#..",
    "##### #.#.# ##### #.#.# #####",
    ".#.#.#. ####### .#.#.#. ####### .#.#.#. ####### .#.#.#.",
    "..#.#.#.. ..#.#.#.. ######### ..#.#.#.. ######### ..#.#.#.. ######### ..#.#.#.. ..#.#.#..",
    "######### #.#.#.#.# ######### #.#.#.#.# ######### #.#.#.#.# ######### #.#.#.#.# #########",
};

glm::ivec2 StepOf(eDirection facing) {
    switch (facing) {
        case eDirection::eRT: return kAlongX;
        case eDirection::eLT: return kAlongY;
        case eDirection::eRB: return -kAlongY;
        case eDirection::eLB: return -kAlongX;
        default: return {};
    }
}

glm::ivec2 StepToward(GridCell from, GridCell to) {
    const GridCell d = to - from;
    return StepOf(GetScreenDirection({d.x - d.y, d.x + d.y}));
}

// The sign of the step is lost, which does no harm because callers go both ways from the middle.
glm::ivec2 Across(glm::ivec2 step) {
    return step.x != 0 ? kAlongY : kAlongX;
}

bool OnDiagonal(int dx, int dy) {
    return std::abs(dx) == std::abs(dy);
}

}  // namespace

void AreaShapes::Mark(glm::ivec2 aim, int areaID) {
    if (!m_area.HasCell(aim) || areaID < 0) return;
    const int size = BattleSkillParam::AreaSize(areaID);
    const int halfHead = (size + 1) / 2;
    using enum BattleSkillParam::eArea;
    switch (BattleSkillParam::AreaType(areaID)) {
        // The size counts the aimed cell: 1 is that cell alone, 2 a square of 3 by 3.
        case Rect: return MarkWhere(aim, std::max(size - 1, 0), [](int, int) { return true; });
        case Line: return MarkLine(aim, size - 1, false, true);
        case BoldLine: return MarkLine(aim, size - 1, true, true);
        case Cross: return MarkCross(aim, size);
        case BoldCross: return MarkBoldCross(aim, size);
        case Vatu: return MarkWhere(aim, size, OnDiagonal);
        case Range: return MarkWhere(aim, size, [=](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= size; });
        case Horizontal: return MarkBar(aim, kAlongX, size, false);
        case Vertical: return MarkBar(aim, kAlongY, size, false);
        case Cannon: return MarkCannon(aim, size);
        case BoldVatu: return MarkPicture(aim, kBoldXPictures, size);
        case Enclosing: return MarkPicture(aim, kEnclosingPictures, size);
        case Grid: return MarkPicture(aim, kGridPictures, size);
        case MottledTypeOne: return MarkWhere(aim, size, [](int dx, int dy) { return (dx + dy) % 2 == 0; });
        case MottledTypeTwo:
            // The odd cells leave out the aim itself, and the small cross puts it back. The test
            // below is for "not 0" because an odd negative sum leaves -1.
            MarkCross(aim, 1);
            return MarkWhere(aim, size, [](int dx, int dy) { return (dx + dy) % 2 != 0; });
        case Queen: MarkCross(aim, size + 1); return MarkWhere(aim, size + 1, OnDiagonal);
        case Blast:
            MarkLine(aim, size);
            // The head narrows back toward the aim: for size 3 it is 5 cells wide at distance 3
            // and 3 wide at distance 2.
            for (int row = 0; row < halfHead; ++row) MarkHeadRow(aim, size - row, halfHead - row);
            return;
        case Hammer:
            MarkLine(aim, size);
            MarkHeadRow(aim, size, halfHead);
            return MarkHeadRow(aim, size + 1, halfHead);
        default: return;
    }
}

void AreaShapes::MarkCross(glm::ivec2 centre, int size) {
    MarkBar(centre, kAlongX, size, false);
    MarkBar(centre, kAlongY, size, false);
}

void AreaShapes::Hit(glm::ivec2 cell) {
    MarkCell(cell);
    m_hits.Set(cell, m_hits.At(cell) + 1);
}

void AreaShapes::MarkWhere(glm::ivec2 centre, int reach, const std::function<bool(int, int)>& inside) {
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dy = -reach; dy <= reach; ++dy) {
            if (inside(dx, dy)) MarkCell(centre + glm::ivec2(dx, dy));
        }
    }
}

void AreaShapes::MarkBar(glm::ivec2 centre, glm::ivec2 axis, int size, bool bold) {
    for (int i = -size; i <= size; ++i) {
        const glm::ivec2 cell = centre + axis * i;
        Hit(cell);
        for (glm::ivec2 side : {cell - Across(axis), cell + Across(axis)}) {
            // A side that is already covered gets no further hit, but the bar's own cells do. In a
            // bold cross of size 1 on an empty area, the first bar fills 3 by 3 cells, and the
            // second adds a hit only to its own three.
            if (bold && !m_area.Covers(side)) Hit(side);
        }
    }
}

void AreaShapes::MarkBoldCross(glm::ivec2 aim, int size) {
    MarkBar(aim, kAlongX, size, true);
    MarkBar(aim, kAlongY, size, !m_user.isGear);
    // This matters for gear at size 0, whose narrow second bar leaves out the two cells beside the
    // aim along x. They are marked without a hit.
    MarkLineSides(aim, kAlongX);
}

void AreaShapes::MarkLine(glm::ivec2 aim, int beyond, bool bold, bool charge) {
    const glm::ivec2 step = StepToward(m_user.origin, aim);
    for (int i = 0; i <= std::max(beyond, 0); ++i) {
        const glm::ivec2 cell = aim + step * i;
        // A blocking cell stays unmarked and ends the line, whereas the cell that ends a charge is
        // still marked.
        if (!m_area.HasCell(cell) || (m_user.blocksLine && m_user.blocksLine(cell))) return;
        MarkCell(cell);
        const bool ends = charge && m_user.endsCharge && m_user.endsCharge(cell);
        // A charge that meets its target at once has no run-up to widen.
        if (bold && !(ends && i == 0)) MarkLineSides(cell, Across(step));
        if (ends) return;
    }
}

void AreaShapes::MarkLineSides(glm::ivec2 cell, glm::ivec2 across) {
    // For gear, a missing cell on this one side drops both sides.
    if (m_user.isGear && !m_area.HasCell(cell - across)) return;
    MarkCell(cell - across);
    MarkCell(cell + across);
}

void AreaShapes::MarkHeadRow(glm::ivec2 aim, int distance, int halfWidth) {
    const glm::ivec2 step = StepOf(m_user.facing);
    // Without a facing, Across would still give the x axis and lay the row over the aim.
    if (step == glm::ivec2(0)) return;
    for (int i = -halfWidth; i <= halfWidth; ++i) MarkCell(aim + step * distance + Across(step) * i);
}

void AreaShapes::MarkCannon(glm::ivec2 aim, int size) {
    constexpr int kWidestHead = 3;
    // The line reaches 4 cells past the aim at size 3, but 7 at size 4. The head stops growing at
    // 3.
    MarkLine(aim, size <= kWidestHead ? size + 1 : size + 3);
    if (size < 1) return;
    const int head = std::min(size, kWidestHead);
    // The head is widest at the aim and ends in a point: 5, 3 and 1 cells for size 2.
    for (int row = 0; row <= head; ++row) MarkHeadRow(aim, row, head - row);
    MarkCell(m_user.own);
}

void AreaShapes::MarkPicture(glm::ivec2 aim, std::span<const std::string_view> pictures, int size) {
    if (size < 1) return MarkCell(aim);
    // A status can widen an area beyond the largest picture.
    const std::string_view picture = pictures[std::min<size_t>(size, pictures.size()) - 1];
    const int side = static_cast<int>(picture.find(' ')), reach = side / 2;
    // Rows are stored from the highest dy down, and side + 1 steps over the space. With side 5,
    // (-2, 2) reads index 0 and (2, -2) the last, 28.
    MarkWhere(aim, reach, [=](int dx, int dy) { return picture[(reach - dy) * (side + 1) + reach + dx] == '#'; });
}

void MarkDiamond(CellMap& map, glm::ivec2 start, int reach) {
    if (!map.HasCell(start)) return;
    for (int x = std::max(start.x - reach, 0); x < map.Size().x && x - start.x <= reach; ++x) {
        const int reachInColumn = reach - std::abs(x - start.x);
        for (int y = std::max(start.y - reachInColumn, 0); y < map.Size().y && y - start.y <= reachInColumn; ++y) {
            // Keeps the larger value, so that diamonds drawn into one map merge. With reach 3, a
            // cell one step off in both x and y gets 1; the rim gets 0, so it shows only on a map
            // that starts below 0.
            map.Set({x, y}, std::max(map.At({x, y}), reachInColumn - std::abs(y - start.y)));
        }
    }
}

}  // namespace tw
