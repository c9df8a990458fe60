// Something rising from a point, played by the particle systems and healing effects of its template by themselves.
// The component only sizes the particles from its creator's two arguments and ends itself after 70 frames.
#pragma once

#include "game/effects/runtime/EffectBase.h"

namespace tw {

class ParticleSystem;

class EffectRising01 : public EffectBase {
    COMPONENT(EffectRising01, EffectBase);

public:
    /// The frame in which a run ends: it is alive for the frames before it.
    static constexpr int kEndFrame = 71;

    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return true; }
    bool KillRequest() override;
    bool Kill() override;
    bool Request() override;
    /// A whole number k and a scale s: the particles grow by s, and the object sinks or rises with both. Without
    /// both the effect ends at once.
    void SetParams(const EffectParams& objs) override;

    /// A new run of 70 frames.
    void Play();

    int Count() const { return m_count; }

protected:
    void Awake() override;
    void Update() override;
    /// Plays from its creation, without locators.
    void FindLocatorComponentsAndSetting() override {}

    /// The particles that the arguments resize: the first three.
    std::vector<Ref<ParticleSystem>> m_particle;
    /// Healing effects of the template, which run by themselves.
    std::vector<Ref<EffectBase>> m_healing;
    int m_count = 0;
    /// The creator gave too few arguments; the effect never plays.
    bool m_unsized = false;
};

}  // namespace tw
