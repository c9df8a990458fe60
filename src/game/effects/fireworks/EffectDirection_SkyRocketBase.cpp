#include "game/effects/fireworks/EffectDirection_SkyRocketBase.h"

#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

void ValidateSkyRocketRules(const std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>>& tails,
                            std::vector<std::string>& problems) {
    if (tails.empty()) problems.emplace_back("m_rule.tailRule needs a rule");
    for (const auto& tail : tails) {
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
    // Nothing of the rocket is drawn with the decal set; it only has to be there.
    if (effectRendererDecal.empty() || effectRendererAdditive.empty()) return false;
    if (!m_tail.Construct(effectRendererAdditive, initParam.m_flashPtclCount, initParam.m_lineVertexCount,
                          initParam.m_lineHistoryCount)) {
        return false;
    }
    EffectDirection_SkyRocketMultiLayer_Builder::InitParam layers(initParam.m_layerCount, initParam.m_particleCount);
    if (!m_fireworks.Construct(effectRendererAdditive, layers)) return false;
    m_burstParam = {};
    m_constructed = true;
    return true;
}

bool EffectDirection_SkyRocketBase_Builder::Construct(const Ref<EffectMeshRenderer>& effectRendererDecal,
                                                      const Ref<EffectMeshRenderer>& effectRendererAdditive,
                                                      const InitParam& initParam) {
    if (!effectRendererDecal || !effectRendererAdditive) return false;
    return Construct(EffectRenderers{effectRendererDecal}, EffectRenderers{effectRendererAdditive}, initParam);
}

DEFINE_COMPONENT(EffectDirection_SkyRocketBase) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_initParam, m_rule);
}

bool EffectDirection_SkyRocketBase::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialAdditive);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_initParam)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

void EffectDirection_SkyRocketBase::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialAdditive, problems);
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    ValidateSkyRocketRules(m_rule->tailRule, problems);
    if (m_rule->fireworksRule.empty()) problems.emplace_back("m_rule.fireworksRule needs a rule");
    for (const auto& burst : m_rule->fireworksRule) {
        if (!burst) {
            problems.emplace_back("m_rule.fireworksRule has an empty entry");
            return;
        }
        burst->Validate(std::max(m_initParam.m_layerCount, 1), problems);
    }
    if (m_initParam.m_flashPtclCount < 1 || m_initParam.m_lineHistoryCount < 1) {
        problems.emplace_back("m_initParam needs a flash particle and a trail point at least");
    }
}

}  // namespace tw
