/*
 * Fills two master tables with scenery rows, keyed by column 1. Both row readers skip a line
 * without a label and leave the shared columns to one helper, passing it the positions that differ
 * between the tables.
 */
#include "game/master/BGParam.h"

namespace tw {
namespace {

// Column 5 sets two flags: 0 gives neither, 1 gives m_DispFlag alone, 2 gives both. The two
// explanations must directly follow the icon column.
SceneryRow ReadScenery(const CsvRow& cells, int costColumn, int iconColumn) {
    return {.m_Name = cells.Text(2),
            .m_Kana = cells.Text(3),
            .m_OpenLordLv = cells.Int(4),
            .m_DispFlag = cells.Int(5) != 0,
            .m_LateDispFlag = cells.Int(5) == 2,
            .m_Cost = cells.Int(costColumn),
            .m_IconName = cells.Text(iconColumn),
            .m_Explanation = cells.Lines(iconColumn + 1),
            .m_OpenExplanation = cells.Lines(iconColumn + 2)};
}

glm::vec4 ReadColor(const CsvRow& cells, int first) {
    return glm::vec4(cells.Int(first), cells.Int(first + 1), cells.Int(first + 2), 255) / 255.0f;
}

void ReadBackground(const CsvRow& cells, BGParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    rows.Add(cells.Int(1), {ReadScenery(cells, 6, 14), cells.Int(7), ReadColor(cells, 8), ReadColor(cells, 11)});
}

void ReadEffect(const CsvRow& cells, CastleEffectParam::Rows& rows) {
    if (cells.HasLabel()) rows.Add(cells.Int(1), {ReadScenery(cells, 7, 9), cells.Int(6) != 0, cells.Int(8)});
}

}  // namespace

MASTER_TABLE(BGParam, "BGParam", ReadBackground);
MASTER_TABLE(CastleEffectParam, "CastleEffectParam", ReadEffect);

}  // namespace tw
