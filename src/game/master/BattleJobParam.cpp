/*
 * Reads the battle values of the jobs and finds them again by arithmetic on the row number. Rows
 * are stored under their position in the table, and Get computes that position from job and factor
 * type, so moving a row changes which job it serves.
 */
#include "game/master/BattleJobParam.h"

#include "game/master/ColumnReader.h"

namespace tw {
namespace {

constexpr int kFirstValueColumn = 3;
constexpr int kRowsPerFactorType = 4;

void ReadJob(const CsvRow& line, BattleJobParam::Rows& rows) {
    ColumnReader cells(line, kFirstValueColumn);
    BattleJobRow e;
    // Takes up a column whose value is dropped. Without it, m_MaxDamageAmplitude and the fields
    // after it would each read one column too early.
    float unusedAgility = 0;
    cells.Read(e.m_defMovement, e.m_normalAttackRange, e.m_attackRangeInTower, e.m_recoveryInTower,
               e.m_attackBonusInTower, e.m_buildingSpan, e.m_normalCorrect, e.m_abnormalCorrect, e.m_amplitudeLow,
               e.m_amplitudeHigh);
    cells.Read(e.m_toLancer, e.m_toCavalry, e.m_toArcher, e.m_toGunner, e.m_toNinja, e.m_toGunCavalry, e.m_toHead,
               e.m_toTower, e.m_toFoodHouse, e.m_toGate, e.m_toTurrent, e.m_toYagura, e.m_toTenshu);
    cells.Read(e.m_shortestDistance, e.m_shortDistance, e.m_normalDistance, e.m_longDistance, e.m_longestDistance,
               e.m_onPlain, e.m_onRoad, e.m_onPaddy, e.m_onHill, e.m_onRiver, e.m_lvS, e.m_lvA, e.m_lvB, e.m_lvC,
               e.m_lvD, e.m_lvE);
    cells.Read(e.m_atkLowerLimit, e.m_factorTypeID, e.m_ScoutArea, e.m_MaxRange, e.m_MaxMove, e.m_MaxAtkRate,
               e.m_MaxDefRate, unusedAgility, e.m_MaxDamageAmplitude, e.m_MaxSDUpRate, e.m_MaxSFDUpRate,
               e.m_MaxStgRate);
    rows.Add(line.Index(), e);
}
MASTER_TABLE(BattleJobParam, "BattleJobParam", ReadJob);

}  // namespace

BattleJobParam::Ptr BattleJobParam::Get(CardParam::eJobType id, int factorTypeID) {
    // Job 2 with factor type 4 gives 2 + 4 × 4, row 18.
    return MasterTable::Get(static_cast<int>(id) + kRowsPerFactorType * factorTypeID);
}

CardParam::eJobType BattleJobParam::GetBuildingJobType(eUnitType unitType) {
    if (unitType < eUnitType::Headquarters || unitType > eUnitType::Tenshu) return CardParam::eJobType::eInvalid;
    // Holds only while the building jobs follow eHead in the order of eUnitType.
    return static_cast<CardParam::eJobType>(static_cast<int>(CardParam::eJobType::eHead) + static_cast<int>(unitType));
}

}  // namespace tw
