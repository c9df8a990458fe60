// What all master tables share. A table is a row type, a routine that reads one line, and a registration:
//
//     // PondParam.h
//     struct PondParam : MasterTable<struct PondRow> {};
//     struct PondRow {
//         std::string m_Name;
//     };
//
//     // PondParam.cpp
//     static void ReadPond(const CsvRow& cells, PondParam::Rows& rows) {
//         if (cells.HasLabel()) rows.Add(cells.Int(1), {.m_Name = cells.Text(2)});
//     }
//     MASTER_TABLE(PondParam, "PondParam", ReadPond);
//
// A file is parsed apart from the table in use and then installed whole, so parsing may run on any thread and a file
// that fails leaves its table as it was. For the same reason a routine must not read other tables.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/master/CsvRow.h"

/// Makes `Table` the table that is loaded from the file or asset `name`. Stands in the table's source file.
#define MASTER_TABLE(Table, name, readRow) static const bool k##Table##Registered = Table::Register(name, readRow)

namespace tw {

/// All registered tables, by the name of their file without its extension.
namespace MasterTables {

/// Puts parsed rows in place of a table's. Nobody may be reading the table meanwhile.
using Installer = std::function<void()>;
/// Safe on any thread. Throws when the text cannot make a table.
using Parser = std::function<Installer(const std::string& text)>;

void Register(std::string name, Parser parser);
/// Null for a name that no table has.
const Parser* Find(std::string_view name);
std::vector<std::string> Names();

/// Loads every table that has a file "<name>.csv" in the folder. Throws std::runtime_error, naming the table, when
/// one cannot be parsed.
void LoadFolder(const std::string& folder);

void ForEachRow(const std::string& text, const std::function<void(const CsvRow&)>& visit);

}  // namespace MasterTables

/// The rows of one table, by key and in file order.
template <class Row, class Key = int>
class MasterRows {
public:
    using Ptr = std::shared_ptr<const Row>;

    /// A repeated key replaces the earlier row and keeps that row's place.
    void Add(const Key& key, Row row) {
        Ptr added = std::make_shared<Row>(std::move(row));
        const auto [place, isNew] = m_places.try_emplace(key, m_rows.size());
        if (isNew) {
            m_keys.push_back(key);
            m_rows.push_back(std::move(added));
        } else {
            m_rows[place->second] = std::move(added);
        }
        m_keysAsWritten.push_back(key);
    }

    Ptr Find(const Key& key) const {
        const auto place = m_places.find(key);
        return place == m_places.end() ? nullptr : m_rows[place->second];
    }

    const std::vector<Key>& Keys() const { return m_keys; }
    const std::vector<Key>& KeysAsWritten() const { return m_keysAsWritten; }
    const std::vector<Ptr>& All() const { return m_rows; }

private:
    std::map<Key, size_t> m_places;
    std::vector<Key> m_keys;
    std::vector<Key> m_keysAsWritten;
    std::vector<Ptr> m_rows;
};

/// The static face of a table. Rows that a caller holds outlive a reload; the lists it hands out do not.
template <class Row, class Key = int>
class MasterTable {
public:
    using Element = Row;
    using Ptr = std::shared_ptr<const Row>;
    using Rows = MasterRows<Row, Key>;
    using RowReader = void (*)(const CsvRow& cells, Rows& rows);

    /// Null when the table has no such row.
    static Ptr Get(const Key& key) { return s_rows.Find(key); }
    template <class Enum>
    requires std::is_enum_v<Enum>
    static Ptr Get(Enum key) { return s_rows.Find(static_cast<Key>(key)); }

    /// Each key once, in file order.
    static const std::vector<Key>& GetKeys() { return s_rows.Keys(); }
    /// The key of every line, so a repeated key is listed twice.
    static const std::vector<Key>& GetIDList() { return s_rows.KeysAsWritten(); }
    /// The rows of GetKeys.
    static const std::vector<Ptr>& GetAll() { return s_rows.All(); }

    /// The rows of GetIDList that pass a test.
    template <class Test>
    static std::vector<Ptr> Where(Test test) {
        std::vector<Ptr> found;
        for (const Key& key : GetIDList()) {
            if (Ptr row = s_rows.Find(key); test(*row)) found.push_back(std::move(row));
        }
        return found;
    }

    /// The first row of GetAll that passes a test, or null.
    template <class Test>
    static Ptr First(Test test) {
        for (const Ptr& row : GetAll()) {
            if (test(*row)) return row;
        }
        return nullptr;
    }

    /// Replaces the table by the lines of a text in the positional form.
    static void Load(const std::string& text) { Parse(text)(); }

    static bool Register(std::string name, RowReader readRow) {
        s_readRow = readRow;
        MasterTables::Register(std::move(name), &Parse);
        return true;
    }

private:
    static MasterTables::Installer Parse(const std::string& text) {
        auto rows = std::make_shared<Rows>();
        MasterTables::ForEachRow(text, [&](const CsvRow& cells) { s_readRow(cells, *rows); });
        return [rows] { s_rows = std::move(*rows); };
    }

    static inline Rows s_rows;
    static inline RowReader s_readRow = nullptr;
};

}  // namespace tw
