// A hand-held sparkler at a locator. Its fire swells, burns steadily and dies down, throwing drooping sparks and small
// twinkles round a glowing core; then the bead drops to the ground, still glowing as it falls, and goes out. It
// follows its locator while it burns and tells how strongly a light beside it should shine.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/OneShotFirework.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

class EffectDirection_Sparklers_Builder : public EffectBuilderBase,
                                          public SingleRenderers<EffectDirection_Sparklers_Builder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        static constexpr int DEFAULT_LINE_COUNT = 16;
        static constexpr int DEFAULT_SPARKLE_COUNT = 8;
        static constexpr int DEFAULT_CORE_COUNT = 4;
        int m_lineCount = DEFAULT_LINE_COUNT;
        int m_sparkleCount = DEFAULT_SPARKLE_COUNT;
        int m_coreCount = DEFAULT_CORE_COUNT;
        FIELDS(m_lineCount, m_sparkleCount, m_coreCount);

        InitParam() = default;
        InitParam(int lineCount, int sparkleCount, int coreCount)
            : m_lineCount(lineCount), m_sparkleCount(sparkleCount), m_coreCount(coreCount) {}
    };

    struct Rule {
        /// The nominal size of the fire.
        float basicSize = 0;
        float lineWidthScale = 1;
        float sparkleSizeScale = 1;
        float coreSizeScale = 1;
        /// Seconds of the swelling, the steady burn and the dying down.
        float lifeSpanSecIntro = 0;
        float lifeSpanSecThis = 0;
        float lifeSpanSecLast = 0;
        /// The world height below which the falling bead stops glowing.
        float groundHeight = 0;
        /// The bead's fall grows by this times the frame time every frame.
        float gravity = 1;
        std::vector<std::shared_ptr<UVRect>> lineUVRect;
        std::vector<ColorSet> lineColor;
        std::vector<std::shared_ptr<UVRect>> sparkleUVRect;
        std::vector<ColorSet> sparkleColor;
        std::vector<std::shared_ptr<UVRect>> coreUVRect;
        std::vector<ColorSet> coreColor;
        FIELDS(basicSize, lineWidthScale, sparkleSizeScale, coreSizeScale, lifeSpanSecIntro, lifeSpanSecThis,
               lifeSpanSecLast, groundHeight, gravity, lineUVRect, lineColor, sparkleUVRect, sparkleColor, coreUVRect,
               coreColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectDirection_Sparklers_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    Vector3 GetPos() const { return m_pos; }
    /// 0 to 1: rising while the fire swells, 1 while it burns, falling as it dies, 0 once the bead drops.
    float GetLightPowerRate() const;

    /// False while it burns.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const SparkLine2DRule& LineRule() const { return *m_lineRule; }
    const EffectEasyParticleRule& SparkleRule() const { return *m_sparkleRule; }
    const EffectEasyParticle_2DBase_Builder& Core() const { return m_core; }
    Vector3 BeadPos() const { return m_posWork; }

private:
    /// The spark lines' width, speed and pull and the twinkles' reach for a fire of strength k.
    void Spread(float k);
    void SizeSparkles(float t);
    void Emit();

    EffectSparkLine2DBuilder m_line;
    std::shared_ptr<SparkLine2DRule> m_lineRule = std::make_shared<SparkLine2DRule>();
    EffectEasyParticle_2DBase_Builder m_sparkle;
    std::shared_ptr<EffectEasyParticleRule> m_sparkleRule = std::make_shared<EffectEasyParticleRule>();
    EffectEasyParticle_2DBase_Builder m_core;
    std::shared_ptr<EffectEasyParticleRule> m_coreRule = std::make_shared<EffectEasyParticleRule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_posWork{0};
    float m_speed = 0;
    float m_lifeSpanRateIntro = 0;
    float m_lifeSpanRateThis = 0;
    float m_lifeSpanRateLast = 0;
    bool m_constructed = false;
};

class EffectDirection_Sparklers : public RuledFirework<EffectDirection_Sparklers_Builder> {
    COMPONENT(EffectDirection_Sparklers, RuledFirework);

public:
    float GetLightPowerRate() const { return m_builder.GetLightPowerRate(); }

protected:
    /// The sparkler follows its locator in every frame of its burn.
    void StepBuilder() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

}  // namespace tw
