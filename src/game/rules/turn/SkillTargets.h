// Which units a skill reaches, for the resolver and for the chain rate of every damage preview.
#pragma once

#include <vector>

#include "game/api/records/StatusChange.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

namespace tw {

class Battle;
class BattleUnit;

/// Puts a unit's status back when it leaves the scope, on every path. The rules look at a unit as it stood at some
/// action of the turn by giving it that status for a while.
class StatusSwap {
public:
    StatusSwap(BattleUnit& unit, const RDHTypes::StatusChange& status);
    ~StatusSwap();
    StatusSwap(const StatusSwap&) = delete;
    StatusSwap& operator=(const StatusSwap&) = delete;

private:
    BattleUnit& m_unit;
    RDHTypes::StatusChange m_saved;
};

/// Every living unit's cell at the end of its planned move, by unique id.
void RebuildUnitPos(Battle& battle);

/// The units that a skill of `player` aimed at `tarPos` reaches, judged as before action `k` of the turn, a unit once
/// for each hit. With `scapegoat_offset` of 0 or more, enemies who take the blows for their side draw the skill, and
/// the share that they absorb comes back in it; a negative offset leaves that out. Sets the units' scratch fields.
std::vector<BattleUnit*> SelectAvailableTargets(Battle& battle, int k, BattleUnit& player, GridCell tarPos,
                                                const BattleSkillParam::Ptr& elem, float& scapegoat_offset);

}  // namespace tw
