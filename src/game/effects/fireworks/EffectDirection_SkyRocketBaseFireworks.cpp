/*
 * Fires a one-ring burst out of a single pool of flash particles. Construct writes the settings
 * shared by all bursts into the flash rule and builds the pool with it; Request then fills in
 * sizes, speeds, life and pictures from the effect's own rule and fires the pool once.
 * ConstructBuilder finds the renderers and hands the rule over, and ValidateBuilder lists what is
 * lacking.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketBaseFireworks.h"

#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

bool EffectDirection_SkyRocketBaseFireworks_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                               const EffectRenderers& effectRendererAdditive,
                                                               int flashPtclCount) {
    // Nothing is drawn with the decal set; it only has to be there.
    if (effectRendererDecal.empty() || effectRendererAdditive.empty()) return false;
    EffectEasyParticleRule& rule = *m_flashRule;
    rule.birthRate = 1;
    rule.birthRadius = RangeF::zero;
    rule.birthRadiusScale = Vector3(1);
    rule.birthAngle = {-180, 180};
    rule.rotSpeed = RangeF::zero;
    rule.gravity = RangeF::zero;
    rule.accelerationRate = {-4, -4};
    rule.isBlink = true;
    rule.blinkSpanSec = {0.15f, 0.2f};
    EasyParticle::InitParam pool;
    pool.m_particleCount = flashPtclCount;
    if (!ConstructWithRule(m_flash, m_flashRule, effectRendererAdditive, pool)) return false;
    // Set only after the pool is built, so Request keeps refusing if Construct failed.
    m_constructed = true;
    return true;
}

bool EffectDirection_SkyRocketBaseFireworks_Builder::Request() {
    if (m_isAlive || !m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    EffectEasyParticleRule& flash = *m_flashRule;
    flash.birthRadius = {0, rule.size * 0.1f};
    // Sizes vary by a fifth either way and go from half to three quarters of the full size: a
    // flashWidth of 2 is born at 0.8 to 1.2 and dies at 1.2 to 1.8.
    flash.birthWidth = {rule.flashWidth * 0.8f * 0.5f, rule.flashWidth * 1.2f * 0.5f};
    flash.deadWidth = {rule.flashWidth * 0.8f * 0.75f, rule.flashWidth * 1.2f * 0.75f};
    flash.birthHeight = {rule.flashHeight * 0.8f * 0.5f, rule.flashHeight * 1.2f * 0.5f};
    flash.deadHeight = {rule.flashHeight * 0.8f * 0.75f, rule.flashHeight * 1.2f * 0.75f};
    // lifeSpanSec divides here, so it must be above zero. A size of 10 and a life of 2 seconds
    // give speeds from 4 to 20; a shorter life means a faster burst.
    flash.velocty = {rule.size * 0.2f / rule.lifeSpanSec * 4, rule.size / rule.lifeSpanSec * 4};
    flash.gravity = {rule.flashGravity, rule.flashGravity};
    flash.lifeSpanSec = {rule.lifeSpanSec * 0.8f, rule.lifeSpanSec};
    flash.color = rule.flashColor;
    flash.UV = rule.flashUVRect;
    m_flash.SetCenterPos(m_pos);
    m_flash.Request();
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectDirection_SkyRocketBaseFireworks) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_flashPtclCount, m_rule);
}

bool EffectDirection_SkyRocketBaseFireworks::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialAdditive);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_flashPtclCount)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

void EffectDirection_SkyRocketBaseFireworks::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialAdditive, problems);
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        // The check below reads m_rule, so a missing rule has to stop here.
        return;
    }
    if (m_rule->flashUVRect.empty() || m_rule->flashColor.empty()) {
        problems.emplace_back("m_rule needs flash pictures and colours");
    }
    if (m_flashPtclCount < 1) problems.emplace_back("m_flashPtclCount must be at least 1");
}

}  // namespace tw
