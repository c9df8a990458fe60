/*
 * Turns the readable text of maps and byte tables into bytes. A map goes line by line into a
 * MapReader, which gathers chips and position sets, checks the whole after the last line and only
 * then writes the record. A byte table starts as zeros and is filled by ranges of rows. Both send
 * their values through BytesOf, so each one fits a byte before it is cast to char. A fault is
 * thrown as a ContentError with its place, and no partial result comes back.
 */
#include "pack/Binary.h"

#include <fmt/format.h>

#include <array>
#include <map>

namespace tw::pack {
namespace {

// Bounds the counts of sets and of list entries too, since the record holds each count in one
// byte.
constexpr int kByteMax = 255;
/// The chip of a cell without ground, drawn as a drop: the ravines along a map's flank.
constexpr int kNoGround = 255;

/// The lists of a set in the order of the record. A head entry is a cell and a facing code.
constexpr std::array<std::string_view, 6> kLists = {"east", "west", "eastTower", "westTower", "eastHead", "westHead"};
// From this index on an entry takes three numbers instead of two. ReadLine and Record both split
// the lists here, so a change in the order of kLists must keep the head lists last and this index
// in step.
constexpr size_t kFirstHeadList = 4;

int ByteOf(std::string_view word, const Place& place) {
    const int value = ParseInt(word, place);
    if (value < 0 || value > kByteMax) throw ContentError(place, fmt::format("{} is no byte (0 to 255)", value));
    return value;
}

std::vector<int> BytesOf(std::span<const std::string> words, const Place& place) {
    std::vector<int> bytes;
    for (const std::string& word : words) bytes.push_back(ByteOf(word, place));
    return bytes;
}

/// A map text, read line by line.
class MapReader {
public:
    // Nothing resets the members between calls, so a reader serves one source.
    std::string Read(const Source& source) {
        for (const Line& line : LinesOf(source)) ReadLine(line);
        // Has to come before the chip count, whose message divides by the width.
        if (m_size.x == 0 || m_size.y == 0) throw ContentError(source.place, "a map begins with 'size W H'");
        // ReadLine has already held each row to the width, so only the number of rows can be wrong
        // here: 8 chips under 'size 4 3' are reported as 2 rows for a height of 3.
        if (std::ssize(m_chips) != m_size.x * m_size.y) {
            throw ContentError(source.place,
                               fmt::format("{} rows of chips for a height of {}", m_chips.size() / m_size.x, m_size.y));
        }
        if (m_sets.size() > kByteMax) throw ContentError(source.place, "more than 255 position sets");
        CheckDrops();
        return Record();
    }

private:
    using Set = std::array<std::vector<int>, kLists.size()>;

    void ReadLine(const Line& line) {
        const std::vector<std::string> words = SplitWords(line.text);
        if (words.empty()) return;
        // Dropping the first word is valid only because an empty line has returned above.
        const std::span<const std::string> numbers = std::span(words).subspan(1);
        const auto list = std::ranges::find(kLists, words[0]);
        if (words[0] == "size") {
            if (numbers.size() != 2 || m_size.x != 0) throw ContentError(line.place, "one 'size W H' per map");
            m_size = {ByteOf(numbers[0], line.place), ByteOf(numbers[1], line.place)};
        } else if (words[0] == "set") {
            // All six lists start empty, and one that the set never names is written with a count
            // of 0.
            m_sets.emplace_back();
        } else if (list != kLists.end()) {
            if (m_sets.empty()) throw ContentError(line.place, "a list of positions belongs to a 'set'");
            const size_t index = list - kLists.begin();
            const size_t width = index >= kFirstHeadList ? 3 : 2;
            if (numbers.size() % width != 0) {
                throw ContentError(line.place, fmt::format("'{}' takes {} numbers for each entry", *list, width));
            }
            if (numbers.size() / width > kByteMax) throw ContentError(line.place, "more than 255 entries in a list");
            m_sets.back()[index] = BytesOf(numbers, line.place);
        } else {
            // Any first word that is no keyword lands here and is read as a row of chips, a
            // misspelt list name included.
            if (m_size.x == 0 || !m_sets.empty())
                throw ContentError(line.place, "chips stand after 'size' and before the sets");
            if (std::ssize(words) != m_size.x) {
                throw ContentError(line.place, fmt::format("{} chips in a row of {}", words.size(), m_size.x));
            }
            // Rows are appended in order, which gives ChipAt its index of y * width + x.
            for (int chip : BytesOf(words, line.place)) m_chips.push_back(chip);
            // One place for each row, so that CheckDrops can name the line of row y.
            m_rowPlaces.push_back(line.place);
        }
    }

    int ChipAt(int x, int y) const {
        // Outside the map the answer is -1, which equals no chip. The map's edge therefore never
        // counts as a neighbouring drop.
        if (x < 0 || y < 0 || x >= m_size.x || y >= m_size.y) return -1;
        return m_chips[static_cast<size_t>(y) * m_size.x + x];
    }

