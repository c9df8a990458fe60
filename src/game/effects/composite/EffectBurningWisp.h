// A burning core with particles flying about it, all sized by one radius: the frame that the last boss's poison blow
// and the lich's spirit share. The core is a fire ball whose smoke and fire take one rule; a family gives its
// particles' own rule at construction, their sizes at the first request of a run, and where they are let out.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/EffectEnemy_Dragon_Breath.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

struct BurningWispRule {
    /// The unit of every size and speed.
    float radius = 0;
    std::vector<std::shared_ptr<UVRect>> coreUVRect;
    std::vector<ColorSet> coreColor;
    std::vector<std::shared_ptr<UVRect>> particleUVRect;
    std::vector<ColorSet> particleColor;
    FIELDS(radius, coreUVRect, coreColor, particleUVRect, particleColor);
};

template <class Particles>
class EffectBurningWispBuilder : public EffectBuilderBase {
public:
    using Rule = BurningWispRule;

    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// Sizes, colours and pictures are taken from the rule at the first request of a run and hold for all of it.
    bool Request() override {
        if (!m_rule || !m_coreRule || !m_particleRule) return false;
        if (!m_isAlive) {
            const Rule& rule = *m_rule;
            EffectEnemy_Dragon_FireBall_Builder::SizeCoreRule(*m_coreRule, rule.radius, rule.coreUVRect,
                                                              rule.coreColor);
            SizeParticles(*m_particleRule, rule.radius);
            m_particleRule->color = rule.particleColor;
            m_particleRule->UV = rule.particleUVRect;
        }
        m_core.SetPos(m_pos);
        m_core.Request();
        PlaceParticles(m_particle, m_pos);
        m_particle.Request();
        m_isAlive = true;
        return true;
    }
    void Update() {
        if (!m_isAlive) return;
        m_core.Update();
        m_particle.Update();
        if (!m_core.IsAlive() && !m_particle.IsAlive()) Kill();
    }
    bool Kill() override {
        if (!m_isAlive) return false;
        m_core.Kill();
        m_particle.Kill();
        m_isAlive = false;
        return true;
    }
    void Dest() {
        m_core.Dest();
        m_particle.Dest();
    }

    const EffectEnemy_Dragon_FireBall_Builder& Core() const { return m_core; }
    const SmokeTracerRule& CoreRule() const { return *m_coreRule; }
    const Particles& Particle() const { return m_particle; }
    const EffectEasyParticleRule& ParticleRule() const { return *m_particleRule; }

protected:
    /// The core's tracers each hold two puffs; the particles are a pool of four under `particles`.
    bool ConstructWisp(const EffectRenderers& smoke, const EffectRenderers& fire, const EffectRenderers& particles,
                       std::shared_ptr<EffectEasyParticleRule> particleRule) {
        m_coreRule = EffectEnemy_Dragon_FireBall_Builder::MakeCoreRule();
        if (!m_core.Construct(smoke, fire, {kCorePuffs, kCorePuffs})) return false;
        m_core.SetRule(m_coreRule);
        m_particleRule = std::move(particleRule);
        EasyParticle::InitParam pool;
        pool.m_particleCount = kParticles;
        return ConstructWithRule(m_particle, m_particleRule, particles, pool);
    }
    /// The particles' sizes and motion for a run, from the radius.
    virtual void SizeParticles(EffectEasyParticleRule& particles, float radius) = 0;
    virtual void PlaceParticles(Particles& particles, const Vector3& pos) = 0;

    Particles m_particle;

private:
    static constexpr int kCorePuffs = 2;
    static constexpr int kParticles = 4;

    EffectEnemy_Dragon_FireBall_Builder m_core;
    std::shared_ptr<SmokeTracerRule> m_coreRule;
    std::shared_ptr<EffectEasyParticleRule> m_particleRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

}  // namespace tw
