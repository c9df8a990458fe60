#pragma once

#include "game/master/MasterTable.h"

namespace tw {

struct GlobalRow {
    int m_Whole = 0;
    float m_Real = 0;
};

/// Tuning values, one on each line. All are 0 before the load.
struct GlobalParam : MasterTable<GlobalRow> {
    /// The highest lord level at which buildings go up faster; 0 for none.
    static int buildBonusCastleLv();
    /// The factor on build times up to that level.
    static float buildCoeff();
    /// The lord level from which a level-up also brings coin and rice; 0 for none.
    static int castleLevelUpBonus();
};

}  // namespace tw
