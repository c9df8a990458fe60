/*
 * Drives the particle system on this object from the live particles of m_target. SetUp sizes the
 * buffers, emits the own particles and blanks them; Update mirrors a pause or stop of the target
 * and otherwise hands over to Pass, which bears, steers or frees particles and writes the buffer
 * back. m_birth, m_lifeTime and m_direction run parallel to m_particles by index, so a new
 * m_particleCount needs SetUp before the next pass.
 */
#include "game/effects/runtime/ParticleSystemToParticle.h"

#include "game/core/Helper.h"

namespace tw {

DEFINE_COMPONENT(ParticleSystemToParticle) {
    BINDS(m_target);
    SETTINGS(m_particleCount, m_lifeTimeParticle, m_speed, m_isAlphaOut, m_colorMultiplier, m_isRandomDirection,
             m_isBurst, m_attachRotate, m_targetPosition, m_angle, m_isUpdatePosition);
}

void ParticleSystemToParticle::SetUp() {
    if (!m_target) return;
    m_targetParticles.assign(m_target->maxParticles(), {});
    m_target->GetParticles(m_targetParticles);
    m_particleSystem = GetComponent<ParticleSystem>();
    if (!m_particleSystem) m_particleSystem = Object()->AddComponent<ParticleSystem>();
    ParticleSystem& own = *m_particleSystem;
    m_particles.assign(m_particleCount, {});
    if (m_isBurst) own.SetBursts({{0, m_particleCount, m_particleCount}});
    own.SetMaxParticles(m_particleCount);
    m_birth.assign(m_particleCount, false);
    m_lifeTime.assign(m_particleCount, m_lifeTimeParticle);
    m_direction.assign(m_particleCount, Vector3(0));
    own.Emit(m_particleCount);
    own.Play(true);
    // Every own particle starts unseen.
    const int count = own.GetParticles(m_particles);
    for (int i = 0; i < count; ++i) m_particles[i].color = {};
    own.SetParticles(m_particles, count);
}

void ParticleSystemToParticle::Update() {
    if (!m_target || !m_particleSystem) return;
    ParticleSystem& own = *m_particleSystem;
    if (m_target->IsPaused()) own.Pause(true);
    if (m_target->IsStopped()) {
        own.Stop(true);
        // Arms a fresh SetUp for the first update in which the target is no longer stopped; that
        // update makes no pass.
        m_isFirstPlay = true;
        return;
    }
    if (std::exchange(m_isFirstPlay, false)) return SetUp();
    if (!m_target->IsPlaying() || !own.IsPlaying()) return;
    Pass();
}

void ParticleSystemToParticle::Pass() {
    const int n = m_target->GetParticles(m_targetParticles);
    m_particleSystem->GetParticles(m_particles);
    // The end of the window grows by the target's count while it fits, then falls back to that
    // count: with 100 own and 30 followed particles it runs 30, 60, 90, 30.
    if (m_particleCount >= n + m_end) {
        m_end += n;
    } else {
        m_end = n;
    }
    if (m_particleCount < m_end) m_start = 0;
    for (int i = m_start; i < m_end && i < m_particleCount; ++i) {
        // Nothing to follow: the own particles are left as they are.
        if (n == 0) return;
        // Own particles share the followed ones in turn: with n at 30, particle 65 follows number
        // 5.
        const Particle& followed = m_targetParticles[i % n];
        // Freeing takes a pass of its own, so with a lifetime of 3 a particle is born, steered
        // three times, freed, and born again in the pass after.
        if (m_birth[i] && m_lifeTime[i] <= 0) {
            m_birth[i] = false;
        } else if (m_birth[i]) {
            Steer(m_particles[i], followed);
            m_lifeTime[i] -= 1;
        } else {
            Bear(m_particles[i], i, followed);
        }
    }
    m_particleSystem->SetParticles(m_particles, m_particleCount);
}

void ParticleSystemToParticle::Steer(Particle& own, const Particle& followed) {
    // The index comes from the address, so own must be an element of m_particles and not a copy.
    const size_t i = &own - m_particles.data();
    if (m_isUpdatePosition) own.position += m_speed * m_direction[i];
    if (m_attachRotate) own.rotation3D = followed.rotation3D;
    if (m_isAlphaOut) {
        const Color start = m_particleSystem->startColor();
        // Read before Pass counts the update off, so a lifetime of 4 gives 1, 0.75, 0.5, 0.25.
        // Only a particle with lifetime left gets here, which keeps the divisor above zero.
        const float alpha = Clamp01(m_lifeTime[i] / m_lifeTimeParticle);
        own.color = Pixel::Of(Color{start.r, start.g, start.b, alpha} * m_colorMultiplier);
    }
}

void ParticleSystemToParticle::Bear(Particle& own, int i, const Particle& followed) {
    if (m_isUpdatePosition) own.position = {followed.position.x, followed.position.y, own.position.z};
    // Zero stands for no target, so particles cannot be aimed at the world origin itself.
    if (m_targetPosition == Vector3(0)) {
        m_direction[i] = Vector3(0);
    } else {
        m_direction[i] = Normalized(m_targetPosition - followed.position);
        if (m_isRandomDirection)
            m_direction[i] = AngleAxis(Helper::GetFRandom(-m_angle, m_angle), {0, 0, 1}) * m_direction[i];
    }
    m_birth[i] = true;
    m_lifeTime[i] = m_lifeTimeParticle;
}

}  // namespace tw
