#include "engine/particles/ParticleSystem.h"

#include "base/Random.h"
#include "engine/render/Camera.h"

namespace tw {
namespace {

/// The world's gravity, which `m_gravityModifier` scales.
constexpr float kGravity = 9.81f;

}  // namespace

DEFINE_COMPONENT(ParticleSystem) {
    SETTINGS(m_duration, m_looping, m_playOnAwake, m_startLifetime, m_startSpeed, m_startSize, m_startColor,
             m_gravityModifier, m_maxParticles, m_rateOverTime, m_bursts, m_radius);
}

void ParticleSystem::Awake() {
    m_particles.reserve(std::max(m_maxParticles, 0));
    if (m_playOnAwake) StartPlaying();
}

void ParticleSystem::Apply(void (ParticleSystem::*change)(), bool withChildren) {
    if (!withChildren) return (this->*change)();
    for (const Ref<ParticleSystem>& system :
         Object()->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
        (system.Get()->*change)();
    }
}

void ParticleSystem::Play(bool withChildren) {
    Apply(&ParticleSystem::StartPlaying, withChildren);
}

void ParticleSystem::Pause(bool withChildren) {
    Apply(&ParticleSystem::PauseHere, withChildren);
}

void ParticleSystem::Stop(bool withChildren) {
    Apply(&ParticleSystem::StopHere, withChildren);
}

void ParticleSystem::StartPlaying() {
    if (m_state == State::Stopped) {
        m_time = 0;
        m_emissionDue = 0;
        m_emitting = true;
        EmitDue(-1, 0);
    }
    m_state = State::Playing;
}

void ParticleSystem::StopHere() {
    m_state = State::Stopped;
    m_particles.clear();
}

void ParticleSystem::SetMaxParticles(int count) {
    m_maxParticles = std::max(count, 0);
    m_particles.reserve(m_maxParticles);
    if (particleCount() > m_maxParticles) m_particles.resize(m_maxParticles);
}

void ParticleSystem::Emit(int count) {
    Random& random = Random::Shared();
    const Vector3 origin = Object()->Position();
    for (; count > 0 && particleCount() < m_maxParticles; --count) {
        Particle& particle = m_particles.emplace_back();
        const float x = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        const Vector3 direction = Normalized(Vector3(x, y, z));
        particle.position = origin + direction * m_radius;
        particle.velocity = direction * m_startSpeed;
        particle.startSize = m_startSize;
        particle.color = Pixel::Of(m_startColor);
        particle.remainingLifetime = particle.startLifetime = m_startLifetime;
    }
}

int ParticleSystem::GetParticles(std::span<Particle> particles) const {
    const size_t count = std::min(particles.size(), m_particles.size());
    std::copy_n(m_particles.begin(), count, particles.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(particles.size()), m_maxParticles));
    m_particles.assign(particles.begin(), particles.begin() + count);
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Animate() {
    if (m_state == State::Playing) Simulate(Time::Delta());
}

void ParticleSystem::Simulate(float seconds) {
    const float from = m_time;
    m_time += seconds;
    EmitDue(from, m_time);
    if (m_time >= m_duration) {
        if (m_looping) {
            m_time -= m_duration;
            EmitDue(-1, m_time);
        } else {
            // The last particles live on after the emission ends.
            m_emitting = false;
        }
    }
    Move(seconds);
}

/// The particles of the rate and of the bursts whose time falls in (from, to].
void ParticleSystem::EmitDue(float from, float to) {
    if (!m_emitting) return;
    for (const Burst& burst : m_bursts) {
        if (burst.time > from && burst.time <= to) Emit(Random::Shared().Range(burst.minCount, burst.maxCount + 1));
    }
    if (from < 0) return;
    m_emissionDue += m_rateOverTime * (to - from);
    const int whole = static_cast<int>(m_emissionDue);
    m_emissionDue -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Move(float seconds) {
    const Vector3 fall(0, -kGravity * m_gravityModifier * seconds, 0);
    size_t kept = 0;
    for (Particle& particle : m_particles) {
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0) continue;
        particle.velocity += fall;
        particle.position += particle.velocity * seconds;
        m_particles[kept++] = particle;
    }
    m_particles.resize(kept);
}

DEFINE_COMPONENT(ParticleSystemRenderer) {}

void ParticleSystemRenderer::Awake() {
    m_system = GetComponent<ParticleSystem>();
}

void ParticleSystemRenderer::Draw(DrawList& list) {
    const Ref<Camera> camera = Camera::ForLayer(Object()->Layer());
    if (!m_system || !camera || m_system->Particles().empty()) return;
    const Quaternion facing = camera->Object()->Rotation();
    const Vector3 right = facing * Vector3(1, 0, 0), up = facing * Vector3(0, 1, 0);
    m_corners.clear();
    for (const Particle& particle : m_system->Particles()) {
        const Vector3 across = right * (particle.startSize / 2), along = up * (particle.startSize / 2);
        const Color color = Color::FromBytes(particle.color.r, particle.color.g, particle.color.b, particle.color.a);
        m_corners.push_back({particle.position - across + along, {0, 1}, color});
        m_corners.push_back({particle.position + across + along, {1, 1}, color});
        m_corners.push_back({particle.position + across - along, {1, 0}, color});
        m_corners.push_back({particle.position - across - along, {0, 0}, color});
    }
    list.AddQuads(*SharedMaterial(), Order(), m_corners);
}

}  // namespace tw
