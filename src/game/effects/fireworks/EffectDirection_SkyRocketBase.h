// A firework rocket: launched from a random point near its locator, it rises along a wavering curve to a random
// height and bursts there into a layered firework, lighting the scene while the burst is young.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketMultiLayer.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"
#include "game/effects/fireworks/SkyRocketLauncher.h"

namespace tw {

class EffectDirection_SkyRocketBase_Builder : public SkyRocketLauncher<EffectDirection_SkyRocketMultiLayer_Builder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_layerCount = 0;
        std::vector<int> m_particleCount;
        int m_flashPtclCount = 0;
        int m_lineVertexCount = 0;
        int m_lineHistoryCount = 0;
        FIELDS(m_layerCount, m_particleCount, m_flashPtclCount, m_lineVertexCount, m_lineHistoryCount);

        InitParam() = default;
        InitParam(int layerCount, std::vector<int> particleCount, int flashPtclCount, int lineVertexCount,
                  int lineHistoryCount)
            : m_layerCount(layerCount),
              m_particleCount(std::move(particleCount)),
              m_flashPtclCount(flashPtclCount),
              m_lineVertexCount(lineVertexCount),
              m_lineHistoryCount(lineHistoryCount) {}
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                   const InitParam& initParam);
    bool Construct(const Ref<EffectMeshRenderer>& effectRendererDecal,
                   const Ref<EffectMeshRenderer>& effectRendererAdditive, const InitParam& initParam);

    const EffectDirection_SkyRocketMultiLayer_Builder& Fireworks() const { return m_fireworks; }

protected:
    Color FlashColorOf(const BurstRule& rule) const override { return rule.flashColor; }
};

/// A rocket from near locator 0; it needs a second locator, which it never reads.
class EffectDirection_SkyRocketBase : public CompositeEffectOf<EffectDirection_SkyRocketBase_Builder> {
    COMPONENT(EffectDirection_SkyRocketBase, CompositeEffectOf);

public:
    using Rule = EffectDirection_SkyRocketBase_Builder::Rule;
    using BurstParam = EffectDirection_SkyRocketBase_Builder::BurstParam;

    int GetLocatorCount() const override { return 2; }
    bool IsOneShotType() const override { return true; }
    const BurstParam& GetBurst() const { return m_builder.GetBurst(); }
    /// The rule that the builder shares; a change reaches the next rocket.
    Rule& GetRule() { return *m_rule; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
    EffectDirection_SkyRocketBase_Builder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
};

/// What a rocket rule must hold to fly: a tail rule and a burst rule at least, each one usable.
void ValidateSkyRocketRules(const std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>>& tails,
                            std::vector<std::string>& problems);

}  // namespace tw
