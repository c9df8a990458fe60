/*
 * Sets up a rising rocket whose head flickers with flash particles and leaves smoke puffs. The
 * SkyRocketRise base supplies the flash, the trail and the flight; the code here adds the smoke
 * rule, fixed in part by Construct and filled at each Request before Launch starts the flight.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketBaseTail.h"

#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

bool EffectDirection_SkyRocketBaseTail_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                          const EffectRenderers& effectRendererAdditive,
                                                          int flashPtclCount, int smokeCount) {
    if (effectRendererDecal.empty() || effectRendererAdditive.empty() || flashPtclCount < 1) return false;
    // Holds only until Request writes the real puff life from smokeCycleSpanSec.
    m_smokeRule->lifeSpanSec = 0;
    m_smokeRule->notFadeFlg = false;
    EffectSmokeTracerBuilder::InitParam puffs;
    puffs.m_smokeCount = smokeCount;
    if (!ConstructWithRule(m_trail, m_smokeRule, effectRendererDecal, puffs)) return false;

    // The smoke draws with the decal set and the flash with the additive one, which is why neither
    // may be empty.
    return ConstructFlash(effectRendererAdditive, flashPtclCount);
}

bool EffectDirection_SkyRocketBaseTail_Builder::Request() {
    if (!CanLaunch()) return false;
    const Rule& rule = *m_rule;
    SmokeTracerRule& smoke = *m_smokeRule;
    smoke.birthSize = {rule.smokeSize * 0.8f, rule.smokeSize * 1.2f};
    // Puffs end half as large again as they began: a smokeSize of 2 gives 1.6 to 2.4 at birth and
    // 2.4 to 3.6 at death.
    smoke.deadSize = {rule.smokeSize * 0.8f * 1.5f, rule.smokeSize * 1.2f * 1.5f};
    smoke.birthRadius = RangeF::zero;
    smoke.speed = {0, rule.smokeSize * 0.1f};
    smoke.rotSpeed = RangeF::zero;
    smoke.lifeSpanSec = rule.smokeCycleSpanSec;
    smoke.color = rule.smokeColor;
    smoke.UV = rule.smokeUVRect;

    ShapeFlash({0.2f, 0.3f});
    Launch();
    return true;
}

DEFINE_COMPONENT(EffectDirection_SkyRocketBaseTail) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_flashPtclCount, m_smokeCount, m_rule);
}

bool EffectDirection_SkyRocketBaseTail::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialAdditive);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_flashPtclCount, m_smokeCount)) {
        return false;
    }
    // The builder gets its rule only after a successful Construct; Request reads it afresh for
    // each flight.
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
