#include "game/effects/fireworks/EffectDirection_SkyRocketBaseTail.h"

#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

bool EffectDirection_SkyRocketBaseTail_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                          const EffectRenderers& effectRendererAdditive,
                                                          int flashPtclCount, int smokeCount) {
    if (effectRendererDecal.empty() || effectRendererAdditive.empty() || flashPtclCount < 1) return false;
    m_smokeRule->lifeSpanSec = 0;
    m_smokeRule->notFadeFlg = false;
    EffectSmokeTracerBuilder::InitParam puffs;
    puffs.m_smokeCount = smokeCount;
    if (!m_smoke.Construct(effectRendererDecal, puffs)) return false;
    m_smoke.SetRule(m_smokeRule);

    EffectEasyParticleRule& flash = *m_flashRule;
    flash.birthRate = 1 / static_cast<float>(flashPtclCount);
    flash.birthRadius = RangeF::zero;
    flash.birthRadiusScale = Vector3(1);
    flash.birthAngle = {-180, 180};
    flash.rotSpeed = RangeF::zero;
    flash.gravity = RangeF::zero;
    flash.accelerationRate = {-1, -1};
    flash.isBlink = false;
    EasyParticle::InitParam pool;
    pool.m_particleCount = flashPtclCount;
    if (!m_flash.Construct(effectRendererAdditive, pool)) return false;
    m_flash.SetRule(m_flashRule);
    m_constructed = true;
    return true;
}

bool EffectDirection_SkyRocketBaseTail_Builder::Construct(const Ref<EffectMeshRenderer>& effectRendererDecal,
                                                          const Ref<EffectMeshRenderer>& effectRendererAdditive,
                                                          int flashPtclCount, int smokeCount) {
    if (!effectRendererDecal || !effectRendererAdditive) return false;
    return Construct(EffectRenderers{effectRendererDecal}, EffectRenderers{effectRendererAdditive}, flashPtclCount,
                     smokeCount);
}

bool EffectDirection_SkyRocketBaseTail_Builder::Request() {
    if (m_isAlive || !m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    SmokeTracerRule& smoke = *m_smokeRule;
    smoke.birthSize = {rule.smokeSize * 0.8f, rule.smokeSize * 1.2f};
    smoke.deadSize = {rule.smokeSize * 0.8f * 1.5f, rule.smokeSize * 1.2f * 1.5f};
    smoke.birthRadius = RangeF::zero;
    smoke.speed = {0, rule.smokeSize * 0.1f};
    smoke.rotSpeed = RangeF::zero;
    smoke.lifeSpanSec = rule.smokeCycleSpanSec;
    smoke.color = rule.smokeColor;
    smoke.UV = rule.smokeUVRect;

    EffectEasyParticleRule& flash = *m_flashRule;
    flash.birthWidth = {rule.flashWidth * 0.95f * 0.5f, rule.flashWidth * 1.05f * 0.5f};
    flash.deadWidth = {rule.flashWidth * 0.95f, rule.flashWidth * 1.05f};
    flash.birthHeight = {rule.flashHeight * 0.95f * 0.5f, rule.flashHeight * 1.05f * 0.5f};
    flash.deadHeight = {rule.flashHeight * 0.95f, rule.flashHeight * 1.05f};
    flash.lifeSpanSec = {0.2f, 0.3f};
    flash.color = rule.flashColor;
    flash.UV = rule.flashUVRect;

    SkyRocketFlight::LayPath(m_startPos, m_endPos, rule.ragLevel, m_path);
    m_lifeSpanRate = 1;
    m_isAlive = true;
    return true;
}

void EffectDirection_SkyRocketBaseTail_Builder::Update() {
    if (!m_isAlive) return;
    m_lifeSpanRate -= EffectHelper::GetRateDelta(m_rule->lifeSpanSec);
    if (m_lifeSpanRate > 0) {
        const Vector3 head = SkyRocketFlight::HeadAt(m_path, m_lifeSpanRate);
        m_smoke.SetPos(head);
        m_smoke.Request();
        m_flash.SetCenterPos(head);
        m_flash.Request();
    }
    m_smoke.Update();
    m_flash.Update();
    if (!m_smoke.IsAlive() && !m_flash.IsAlive()) Kill();
}

bool EffectDirection_SkyRocketBaseTail_Builder::Kill() {
    if (!m_isAlive) return false;
    m_smoke.Kill();
    m_flash.Kill();
    m_lifeSpanRate = 0;
    m_isAlive = false;
    return true;
}

void EffectDirection_SkyRocketBaseTail_Builder::Dest() {
    m_smoke.Dest();
    m_flash.Dest();
}

DEFINE_COMPONENT(EffectDirection_SkyRocketBaseTail) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_flashPtclCount, m_smokeCount, m_rule);
}

bool EffectDirection_SkyRocketBaseTail::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialAdditive);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_flashPtclCount, m_smokeCount)) {
        return false;
    }
    m_builder.SetRule(m_rule);
    return true;
}

void EffectDirection_SkyRocketBaseTail::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialAdditive, problems);
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    if (m_rule->flashUVRect.empty() || m_rule->flashColor.empty() || m_rule->smokeUVRect.empty() ||
        m_rule->smokeColor.empty()) {
        problems.emplace_back("m_rule needs pictures and colours for the flash and the smoke");
    }
    if (m_flashPtclCount < 1 || m_smokeCount < 1) problems.emplace_back("a flash particle and a puff at least");
}

}  // namespace tw
