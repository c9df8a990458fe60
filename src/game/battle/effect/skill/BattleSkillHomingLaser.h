// The homing laser: one laser for each target, launched from just above the user one after another, whose particles
// steer themselves onto their target. When a laser's time is up its target is struck (a sound, a shake and sparks)
// unless it threw the skill back or avoided it. It ends when it is deactivated.
#pragma once

#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"

namespace tw {

class BattleSkillHomingLaser : public SkillAnimEffect {
    COMPONENT(BattleSkillHomingLaser, SkillAnimEffect);

public:
    /// The sparks of a strike.
    static constexpr int kSparkSystem = 2;
    static constexpr int kSparksPerStrike = 5;

    /// A target: its unit, or, without one, the point that its laser strikes.
    struct Target {
        std::weak_ptr<BattleUnit> unit;
        Vector3 point{0};
        bool avoided = false;
        bool reflected = false;
    };
    struct TargetInfo {
        std::weak_ptr<BattleUnit> unit;
        Vector3 point{0};
        bool hit = false;
        float waitTime = 0;
        float endTime = 0;
        bool avoidSkill = false;
        bool reflected = false;
        Ref<ParticleSystem> particle;
        bool playShotSE = false;
        /// Laid out by this effect, so destroyed by it.
        bool cloned = false;
    };

    /// `avoided` holds, for each target, whether its first hit is the avoided-skill mark.
    void SetParam(BattleUnit& attacker, const skillfx::Skill* elem, int atk_num,
                  const std::vector<BattleUnit*>& targets, const std::vector<bool>& avoided);
    /// The same from the world point `from`, with each target's unit or point and its outcome, the lasers `interval`
    /// seconds apart.
    void SetParam(Vector3 from, const skillfx::Skill* elem, int atk_num, const std::vector<Target>& targets,
                  float interval);
    /// The lasers' interval for so many targets: none in the short form, shorter for ten or more.
    static float IntervalFor(int targets);
    /// The records, in the order of the targets.
    std::vector<TargetInfo> targetInfo() const { return m_targets; }
    float interval() const { return m_interval; }
    void Deactivate() override;

protected:
    void Update() override;

private:
    void Steer(TargetInfo& info, float seconds);
    void Strike(TargetInfo& info);
    static Vector3 AimOf(const TargetInfo& info);
    static void Release(TargetInfo& info);

    float threshold = 100;
    float intensity = 1;
    float m_interval = 0.2f;
    std::vector<TargetInfo> m_targets;
    std::shared_ptr<const skillfx::Skill> m_skillElem;
    float m_stateCnt = 0;
};

}  // namespace tw
