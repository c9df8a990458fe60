/*
 * Turns two master tables into typed rows: units with a leader and followers, and the entries that
 * place such units in a reinforcement group. Rows without a label are skipped. Get filters on the
 * group id, since the key is another column.
 */
#include "game/master/cpu_party_list.h"

#include "game/master/ColumnReader.h"

namespace tw {
namespace {

constexpr int kFollowerCount = 5;

void ReadParty(const CsvRow& cells, cpu_party_list::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuPartyRow row;
    ColumnReader columns(cells, 2);
    columns.Read(row.m_Name, row.m_LeaderID, row.m_LeaderLv, row.m_LeaderArousal);
    for (int i = 0; i < kFollowerCount; ++i) {
        int id = 0, level = 0, arousal = 0;
        columns.Read(id, level, arousal);
        // An unused slot is skipped in all three lists at once, which keeps their indexes matched.
        // Its three columns are already read, so the reader stands at the next slot.
        if (id <= 0 || level <= 0) continue;
        row.m_CommanderID.push_back(id);
        row.m_CommanderLv.push_back(level);
        row.m_CommanderArousal.push_back(arousal);
    }
    columns.Read(row.m_CitySkillID, row.m_GearID, row.m_GearLevel);
    // The reader has taken 4 + 5 * 3 + 3 = 22 columns from column 2 on, so the flag follows in 24.
    row.m_JobUnification = cells.Flag(24);
    rows.Add(cells.Int(1), std::move(row));
}

void ReadReinforcement(const CsvRow& cells, cpu_reinforce_list::Rows& rows) {
    if (cells.HasLabel())
        rows.Add(cells.Int(1), {cells.Int(2), cells.Int(3), cells.Int(4), cells.Int(5), cells.Int(6)});
}

}  // namespace

MASTER_TABLE(cpu_party_list, "cpu_party_list", ReadParty);
MASTER_TABLE(cpu_reinforce_list, "cpu_reinforce_list", ReadReinforcement);

std::vector<cpu_reinforce_list::Ptr> cpu_reinforce_list::Get(int groupID) {
    return Where([&](const Element& row) { return row.m_ReinforceID == groupID; });
}

}  // namespace tw
