#include "game/rules/turn/HistoryReading.h"

#include <algorithm>
#include <utility>

#include "game/api/records/StatusChange.h"

namespace tw::HistoryReading {
namespace {

using GameServer::eAct;
using UnitKey = std::pair<int, int>;

/// A result that leaves its unit without soldiers. A reflected blow is borne by the one who struck.
bool Fells(const RDHTypes::ActResult& result) {
    const bool reflected = result.statusChange && result.statusChange->reflect_num >= 1;
    return result.remainHp <= 0 && result.damage >= 1 && !reflected;
}

/// Every unit moves before the first act of the turn is resolved, so a move never comes after a fall, wherever the
/// record keeps it; a cancelled act is a Wait.
bool IsActOfUnit(const RDHTypes::BattleHistory& action) {
    const eAct act = ActOf(action);
    return act != eAct::Wait && act != eAct::Revive && act != eAct::Retire;
}

}  // namespace

std::vector<size_t> ActsAfterFall(const std::vector<std::shared_ptr<RDHTypes::BattleHistory>>& actions) {
    std::vector<UnitKey> fallen;
    std::vector<size_t> wrong;
    for (size_t index = 0; index < actions.size(); ++index) {
        const std::shared_ptr<RDHTypes::BattleHistory>& action = actions[index];
        if (!action) continue;
        if (IsActOfUnit(*action) &&
            std::ranges::find(fallen, UnitKey{action->playerId, action->deckId}) != fallen.end())
            wrong.push_back(index);
        if (!action->results) continue;
        for (const RDHTypes::ActResult& result : *action->results) {
            const UnitKey unit{result.playerId, result.deckId};
            std::erase(fallen, unit);
            if (Fells(result)) fallen.push_back(unit);
        }
    }
    return wrong;
}

}  // namespace tw::HistoryReading
