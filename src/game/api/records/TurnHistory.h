#pragma once

#include <memory>
#include <vector>

#include "base/Fields.h"
#include "game/api/records/Battle.h"

namespace tw {

/// One turn of a battle: how the field stood when it began, and what was done in it.
struct TurnHistory {
    /// How many of the actions have been played on this device.
    int playedActionLengh = 0;
    /// It was fetched while the battle went on, so more actions may follow.
    bool incomplete = false;
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> actions;
    std::vector<RDHTypes::TowerData> initial_towers;
    /// Empty for a turn that was never fetched.
    std::vector<RDHTypes::BattleUnitData> initial_units;
    /// A side's soldiers, and their maximum.
    std::vector<int> west_hp;
    std::vector<int> east_hp;
};

/// One drop of a battle that is resolved on the device.
struct DropData_vsCPU {
    /// The party that dropped it. The result counts only those above 0.
    int partyID = 0;
    int cardID = 0;
    int kome = 0;
    /// Coin, in spite of its name.
    int ryo = 0;
    int gearID = 0;
    FIELDS(partyID, cardID, kome, ryo, gearID);
};

}  // namespace tw
