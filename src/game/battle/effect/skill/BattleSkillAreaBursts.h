// The skill animations whose size follows the skill's area: the fire snare's four flares, the volley of shots over
// the area and the thunderbolt. They end when they are deactivated.
#pragma once

#include <array>
#include <span>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

class AudioSource;

/// Four fires flare one after another in one of six patterns around the target cell, each lower in pitch than the
/// last.
class BattleSkillFireSnare : public SkillAnimEffect {
    COMPONENT(BattleSkillFireSnare, SkillAnimEffect);

public:
    static constexpr int kFires = 4;
    using Pattern = std::array<Vector2, kFires>;
    static const std::array<Pattern, 6> BURST_POS_PATTERN;
    /// The share of the pattern's distances at which the fires stand, by the area scale times the zoom.
    static float Spread(int scale);

    void SetParam(Vector3 pos, int areaID, GridCell targetCell, std::span<const GridCell> targets,
                  BattleSkillParam::eSPAreaID spArea, const skillfx::Skill* elem, int atk_num);
    void Deactivate() override;
    int pattern() const { return m_pattern; }

protected:
    void Update() override;

private:
    std::vector<Ref<SceneObject>> m_burnChild;
    float m_waitCnt = 0;
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    Color m_color = Color::White();
    std::vector<float> m_SEPlayTime;
    Ref<AudioSource> m_loopSe;
    int m_particleStartColor = -1;
    int m_pattern = 0;
};

/// Shots over the whole area, spread and thickened with it.
class BattleSkillFourDirShot : public SkillAnimEffect {
    COMPONENT(BattleSkillFourDirShot, SkillAnimEffect);

public:
    static constexpr int HIT_INDEX = 8;
    void SetParam(int effectID, int areaID, GridCell targetCell, std::span<const GridCell> targets,
                  BattleSkillParam::eSPAreaID spArea, const skillfx::Skill* elem, int atk_num);
};

/// A thunderbolt over the area; without a skill row, the plain bolt over one unit.
class BattleSkillThunderBolt : public SkillAnimEffect {
    COMPONENT(BattleSkillThunderBolt, SkillAnimEffect);

public:
    static constexpr int kAreaSystem = 6;
    void SetParam(int areaID, Vector2 targetPos, std::span<const GridCell> targets, BattleSkillParam::eSPAreaID spArea,
                  const skillfx::Skill* elem, int atk_num);

protected:
    void Update() override;

private:
    /// The skill's bolt and the plain one.
    std::vector<Ref<SceneObject>> m_bolts;
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    Color m_color = Color::White();
    int m_particleStartColor = -1;
};

}  // namespace tw
