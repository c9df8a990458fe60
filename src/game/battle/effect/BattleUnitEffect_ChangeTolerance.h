// What a skill that hardens or weakens a unit against attacks shows over it: a ward of steel-blue light closes about
// it and motes climb for a raised tolerance, the ward cracks and its shards fall for a lowered one or for effects
// cancelled. Its texts float from the message-only effect over the same unit.
#pragma once

#include "game/api/records/StatusChange.h"
#include "game/battle/effect/BattleUnitSignEffect.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class BattleUnitEffect_ChangeTolerance : public BattleUnitSignEffect {
    COMPONENT(BattleUnitEffect_ChangeTolerance, BattleUnitSignEffect);

public:
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;

    /// Sets the effect up at the world point `pos`; `eff` is UpTolerance, DownTolerance or CancelState, `sc` the
    /// unit's status before the skill and `nsc` after it. `elem` may be missing (a doom that is lifted).
    void SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element* elem, eDispUnitEffect eff,
                  const RDHTypes::StatusChange& sc, const RDHTypes::StatusChange& nsc);

    bool dispDamageSkill = false;
};

}  // namespace tw
