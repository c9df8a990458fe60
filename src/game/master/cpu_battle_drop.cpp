/*
 * Reads the three drop tables into rows keyed by column 1, skipping lines without a label and
 * turning the stored rates into fractions.
 */
#include "game/master/cpu_battle_drop.h"

namespace tw {
namespace {

/// Rates are written in millionths.
float Rate(const CsvRow& cells, int column) {
    // 250000 becomes 0.25.
    return static_cast<float>(cells.Int(column)) / 1e6f;
}

void ReadCardRates(const CsvRow& cells, cpu_battle_drop_card::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuCardDropRow row;
    // Column 2 holds the rate of rarity 0, and the next rarities follow it.
    for (int rarity = 0; rarity < CardParam::eRarity_Max; ++rarity) row.m_rates[rarity] = Rate(cells, 2 + rarity);
    rows.Add(cells.Int(1), row);
}

template <class Row>
void ReadAmount(const CsvRow& cells, MasterRows<Row>& rows) {
    // Fills the row by position, so both row structs must keep the order type, amount, rate.
    if (cells.HasLabel()) rows.Add(cells.Int(1), {cells.Int(2), cells.Int(3), Rate(cells, 4)});
}

}  // namespace

MASTER_TABLE(cpu_battle_drop_card, "cpu_battle_drop_card", ReadCardRates);
MASTER_TABLE(cpu_battle_drop_kome, "cpu_battle_drop_kome", ReadAmount<CpuKomeDropRow>);
MASTER_TABLE(cpu_battle_drop_zeni, "cpu_battle_drop_zeni", ReadAmount<CpuZeniDropRow>);

}  // namespace tw
