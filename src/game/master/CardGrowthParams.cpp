/*
 * Reads the growth tables from their CSV rows and answers the lookups that need more than one key.
 * The readers turn one row each into an entry, and the MASTER_TABLE lines tie them to their
 * tables. Most fields are read in sequence, so the order of the arguments is the order of the
 * columns.
 */
#include "game/master/CardGrowthParams.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Lists.h"
#include "game/master/ColumnReader.h"

namespace tw {
namespace {

void ReadCurvePoint(const CsvRow& cells, CardParamCurveParam::Rows& rows) {
    rows.Add({cells.Int(0), cells.Int(1)}, {cells.Float(2)});
}

void ReadLevel(const CsvRow& cells, CardLevelParam::Rows& rows) {
    const int tableID = cells.Int(3);
    const int level = cells.Int(4);
    // Checked before adding, so that a repeated level stops the load instead of leaving two rows
    // to compete for one key.
    if (rows.Find({tableID, level})) {
        throw std::runtime_error(fmt::format("level {} of table {} is given twice", level, tableID));
    }
    rows.Add({tableID, level}, {.m_Exp = cells.Int(1), .m_ExpNext = cells.Int(2)});
}

void ReadEvolution(const CsvRow& cells, CardEvolutionParam::Rows& rows) {
    CardEvolutionRow row;
    row.m_Name = cells.Text(0);
    // Each Read goes on where the last one stopped, so adding, dropping or moving a field shifts
    // all that follow. The key in column 2 is taken separately.
    ColumnReader columns(cells, 3);
    columns.Read(row.m_LvRequire, row.m_LvMax, row.m_PremiumLimitBreakCount, row.m_CardId, row.m_LimitBreakCardUseCount,
                 row.m_ArousalUseCount, row.m_PremiumLimitBreakCardID, row.m_PremiumLimitBreakCardUseCount);
    columns.Read(row.m_SPremiumLimitBreakCount, row.m_SPremiumLimitBreakCardID, row.m_SPremiumLimitBreakUseCount,
                 row.m_PremiumLimitBreakArousalUseCount);
    // One column for each job, in the order of eJobType, which later indexes this array.
    for (int& key : row.m_PremiumLimitBreakCardIDJobArray) columns.Read(key);
    columns.Read(row.m_hp, row.m_atk, row.m_def, row.m_int, row.m_curve, row.m_synth_exp_factor,
                 row.m_sell_price_factor, row.m_needs_food, row.m_levelupTableId);
    rows.Add(cells.Int(2), std::move(row));
}

void ReadArousalKey(const CsvRow& cells, CardArousalParam::Rows& rows) {
    rows.Add(cells.Int(0), {.m_CardId = cells.Int(1), .m_CardUseCount = cells.Int(2)});
}

void ReadArousalSkill(const CsvRow& cells, ArousalSkillParam::Rows& rows) {
    // Rows without a label are no entries and are skipped.
    if (!cells.HasLabel()) return;
    ArousalSkillRow row;
    ColumnReader columns(cells, 2);
    columns.Read(row.m_Name, row.m_Strength_fix, row.m_Attack_fix, row.m_Defence_fix, row.m_Intelligence_fix,
                 row.m_Agility_fix);
    columns.Read(row.m_Strength, row.m_Attack, row.m_Defence, row.m_Intelligence, row.m_Agility);
    columns.Read(row.m_Move, row.m_AttackRange, row.m_Skill);
    columns.Read(row.m_Lancer, row.m_Cavalry, row.m_Archer, row.m_Gunner, row.m_Ninja, row.m_GunCavalry);
    columns.Read(row.m_JobRestriction, row.m_ClanRestriction[0], row.m_ClanRestriction[1]);
    row.m_Explanation = columns.ReadLines();
    rows.Add(cells.Int(1), std::move(row));
}

}  // namespace

MASTER_TABLE(CardParamCurveParam, "commander_param_curve", ReadCurvePoint);
MASTER_TABLE(CardLevelParam, "commander_level", ReadLevel);
MASTER_TABLE(CardEvolutionParam, "commander_evolution", ReadEvolution);
MASTER_TABLE(CardArousalParam, "commander_arousal", ReadArousalKey);
MASTER_TABLE(ArousalSkillParam, "ArousalSkillParam", ReadArousalSkill);

float CardParamCurveParam::GetParam(int growType, int level) {
    const Ptr point = Get({growType, level});
    // With 0 for a missing point, a statistic falls back to its base.
    return point ? point->m_Val : 0;
}

std::vector<int> CardLevelParam::GetKeys(int tableID) {
    std::vector<int> levels;
    // Goes through the keys of all tables, so the cost grows with the whole data; an unknown table
    // gives an empty list.
    for (const auto& [table, level] : MasterTable::GetKeys()) {
        if (table == tableID) levels.push_back(level);
    }
    return levels;
}

bool CardEvolutionParam::IsUsableOnlyPremiumLimitBreakKey(int cardID) {
    // A job without a key holds 0, which a blank card's id would otherwise match.
    if (cardID <= 0) return false;
    for (int place = CardParam::eRarity_N; place <= CardParam::eRarity_UR; ++place) {
        // Counts places in the list of all rows, not keys, which are rarity + 1. A list that is
        // too short gives no row.
        const Ptr row = At(GetAll(), place);
        if (row && Contains(row->m_PremiumLimitBreakCardIDJobArray, cardID)) return true;
    }
    return false;
}

}  // namespace tw
