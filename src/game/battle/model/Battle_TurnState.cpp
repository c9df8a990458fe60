#include "game/battle/model/Battle.h"

namespace tw {

int Battle::GetTurnHP(int playerId, int deckId, int, int, bool) const {
    // TODO(resolver): replay the turn's history when there is one
    const BattleUnit* unit = units.GetUnit(playerId, deckId);
    return unit ? unit->HP : 0;
}

GridCell Battle::GetTurnPos(int playerId, int deckId, int, int) const {
    // TODO(resolver): replay the turn's history when there is one
    const BattleUnit* unit = units.GetUnit(playerId, deckId);
    return unit ? unit->GetGridPos() : kNoCell;
}

RDHTypes::StatusChange Battle::GetTurnStatusChange(int playerId, int deckId, int, int) const {
    // TODO(resolver): replay the turn's history when there is one
    const BattleUnit* unit = units.GetUnit(playerId, deckId);
    return unit ? BattleUtil::CloneStatusChange(unit->GetStatusChange()) : RDHTypes::StatusChange{};
}

float Battle::CalcChainDamageRate(BattleUnit&, GridCell, const BattleSkillParam::Ptr&) {
    // TODO(resolver): count the targets of a skill with m_ChainDamageUpRate
    return 1;
}

}  // namespace tw
