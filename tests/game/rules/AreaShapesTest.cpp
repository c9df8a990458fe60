/*
 * Checks which cells a skill's area covers by drawing the marked map as text and comparing it with
 * a picture written in the test. A table of shapes runs through one parameterized test, where a
 * case names the area, the aimed cell, the user's cell and the facing. The tests after it cover
 * what a single picture can't show: how often a cell is hit, sizes beyond the shape tables, the
 * thinner shapes of gear, and lines cut short by a target or by ground. Each drawing starts from
 * fresh maps, because marking writes into the maps it is given.
 */
#include <gtest/gtest.h>

#include "GridPicture.h"
#include "game/rules/AreaShapes.h"

namespace tw {
namespace {

// The area ID holds the shape in its hundreds and the size in the last two digits: 1302 is shape
// 13 at size 2. What a size means depends on the shape, since Rect2 spans three cells across while
// Cross2 reaches two cells each way from the aim.
struct ShapeCase {
    const char* name;
    int areaID;
    glm::ivec2 aim;
    GridCell origin;  ///< Also where the user stands.
    eDirection facing;
    // Rows run from the largest y down to 0, so on the 7 by 7 map the first line is y = 6, and a
    // shape in the corner (0, 0) appears at the bottom left.
    const char* picture;
};

// The area map starts with its cells below 0, which are drawn as '.', while the hit map starts at
// 0 so that it can count up. Only the area is drawn here. The case's origin is passed twice, as
// both cells of the user, and the callbacks and the gear flag keep their defaults.
std::string Draw(const ShapeCase& c, glm::ivec2 size = {7, 7}) {
    CellMap area(size), hits(size, 0);
    AreaShapes(area, hits, {c.origin, c.origin, c.facing}).Mark(c.aim, c.areaID);
    return DrawCells(area);
}

constexpr glm::ivec2 kMiddle{3, 3};
// In the same row as the middle, so a line aimed there runs toward plus x: Line3 covers x = 3 to 5
// at y = 3.
constexpr GridCell kWest{0, 3};

// Worked out from the definition of each shape, on a 7 by 7 map aimed at the middle unless said otherwise.
const ShapeCase kShapes[] = {
    {"RectOfSize0IsTheAimedCell", 0, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n.......\n...#...\n.......\n.......\n.......\n"},
    {"Rect2", 2, kMiddle, kWest, eDirection::eRT, ".......\n.......\n..###..\n..###..\n..###..\n.......\n.......\n"},
    {"Cross2", 202, kMiddle, kWest, eDirection::eRT, ".......\n...#...\n...#...\n.#####.\n...#...\n...#...\n.......\n"},
    {"Vatu2", 302, kMiddle, kWest, eDirection::eRT, ".......\n.#...#.\n..#.#..\n...#...\n..#.#..\n.#...#.\n.......\n"},
    {"Range2", 402, kMiddle, kWest, eDirection::eRT, ".......\n...#...\n..###..\n.#####.\n..###..\n...#...\n.......\n"},
    {"Horizontal2", 602, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n.......\n.#####.\n.......\n.......\n.......\n"},
    {"Vertical1", 701, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n...#...\n...#...\n...#...\n.......\n.......\n"},
    {"Queen1HasArmsOfTwo", 801, kMiddle, kWest, eDirection::eRT,
     ".......\n.#.#.#.\n..###..\n.#####.\n..###..\n.#.#.#.\n.......\n"},
    {"BoldCross1IsASquare", 1301, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n..###..\n..###..\n..###..\n.......\n.......\n"},
    {"BoldCross2", 1302, kMiddle, kWest, eDirection::eRT,
     ".......\n..###..\n.#####.\n.#####.\n.#####.\n..###..\n.......\n"},
    {"BoldVatu1", 1401, kMiddle, kWest, eDirection::eRT,
     ".......\n.##.##.\n.##.##.\n...#...\n.##.##.\n.##.##.\n.......\n"},
    {"Enclosing1", 1601, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n..###..\n..###..\n..###..\n.......\n.......\n"},
    {"Enclosing2", 1602, kMiddle, kWest, eDirection::eRT,
     ".......\n.#####.\n.#.#.#.\n.#####.\n.#.#.#.\n.#####.\n.......\n"},
    {"Grid1", 1701, kMiddle, kWest, eDirection::eRT, ".......\n.......\n...#...\n..###..\n...#...\n.......\n.......\n"},
    {"MottledOne1", 1801, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n..#.#..\n...#...\n..#.#..\n.......\n.......\n"},
    {"MottledOne2", 1802, kMiddle, kWest, eDirection::eRT,
     ".......\n.#.#.#.\n..#.#..\n.#.#.#.\n..#.#..\n.#.#.#.\n.......\n"},
    {"MottledTwo2", 1902, kMiddle, kWest, eDirection::eRT,
     ".......\n..#.#..\n.#.#.#.\n..###..\n.#.#.#.\n..#.#..\n.......\n"},
    // Lines run from the user toward the aim and on beyond it.
    {"Line3RunsAwayFromTheUser", 103, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n.......\n...###.\n.......\n.......\n.......\n"},
    {"Line3TowardPlusY", 103, kMiddle, GridCell(3, 0), eDirection::eRT,
     ".......\n...#...\n...#...\n...#...\n.......\n.......\n.......\n"},
    {"LineAimedAtTheUserRunsTowardMinusX", 103, kMiddle, GridCell(3, 3), eDirection::eRT,
     ".......\n.......\n.......\n.###...\n.......\n.......\n.......\n"},
    {"LineStopsAtTheEdge", 104, glm::ivec2(5, 3), kWest, eDirection::eRT,
     ".......\n.......\n.......\n.....##\n.......\n.......\n.......\n"},
    {"BoldLine2", 1202, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n...##..\n...##..\n...##..\n.......\n.......\n"},
    {"BoldLineSidesClippedAtTheEdge", 1203, glm::ivec2(3, 0), GridCell(0, 0), eDirection::eRT,
     ".......\n.......\n.......\n.......\n.......\n...###.\n...###.\n"},
    // Heads follow the facing; a cannon also covers where its user stands.
    {"Cannon0IsTwoCellsWithoutHead", 900, glm::ivec2(2, 3), kWest, eDirection::eRT,
     ".......\n.......\n.......\n..##...\n.......\n.......\n.......\n"},
    {"Cannon1", 901, glm::ivec2(2, 3), kWest, eDirection::eRT,
     ".......\n.......\n..#....\n#.###..\n..#....\n.......\n.......\n"},
    {"Cannon1HeadFollowsTheFacing", 901, glm::ivec2(2, 3), kWest, eDirection::eLT,
     ".......\n.......\n..#....\n#####..\n.......\n.......\n.......\n"},
    {"Blast2", 1502, glm::ivec2(2, 3), kWest, eDirection::eRT,
     ".......\n.......\n....#..\n..###..\n....#..\n.......\n.......\n"},
    {"Hammer1", 2001, glm::ivec2(2, 3), kWest, eDirection::eRT,
     ".......\n.......\n...##..\n..###..\n...##..\n.......\n.......\n"},
    {"Hammer1WithoutFacingIsItsLine", 2001, glm::ivec2(2, 3), kWest, eDirection::eNone,
     ".......\n.......\n.......\n..##...\n.......\n.......\n.......\n"},
    // At the edge every shape is cut, never moved.
    {"Range2InTheCorner", 402, glm::ivec2(0, 0), kWest, eDirection::eRT,
     ".......\n.......\n.......\n.......\n#......\n##.....\n###....\n"},
    {"Enclosing2AtTheEdge", 1602, glm::ivec2(6, 3), kWest, eDirection::eRT,
     ".......\n....###\n....#.#\n....###\n....#.#\n....###\n.......\n"},
    {"UnknownTypeMarksNothing", 2100, kMiddle, kWest, eDirection::eRT,
     ".......\n.......\n.......\n.......\n.......\n.......\n.......\n"},
    {"AimOffTheMapMarksNothing", 402, glm::ivec2(-1, 3), kWest, eDirection::eRT,
     ".......\n.......\n.......\n.......\n.......\n.......\n.......\n"},
};

class AreaShapePicture : public testing::TestWithParam<ShapeCase> {};

TEST_P(AreaShapePicture, CoversTheDrawnCells) {
    // The left side is a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(Draw(GetParam()), GetParam().picture);
}

// The case names become parts of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, AreaShapePicture, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaShapes, CountsHitsOnlyForBarsAndCrosses) {
    CellMap area({5, 5}), hits({5, 5}, 0);
    // Area 201 is a cross of size 1. Its row adds one to x = 1 to 3 and its column one to y = 1 to
    // 3, so the centre (2, 2), which lies in both, ends at 2.
    AreaShapes(area, hits, {GridCell(0, 2), GridCell(0, 2), eDirection::eRT}).Mark({2, 2}, 201);
    EXPECT_EQ(DrawCells(hits, true), "00000\n00100\n01210\n00100\n00000\n");

    // The vertical band of a bold cross counts its middle line again, its sides only where still free.
    CellMap boldArea({5, 5}), boldHits({5, 5}, 0);
    AreaShapes(boldArea, boldHits, {GridCell(0, 2), GridCell(0, 2), eDirection::eRT}).Mark({2, 2}, 1301);
    // The band along x puts 1 on all nine cells. The vertical band then raises its middle line x =
    // 2 to 2, while its sides x = 1 and x = 3 are already covered and stay at 1.
    EXPECT_EQ(DrawCells(boldHits, true), "00000\n01210\n01210\n01210\n00000\n");
}

// A size past the end of a table must still give a shape, so 1410 draws the same cells as 1404.
// The map is 13 by 13 and aimed at (6, 6), which leaves six cells on each side for the largest
// rows compared here.
TEST(AreaShapes, PictureShapesBeyondTheirTablesUseTheLargestRow) {
    // A status can widen an area to size 10; the tables stop at 4 (bold X) and 6 (enclosing and grid).
    for (const auto& [widened, largest] : {std::pair{1410, 1404}, std::pair{1610, 1606}, std::pair{1710, 1706}}) {
        const ShapeCase a{"", widened, {6, 6}, kWest, eDirection::eRT, ""};
        const ShapeCase b{"", largest, {6, 6}, kWest, eDirection::eRT, ""};
        EXPECT_EQ(Draw(a, {13, 13}), Draw(b, {13, 13})) << widened;
        // Two areas that both shrank to the aimed cell would also be equal, so the widened one
        // must differ from that single cell as well.
        EXPECT_NE(Draw(a, {13, 13}), Draw({"", 0, {6, 6}, kWest, eDirection::eRT, ""}, {13, 13})) << widened;
    }
    // The other end of the tables: at size 0 these shapes cover just the aimed cell.
    for (int sizeZero : {1400, 1600, 1700}) {
        EXPECT_EQ(Draw({"", sizeZero, kMiddle, kWest, eDirection::eRT, ""}),
                  ".......\n.......\n.......\n...#...\n.......\n.......\n.......\n")
            << sizeZero;
    }
}

TEST(AreaShapes, GearDrawsItsBoldShapesThinner) {
    // Aim and origin share a row in each call, so the shapes extend along x. The flag is the only
    // thing that changes between the two pictures of a pair.
    const auto draw = [](bool isGear, int areaID, glm::ivec2 aim, GridCell origin) {
        CellMap area({5, 5}), hits({5, 5}, 0);
        AreaShapes(area, hits, {origin, origin, eDirection::eRT, isGear}).Mark(aim, areaID);
        return DrawCells(area);
    };
    // Only the band along x is bold.
    EXPECT_EQ(draw(false, 1302, {2, 2}, {0, 2}), ".###.\n#####\n#####\n#####\n.###.\n");
    // The rows y = 1 to 3 keep their full width, but the column shrinks from three cells to x = 2
    // alone, which shows only at the top and bottom rows.
    EXPECT_EQ(draw(true, 1302, {2, 2}, {0, 2}), "..#..\n#####\n#####\n#####\n..#..\n");
    // At the edge a gear's line loses both of its sides where one would fall off the map.
    EXPECT_EQ(draw(false, 1202, {2, 0}, {0, 0}), ".....\n.....\n.....\n..##.\n..##.\n");
    // The line lies on y = 0, so its sides would be y = 1 and y = -1. The ordinary area keeps the
    // side at y = 1, while the gear's area drops both and leaves the two cells (2, 0) and (3, 0).
    EXPECT_EQ(draw(true, 1202, {2, 0}, {0, 0}), ".....\n.....\n.....\n.....\n..##.\n");
}

TEST(AreaShapes, ChargeLineStopsAtItsFirstTarget) {
    CellMap area({7, 7}), hits({7, 7}, 0);
    AreaShapes::User user{kWest, kWest, eDirection::eRT};
    // Uncut, area 105 aimed at (2, 3) would cover x = 2 to 6. The cell for which this returns true
    // is still covered and is the last one, so the line ends with x = 4 included.
    user.endsCharge = [](glm::ivec2 cell) { return cell == glm::ivec2(4, 3); };
    AreaShapes(area, hits, user).Mark({2, 3}, 105);
    EXPECT_EQ(DrawCells(area), ".......\n.......\n.......\n..###..\n.......\n.......\n.......\n");

    // Ground that blocks the line ends it before that cell.
    CellMap blocked({7, 7}), blockedHits({7, 7}, 0);
    AreaShapes::User wall{kWest, kWest, eDirection::eRT};
    // Unlike the target above, a blocked cell is itself left out: with x = 4 blocked, only x = 2
    // and x = 3 are covered.
    wall.blocksLine = [](glm::ivec2 cell) { return cell.x == 4; };
    AreaShapes(blocked, blockedHits, wall).Mark({2, 3}, 105);
    EXPECT_EQ(DrawCells(blocked), ".......\n.......\n.......\n..##...\n.......\n.......\n.......\n");
}

}  // namespace
}  // namespace tw
