// How the board shows a unit leaving the field and coming back.
#pragma once

namespace tw {

class BattleUnit;

namespace BattleLifeShow {

/// A commander's unit goes up in a cloud of smoke on its cell while its figure fades; a building crumbles on its own.
void ShowFall(const BattleUnit& unit);
/// A revived unit stands again in a burst of light under gathering lines of force, with the revival's chime.
void ShowRevival(BattleUnit& unit);
/// A unit that a deadly hit leaves standing glows, with the same chime.
void ShowSurvival(const BattleUnit& unit);
/// A puff of smoke on the unit's cell, `size` times the size of a fall's.
void ShowSmoke(const BattleUnit& unit, float size);

}  // namespace BattleLifeShow
}  // namespace tw
