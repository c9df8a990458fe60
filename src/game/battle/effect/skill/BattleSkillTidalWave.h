// The tidal wave over the whole board as a fixed timeline: water rises for 3.5 s, then a flood sweeps across, and its
// spray fades between 6.5 and 7 s. The short form starts with the flood. It ends when it is deactivated.
#pragma once

#include "game/battle/effect/skill/SkillAnimKit.h"

namespace tw {

class BattleSkillTidalWave : public SkillAnimEffect {
    COMPONENT(BattleSkillTidalWave, SkillAnimEffect);

public:
    static constexpr float RISE_END_TIME = 3.5f;
    static constexpr float FADE_START_TIME = 6.5f;
    static constexpr float FADE_END_TIME = 7.0f;

    void SetParams(const skillfx::Skill* elem, int atk_num);
    float stateCnt() const { return m_stateCnt; }
    Color startColor() const { return START_COLOR; }
    Color endColor() const { return END_COLOR; }

protected:
    void Update() override;

private:
    void StartFlood();

    Color START_COLOR = skillfx::Rgb(0, 24, 255, 255);
    Color END_COLOR = skillfx::Rgb(0, 24, 255, 0);
    float m_stateCnt = 0;
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    Color m_color = Color::White();
    /// The rising water and the spray, which the tint pass colours.
    skillfx::Systems m_tinted;
    int m_particleStartColor = -1;
};

}  // namespace tw
