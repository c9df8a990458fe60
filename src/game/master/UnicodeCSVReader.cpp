/*
 * Splits text into rows of cells and answers look-ups by row and column. textparse, parse and the
 * CSVReader constructor differ in source, separators and treatment of empty lines, and hand over
 * to ReadRows, which fills the table that the getters read. Another read replaces that table and
 * ends the references that get returned from it.
 */
#include "game/master/UnicodeCSVReader.h"

#include <algorithm>

#include "base/Number.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {
namespace {

constexpr std::string_view kCommaOrTab = ",\t";

std::vector<std::string> SplitCells(std::string_view line, std::string_view separators) {
    std::vector<std::string> cells;
    // The <= lets a trailing separator give a last empty cell: "a," makes two cells, and an empty
    // line makes one.
    for (size_t start = 0; start <= line.size();) {
        const size_t end = std::min(line.find_first_of(separators, start), line.size());
        cells.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return cells;
}

}  // namespace

void UnicodeCSVReader::textparse(std::string_view text) {
    ReadRows(text, kCommaOrTab, EmptyLines::Drop);
}

void UnicodeCSVReader::parse(const std::string& resourcePath) {
    ReadRows(Files::Read(Paths::Content() + "/resources/" + resourcePath).value_or(""), kCommaOrTab, EmptyLines::Keep);
}

void UnicodeCSVReader::ReadRows(std::string_view text, std::string_view separators, EmptyLines emptyLines) {
    m_strings.clear();
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        if (!line.empty() || emptyLines == EmptyLines::Keep) m_strings.push_back(SplitCells(line, separators));
        text.remove_prefix(line.size());
        // A carriage return with a line feed after it counts as one break. A break at the very end
        // of the text adds no row.
        if (text.starts_with('\r')) text.remove_prefix(1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
}

int UnicodeCSVReader::getColumnSize(int row) const {
    return row >= 0 && row < getRowSize() ? static_cast<int>(m_strings[row].size()) : 0;
}

const std::string& UnicodeCSVReader::get(int row, int column) const {
    static const std::string kMissing;
    // getColumnSize is 0 for a row out of range, so this one test covers both indexes.
    return column >= 0 && column < getColumnSize(row) ? m_strings[row][column] : kMissing;
}

int UnicodeCSVReader::getInt(int row, int column) const {
    return ParseInt(get(row, column)).value_or(0);
}

float UnicodeCSVReader::getFloat(int row, int column) const {
    return ParseFloat(get(row, column)).value_or(0);
}

double UnicodeCSVReader::getDouble(int row, int column) const {
    return ParseDouble(get(row, column)).value_or(0);
}

CSVReader::CSVReader(const std::string& path) {
    ReadRows(Files::Read(path).value_or(""), ",", EmptyLines::Keep);
}

}  // namespace tw
