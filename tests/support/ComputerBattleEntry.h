// A battle against the computer entered afresh, as the sortie books one, for tests of the battle screen.
#pragma once

#include "game/battle/flow/BattleMainManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/lobby/BattleRegulations.h"

namespace tw {

/// The battle store's normal slot, emptied and booked with the computer battle `regulationId` on the East side, with no
/// turn played yet.
inline BattleEntryInfo::BattleInfo& EnterComputerBattle(int regulationId) {
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.regulation = BattleRegulations::CreateBattleRegulationFromID(regulationId);
    slot.vsCPU = true;
    slot.isEntry = true;
    slot.battleEntrySide = static_cast<int>(BattleEntryInfo::eSide::East);
    slot.turnHistories = BattleEntryInfo::Turns(BattleMainManager::TURN_SLOTS);
    return slot;
}

}  // namespace tw