    /// A drop belongs to a ravine; one with ground on its four sides is a slip in the map, and the board shows a
    /// black hole in the middle of a field.
    void CheckDrops() const {
        for (int y = 0; y < m_size.y; ++y) {
            for (int x = 0; x < m_size.x; ++x) {
                if (ChipAt(x, y) != kNoGround) continue;
                // Diagonal neighbours do not count. Drops at (0, 3) and (0, 4) join each other and
                // pass; drops at (0, 3) and (1, 4) with no others near them do not.
                const bool joined = ChipAt(x - 1, y) == kNoGround || ChipAt(x + 1, y) == kNoGround ||
                                    ChipAt(x, y - 1) == kNoGround || ChipAt(x, y + 1) == kNoGround;
                if (!joined) {
                    throw ContentError(m_rowPlaces[y],
                                       fmt::format("the drop at x {} stands alone, with ground on every side", x));
                }
            }
        }
    }

    // A 'size 20 15' map gives the bytes 0, 20, 15, then 300 chips, the number of sets and the six
    // lists of each set in turn. The line 'eastHead 3 4 1' becomes 1, 3, 4, 0, 0, 1: the count of
    // entries, the cell, two zeros and the facing.
    std::string Record() const {
        std::string record{'\0', static_cast<char>(m_size.x), static_cast<char>(m_size.y)};
        for (int chip : m_chips) record += static_cast<char>(chip);
        record += static_cast<char>(m_sets.size());
        for (const Set& set : m_sets) {
            for (size_t list = 0; list < set.size(); ++list) {
                const bool head = list >= kFirstHeadList;
                const size_t width = head ? 3 : 2;
                record += static_cast<char>(set[list].size() / width);
                // ReadLine accepts only whole entries, so i + 1 and, in a head list, i + 2 stay
                // inside the list.
                for (size_t i = 0; i < set[list].size(); i += width) {
                    record += static_cast<char>(set[list][i]);
                    record += static_cast<char>(set[list][i + 1]);
                    // Two bytes that nobody reads, then the facing.
                    if (head) record += std::string(2, '\0') + static_cast<char>(set[list][i + 2]);
                }
            }
        }
        return record;
    }

    // A width of 0 means that no size has been read yet.
    struct {
        int x = 0, y = 0;
    } m_size;
    std::vector<int> m_chips;
    std::vector<Place> m_rowPlaces;
    std::vector<Set> m_sets;
};

int SettingOf(const Line& line, std::string_view name) {
    const std::vector<std::string> words = SplitWords(line.text);
    if (words.size() != 2 || words[0] != name) throw ContentError(line.place, fmt::format("expected '{} N'", name));
    const int value = ParseInt(words[1], line.place);
    if (value <= 0) throw ContentError(line.place, fmt::format("{} is above 0", name));
    return value;
}

std::string ByteRows(const Source& source) {
    const std::vector<Line> lines = LinesOf(source);
    if (lines.size() < 2) throw ContentError(source.place, "a byte table begins with '@width N' and '@rows N'");
    // The two settings are read by position, so '@rows' before '@width' is refused.
    const int width = SettingOf(lines[0], "@width"), rows = SettingOf(lines[1], "@rows");
    std::string bytes(static_cast<size_t>(width) * rows, '\0');
    // Remembers which line gave each row, so that overlapping ranges are caught: after '0-3' a
    // line for row 3 is an error that names the earlier line.
    std::map<int, Place> given;
    for (const Line& line : std::span(lines).subspan(2)) {
        const size_t colon = line.text.find(':');
        if (colon == std::string::npos)
            throw ContentError(line.place, "expected 'ROW: value...' or 'FIRST-LAST: value...'");
        // A single row such as '7' yields one end, which serves as both first and last.
        const std::vector<std::string> ends = SplitCells(line.text.substr(0, colon), '-');
        const int first = ParseInt(ends.front(), line.place), last = ParseInt(ends.back(), line.place);
        if (ends.size() > 2 || first < 0 || last < first || last >= rows) {
            throw ContentError(line.place, fmt::format("rows run from 0 to {}", rows - 1));
        }
        const std::vector<std::string> words = SplitWords(line.text.substr(colon + 1));
        if (std::ssize(words) != width) throw ContentError(line.place, fmt::format("a row holds {} values", width));
        const std::vector<int> values = BytesOf(words, line.place);
        for (int row = first; row <= last; ++row) {
            if (const auto [earlier, added] = given.emplace(row, line.place); !added) {
                throw ContentError(line.place,
                                   fmt::format("row {} is given at line {} already", row, earlier->second.line));
            }
            // With a width of 2, '4-6: 1 9' writes the pair 1, 9 three times, at offsets 8 to 13.
            for (int i = 0; i < width; ++i) bytes[static_cast<size_t>(row) * width + i] = static_cast<char>(values[i]);
        }
    }
    return bytes;
}

}  // namespace

std::string BinaryOf(const Source& source) {
    if (source.extension == ".map") return MapReader().Read(source);
    if (source.extension == ".bytes") return ByteRows(source);
    throw ContentError(source.place, "binary assets are made of .map and .bytes files");
}

}  // namespace tw::pack
