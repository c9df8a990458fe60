/*
 * Keeps the clans under their line positions, not under m_Id, so the order of the lines decides
 * which name Get returns.
 */
#include "game/master/ClanParam.h"

#include <algorithm>

namespace tw {

static void ReadClan(const CsvRow& cells, ClanParam::Rows& rows) {
    rows.Add(cells.Index(), {.m_Name = cells.Text(0), .m_Id = cells.Int(1)});
}
MASTER_TABLE(ClanParam, "clan", ReadClan);

std::string ClanParam::Get(int clan) {
    const Ptr row = MasterTable::Get(std::max(clan, 0));
    return row ? row->m_Name : "";
}

}  // namespace tw
