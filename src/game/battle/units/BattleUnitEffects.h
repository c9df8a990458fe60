// What a skill shows on each unit that it touches, kind by kind: a rising burst for a gain, a sinking one for a loss,
// light and a number for a recovery, smoke for a change of job or an ambush, and the skill sent back by a unit
// that reflects it. The unit presents it for the skill's time; the playback waits on that and may cut it short.
#pragma once

#include "game/battle/playback/skill/SkillStage.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnit;
class BattleUnitEffect;

namespace BattleUnitEffects {

/// Shows the kind of the call over the target and returns how long the target presents it; 0 and nothing for a
/// fallen unit or one that is not on the board. With `simpleIndirect` the effects on others keep to their
/// short form. An attack's animation that times the target's hits gives the target their due times (`simple`: skills
/// play in their short form).
float Show(BattleUnit& target, const SkillStage::UnitEffectCall& call, bool simpleIndirect, bool simple = false);
/// When the hits of an attack's animation are due, in seconds from its start.
std::vector<float> DamageDueTimes(const SkillStage::UnitEffectCall& call, bool simple);
/// Whether the texts of what changed float with a kind's burst; a narrowed range or area, a changed sight and
/// changed turns write their own.
bool FloatsTexts(BattleSkillParam::eDispUnitEffect kind);
/// The army's recovery of a turn over the unit: its light, and `amount` soldiers floating 2.5 s later unless its
/// status heals none; a unit that may not recover says so instead. It presents it for `wait` seconds.
void ShowRecovery(BattleUnit& unit, int amount, float wait);
/// Smoke on the cell of a unit whose ambush ends; it presents it for `wait` seconds.
void CancelIncubation(BattleUnit& unit, float wait);
/// Ends what the unit presents of a skill, only while it presents a unit effect or a reflection: its effects go at
/// once, and with `endState` the unit is idle. The first text still to be read, -1 when all have been, 0 when
/// nothing was presented.
int Skip(BattleUnit& unit, bool endState);
/// Takes the unit's effects of the skill off the board and forgets them.
void Forget(BattleUnit& unit);
/// The latest effect shown on the unit, while it lasts.
Ref<BattleUnitEffect> Current(const BattleUnit& unit);
/// The target sends the skill back at its user: a light flies from one to the other, and the target presents
/// the reflection for 1.75 s.
void ReflectAttack(BattleUnit& target, const BattleUnit& user);
/// The soldiers drained from the target fly to the cell `to`; the target presents it for `wait` seconds.
void Absorb(BattleUnit& target, GridCell to, float wait);
/// Removes every unit's effect record, before a battle is built again.
void Clear();

}  // namespace BattleUnitEffects
}  // namespace tw
