// Whether an act that a unit is told to do lies within what the rules let it reach: where its blow may fall, where
// its skill may be centred and whom the skill may name. The battle screen offers only such acts, and the server
// refuses every other, so both ask here.
#pragma once

#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnit;

enum class eActReach {
    Reaches,     ///< The rules let the unit do it.
    NoTarget,    ///< No unit that the act may strike or name stands on the aimed cell.
    OutOfReach,  ///< The aimed cell lies beyond where the unit may aim from where it acts.
};

/// A blow of `unit` (a close attack, a shot, or the area attack of its gear), made from `from` once its move of the
/// turn ends there, at `aim`: a living enemy covers the cell, and the unit's attack range from `from` takes the cell
/// in. For the question the unit stands at `from` with no move entered; it is given back its cell afterwards, and its
/// attack range map is the one of `from`.
eActReach AttackReach(BattleUnit& unit, GridCell from, GridCell aim);

/// `skill` of `unit`, used from `from`, aimed at `aim`. A skill without a reach is centred on its user's cell; a skill
/// with one on a cell of its skill range; a skill on one cell needs there a unit that it works on; a skill laid around
/// a unit that the player picks names one that it works on wherever he stands, or an empty cell within its reach; a
/// skill on every unit of a kind is aimed at the user's cell or within its reach. The unit stands at `from` for the
/// question as for AttackReach, with `skill` as its chosen skill, and its skill range map is the one of `from`.
eActReach SkillReach(BattleUnit& unit, GridCell from, const BattleSkillParam::Element& skill, GridCell aim);

}  // namespace tw
