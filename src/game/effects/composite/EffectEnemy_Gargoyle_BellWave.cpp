/*
 * Spreads growing waves and throws sparks from one point, using a smoke tracer for the waves and a
 * spark line emitter for the sparks. Construct creates a rule for each and sets the values that do
 * not depend on size. The first request of a run fills in the rest from the designer's rule, and
 * every request passes the position on before starting both parts.
 */
#include "game/effects/composite/EffectEnemy_Gargoyle_BellWave.h"

#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Gargoyle_BellWave_Builder::Construct(const EffectRenderers& effectRenderer, int waveCount,
                                                      int sparkCount) {
    if (effectRenderer.empty()) return false;
    m_smokeRule = std::make_shared<SmokeTracerRule>();
    SmokeTracerRule& wave = *m_smokeRule;
    // Zero birth size, radius and speed hold for good, so a wave starts as nothing at the centre
    // and grows in place.
    wave.birthSize = {0, 0};
    wave.birthRadius = {0, 0};
    wave.speed = {0, 0};
    wave.rotSpeed = RangeF{0, 0};
    wave.lifeSpanSec = 0;
    wave.notFadeFlg = false;
    if (!ConstructWithRule(m_smoke, m_smokeRule, effectRenderer, EffectSmokeTracerBuilder::InitParam(waveCount)))
        return false;

    m_sparkRule = std::make_shared<SparkLineRule>();
    SparkLineRule& spark = *m_sparkRule;
    // The count is a divisor here: 20 sparks give a rate of 0.05.
    spark.birthRate = 1.0f / static_cast<float>(sparkCount);
    spark.birthRadiusRange = {0, 0};
    spark.birthRotRange = {-180, 180};
    spark.accelerationRate = -1;
    if (!ConstructWithRule(m_spark, m_sparkRule, effectRenderer, SparkLineInitParam(sparkCount))) return false;

    // Kept for Request, which scales the life of a wave by it.
    m_smokeCount = waveCount;
    return true;
}

bool EffectEnemy_Gargoyle_BellWave_Builder::Request() {
    if (!m_rule || !m_smokeRule || !m_sparkRule) return false;
    if (!m_isAlive) {
        // Sizes and colours hold for the whole run.
        const Rule& rule = *m_rule;
        const float s = rule.size;
        SmokeTracerRule& wave = *m_smokeRule;
        wave.deadSize = {s * 0.8f, s * 1.2f};
        // More waves live longer: a unit of 0.5 s with 3 waves gives each 1.5 s.
        wave.lifeSpanSec = rule.unitLifeSpanSec * static_cast<float>(m_smokeCount);
        wave.UV = rule.waveUVRect;
        wave.color = rule.waveColor;

        // A spark covers about twice the size in its life, before gravity and slowing.
        SparkLineRule& spark = *m_sparkRule;
        // Must be set before the velocity and gravity below, which divide by it.
        spark.lifeSpanSec = {0.3f, 0.35f};
        spark.width = {s * 0.025f * 0.8f, s * 0.05f * 1.2f};
        // Each bound is paired with its own life, so the faster speed goes with the shorter one.
        // At size 1, about 6.67 over 0.3 s and 5.71 over 0.35 s both cover 2.
        spark.velocity = {s * 2 / spark.lifeSpanSec.min, s * 2 / spark.lifeSpanSec.max};
        spark.velocityDif = {0.1f, 0.2f};
        spark.gravity = {s * 4 / spark.lifeSpanSec.min, s * 4 / spark.lifeSpanSec.max};
        spark.uv = rule.sparkUVRect;
        spark.color = rule.sparkColor;
    }
    m_smoke.SetPos(m_pos);
    m_smoke.Request();
    m_spark.SetPos(m_pos);
    m_spark.Request();
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Gargoyle_BellWave) {
    SETTINGS(m_waveCount, m_sparkCount, m_rule);
}

bool EffectEnemy_Gargoyle_BellWave::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_waveCount, m_sparkCount);
}

void EffectEnemy_Gargoyle_BellWave::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
