// The gargoyle's bell ringing at the locator: a steady train of waves that swell in place from nothing, one more
// every interval and always the same number spreading, and a spray of short sparks flying every way.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectEnemy_Gargoyle_BellWave_Builder : public PartsBuilder<EffectEnemy_Gargoyle_BellWave_Builder>,
                                              public SingleRenderers<EffectEnemy_Gargoyle_BellWave_Builder> {
public:
    struct Rule {
        /// What a wave swells to, and the scale of the sparks.
        float size = 0;
        /// Seconds between two waves.
        float unitLifeSpanSec = 0;
        std::vector<std::shared_ptr<UVRect>> waveUVRect;
        std::vector<ColorSet> waveColor;
        std::vector<std::shared_ptr<UVRect>> sparkUVRect;
        std::vector<ColorSet> sparkColor;
        FIELDS(size, unitLifeSpanSec, waveUVRect, waveColor, sparkUVRect, sparkColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int waveCount, int sparkCount);
    using SingleRenderers<EffectEnemy_Gargoyle_BellWave_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    bool Request() override;

    const EffectSmokeTracerBuilder& Waves() const { return m_smoke; }
    const EffectSparkLineBuilder& Sparks() const { return m_spark; }
    const SmokeTracerRule& WaveRule() const { return *m_smokeRule; }
    const SparkLineRule& SparkRule() const { return *m_sparkRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_smoke, m_spark); }

    EffectSmokeTracerBuilder m_smoke;
    std::shared_ptr<SmokeTracerRule> m_smokeRule;
    EffectSparkLineBuilder m_spark;
    std::shared_ptr<SparkLineRule> m_sparkRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    int m_smokeCount = 0;
};

class EffectEnemy_Gargoyle_BellWave : public RuledComposite<EffectEnemy_Gargoyle_BellWave_Builder, 1, false> {
    COMPONENT(EffectEnemy_Gargoyle_BellWave, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_waveCount = 1;
    int m_sparkCount = 1;
};

}  // namespace tw
