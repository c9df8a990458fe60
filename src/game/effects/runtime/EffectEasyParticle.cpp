/*
 * Registers the settings of the particle emitters and defines the steps that differ from their
 * shared base. The 2D emitter moves its centre on each step, while the path emitter hands over its
 * offset, paths and colour at each request.
 */
#include "game/effects/runtime/EffectEasyParticle.h"

namespace tw {

DEFINE_COMPONENT(EffectEasyParticle_Base) {
    SETTINGS(m_initParam, m_rule, m_colorScale);
}

DEFINE_COMPONENT(EffectEasyParticle_2DBase) {
    SETTINGS(m_initParam, m_rule, m_colorScale);
}

void EffectEasyParticle_2DBase::StepBuilder() {
    // Set on each step rather than at a request, so the cloud keeps following the locator while
    // its last particles finish after Deactivate.
    m_builder.SetCenterPos(Emitter().Position());
    m_builder.Update();
}

DEFINE_COMPONENT(EffectEasyParticle_Confetti) {
    SETTINGS(m_initParam, m_rule, m_colorScale);
}

DEFINE_COMPONENT(EffectEasyParticle_TriConfetti) {
    SETTINGS(m_initParam, m_rule, m_colorScale);
}

DEFINE_COMPONENT(EffectEasyParticle_Path) {
    SETTINGS(m_initParam, m_rule, m_path, m_colorScale);
}

void EffectEasyParticle_Path::Pose() {
    m_builder.SetOffset(Emitter().Position());
    m_builder.SetPath(m_path);
    m_builder.SetColorScale(m_colorScale);
}

void EffectEasyParticle_Path::ValidateBuilder(std::vector<std::string>& problems) const {
    EasyParticleEffect::ValidateBuilder(problems);
    // The pointer is tested first, since the search in the next branch dereferences it.
    if (!m_path || m_path->empty())
        problems.emplace_back("m_path needs a path");
    else if (std::ranges::any_of(*m_path, [](const PathPoint& p) { return p.point.empty(); })) {
        problems.emplace_back("a path has no points");
    }
}

}  // namespace tw
