#pragma once

#include "game/master/MasterTable.h"

namespace tw {

struct LevelRow {
    int lv = 0;
    /// The total experience at which the level begins.
    int exp = 0;
    int exp_next = 0;
    int friend_num = 0;
    int cost_max = 0;
    /// The cap of the rice store.
    int food_max = 0;
    /// The cap of the coin store.
    int trade_max = 0;
    int battle_point_max = 0;
    /// The side of the buildable square of the town.
    int grid_num = 0;
    int town_num = 0;
    int commander_max = 0;
    int reward_ryo = 0;
    int reward_zeni = 0;
    int reward_kome = 0;
};

/// The lord's levels. Line n of the file is level n, whatever its first cell says.
struct LevelParam : MasterTable<LevelRow> {
    /// Whether a lord of the level, with the room for commanders that he has bought, holds more commanders than he
    /// may: he begins no battle and no expedition until he has parted with some. A level without a row holds any
    /// number.
    static bool IsOverCommanderCapacity(int level, int boughtRoom, int commanders) {
        const Ptr row = Get(level);
        return row && commanders > row->commander_max + boughtRoom;
    }
};

}  // namespace tw
