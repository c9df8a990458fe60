// What a skill that widens or narrows a unit's sight shows over it: light that spreads for a wider sight, a ring that
// closes in for a narrower one, with its text. Meanwhile the fog of the unit's side draws back or closes in step by
// step over the sights between the old and the new one. It ends only when it is deactivated.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/battle/effect/BattleUnitSignEffect.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class BattleUnit;

/// When the sight between a unit's present one and a skill's is shown, over the skill's order of sights: every
/// sight from the present one up to a wider one, or down to the narrowest.
class ScoutAreaSteps {
public:
    /// Seconds over which the sight changes, after the first step at 1 s.
    static constexpr float CHANGE_EFFECT_TIME = 1.5f;

    ScoutAreaSteps() = default;
    ScoutAreaSteps(int currentArea, int skillArea);

    /// The sight to show now, `seconds` after the set-up, when a step is due; at most one at a time.
    std::optional<int> Take(float seconds);

    int currentIndex() const { return m_currentIndex; }
    int endIndex() const { return m_EndIndex; }
    const std::vector<float>& changeTimes() const { return m_ChangeCnt; }

private:
    bool widens() const { return m_EndIndex >= 1; }

    int m_currentIndex = 0;
    int m_EndIndex = 0;
    std::vector<float> m_ChangeCnt;
};

class BattleUnitEffect_ChangeScoutArea : public BattleUnitSignEffect {
    COMPONENT(BattleUnitEffect_ChangeScoutArea, BattleUnitSignEffect);

public:
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;

    /// The battle waits this long for a widening (half as long in the short form).
    static constexpr float EFFECT_TIME = 3;
    static constexpr Vector3 POWERUP_LABELPOS_FROM{0, 0.2f, 0};
    static constexpr Vector3 POWERUP_LABELPOS_TO{0, 0.7f, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_FROM{0, 1, 0};
    static constexpr Vector3 POWERDOWN_LABELPOS_TO{0, 0.6f, 0};

    /// Sets the effect up at the world point `pos` over `unit`, whose sight `elem` changes; `eff` is
    /// ScoutAreaExtend or ScoutAreaNarrow.
    void SetParam(Vector3 pos, float zoom_scale, BattleUnit& unit, const BattleSkillParam::Element& elem,
                  eDispUnitEffect eff);

    bool dispDamageSkill = false;
    const ScoutAreaSteps& steps() const { return m_steps; }

protected:
    void Update() override;

private:
    std::weak_ptr<BattleUnit> m_unit;
    ScoutAreaSteps m_steps;
};

}  // namespace tw
