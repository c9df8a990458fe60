/*
 * Loads the squad bonuses and finds the one for a job and a number of members.
 */
#include "game/master/JobUnificationParam.h"

#include "game/master/ColumnReader.h"

namespace tw {

static void ReadBonus(const CsvRow& cells, JobUnificationParam::Rows& rows) {
    JobUnificationRow row;
    ColumnReader(cells, 1).Read(row.m_jobType, row.m_numInUnit, row.m_soldier, row.m_attack, row.m_defence,
                                row.m_intelligence, row.m_agillity);
    rows.Add(cells.Index(), row);
}
MASTER_TABLE(JobUnificationParam, "JobUnificationParam", ReadBonus);

JobUnificationParam::Ptr JobUnificationParam::GetJobParam(CardParam::eJobType job, int numInUnit) {
    // The number must match exactly: a row for three members does not serve four. Of two equal
    // rows the first wins.
    return First([&](const Element& row) { return row.m_jobType == job && row.m_numInUnit == numInUnit; });
}

}  // namespace tw
