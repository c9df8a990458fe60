// A firework burst of one ring: every particle flies out at once from the locator, blinking, slowing down and falling,
// and the effect ends when the last one has died.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectDirection_SkyRocketBaseFireworks_Builder
    : public PartsBuilder<EffectDirection_SkyRocketBaseFireworks_Builder>,
      public SingleRenderers<EffectDirection_SkyRocketBaseFireworks_Builder> {
public:
    struct Rule {
        /// The spread of the burst.
        float size = 0;
        /// The longest life of a particle.
        float lifeSpanSec = 1;
        float flashWidth = 0;
        float flashHeight = 0;
        float flashGravity = 0;
        std::vector<std::shared_ptr<UVRect>> flashUVRect;
        std::vector<ColorSet> flashColor;
        FIELDS(size, lifeSpanSec, flashWidth, flashHeight, flashGravity, flashUVRect, flashColor);
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                   int flashPtclCount);
    using SingleRenderers<EffectDirection_SkyRocketBaseFireworks_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False while a burst runs.
    bool Request() override;

    const EffectEasyParticle_2DBase_Builder& Flash() const { return m_flash; }
    const EffectEasyParticleRule& FlashRule() const { return *m_flashRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_flash); }

    EffectEasyParticle_2DBase_Builder m_flash;
    std::shared_ptr<EffectEasyParticleRule> m_flashRule = std::make_shared<EffectEasyParticleRule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    bool m_constructed = false;
};

class EffectDirection_SkyRocketBaseFireworks
    : public CompositeEffectOf<EffectDirection_SkyRocketBaseFireworks_Builder> {
    COMPONENT(EffectDirection_SkyRocketBaseFireworks, CompositeEffectOf);

public:
    using Rule = EffectDirection_SkyRocketBaseFireworks_Builder::Rule;

    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return true; }
    /// False while a burst runs.
    bool Request() override { return !m_isAlive && CompositeEffect::Request(); }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
    int m_flashPtclCount = 32;
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw
