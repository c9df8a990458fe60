// A firework rocket: launched from a random point near its locator, it rises along a wavering curve to a random
// height and bursts there into a layered firework. While the burst is young the rocket publishes a small record of it
// (place, size, colour and remaining life) by which its owner can light the scene.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketMultiLayer.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"

namespace tw {

class EffectDirection_SkyRocketBase_Builder : public EffectBuilderBase {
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

    struct Rule {
        /// The box round the launch centre in which a rocket starts.
        Vector3 birthRange{0};
        /// Degrees of tilt from the vertical.
        RangeF birthAngle;
        /// The length of the flight.
        RangeF burstHeight;
        std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>> tailRule;
        std::vector<std::shared_ptr<EffectDirection_SkyRocketMultiLayer_Builder::Rule>> fireworksRule;
        FIELDS(birthRange, birthAngle, burstHeight, tailRule, fireworksRule);
    };

    /// A burst as a light sees it. Only the builder writes it.
    struct BurstParam {
        /// From the burst until its record runs out.
        bool isAlive = false;
        Vector3 pos{0};
        float size = 0;
        float lifeSpanSec = 0;
        /// 1 at the burst, falling to 0.
        float lifeSpanRate = 0;
        Color flashColor = Color::Clear();
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                   const InitParam& initParam);
    bool Construct(const Ref<EffectMeshRenderer>& effectRendererDecal,
                   const Ref<EffectMeshRenderer>& effectRendererAdditive, const InitParam& initParam);
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// The same record for the builder's whole life.
    const BurstParam& GetBurst() const { return m_burstParam; }

    /// Launches a rocket; false while one is up.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const EffectDirection_SkyRocketTail_Builder& Tail() const { return m_tail; }
    const EffectDirection_SkyRocketMultiLayer_Builder& Fireworks() const { return m_fireworks; }

private:
    EffectDirection_SkyRocketTail_Builder m_tail;
    EffectDirection_SkyRocketMultiLayer_Builder m_fireworks;
    BurstParam m_burstParam;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    bool m_constructed = false;
};

/// A rocket from near locator 0; it needs a second locator, which it never reads.
class EffectDirection_SkyRocketBase : public CompositeEffect {
    COMPONENT(EffectDirection_SkyRocketBase, CompositeEffect);

public:
    using Rule = EffectDirection_SkyRocketBase_Builder::Rule;
    using BurstParam = EffectDirection_SkyRocketBase_Builder::BurstParam;

    int GetLocatorCount() const override { return 2; }
    bool IsOneShotType() const override { return true; }
    const BurstParam& GetBurst() const { return m_builder.GetBurst(); }
    /// The rule that the builder shares; a change reaches the next rocket.
    Rule& GetRule() { return *m_rule; }
    const EffectDirection_SkyRocketBase_Builder& GetBuilder() const { return m_builder; }

protected:
    EffectBuilderBase& Builder() override { return m_builder; }
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void StepBuilder() override { m_builder.Update(); }
    void DestBuilder() override { m_builder.Dest(); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectDirection_SkyRocketBase_Builder m_builder;
    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
    EffectDirection_SkyRocketBase_Builder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
};

/// What a rocket rule must hold to fly: a tail rule and a burst rule at least, each one usable.
void ValidateSkyRocketRules(const std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>>& tails,
                            std::vector<std::string>& problems);

}  // namespace tw
