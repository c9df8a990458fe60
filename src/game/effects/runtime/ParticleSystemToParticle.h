#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/particles/ParticleSystem.h"

namespace tw {

/// Makes the particle system on its object follow another: each of its particles is born where one of the target's
/// particles is, then flies towards a point, fades over a number of updates, and is born again.
class ParticleSystemToParticle : public Component {
    COMPONENT(ParticleSystemToParticle, Component);

protected:
    void OnEnable() override { SetUp(); }
    void Start() override { SetUp(); }
    void Update() override;

private:
    void SetUp();
    void Pass();
    void Steer(Particle& own, const Particle& followed);
    void Bear(Particle& own, int i, const Particle& followed);

    Ref<ParticleSystem> m_target;
    std::vector<Particle> m_targetParticles;
    Ref<ParticleSystem> m_particleSystem;
    int m_particleCount = 100;
    std::vector<Particle> m_particles;
    std::vector<bool> m_birth;
    /// In updates.
    std::vector<float> m_lifeTime;
    float m_lifeTimeParticle = 0;
    /// Distance a particle moves in an update.
    float m_speed = 0;
    bool m_isAlphaOut = false;
    float m_colorMultiplier = 1;
    std::vector<Vector3> m_direction;
    bool m_isRandomDirection = false;
    bool m_isBurst = true;
    bool m_isFirstPlay = true;
    bool m_attachRotate = false;
    /// Zero leaves the particles where they were born.
    Vector3 m_targetPosition{0};
    /// The largest random turn about z, in degrees.
    float m_angle = 0;
    bool m_isUpdatePosition = true;
    int m_start = 0;
    int m_end = 0;
};

}  // namespace tw
