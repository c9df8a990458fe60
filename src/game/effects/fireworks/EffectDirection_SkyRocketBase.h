// A firework rocket: launched from a random point near its locator, it rises along a wavering curve to a random
// height and bursts there into a layered firework, lighting the scene while the burst is young.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketMultiLayer.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"
#include "game/effects/fireworks/SkyRocketLauncher.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

class EffectDirection_SkyRocketBase_Builder : public SkyRocketLauncher<EffectDirection_SkyRocketMultiLayer_Builder>,
                                              public SingleRenderers<EffectDirection_SkyRocketBase_Builder> {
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
    using SingleRenderers<EffectDirection_SkyRocketBase_Builder>::Construct;

    const EffectDirection_SkyRocketMultiLayer_Builder& Fireworks() const { return m_fireworks; }

protected:
    Color FlashColorOf(const BurstRule& rule) const override { return rule.flashColor; }
};

/// What a rocket rule must hold to fly: a tail rule and a burst rule at least, each one usable.
void ValidateSkyRocketRules(const std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>>& tails,
                            std::vector<std::string>& problems);

/// A rocket from near locator 0; it needs a second locator, which it never reads. `BuilderT` is a launcher, and the
/// rocket checks each of its burst rules by ValidateBurst.
template <class BuilderT>
class SkyRocketEffect : public RuledComposite<BuilderT, 2, true> {
public:
    using BurstRule = typename BuilderT::BurstRule;
    using BurstParam = typename BuilderT::BurstParam;

    const BurstParam& GetBurst() const { return this->m_builder.GetBurst(); }

protected:
    bool ConstructBuilder(const EffectRenderers&) override {
        const RendererSets sets = this->FindRendererSets(m_materialDecal, m_materialAdditive);
        if (!sets.complete() || !this->m_builder.Construct(sets.decal, sets.additive, m_initParam)) return false;
        this->m_builder.SetRule(this->m_rule);
        return true;
    }
    void Pose() override { this->m_builder.SetPos(this->LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        ValidateMaterials(m_materialDecal, problems);
        ValidateMaterials(m_materialAdditive, problems);
        if (!this->m_rule) {
            problems.emplace_back("m_rule is missing");
            return;
        }
        ValidateSkyRocketRules(this->m_rule->tailRule, problems);
        if (this->m_rule->fireworksRule.empty()) problems.emplace_back("m_rule.fireworksRule needs a rule");
        for (const auto& burst : this->m_rule->fireworksRule) {
            if (!burst) {
                problems.emplace_back("m_rule.fireworksRule has an empty entry");
                return;
            }
            ValidateBurst(*burst, problems);
        }
        if (m_initParam.m_flashPtclCount < 1 || m_initParam.m_lineHistoryCount < 1) {
            problems.emplace_back("m_initParam needs a flash particle and a trail point at least");
        }
    }
    virtual void ValidateBurst(const BurstRule& burst, std::vector<std::string>& problems) const = 0;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
    typename BuilderT::InitParam m_initParam;
};

class EffectDirection_SkyRocketBase : public SkyRocketEffect<EffectDirection_SkyRocketBase_Builder> {
    COMPONENT(EffectDirection_SkyRocketBase, SkyRocketEffect);

public:
    /// The rule that the builder shares; a change reaches the next rocket.
    Rule& GetRule() { return *m_rule; }

protected:
    void ValidateBurst(const BurstRule& burst, std::vector<std::string>& problems) const override {
        burst.Validate(std::max(m_initParam.m_layerCount, 1), problems);
    }
};

}  // namespace tw
