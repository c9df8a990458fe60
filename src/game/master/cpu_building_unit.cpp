/*
 * Reads the table of fighting buildings from left to right, so the order of the reads is the
 * layout of the columns.
 */
#include "game/master/cpu_building_unit.h"

#include "game/master/ColumnReader.h"

namespace tw {

static void ReadBuilding(const CsvRow& cells, cpu_building_unit::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuBuildingRow row;
    ColumnReader columns(cells, 2);
    columns.Read(row.m_Name, row.m_typeID, row.m_Level, row.m_Soldier, row.m_Attack, row.m_Defence, row.m_Intelligence);
    columns.Read(row.m_Range, row.m_AttackType, row.m_ScoutArea, row.m_GridScale);
    // Two columns, x then y, for each picture; z stays 0.
    for (glm::vec3& offset : row.m_Offset) {
        int x = 0, y = 0;
        columns.Read(x, y);
        offset = glm::vec3(x, y, 0);
    }
    // The size of the array decides how many columns are taken, so another SkillNum shifts the
    // columns read after it.
    for (int& skill : row.m_BattleSkillID) columns.Read(skill);
    columns.Read(row.m_UseRateSkill1, row.m_CBSkillID, row.m_DropGearID, row.m_DropGearRate, row.m_ABverID,
                 row.m_ABverIDSkill);
    for (int& animation : row.m_AnimID) columns.Read(animation);
    rows.Add(cells.Int(1), std::move(row));
}
MASTER_TABLE(cpu_building_unit, "cpu_building_unit", ReadBuilding);

}  // namespace tw
