/*
 * Passes each read on to the reader with the row's own index. A row holds only a reference, so the
 * reader must outlive it.
 */
#include "game/master/CsvRow.h"

#include "base/DateTime.h"
#include "base/Text.h"
#include "game/master/UnicodeCSVReader.h"

namespace tw {

std::string CsvRow::Text(int column) const {
    return m_reader.get(m_index, column);
}

std::string CsvRow::Lines(int column) const {
    // Lookup before :: passes over functions, so this Text is not the member above.
    return Text::Replace(m_reader.get(m_index, column), "<br>", "\n");
}

int CsvRow::Int(int column) const {
    return m_reader.getInt(m_index, column);
}

float CsvRow::Float(int column) const {
    return m_reader.getFloat(m_index, column);
}

DateTime CsvRow::Date(int column) const {
    return DateTime::TryParseExact(m_reader.get(m_index, column), "yyyy/M/d H:mm:ss").value_or(DateTime::MinValue());
}

}  // namespace tw
