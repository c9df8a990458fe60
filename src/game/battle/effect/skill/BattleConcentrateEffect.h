// The gathering of force on a unit that is about to attack or use a skill. `Retreat` also calls up, round the caster,
// the ghosts of its side's units that fell in this turn; `Revive` and `Survive` light the unit that rises again or
// holds on. Only the ghosts' figures move: the fallen units keep their cells. It ends when it is deactivated.
#pragma once

#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnitObject;

class BattleConcentrateEffect : public SkillAnimEffect {
    COMPONENT(BattleConcentrateEffect, SkillAnimEffect);

public:
    enum class eType { Normal = 0, Retreat = 1, Revive = 2, Survive = 3 };
    /// The ghosts' circle round the caster's cell, in background units, and the angle of the first ghost.
    static constexpr float ICON_R = 28.0f;
    static constexpr float ICON_START_RADIAN = 0.017453292f;

    /// `target` is where the effect stands; `tarPos` the cell round which the ghosts stand; `speed` quickens the
    /// gathering of a plain attack.
    void SetParam(float zoom_scale, BattleUnit& unit, const Ref<SceneObject>& target, GridCell tarPos, eType type,
                  float speed);
    void Deactivate() override;
    /// The seconds until the ghosts fade in.
    float startTweenCnt() const { return m_startTweenCnt; }
    int ghostCount() const { return static_cast<int>(m_retreatList.size()); }

protected:
    void Update() override;

private:
    /// The light and sparkles over a unit that survived a blow, scaled to the board's zoom.
    void PlaySurviveLight(float zoom_scale);
    /// The fallen of the caster's corps stand in a ring round its cell as ghosts, one after another.
    void GatherRetreatGhosts(BattleUnit& unit, GridCell tarPos);
    /// A fallen unit's figure called up as a ghost, and where it stood before.
    struct Ghost {
        Ref<BattleUnitObject> figure;
        Vector3 home{0};
        bool wasActive = false;
    };

    float m_startTweenCnt = 0;
    bool m_startEndTween = false;
    std::vector<Ghost> m_retreatList;
};

}  // namespace tw
