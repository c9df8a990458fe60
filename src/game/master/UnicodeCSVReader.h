#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The cells of a master table. Commas and tabs separate them; there is no header, no quoting and no escape.
/// A cell that is missing or does not parse reads as the empty text or as zero.
class UnicodeCSVReader {
public:
    UnicodeCSVReader() = default;
    explicit UnicodeCSVReader(std::string_view text) { textparse(text); }

    /// Replaces the rows by the lines of a text. Empty lines give no row.
    void textparse(std::string_view text);
    /// Replaces the rows by the lines of a resource that ships with the client. Empty lines are rows here.
    void parse(const std::string& resourcePath);

    int getRowSize() const { return static_cast<int>(m_strings.size()); }
    int getColumnSize(int row) const;

    const std::string& get(int row, int column) const;
    int getInt(int row, int column) const;
    float getFloat(int row, int column) const;
    double getDouble(int row, int column) const;

protected:
    enum class EmptyLines { Drop, Keep };
    void ReadRows(std::string_view text, std::string_view separators, EmptyLines emptyLines);

private:
    std::vector<std::vector<std::string>> m_strings;
};

/// The cells of a file on the device. Only commas separate them, and empty lines are rows.
class CSVReader : private UnicodeCSVReader {
public:
    /// A missing file has no rows.
    explicit CSVReader(const std::string& path);

    using UnicodeCSVReader::get, UnicodeCSVReader::getInt, UnicodeCSVReader::getFloat, UnicodeCSVReader::getDouble;
    using UnicodeCSVReader::getRowSize, UnicodeCSVReader::getColumnSize;
};

}  // namespace tw
