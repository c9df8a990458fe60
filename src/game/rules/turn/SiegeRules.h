// A united siege by the battle's own rules. Its units come as the siege's records, commanders and the castle's
// buildings alike, and its acts are resolved one at a time as they are made, so the referee of a siege and the device
// that plays it back build the same units and read the same hits.
#pragma once

#include <memory>
#include <vector>

#include "game/api/WtbApi.h"
#include "game/rules/Battle.h"

namespace tw {

/// The commander's record that a siege unit's record stands for, on the East or the West side.
RDHTypes::BattleUnitData SiegeCommanderRecord(const RDHTypes::WTBUnitData& unit);

/// A siege unit in the rules: a building by its data, a commander by its deck, with its place, soldiers, points and
/// statuses. Nothing for a building without data or a commander without a first card. It is not yet in the battle's
/// unit manager.
std::shared_ptr<BattleUnit> SiegeUnitFromRecord(Battle& battle, const RDHTypes::WTBUnitData& record);

/// Resolves the acts posted to the battle, and only those, as the siege's running turn: nobody thinks, and no
/// counter-attack, transfer or poison follows. Returns the resolved acts in the order of the rules; the first turn's
/// history of the battle holds them too, so that `GetTurnHP` and its kin read every unit after them. A build begins its
/// tower among `towers`, the siege's own, by the rules of a field battle; one that cannot stand there is called off.
std::vector<std::shared_ptr<RDHTypes::BattleHistory>> ResolveSiegeActs(Battle& battle,
                                                                       std::vector<RDHTypes::TowerData>& towers);

}  // namespace tw
