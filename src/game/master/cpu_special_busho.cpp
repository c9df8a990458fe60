/*
 * Loads two tables of commanders with bonuses and finds their rows by battle, siege type or
 * commander. The lookups defined here go through Numbered, which walks the keys upwards from 1, so
 * lists come in key order and a single result is the match with the lowest key.
 */
#include "game/master/cpu_special_busho.h"

#include "base/Lists.h"
#include "game/master/ColumnReader.h"

namespace tw {
namespace {

void ReadSpecial(const CsvRow& cells, cpu_special_busho::Rows& rows) {
    if (!cells.HasLabel()) return;
    SpecialBushoRow row;
    ColumnReader(cells, 2).Read(row.m_battleID, row.m_wtbID, row.m_bushoID);
    // The four factors fill columns 5 to 8, which puts the speed factor in 9.
    cells.Fill(row.m_rates, 5);
    row.m_speedRate = cells.Float(9);
    rows.Add(cells.Int(1), row);
}

void ReadSingleSpecial(const CsvRow& cells, ps_special_busho::Rows& rows) {
    if (cells.HasLabel()) rows.Add(cells.Int(1), {cells.Int(2), cells.Int(3), cells.Float(4)});
}

/// The rows with the keys 1 to the number of rows that pass a test, in that order.
template <class Row>
auto Numbered(auto test) {
    using Table = MasterTable<Row>;
    std::vector<typename Table::Ptr> found;
    // The row count is the last key tried. With keys 1, 2 and 4 the count is 3: key 3 finds
    // nothing and is skipped, and row 4 is not reached.
    for (int key = 1; key <= std::ssize(Table::GetKeys()); ++key) {
        if (auto row = Table::Get(key); row && test(*row)) found.push_back(std::move(row));
    }
    return found;
}

}  // namespace

MASTER_TABLE(cpu_special_busho, "cpu_special_busho", ReadSpecial);
MASTER_TABLE(ps_special_busho, "ps_special_busho", ReadSingleSpecial);

std::vector<cpu_special_busho::Ptr> cpu_special_busho::Get(int battleID) {
    return Numbered<Element>([&](const Element& row) { return row.m_battleID == battleID; });
}

std::vector<cpu_special_busho::Ptr> cpu_special_busho::GetWTBList(const std::vector<int>& types) {
    return Numbered<Element>([&](const Element& row) { return Contains(types, row.m_wtbID); });
}

cpu_special_busho::Ptr cpu_special_busho::Get(const std::vector<int>& battleIDs, int bushoID) {
    // Without this test, id 0 would match rows that have no commander set.
    if (bushoID == 0) return nullptr;
    const auto matches = [&](const Element& row) {
        return row.m_bushoID == bushoID && Contains(battleIDs, row.m_battleID);
    };
    // The order of battleIDs plays no part; the lowest key wins.
    return At(Numbered<Element>(matches), 0);
}

cpu_special_busho::Ptr cpu_special_busho::GetWTBElem(int bushoID) {
    if (bushoID == 0) return nullptr;
    return At(Numbered<Element>([&](const Element& row) { return row.m_bushoID == bushoID && row.m_wtbID > 0; }), 0);
}

std::vector<ps_special_busho::Ptr> ps_special_busho::Get(int battleID) {
    // Rows for all battles stay mixed with the battle's own by key, and a commander listed in both
    // comes back twice.
    return Numbered<Element>([&](const Element& row) { return row.m_battleID == battleID || row.m_battleID == 0; });
}

std::vector<ps_special_busho::Ptr> ps_special_busho::GetAll() {
    return Numbered<Element>([](const Element&) { return true; });
}

}  // namespace tw
