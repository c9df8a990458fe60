#pragma once

#include <string>

#include "game/master/CsvRow.h"

namespace tw {

/// Reads the cells of a wide table's line one after the other, so that the code need not number them.
class ColumnReader {
public:
    ColumnReader(const CsvRow& cells, int firstColumn) : m_cells(cells), m_column(firstColumn) {}

    void Read(auto&... values) { (ReadNext(values), ...); }
    std::string ReadLines() { return m_cells.Lines(m_column++); }

private:
    void ReadNext(std::string& text) { text = m_cells.Text(m_column++); }

    template <class Number>
    void ReadNext(Number& number) {
        number = m_cells.As<Number>(m_column++);
    }

    const CsvRow& m_cells;
    int m_column;
};

}  // namespace tw
