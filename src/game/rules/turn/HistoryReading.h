// Small readings of the stored actions that the turn rules share.
#pragma once

#include <memory>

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

inline bool IsOn(const RDHTypes::ActResult& result, int playerId, int deckId) {
    return result.playerId == playerId && result.deckId == deckId;
}

}  // namespace tw::HistoryReading
