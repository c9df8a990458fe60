#pragma once

#include "game/api/records/Battle.h"
#include "game/master/GridCell.h"

namespace tw {

/// A tower that a side builds on one cell during a battle. A unit that stands in a finished one shoots farther.
struct BattleBuilding {
    static constexpr int kUnchanged = -1;

    /// Takes over a tower record and shows the building again. Returns whether it is finished.
    bool Build(const RDHTypes::TowerData& tower) {
        if (tower.hp != kUnchanged) HP = tower.hp;
        if (tower.kind != kUnchanged) kind = tower.kind;
        if (tower.belonging != kUnchanged) belonging = tower.belonging;
        if (tower.maxhp != kUnchanged) {
            maxHP = tower.maxhp;
            buildRemain = tower.buildRemain;
        }
        gridPos = {tower.x, tower.y};
        hidden = false;
        finished = tower.buildRemain == 0;
        return finished;
    }

    GridCell gridPos{};
    int HP = 0;
    int maxHP = 0;
    int buildRemain = -1;  ///< Turns of construction left; -1 while no count is given.
    int kind = 0;
    int belonging = 0;  ///< 1 east, 2 west, anything else neutral.
    bool finished = false;
    bool hidden = false;
};

}  // namespace tw
