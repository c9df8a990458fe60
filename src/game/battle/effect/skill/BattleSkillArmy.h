// Two skill animations that drive one particle system by code while the attacker stands in its attack pose: the army
// charge, whose soldiers are particles layered by their height, and the spear volley, a fan of spears laid on an arc
// about the target at the thrower's distance and thrown at it one after another. Both end when deactivated.
#pragma once

#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleSkillKingsArmy : public SkillAnimEffect {
    COMPONENT(BattleSkillKingsArmy, SkillAnimEffect);

public:
    /// At the world point `pos`; `attacker` strikes towards `tarPos`.
    void SetParams(Vector3 pos, const skillfx::Skill* elem, BattleUnit* attacker, GridCell tarPos);

protected:
    /// Takes the place of the base's start step: the army's further systems play from the start.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void PlaySubSystems();
};

class BattleSkillSpearSlow : public SkillAnimEffect {
    COMPONENT(BattleSkillSpearSlow, SkillAnimEffect);

public:
    enum class ParticleState { eBirth, eStep, eDeath };
    /// A spear flies this many frames, at battle speed 1.
    static constexpr int m_endStepTime = 200;

    /// From the world point `pos` at the cell `tarPos`, whose world point is `target`.
    void SetParams(Vector3 pos, const skillfx::Skill* elem, BattleUnit* attacker, Vector3 target);
    /// Lays the spears out; false without a spear system or spears.
    bool Initialize();
    ParticleState GetState(int index) const;
    Vector3 GetTargetPosition() const { return m_circleCenterPosition; }
    /// Places `count` spears on a circle of `length` about `center`, `angle` degrees apart either side of the
    /// direction `centerAngle`; an even count leaves them where they were born.
    bool SetPositionCenterFromLength(int count, float length, float angle, float centerAngle, Vector3 center);

    int arrived() const;
    const std::vector<Particle>& spears() const { return m_spears; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<ParticleSystem> Spears() const { return System(0); }
    void SystemSetting();
    bool SetPosition();
    void SetRotation();
    void Step(int i);
    void TurnTowardsTarget(int i);

    float m_speed = 0.02f;
    float m_createAngle = 10;
    int m_createCount = 5;
    float m_createCenterFromRotate = 90;
    float m_startDelay = 0;
    float m_continuity = 4;
    bool m_useDelayContinity = true;
    bool m_useCircleDirectionToTarget = true;
    bool m_useStartDirection = true;

    int m_battleSpeed = 1;
    Vector3 m_tarPos{0};
    Vector3 m_createPosition{0};
    Vector3 m_circleCenterPosition{0};
    bool m_initialize = false;
    bool m_isFirstPlay = true;
    std::vector<Particle> m_spears;
    std::vector<ParticleState> m_particlesState;
    std::vector<int> m_particlesTimer;
    std::vector<float> m_particlesStartDelay;
    std::vector<bool> m_particlesIsUpdate;
    std::vector<float> m_particlesRestLength;
    std::vector<bool> m_particlesEndStep;
};

}  // namespace tw
