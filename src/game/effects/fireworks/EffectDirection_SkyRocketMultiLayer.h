// The burst of a firework: rings of flat glowing particles that fly out at once from one point, each ring faster and
// with larger particles than the one inside it, all tinted by one colour drawn for the whole burst.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/OneShotFirework.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

class EffectDirection_SkyRocketMultiLayer_Builder
    : public EffectBuilderBase,
      public SingleRenderers<EffectDirection_SkyRocketMultiLayer_Builder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        static constexpr int DEFAULT_LAYER_COUNT = 4;
        int m_layerCount = DEFAULT_LAYER_COUNT;
        /// Particles of each layer; none gives 8, 12, 16... from the inside out.
        std::optional<std::vector<int>> m_particleCount;
        FIELDS(m_layerCount, m_particleCount);

        InitParam() = default;
        explicit InitParam(int layerCount) : m_layerCount(layerCount) {}
        InitParam(int layerCount, std::optional<std::vector<int>> particleCount)
            : m_layerCount(layerCount), m_particleCount(std::move(particleCount)) {}
    };

    struct Rule {
        struct LayerOption {
            float ptclScale = 1;
            bool isBlink = false;
            RangeF blinkSpanSec;
            std::vector<ColorSet> color;
            std::vector<std::shared_ptr<UVRect>> uvRect;
            FIELDS(ptclScale, isBlink, blinkSpanSec, color, uvRect);
        };

        /// The size unit: speeds and sizes are in fifths of it.
        float basicSize = 0;
        /// The life of every particle.
        float lifeSpanSec = 1;
        /// One of these tints the whole burst.
        std::vector<Color> colorScale;
        /// Not drawn here: the sky rocket lights the scene with it.
        Color flashColor;
        /// One for each layer, innermost first.
        std::vector<LayerOption> layerOption;
        FIELDS(basicSize, lifeSpanSec, colorScale, flashColor, layerOption);

        /// What keeps a rule from bursting in that many layers: a missing tint, layer, picture or colour.
        void Validate(int layerCount, std::vector<std::string>& problems) const;
    };

    /// Writes the counts that it uses back into `initParam`: at least one layer, and one particle in each.
    bool Construct(const EffectRenderers& effectRenderer, InitParam& initParam);
    using SingleRenderers<EffectDirection_SkyRocketMultiLayer_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False while a burst runs, and for a rule that lacks a layer or a tint.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    const EffectEasyParticle_2DBase_Builder& Layer(int i) const { return m_layers[i]->kit; }
    const EffectEasyParticleRule& LayerRule(int i) const { return *m_layers[i]->rule; }

private:
    struct Ring {
        EffectEasyParticle_2DBase_Builder kit;
        std::shared_ptr<EffectEasyParticleRule> rule = std::make_shared<EffectEasyParticleRule>();
    };

    std::vector<std::unique_ptr<Ring>> m_layers;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

/// A burst on its own at locator 0.
class EffectDirection_SkyRocketMultiLayer : public RuledFirework<EffectDirection_SkyRocketMultiLayer_Builder> {
    COMPONENT(EffectDirection_SkyRocketMultiLayer, RuledFirework);

public:
    using InitParam = EffectDirection_SkyRocketMultiLayer_Builder::InitParam;

protected:
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

}  // namespace tw
