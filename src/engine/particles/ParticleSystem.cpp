/*
 * Simulates particle systems and draws them as camera-facing shapes. Each frame Animate passes the
 * elapsed time to Simulate, which waits out the start delay, lets EmitDue bear what the rate and
 * the bursts call for, and then has Move age and shift the particles. Play, Pause and Stop only
 * change the state that Animate checks, apart from what starting and stopping reset. The renderer
 * reads the live particles and settings of the system on its own object and fills corner buffers
 * that it reuses from frame to frame.
 */
#include "engine/particles/ParticleSystem.h"

#include <cmath>
#include <functional>
#include <string>

#include "base/Random.h"
#include "engine/render/Camera.h"

namespace tw {
namespace {

/// The world's gravity, which `m_gravityModifier` scales.
constexpr float kGravity = 9.81f;

}  // namespace

DEFINE_COMPONENT(ParticleSystem) {
    SETTINGS(m_duration, m_looping, m_playOnAwake, m_startLifetime, m_startSpeed, m_startSize, m_startColor,
             m_gravityModifier, m_maxParticles, m_rateOverTime, m_bursts, m_radius, m_box, m_direction, m_spread,
             m_speedJitter, m_sizeJitter, m_endSize, m_fadeOut, m_stretch, m_startDelay, m_simulationSpeed,
             m_randomSeed, m_ownRandom);
}

void ParticleSystem::Awake() {
    // A system of its own draws alike in every run, whatever else draws from the shared source.
    if (m_ownRandom) m_random.Seed(static_cast<uint64_t>(std::hash<std::string>{}(Object()->Name())));
    m_particles.reserve(std::max(m_maxParticles, 0));
    if (m_playOnAwake) StartPlaying();
}

// Runs one of the private state changes here or over the subtree, so that Play, Pause and Stop
// share one walk. Systems on inactive objects are changed too.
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
    // Only a start from Stopped resets the clock and the seed. After a pause the cycle, the
    // remaining delay and the live particles carry on where they were, and a system already
    // playing is left alone.
    if (m_state == State::Stopped) {
        m_time = 0;
        m_emissionDue = 0;
        m_emitting = true;
        m_delayed = m_startDelay > 0;
        m_delayRun = 0;
        if (m_randomSeed != 0) m_random.Seed(m_randomSeed);
        // Bursts at time 0 need this call, since the first step covers only times above 0. The -1
        // lets 0 into the range and also keeps the rate out of it.
        if (!m_delayed) EmitDue(-1, 0);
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
    // Cuts from the back, where Emit adds its particles.
    if (particleCount() > m_maxParticles) m_particles.resize(m_maxParticles);
}

void ParticleSystem::Emit(int count) {
    Random& random = Source();
    const SceneObject& object = *Object();
    const Vector3 origin = object.Position();
    const bool aimed = m_direction != Vector3(0);
    const Vector3 aim = aimed ? Normalized(object.Rotation() * m_direction) : Vector3(0);
    // A spread of 60 gives a sine of 0.5, and a unit vector plus a push of at most 0.5 leans no
    // more than 30 degrees from it. Past 180 the sine would shrink again, hence the clamp.
    const float cone = std::sin(glm::radians(std::clamp(m_spread, 0.0f, 180.0f) * 0.5f));
    // Particles that find no room are dropped, not postponed. A count of zero or less bears none.
    for (; count > 0 && particleCount() < m_maxParticles; --count) {
        Particle& particle = m_particles.emplace_back();
        // Drawn in separate statements because C++ leaves the order of evaluating arguments open,
        // and the same seed must give the same x, y and z.
        const float x = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        const Vector3 scatter = Normalized(Vector3(x, y, z));
        const Vector3 direction = aimed ? Normalized(aim + scatter * cone) : scatter;
        // The same scatter sets both place and direction, so without an aim and with a positive
        // speed particles fly straight away from the object.
        Vector3 start = origin + scatter * m_radius;
        // The optional draws are made only for the settings that ask for them, so that a plain system draws as many
        // numbers as it always has.
        if (m_box != Vector3(0)) {
            const float bx = random.Range(-0.5f, 0.5f);
            const float by = random.Range(-0.5f, 0.5f);
            const float bz = random.Range(-0.5f, 0.5f);
            // Subtracting the origin leaves only the turned and scaled offset, as `start` already
            // contains the object's position.
            start += object.TransformPoint(m_box * Vector3(bx, by, bz)) - origin;
        }
        // With a jitter of 0.25 and a start speed of 4, speeds fall between 3 and 4.
        const float slower = m_speedJitter > 0 ? random.Range(0.0f, m_speedJitter) : 0;
        const float smaller = m_sizeJitter > 0 ? random.Range(0.0f, m_sizeJitter) : 0;
        particle.position = start;
        particle.velocity = direction * (m_startSpeed * (1 - slower));
        particle.startSize = m_startSize * (1 - smaller);
        particle.color = Pixel::Of(m_startColor);
        particle.remainingLifetime = particle.startLifetime = m_startLifetime;
    }
}

// Everything random in a system must be drawn through this, or a seeded system would stop
// repeating itself.
Random& ParticleSystem::Source() {
    return m_randomSeed != 0 || m_ownRandom ? m_random : Random::Shared();
}

int ParticleSystem::GetParticles(std::span<Particle> particles) const {
    const size_t count = std::min(particles.size(), m_particles.size());
    std::copy_n(m_particles.begin(), count, particles.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(particles.size()), m_maxParticles));
    m_particles.assign(particles.begin(), particles.begin() + count);
    // Runs after the cut to `count`, so fewer than `count` may remain.
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::Animate() {
    if (m_state == State::Playing) Simulate(Time::Delta());
}

// Does not look at the state, so a direct call advances a paused or stopped system as well.
void ParticleSystem::Simulate(float seconds) {
    seconds *= m_simulationSpeed;
    if (m_delayed) {
        // The delay is measured against the setting as it stands, so a delay set just after Play still holds.
        m_delayRun += seconds;
        // Particles that are already alive keep moving during the delay.
        if (m_delayRun < m_startDelay) return Move(seconds);
        // What the step has left over goes to the cycle: a delay of 1 with 0.9 run and a step of
        // 0.25 leaves 0.15.
        seconds = m_delayRun - m_startDelay;
        m_delayed = false;
        EmitDue(-1, 0);
    }
    const float from = m_time;
    m_time += seconds;
    EmitDue(from, m_time);
    if (m_time >= m_duration) {
        if (m_looping) {
            m_time -= m_duration;
            // With a duration of 5, a step from 4.9 to 5.15 wraps to 0.15, and the new cycle's
            // bursts up to there are due at once. The rate was already counted for the whole step
            // above, so -1 leaves it out.
            EmitDue(-1, m_time);
        } else {
            // The last particles live on after the emission ends, and the system stops with the last of them.
            m_emitting = false;
        }
    }
    Move(seconds);
    // A looping system never gets here by itself, as its emission does not end.
    if (!m_emitting && m_particles.empty()) m_state = State::Stopped;
}

/// The particles of the rate and of the bursts whose time falls in (from, to].
void ParticleSystem::EmitDue(float from, float to) {
    if (!m_emitting) return;
    for (const Burst& burst : m_bursts) {
        if (burst.time > from && burst.time <= to) {
            Emit(Source().Range(burst.minCount, burst.maxCount + 1));
        }
    }
    // A negative start marks a call made for the bursts alone.
    if (from < 0) return;
    m_emissionDue += m_rateOverTime * (to - from);
    // The fraction is carried over, so low rates still emit: at 10 a second, a step of 0.25 owes
    // 2.5, bears 2 and keeps 0.5, and the next such step bears 3.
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
        // Closes the gaps in place. `kept` never passes the particle being read, so nothing unread
        // is overwritten and the order stays.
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
    const ParticleSystem& system = *m_system;
    const Material& material = *SharedMaterial();
    // A picture with clear corners is drawn as the polygon around what it covers.
    const Texture* texture = material.texture.get();
    const std::vector<Vector2>* outline =
        texture ? m_outline.Of(material, {0, 0, float(texture->PixelWidth()), float(texture->PixelHeight())}) : nullptr;
    m_corners.clear();
    m_indices.clear();
    for (const Particle& particle : system.Particles()) {
        // The share of its life that the particle has lived.
        const float lived = particle.startLifetime > 0
                                ? std::clamp(1 - particle.remainingLifetime / particle.startLifetime, 0.0f, 1.0f)
                                : 0.0f;
        // With a start size of 2 and an end factor of 0.5, a particle halfway through its life is
        // 1.5 wide.
        const float size = particle.startSize * (1 + (system.m_endSize - 1) * lived);
        Vector3 across = right * (size / 2), along = up * (size / 2);
        if (system.m_stretch > 0) {
            // Along its flight as the camera sees it; one that stands still is drawn square.
            const float vx = glm::dot(particle.velocity, right), vy = glm::dot(particle.velocity, up);
            const float length = std::sqrt(vx * vx + vy * vy);
            if (length > 0) {
                // Dividing by the length makes the flight a unit vector, and `across` is that
                // vector turned a quarter. For flight straight up they point along `up` and
                // `right`, just as in the square case, so the corners keep their winding.
                along = (right * vx + up * vy) * (size * system.m_stretch / 2 / length);
                across = (right * vy - up * vx) * (size / 2 / length);
            }
        }
        Color color = Color::FromBytes(particle.color.r, particle.color.g, particle.color.b, particle.color.a);
        if (system.m_fadeOut) color.a *= 1 - lived;
        if (!outline) {
            m_corners.push_back({particle.position - across + along, {0, 1}, color});
            m_corners.push_back({particle.position + across + along, {1, 1}, color});
            m_corners.push_back({particle.position + across - along, {1, 0}, color});
            m_corners.push_back({particle.position - across - along, {0, 0}, color});
            continue;
        }
        const int first = static_cast<int>(m_corners.size());
        for (const Vector2& corner : *outline) {
            // Outline corners run from 0 to 1 across the picture. Here they become -1 to 1 around
            // the particle, so 0.75 turns into 0.5.
            const Vector2 centred = corner * 2.0f - Vector2(1);
            m_corners.push_back({particle.position + across * centred.x + along * centred.y, corner, color});
        }
        // A fan around the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4, shifted by
        // `first` because all particles share one corner list.
        for (int i = 2; i < std::ssize(*outline); ++i)
            m_indices.insert(m_indices.end(), {first, first + i - 1, first + i});
    }
    if (outline) {
        list.AddTriangles(material, Order(), m_corners, m_indices);
    } else {
        list.AddQuads(material, Order(), m_corners);
    }
}

}  // namespace tw
