/*
 * Compiles tables and messages into plain comma-separated text. ReadTable parses a source's
 * directives, header and rows, and PositionalText writes each row with its cells at their numbered
 * positions and defaults in the gaps. CompileTables gathers the ids of all tables between those
 * two, since a reference may point to any of them. CompileMessages goes through its files one line
 * after another, because an id may follow from the line before.
 */
#include "pack/Tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace tw::pack {
namespace {

// The index in Table::columns finds a cell in Row::cells, while position is its place in the
// compiled line.
struct Column {
    std::string name;
    size_t position;
};

struct Reference {
    std::string column;
    std::string table;
    Place place;
};

struct Row {
    std::vector<std::string> cells;  // In the order of the header.
    Place place;
};

struct Table {
    size_t width = 0;
    std::map<size_t, std::string> fills;
    std::vector<Reference> references;
    std::vector<Column> columns;
    std::vector<Row> rows;

    // Gives columns.size() when no column has the name; callers compare with that.
    size_t IndexOf(std::string_view name) const {
        return std::ranges::find(columns, name, &Column::name) - columns.begin();
    }
};

using IdsByTable = std::map<std::string, std::set<std::string>>;

size_t ParsePosition(std::string_view text, const Place& place) {
    const int position = ParseInt(text, place);
    if (position < 0) throw ContentError(place, "a column's position cannot be negative");
    return position;
}

// `range` is "7", "20-29" or "20-98/3".
void AddFill(Table& table, std::string_view range, const std::string& value, const Place& place) {
    const auto stepped = SplitCells(range, '/');
    const auto ends = SplitCells(stepped.front(), '-');
    // "20-98/3" fills 20, 23 and so on to 98. A lone "7" is both front and back. A step of 0
    // becomes 1, as the loop would not end otherwise.
    const size_t step = stepped.size() > 1 ? std::max<size_t>(1, ParsePosition(stepped[1], place)) : 1;
    for (size_t at = ParsePosition(ends.front(), place); at <= ParsePosition(ends.back(), place); at += step) {
        table.fills[at] = value;
    }
}

void ReadDirective(Table& table, const Line& line) {
    const auto words = SplitWords(line.text);
    if (words[0] == "@columns" && words.size() == 2) {
        // Belongs above the header, since ReadHeader checks positions against it.
        table.width = ParsePosition(words[1], line.place);
    } else if (words[0] == "@fill" && words.size() == 3) {
        AddFill(table, words[1], words[2], line.place);
    } else if (words[0] == "@ref" && words.size() == 3) {
        table.references.push_back({words[1], words[2], line.place});
    } else {
        throw ContentError(line.place, "expected '@columns N', '@fill RANGE VALUE' or '@ref COLUMN TABLE'");
    }
}

void ReadHeader(Table& table, const Line& line) {
    size_t position = 0;
    for (const std::string& cell : SplitCells(line.text, ',')) {
        const auto parts = SplitCells(cell, ':');
        // A column without a position follows the one before: "id,name:5,icon" gives 0, 5 and 6.
        if (parts.size() > 1) position = ParsePosition(parts[1], line.place);
        if (std::ranges::count(table.columns, position, &Column::position) > 0) {
            throw ContentError(line.place, fmt::format("two columns have the position {}", position));
        }
        if (table.width > 0 && position >= table.width) {
            throw ContentError(line.place, fmt::format("'{}' lies beyond the {} columns", cell, table.width));
        }
        table.columns.push_back({parts[0], position++});
    }
}

// Cells go by position until the first that is written "column=value". A first cell of "^" starts from the row above.
void ReadRow(Table& table, const Line& line) {
    const auto cells = SplitCells(line.text, ',');
    const bool copiesAbove = cells.front() == "^";
    if (copiesAbove && table.rows.empty()) throw ContentError(line.place, "there is no row above to copy");
    // Cells that the row leaves out stay empty, and PositionalText puts the default there.
    Row row{copiesAbove ? table.rows.back().cells : std::vector<std::string>(table.columns.size()), line.place};

    // After "^" the cells no longer line up with the header, so each must name its column:
    // "^,id=8,cost=3" changes two cells of the row above.
    bool byName = copiesAbove;
    for (size_t i = copiesAbove ? 1 : 0; i < cells.size(); ++i) {
        const std::string& cell = cells[i];
        if (cell.find('\t') != cell.npos) throw ContentError(line.place, "a cell cannot hold a tab");
        const size_t equals = cell.find('=');
        // Text before '=' that names no column is no error while cells still go by position; the
        // cell is then kept whole. The name must touch the '=', because it is compared without
        // trimming.
        const size_t named = equals == cell.npos ? table.columns.size() : table.IndexOf(cell.substr(0, equals));
        if (named < table.columns.size()) {
            byName = true;
            row.cells[named] = cell.substr(equals + 1);
        } else if (byName) {
            throw ContentError(line.place, fmt::format("'{}' does not name a column", cell));
        } else if (i < table.columns.size()) {
            row.cells[i] = cell;
        } else {
            throw ContentError(line.place,
                               fmt::format("{} cells, but the header names {}", cells.size(), table.columns.size()));
        }
    }
    table.rows.push_back(std::move(row));
}

Table ReadTable(const Source& source) {
    Table table;
    for (const Line& line : LinesOf(source)) {
        if (line.text.front() == '@') {
            ReadDirective(table, line);
        } else if (table.columns.empty()) {
            ReadHeader(table, line);
        } else {
            ReadRow(table, line);
        }
    }
    // Without '@columns' the last position in use decides: columns at 0, 5 and 6 give 7, and a
    // fill up to 29 gives 30.
    if (table.width == 0) {
        for (const Column& column : table.columns) table.width = std::max(table.width, column.position + 1);
        if (!table.fills.empty()) table.width = std::max(table.width, table.fills.rbegin()->first + 1);
    }
    return table;
}

std::set<std::string> IdsOf(const Table& table) {
    const size_t named = table.IndexOf("id");
    std::set<std::string> ids;
    // Without a column named "id" the first one holds the ids.
    for (const Row& row : table.rows) ids.insert(row.cells[named < table.columns.size() ? named : 0]);
    return ids;
}

void CheckReferences(const Table& table, const IdsByTable& ids) {
    for (const auto& [column, target, place] : table.references) {
        const size_t index = table.IndexOf(column);
        if (index == table.columns.size()) throw ContentError(place, fmt::format("no column is named '{}'", column));
        if (!ids.contains(target)) throw ContentError(place, fmt::format("there is no table '{}'", target));
        for (const Row& row : table.rows) {
            const std::string& id = row.cells[index];
            // Empty, "0" and "-1" stand for no reference. Ids are compared as text, so "07" does
            // not match "7".
            if (id.empty() || id == "0" || id == "-1" || ids.at(target).contains(id)) continue;
            throw ContentError(row.place, fmt::format("{} is {}, but {} has no such row", column, id, target));
        }
    }
}

std::string PositionalText(const Table& table) {
    std::vector<std::string> defaults(table.width);
    for (const auto& [position, value] : table.fills) {
        // Fills beyond a width set by '@columns' are dropped.
        if (position < table.width) defaults[position] = value;
    }
    std::string text;
    for (const Row& row : table.rows) {
        std::vector<std::string> cells = defaults;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            // An empty cell lets the default stand. With four columns and 2-3 filled with 0, the
            // row "7,Oak" for positions 0 and 1 becomes "7,Oak,0,0".
            if (!row.cells[i].empty()) cells[table.columns[i].position] = row.cells[i];
        }
        text += fmt::format("{}\n", fmt::join(cells, ","));
    }
    return text;
}

