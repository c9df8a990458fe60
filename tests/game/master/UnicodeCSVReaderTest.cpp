/*
 * Checks how the two readers cut text into rows and cells: UnicodeCSVReader takes the text itself
 * and drops empty lines, while CSVReader takes a path and keeps them.
 */
#include "game/master/UnicodeCSVReader.h"

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace tw {
namespace {

using Cells = std::vector<std::vector<std::string>>;

Cells CellsOf(const auto& reader) {
    Cells cells(reader.getRowSize());
    for (int row = 0; row < reader.getRowSize(); ++row) {
        for (int column = 0; column < reader.getColumnSize(row); ++column)
            cells[row].push_back(reader.get(row, column));
    }
    return cells;
}

TEST(UnicodeCSVReader, SplitsAtEverySeparatorAndDropsEmptyLines) {
    // Quotes have no special meaning, so "y,z" splits in two. A lone \r ends a line, a line
    // holding a space is not empty, and trailing commas leave empty cells.
    EXPECT_EQ(CellsOf(UnicodeCSVReader("a,b\r\nc\n\n \rx,\"y,z\"\n1\t2,,")),
              (Cells{{"a", "b"}, {"c"}, {" "}, {"x", "\"y", "z\""}, {"1", "2", "", ""}}));
    EXPECT_EQ(UnicodeCSVReader("\r\n\n").getRowSize(), 0);
}

TEST(UnicodeCSVReader, BadAndMissingCellsReadAsZeroOrEmpty) {
    const UnicodeCSVReader reader(" 42 ,1.0,2147483648,,1.5e1");
    EXPECT_EQ(reader.getInt(0, 0), 42);
    // In turn: before the row, a decimal, one past the largest int, an empty cell, and past the
    // end.
    for (const int column : {-1, 1, 2, 3, 5}) EXPECT_EQ(reader.getInt(0, column), 0) << column;
    EXPECT_EQ(reader.getFloat(0, 4), 15);
    EXPECT_EQ(reader.get(-1, 0), "");
    EXPECT_EQ(UnicodeCSVReader().get(0, 0), "");
}

TEST(CSVReader, KeepsEmptyLinesAndTabs) {
    const TemporaryFolder folder;
    Files::Write(folder / "table.csv", "a\tb,c\r\n\r\nd\n");
    // The final line break adds no row, and a missing file reads as empty.
    EXPECT_EQ(CellsOf(CSVReader(folder / "table.csv")), (Cells{{"a\tb", "c"}, {""}, {"d"}}));
    EXPECT_EQ(CSVReader(folder / "missing.csv").getRowSize(), 0);
}

}  // namespace
}  // namespace tw
