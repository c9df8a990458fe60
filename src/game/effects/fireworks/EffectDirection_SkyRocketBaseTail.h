// A rising rocket drawn as a flicker of flash particles at its head and a trail of smoke puffs behind it. The head
// flies from the first locator to the second within a fixed time; once it has arrived no more puffs or flashes are
// added, and the effect ends when the last of them has faded.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"

namespace tw {

struct SkyRocketSmokeTailRule {
    /// Seconds of the flight.
    float lifeSpanSec = 1;
    float ragLevel = 0;
    float flashWidth = 0;
    float flashHeight = 0;
    /// The size unit of the puffs.
    float smokeSize = 0;
    /// The life of one puff.
    float smokeCycleSpanSec = 1;
    std::vector<std::shared_ptr<UVRect>> flashUVRect;
    std::vector<ColorSet> flashColor;
    std::vector<std::shared_ptr<UVRect>> smokeUVRect;
    std::vector<ColorSet> smokeColor;
    FIELDS(lifeSpanSec, ragLevel, flashWidth, flashHeight, smokeSize, smokeCycleSpanSec, flashUVRect, flashColor,
           smokeUVRect, smokeColor);
};

class EffectDirection_SkyRocketBaseTail_Builder
    : public SkyRocketRise<SkyRocketSmokeTailRule, EffectSmokeTracerBuilder>,
      public SingleRenderers<EffectDirection_SkyRocketBaseTail_Builder> {
public:
    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                   int flashPtclCount, int smokeCount);
    using SingleRenderers<EffectDirection_SkyRocketBaseTail_Builder>::Construct;

    /// False while a flight runs.
    bool Request() override;

    const EffectSmokeTracerBuilder& Smoke() const { return m_trail; }

private:
    std::shared_ptr<SmokeTracerRule> m_smokeRule = std::make_shared<SmokeTracerRule>();
};

/// From locator 0 to locator 1.
class EffectDirection_SkyRocketBaseTail : public RuledComposite<EffectDirection_SkyRocketBaseTail_Builder, 2, true> {
    COMPONENT(EffectDirection_SkyRocketBaseTail, RuledComposite);

public:
    bool Request() override { return !m_isAlive && CompositeEffect::Request(); }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0), LocatorPos(1)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
    int m_flashPtclCount = 4;
    int m_smokeCount = 12;
};

}  // namespace tw
