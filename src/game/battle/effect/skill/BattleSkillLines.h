// The skill animations that follow the user's facing: the thrust rush's burst, the rising line over the area, the
// wave that rolls from the target cell and the extra-bold beam from the user's own cell. Each ends when it is
// deactivated.
#pragma once

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

/// A burst turned along the user's facing over the target cell, tinted particle by particle while it plays.
class BattleSkillThrustRush : public SkillAnimEffect {
    COMPONENT(BattleSkillThrustRush, SkillAnimEffect);

public:
    void SetParam(Vector3 pos, eDirection dir, const skillfx::Skill* elem, int atk_num);

protected:
    void Update() override;

private:
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    int m_particleStartColor = -1;
};

/// Rising particles laid over the skill's area: a strip along the facing for lines, crosses and vatu, a patch sized by
/// the area for every other shape.
class BattleSkillRiseLine : public SkillAnimEffect {
    COMPONENT(BattleSkillRiseLine, SkillAnimEffect);

public:
    enum class eShape { Line, Cross, Vatu, Patch };
    /// The shape of an area id and its length in cells.
    static std::pair<eShape, int> ShapeOf(int areaID);
    void SetParam(Vector3 pos, eDirection dir, int areaID, const skillfx::Skill* elem, int atk_num);

protected:
    void Update() override;

private:
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    int m_particleStartColor = -1;
};

/// A wave that rolls along one facing for as many cells as the area is long, with a sail that drifts sideways.
class BattleSkillWaveLine : public SkillAnimEffect {
    COMPONENT(BattleSkillWaveLine, SkillAnimEffect);

public:
    static constexpr int ParticleIndex_Velocity = 0;
    static constexpr int ParticleIndex_Sail = 4;
    /// The wave's length in cells for an area id.
    static int GridNum(int areaID);
    /// How long the wave of this length rolls, in seconds of the wave system's own clock; none past 8 cells.
    static float RollSeconds(int gridNum);
    void SetParam(Vector3 pos, eDirection dir, int areaID, const skillfx::Skill* elem, int atk_num);

protected:
    void Update() override;

private:
    std::shared_ptr<const skillfx::Skill> m_skillElem;
    bool m_delayAttackSkill = false;
    int m_gridNum = 0;
    eDirection m_dir = eDirection::eNone;
    Vector3 m_velocity{0};
};

/// A broad beam from the user's cell, of four systems placed and turned by the facing.
class BattleSkillExtraBoldLaser : public SkillAnimEffect {
    COMPONENT(BattleSkillExtraBoldLaser, SkillAnimEffect);

public:
    void SetParam(Vector3 pos, eDirection dir, int areaID, const skillfx::Skill* elem, int atk_num);
};

}  // namespace tw
