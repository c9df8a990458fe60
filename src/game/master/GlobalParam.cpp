/*
 * Keeps the value of each line both as a whole number and as a real one, and each accessor picks
 * the form it needs.
 */
#include "game/master/GlobalParam.h"

namespace tw {
namespace {

// The enumerators are line positions, counted from 0.
enum Line { kBuildBonusLevel, kBuildPercent, kLevelUpBonusLevel };

void ReadValue(const CsvRow& cells, GlobalParam::Rows& rows) {
    rows.Add(cells.Index(), {.m_Whole = cells.Int(0), .m_Real = cells.Float(0)});
}

GlobalRow ValueOf(Line line) {
    const auto row = GlobalParam::Get(line);
    return row ? *row : GlobalRow{};
}

}  // namespace

MASTER_TABLE(GlobalParam, "GlobalParam", ReadValue);

int GlobalParam::buildBonusCastleLv() {
    return ValueOf(kBuildBonusLevel).m_Whole;
}

float GlobalParam::buildCoeff() {
    // A line of 80 gives 0.8.
    return ValueOf(kBuildPercent).m_Real / 100;
}

int GlobalParam::castleLevelUpBonus() {
    return ValueOf(kLevelUpBonusLevel).m_Whole;
}

}  // namespace tw
