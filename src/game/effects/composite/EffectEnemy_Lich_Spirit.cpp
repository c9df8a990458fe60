#include "game/effects/composite/EffectEnemy_Lich_Spirit.h"

#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

namespace {

/// The core's tracers each hold two puffs.
constexpr int kCorePuffs = 2;
/// With a birth rate of 0.05, each request frees a spark with a chance of one in five.
constexpr int kSparks = 4;

}  // namespace

bool EffectEnemy_Lich_Spirit_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                const EffectRenderers& effectRendererAdditive) {
    if (effectRendererDecal.empty() || effectRendererAdditive.empty()) return false;
    m_coreRule = EffectEnemy_Dragon_FireBall_Builder::MakeCoreRule();
    if (!m_core.Construct(effectRendererDecal, effectRendererAdditive, {kCorePuffs, kCorePuffs})) return false;
    m_core.SetRule(m_coreRule);

    m_particleRule = std::make_shared<EffectEasyParticleRule>();
    EffectEasyParticleRule& sparks = *m_particleRule;
    sparks.birthRate = 0.05f;
    sparks.birthRadius = {0, 0};
    sparks.birthAngle = {0, 0};
    sparks.rotSpeed = RangeF{-30, 30};
    sparks.gravity = {0, 0};
    // They slow down as they fly out.
    sparks.accelerationRate = {-1, -1};
    sparks.lifeSpanSec = {0.4f, 0.6f};
    sparks.isBlink = false;
    EasyParticle::InitParam pool;
    pool.m_particleCount = kSparks;
    if (!m_particle.Construct(effectRendererDecal, pool)) return false;
    m_particle.SetRule(m_particleRule);
    return true;
}

bool EffectEnemy_Lich_Spirit_Builder::Construct(const Ref<EffectMeshRenderer>& effectRendererDecal,
                                                const Ref<EffectMeshRenderer>& effectRendererAdditive) {
    if (!effectRendererDecal || !effectRendererAdditive) return false;
    return Construct(EffectRenderers{effectRendererDecal}, EffectRenderers{effectRendererAdditive});
}

bool EffectEnemy_Lich_Spirit_Builder::Request() {
    if (!m_rule || !m_coreRule || !m_particleRule) return false;
    if (!m_isAlive) {
        const Rule& rule = *m_rule;
        const float r = rule.radius;
        EffectEnemy_Dragon_FireBall_Builder::SizeCoreRule(*m_coreRule, r, rule.coreUVRect, rule.coreColor);

        // Sparks leave large and shrink to a third of the radius as they fly.
        EffectEasyParticleRule& sparks = *m_particleRule;
        sparks.birthWidth = {1.25f * r, 1.75f * r};
        sparks.deadWidth = {0.3f * r, 0.3f * r};
        sparks.birthHeight = {1.25f * r, 1.75f * r};
        sparks.deadHeight = {0.3f * r, 0.3f * r};
        sparks.velocty = {7 * r, 8 * r};
        sparks.color = rule.particleColor;
        sparks.UV = rule.particleUVRect;
    }
    m_core.SetPos(m_pos);
    m_core.Request();
    m_particle.SetCenterPos(m_pos);
    m_particle.Request();
    m_isAlive = true;
    return true;
}

void EffectEnemy_Lich_Spirit_Builder::Update() {
    if (!m_isAlive) return;
    m_core.Update();
    m_particle.Update();
    if (!m_core.IsAlive() && !m_particle.IsAlive()) Kill();
}

bool EffectEnemy_Lich_Spirit_Builder::Kill() {
    if (!m_isAlive) return false;
    m_core.Kill();
    m_particle.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_Lich_Spirit_Builder::Dest() {
    m_core.Dest();
    m_particle.Dest();
}

DEFINE_COMPONENT(EffectEnemy_Lich_Spirit) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_rule);
}

bool EffectEnemy_Lich_Spirit::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialAdditive);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

void EffectEnemy_Lich_Spirit::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialAdditive, problems);
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
