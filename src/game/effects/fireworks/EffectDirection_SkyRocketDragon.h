// A ground firework, the "dragon": for a fixed time it throws sparks upward from its locator round a glowing core of
// small particles, wrapped in rising shells. It swells in at the start and dies down at the end, every size follows
// one height, and it tells how strongly a light beside it should shine.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/fireworks/OneShotFirework.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

class EffectDirection_SkyRocketDragon_Builder : public EffectBuilderBase,
                                                public SingleRenderers<EffectDirection_SkyRocketDragon_Builder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        static constexpr int DEFAULT_SPARK_COUNT = 64;
        static constexpr int DEFAULT_PARTICLE_COUNT = 32;
        static constexpr int DEFAULT_SHOCKWAVE_RING_COUNT = 4;
        static constexpr int DEFAULT_SHOCKWAVE_VERTEX_COUNT = 8;
        int m_sparkCount = DEFAULT_SPARK_COUNT;
        int m_particleCount = DEFAULT_PARTICLE_COUNT;
        int m_shockwaveRingCount = DEFAULT_SHOCKWAVE_RING_COUNT;
        int m_shockwaveVertexCount = DEFAULT_SHOCKWAVE_VERTEX_COUNT;
        FIELDS(m_sparkCount, m_particleCount, m_shockwaveRingCount, m_shockwaveVertexCount);

        InitParam() = default;
        InitParam(int sparkCount, int particleCount, int shockwaveRingCount, int shockwaveVertexCount)
            : m_sparkCount(sparkCount),
              m_particleCount(particleCount),
              m_shockwaveRingCount(shockwaveRingCount),
              m_shockwaveVertexCount(shockwaveVertexCount) {}
    };

    struct Rule {
        /// The size unit: sizes and speeds are in fifths of it.
        float height = 0;
        /// How long it plays.
        float lifeSpanSec = 1;
        /// The share of the life over which it swells in, and again over which it dies down.
        float fadeRate = 0.1f;
        std::vector<ColorSet> sparkColor;
        std::vector<std::shared_ptr<UVRect>> sparkUVRect;
        std::vector<ColorSet> particleColor;
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        ColorSet shockwaveColor;
        std::shared_ptr<UVRect> shockwaveUVRect;
        int shockwaveUVRectRepeatCount = 0;
        FIELDS(height, lifeSpanSec, fadeRate, sparkColor, sparkUVRect, particleColor, particleUVRect, shockwaveColor,
               shockwaveUVRect, shockwaveUVRectRepeatCount);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectDirection_SkyRocketDragon_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// 0 to 1: up over the first quarter of the play, 1 through the middle, down over the last quarter.
    float GetLightPowerRate() const;

    /// False while it plays.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float LifeSpanRate() const { return m_lifeSpanRate; }
    const SparkLineRule& SparkRule() const { return *m_sparkRule; }
    const SphereShockwaveCustomRule& ShockwaveRule() const { return *m_shockwaveRule; }

private:
    EffectSparkLineBuilder m_spark;
    std::shared_ptr<SparkLineRule> m_sparkRule = std::make_shared<SparkLineRule>();
    EffectEasyParticle_Base_Builder m_particle;
    std::shared_ptr<EffectEasyParticleRule> m_particleRule = std::make_shared<EffectEasyParticleRule>();
    EffectSphereShockwaveCustomBuilder m_shockwave;
    std::shared_ptr<SphereShockwaveCustomRule> m_shockwaveRule = std::make_shared<SphereShockwaveCustomRule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    float m_lifeSpanRate = 0;
    bool m_constructed = false;
};

class EffectDirection_SkyRocketDragon : public RuledFirework<EffectDirection_SkyRocketDragon_Builder> {
    COMPONENT(EffectDirection_SkyRocketDragon, RuledFirework);

public:
    float GetLightPowerRate() const { return m_builder.GetLightPowerRate(); }

protected:
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

}  // namespace tw
