/*
 * Builds a rocket and checks its tail rules. Construct passes ConstructRocket a callback that
 * builds the layered burst, while the rocket effect in the header runs the tail check before it
 * looks at the burst rules.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketBase.h"

#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

void ValidateSkyRocketRules(const std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>>& tails,
                            std::vector<std::string>& problems) {
    if (tails.empty()) problems.emplace_back("m_rule.tailRule needs a rule");
    for (const auto& tail : tails) {
        // A null entry ends the check at once, so later tails go unchecked until it is filled.
        if (!tail) {
            problems.emplace_back("m_rule.tailRule has an empty entry");
            return;
        }
        tail->Validate(problems);
    }
}

bool EffectDirection_SkyRocketBase_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                      const EffectRenderers& effectRendererAdditive,
                                                      const InitParam& initParam) {
    return ConstructRocket(effectRendererDecal, effectRendererAdditive, initParam, [&] {
        EffectDirection_SkyRocketMultiLayer_Builder::InitParam layers(initParam.m_layerCount,
                                                                      initParam.m_particleCount);
        // The burst takes only the additive set; the decal set goes to ConstructRocket alone.
        return m_fireworks.Construct(effectRendererAdditive, layers);
    });
}

DEFINE_COMPONENT(EffectDirection_SkyRocketBase) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_initParam, m_rule);
}

}  // namespace tw
