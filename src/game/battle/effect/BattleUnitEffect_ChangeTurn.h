// What a skill that lengthens or shortens the turns of a unit's effects shows over it: gold light winds up around it
// for longer effects, violet light winds down for shorter ones, with its text in the colour of its direction.
#pragma once

#include "game/battle/effect/BattleUnitSignEffect.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class BattleUnitEffect_ChangeTurn : public BattleUnitSignEffect {
    COMPONENT(BattleUnitEffect_ChangeTurn, BattleUnitSignEffect);

public:
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;

    /// The battle waits this long for a narrowing of sight (half as long in the short form).
    static constexpr float EFFECT_TIME = 4;
    static constexpr Color UpTurnColor{1, 1, 0, 1};
    static constexpr Color DownTurnColor{1, 0, 1, 1};
    static constexpr Vector3 POWERUP_LABELPOS_FROM{0, -0.1f, 0};
    static constexpr Vector3 POWERUP_LABELPOS_TO{0, 0.65f, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_FROM{0, 1, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_TO{0, 0.6f, 0};

    /// Sets the effect up at the world point `pos`; `eff` is UpEffectTurn or DownEffectTurn.
    void SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element& elem, eDispUnitEffect eff);

    bool dispDamageSkill = false;
};

}  // namespace tw