struct Message {
    std::string name;
    int id;
    std::string text;
    Place place;
};

Message ReadMessage(const Line& line, int previousId) {
    const auto cells = SplitCells(line.text, ',');
    if (cells.size() < 2 || cells[1].empty()) throw ContentError(line.place, "the message has no text");
    if (cells.size() > 2 || cells[1].find('\t') != std::string::npos) {
        throw ContentError(line.place, "a message cannot hold an ASCII comma or a tab");
    }
    const auto head = SplitCells(cells[0], '=');
    // A previousId of 0 means that no message came before in this file. "greet=100,Hi" followed by
    // "bye,See you" gives 100 and 101.
    if (head.size() == 1 && previousId == 0) throw ContentError(line.place, "the first message needs an id");
    const int id = head.size() > 1 ? ParseInt(head[1], line.place) : previousId + 1;
    if (id <= 0) throw ContentError(line.place, "a message's id is above 0");
    return {head[0], id, cells[1], line.place};
}

// Puts the error at the newcomer and names the place of the message that came first.
ContentError Taken(const Message& message, std::string_view what, const Message& owner) {
    return {message.place,
            fmt::format("{} is taken by {} at {}:{}", what, owner.name, owner.place.file, owner.place.line)};
}

}  // namespace

std::vector<Source> CompileTables(const std::vector<Source>& sources, const std::set<std::string>& bundleIds) {
    std::vector<Table> tables(sources.size());
    ParallelFor(sources.size(), [&](size_t i) { tables[i] = ReadTable(sources[i]); });

    // These ids come from the caller, so '@ref' can point to them without a source; a source of
    // that name replaces them.
    IdsByTable ids{{"ABVersionParam", bundleIds}};
    for (size_t i = 0; i < tables.size(); ++i) ids[sources[i].name] = IdsOf(tables[i]);

    std::vector<Source> compiled = sources;
    // Workers only read ids, which is complete by now, and each writes its own element, so no lock
    // is needed.
    ParallelFor(tables.size(), [&](size_t i) {
        CheckReferences(tables[i], ids);
        compiled[i].text = PositionalText(tables[i]);
    });
    return compiled;
}

Source CompileMessages(const std::vector<Source>& files) {
    std::map<int, Message> byId;
    std::map<std::string, int> idByName;
    for (const Source& file : files) {
        int id = 0;
        for (const Line& line : LinesOf(file)) {
            const Message message = ReadMessage(line, id);
            id = message.id;
            // emplace leaves an entry that is already there, so owner is then the earlier message.
            if (const auto [owner, added] = byId.emplace(id, message); !added) {
                throw Taken(message, fmt::format("the id {}", id), owner->second);
            }
            if (const auto [owner, added] = idByName.emplace(message.name, id); !added) {
                throw Taken(message, "the name", byId.at(owner->second));
            }
        }
    }
    Source table{"strings", ".csv", "", {}};
    // The map runs by id, so the order of the files does not show here. Names serve for the checks
    // and are not written.
    for (const auto& [id, message] : byId) table.text += fmt::format("{},{}\n", id, message.text);
    return table;
}

}  // namespace tw::pack
