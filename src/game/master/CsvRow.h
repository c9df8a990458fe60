#pragma once

#include <array>
#include <string>
#include <type_traits>

namespace tw {

class DateTime;
class UnicodeCSVReader;

/// One line of a master table. A cell that is missing or does not parse reads as the empty text or as zero.
class CsvRow {
public:
    CsvRow(const UnicodeCSVReader& reader, int index) : m_reader(reader), m_index(index) {}

    /// The line's position in the file, from 0.
    int Index() const { return m_index; }
    /// Most tables begin each line with a label, and pass over the lines that have none.
    bool HasLabel() const { return !Text(0).empty(); }

    std::string Text(int column) const;
    /// The text with each "<br>" turned into a line feed.
    std::string Lines(int column) const;
    int Int(int column) const;
    float Float(int column) const;
    bool Flag(int column) const { return Int(column) == 1; }
    /// Written "yyyy/M/d H:mm:ss"; anything else gives the smallest date.
    DateTime Date(int column) const;

    /// The cell as a float, an integer or an enumeration.
    template <class T>
    T As(int column) const {
        if constexpr (std::is_same_v<T, float>) {
            return Float(column);
        } else {
            return static_cast<T>(Int(column));
        }
    }

    /// Fills `values` from the columns `first`, `first + step` and so on.
    template <class T, size_t Size>
    void Fill(std::array<T, Size>& values, int first, int step = 1) const {
        for (size_t i = 0; i < Size; ++i) values[i] = As<T>(first + static_cast<int>(i) * step);
    }

private:
    const UnicodeCSVReader& m_reader;
    int m_index;
};

}  // namespace tw
