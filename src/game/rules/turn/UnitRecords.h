// Units made from the records that a battle's turn replies carry, the same way on the device and on the server, so
// that both sides of a refereed battle start each turn with the same statistics; and the referee's turn itself.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/records/Battle.h"
#include "game/rules/Battle.h"

namespace tw {

/// Added to a unit record's computer level, it says that the unit sits its next turn out.
constexpr int kSitsOutLevel = 100;

/// A commander's unit for `record`: its deck, gear and make-up, its place, soldiers, points and statuses. It is not
/// yet in the battle's unit manager. Its corps is East or West by the record's side, unless `corps` names another:
/// the make-up counts by it, so that a siege's garrison is counted as the enemy it is.
std::shared_ptr<BattleUnit> UnitFromRecord(Battle& battle, const RDHTypes::BattleUnitData& record,
                                           std::optional<BattleUtil::eCorps> corps = std::nullopt);

/// Lets the units about to think know their reach and forget their old targets, and notes every unit's soldiers as
/// the computer's thinking starts from them.
void PrepareForThinking(Battle& battle, const std::vector<BattleUnit*>& thinkers);

/// The units among `thinkers` that have posted nothing this turn decide their acts as the computer plays them, and
/// post them to the battle's acts of the turn.
void ThinkFor(Battle& battle, BattleUtil::eCorps acting, const std::vector<BattleUnit*>& thinkers);

/// Resolves the running turn of a refereed battle, looked at from the side that acts in it, whose units the rules
/// then let nobody think for again. The reply's `initial_units` begin the next turn.
RDHBattleGetturninfo ResolveRefereedTurn(Battle& battle, BattleUtil::eCorps acting);

}  // namespace tw
