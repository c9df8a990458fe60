// Particles that the engine simulates in the clip phase of each frame, and that code may read and rewrite while they
// live. A system emits at a rate and in bursts while it plays; a pause freezes it, and a stop ends the emission and
// clears its particles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Random.h"
#include "engine/Component.h"
#include "engine/render/Image.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"

namespace tw {

/// One live particle, in world space.
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    /// Euler degrees.
    Vector3 rotation3D{0};
    float startSize = 1;
    Pixel color{255, 255, 255, 255};
    /// Seconds; the particle dies when this reaches 0.
    float remainingLifetime = 0;
    float startLifetime = 0;
};

class ParticleSystem : public Component {
    COMPONENT(ParticleSystem, Component);

public:
    /// So many particles at a time after the start of a cycle.
    struct Burst {
        float time = 0;
        int minCount = 0;
        int maxCount = 0;
        FIELDS(time, minCount, maxCount);
    };

    // ---- Playing. The forms with children reach every system below this object, in tree order. ----

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends the emission and clears the particles.
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsStopped() const { return m_state == State::Stopped; }

    /// Bears that many at once, as far as the maximum allows, whatever the state.
    void Emit(int count);
    void Clear() { m_particles.clear(); }

    // ---- The live particles ----

    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Copies as many live particles as fit, and returns how many it copied.
    int GetParticles(std::span<Particle> particles) const;
    /// Replaces the live particles by the first `count` of these; those with no life left die.
    void SetParticles(std::span<const Particle> particles, int count);
    void SetParticles(std::span<const Particle> particles) {
        SetParticles(particles, static_cast<int>(particles.size()));
    }
    const std::vector<Particle>& Particles() const { return m_particles; }

    // ---- Settings ----

    int maxParticles() const { return m_maxParticles; }
    /// Reserves room at once, so that a steady system never allocates.
    void SetMaxParticles(int count);
    void SetBursts(std::vector<Burst> bursts) { m_bursts = std::move(bursts); }
    const std::vector<Burst>& Bursts() const { return m_bursts; }
    void SetRateOverTime(float perSecond) { m_rateOverTime = perSecond; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    void SetStartLifetime(float seconds) { m_startLifetime = seconds; }
    float startSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float speed) { m_startSpeed = speed; }
    float startSize() const { return m_startSize; }
    void SetStartSize(float size) { m_startSize = size; }
    float gravityModifier() const { return m_gravityModifier; }
    void SetGravityModifier(float modifier) { m_gravityModifier = modifier; }
    void SetLooping(bool looping) { m_looping = looping; }
    float startLifetime() const { return m_startLifetime; }
    float duration() const { return m_duration; }
    /// Seconds between Play and the first emission; a system waiting on it counts as playing.
    float startDelay() const { return m_startDelay; }
    void SetStartDelay(float seconds) { m_startDelay = std::max(seconds, 0.0f); }
    /// Speeds the system's own clock up or down.
    float simulationSpeed() const { return m_simulationSpeed; }
    void SetSimulationSpeed(float factor) { m_simulationSpeed = factor; }
    /// Particles leave within `spread` degrees of this direction of the object's own space; zero sends them every way.
    void SetDirection(Vector3 direction, float spread) { m_direction = direction, m_spread = spread; }
    /// A seed other than 0 makes each play from a stop lay its particles out alike; 0 draws from the shared source.
    void SetRandomSeed(uint32_t seed) { m_randomSeed = seed; }
    /// Seconds of the present cycle since the start delay ran out.
    float time() const { return m_time; }
    /// Fades each particle's alpha to nothing over its life, as drawn; its stored colour stays.
    bool colorOverLifetime() const { return m_fadeOut; }
    void SetColorOverLifetime(bool on) { m_fadeOut = on; }

    /// One step of the simulation, for a benchmark or a test that runs no frame.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Animate() override;

private:
    enum class State { Stopped, Playing, Paused };

    void Apply(void (ParticleSystem::*change)(), bool withChildren);
    void StartPlaying();
    void PauseHere() {
        if (m_state == State::Playing) m_state = State::Paused;
    }
    void StopHere();
    void EmitDue(float from, float to);
    Random& Source();
    void Move(float seconds);

    float m_duration = 5;
    bool m_looping = true;
    bool m_playOnAwake = true;
    float m_startLifetime = 1;
    float m_startSpeed = 1;
    float m_startSize = 0.1f;
    Color m_startColor;
    float m_gravityModifier = 0;
    int m_maxParticles = 1000;
    float m_rateOverTime = 10;
    std::vector<Burst> m_bursts;
    /// Particles are born at random within this distance of the object.
    float m_radius = 0;
    /// And within this box of the object's own space, centred on it; its scale stretches the box.
    Vector3 m_box{0};
    /// Without a direction particles fly out every way; with one, within `m_spread` degrees of it, turned with the
    /// object.
    Vector3 m_direction{0};
    float m_spread = 0;
    /// Shares by which each particle's speed and size may fall short of the start values.
    float m_speedJitter = 0;
    float m_sizeJitter = 0;
    /// The drawn size at the end of a particle's life, as a factor of its start size.
    float m_endSize = 1;
    bool m_fadeOut = false;
    /// Drawn stretched along its flight, this many times as long as it is wide.
    float m_stretch = 0;
    float m_startDelay = 0;
    float m_simulationSpeed = 1;
    /// Waiting on the start delay since Play, for so many seconds.
    bool m_delayed = false;
    float m_delayRun = 0;
    uint32_t m_randomSeed = 0;
    /// Draws from a source of its own rather than the shared one, so that showing it changes no other draw.
    bool m_ownRandom = false;
    Random m_random;

    friend class ParticleSystemRenderer;

    State m_state = State::Stopped;
    float m_time = 0;
    float m_emissionDue = 0;
    bool m_emitting = true;
    std::vector<Particle> m_particles;
};

/// Draws the particles of the system on its object as quads that face the camera.
class ParticleSystemRenderer : public Renderer {
    COMPONENT(ParticleSystemRenderer, Renderer);

protected:
    void Awake() override;
    void Draw(DrawList& list) override;

private:
    Ref<ParticleSystem> m_system;
    std::vector<Vertex> m_corners;
    std::vector<int> m_indices;
    PictureOutline m_outline;
};

}  // namespace tw
