#include "game/effects/composite/EffectRising.h"

#include "engine/particles/ParticleSystem.h"

namespace tw {

DEFINE_COMPONENT(EffectRising) {
    SETTINGS(m_ringCount, m_particleCount, m_pathCount, m_rule, particle);
}

void EffectRising::Awake() {
    // Requested from its first frame: the rings grow in whether or not anyone activates it.
    m_isAutoResume = true;
    CatalogueEffect::Awake();
    m_isStartParticle = false;
    m_count = 0;
}

bool EffectRising::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_ringCount, m_particleCount, m_pathCount);
}

void EffectRising::ValidateBuilder(std::vector<std::string>& problems) const {
    EffectWarpBuilder::Validate(m_rule.get(), m_ringCount, m_particleCount, m_pathCount, problems);
}

void EffectRising::Play() {
    m_count = 0;
    m_isAutoResume = true;
    m_isStartParticle = false;
    if (particle) particle->Stop();
}

void EffectRising::Update() {
    ++m_count;
    if (m_isAutoResume || IsActive()) Request();
    if (!IsAlive()) return;
    const bool fullSize = m_builder.Update();
    if (fullSize && !m_isStartParticle && particle) {
        particle->Play();
        m_isStartParticle = true;
    }
    // Once the burst is over nobody asks for the rings but an owner that keeps the effect active.
    if (m_isStartParticle && particle && !particle->IsPlaying()) m_isAutoResume = false;
    if (!m_builder.IsAlive()) KillRequest();
}

}  // namespace tw
