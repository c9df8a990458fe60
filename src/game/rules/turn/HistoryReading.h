// Small readings of the stored actions that the turn rules share.
#pragma once

#include <memory>
#include <vector>

#include "game/api/records/Battle.h"

namespace tw::HistoryReading {

/// An action without results counts for nothing in the rules that replay a turn.
inline bool HasResults(const std::shared_ptr<RDHTypes::BattleHistory>& action) {
    return action && action->results && !action->results->empty();
}

/// A move alone, or an action that only carries a comment, is a Wait.
inline GameServer::eAct ActOf(const RDHTypes::BattleHistory& action) {
    return action.act ? action.act->act : GameServer::eAct::Wait;
}

/// A result that names the player whom it befell; the rest are kept out of what the turn reports.
inline bool HasPlayer(const RDHTypes::ActResult& result) {
    return result.playerId != 0;
}

inline bool IsOn(const RDHTypes::ActResult& result, int playerId, int deckId) {
    return result.playerId == playerId && result.deckId == deckId;
}

/// The actions of one turn, in the order in which they were resolved, in which a unit acts after a result of that turn
/// felled it and before another raised it: an act of a dead unit, which a sound record never holds. The units' moves
/// all come before the turn's first act, and a unit's own revival, its leaving the field or a comment alone is no act
/// of it. Gives their places in `actions`.
std::vector<size_t> ActsAfterFall(const std::vector<std::shared_ptr<RDHTypes::BattleHistory>>& actions);

}  // namespace tw::HistoryReading
