#pragma once

#include "game/master/CardParam.h"

namespace tw {

struct JobUnificationRow {
    CardParam::eJobType m_jobType{};
    int m_numInUnit = 0;
    int m_soldier = 0;
    int m_attack = 0;
    int m_defence = 0;
    int m_intelligence = 0;
    int m_agillity = 0;
};

/// The bonuses of a squad whose members share a job.
struct JobUnificationParam : MasterTable<JobUnificationRow> {
    /// Null when that many members of the job earn nothing.
    static Ptr GetJobParam(CardParam::eJobType job, int numInUnit);
};

}  // namespace tw
