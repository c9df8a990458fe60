/*
 * Sets up a burning wisp by supplying what differs from the shared base: the sparks' fixed
 * behaviour and their sizes. Construct fills a spark rule and hands it to the base with the
 * renderers, and SizeParticles later writes the fields that depend on the radius. The component
 * finds the two renderer sets from its materials and passes on its rule.
 */
#include "game/effects/composite/EffectEnemy_Lich_Spirit.h"

#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

bool EffectEnemy_Lich_Spirit_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                const EffectRenderers& effectRendererAdditive) {
    if (effectRendererDecal.empty() || effectRendererAdditive.empty()) return false;
    auto sparks = std::make_shared<EffectEasyParticleRule>();
    // Each request frees a spark with a chance of one in five.
    sparks->birthRate = 0.05f;
    // All sparks start at the very centre; the spread comes from their flight alone.
    sparks->birthRadius = {0, 0};
    sparks->birthAngle = {0, 0};
    sparks->rotSpeed = RangeF{-30, 30};
    sparks->gravity = {0, 0};
    // They slow down as they fly out.
    sparks->accelerationRate = {-1, -1};
    sparks->lifeSpanSec = {0.4f, 0.6f};
    sparks->isBlink = false;
    // The decal set is passed twice, for the smoke and again for the sparks, with the additive set
    // for the fire between them.
    return ConstructWisp(effectRendererDecal, effectRendererAdditive, effectRendererDecal, std::move(sparks));
}

void EffectEnemy_Lich_Spirit_Builder::SizeParticles(EffectEasyParticleRule& sparks, float r) {
    // Sparks leave large and shrink to a third of the radius as they fly.
    sparks.birthWidth = {1.25f * r, 1.75f * r};
    // Birth sizes are a range but the final size is one value: a radius of 2 gives sparks of 2.5
    // to 3.5 that all end at 0.6.
    sparks.deadWidth = {0.3f * r, 0.3f * r};
    sparks.birthHeight = {1.25f * r, 1.75f * r};
    sparks.deadHeight = {0.3f * r, 0.3f * r};
    sparks.velocty = {7 * r, 8 * r};
}

DEFINE_COMPONENT(EffectEnemy_Lich_Spirit) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_rule);
}

bool EffectEnemy_Lich_Spirit::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialAdditive);
    // The builder is only constructed once both sets are found, and it gets its rule only after
    // that succeeds.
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
