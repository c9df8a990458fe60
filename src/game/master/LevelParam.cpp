/*
 * Reads the level table in two runs of columns, 0 to 8 and 13 to 17, passing over the four
 * between.
 */
#include "game/master/LevelParam.h"

#include "game/master/ColumnReader.h"

namespace tw {

static void ReadLevel(const CsvRow& cells, LevelParam::Rows& rows) {
    LevelRow row;
    ColumnReader(cells, 0).Read(row.lv, row.exp, row.exp_next, row.friend_num, row.cost_max, row.food_max,
                                row.trade_max, row.battle_point_max, row.grid_num);
    ColumnReader(cells, 13).Read(row.town_num, row.commander_max, row.reward_ryo, row.reward_zeni, row.reward_kome);
    // Positions count from 0, levels from 1.
    rows.Add(cells.Index() + 1, row);
}
MASTER_TABLE(LevelParam, "level", ReadLevel);

}  // namespace tw
