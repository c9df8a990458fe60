/*
 * Plays one bite as three billboard quads and a burst of sparks, timed by two rates that fall from
 * 1. Request arms the quads and fills in the size-dependent part of the spark rule; Update then
 * draws from the rates before it steps them. The life rate closes the fangs during its first half,
 * and its passing 0.5 starts the sparks and the second rate, which drives the ring.
 */
#include "game/effects/composite/EffectEnemy_Skeleton_Fang.h"

#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Skeleton_Fang_Builder::Construct(const EffectRenderers& effectRenderer, int sparkCount) {
    if (effectRenderer.empty()) return false;
    if (!m_primBillboard.Construct(effectRenderer, 3)) return false;
    m_sparkRule = std::make_shared<SparkLine2DRule>();
    SparkLine2DRule& spark = *m_sparkRule;
    spark.birthRate = 1;
    spark.velocityDif = {0.2f, 0.1f};
    spark.accelerationRate = -1;
    spark.lifeSpanSec = {0.3f, 0.3f};
    return ConstructWithRule(m_spark, m_sparkRule, effectRenderer, SparkLineInitParam(sparkCount));
}

bool EffectEnemy_Skeleton_Fang_Builder::Request() {
    if (m_isAlive || !m_rule || !m_sparkRule) return false;
    const Rule& rule = *m_rule;
    const float b = rule.baseSize;
    m_primBillboard.SetCenter(m_pos);
    for (const int fang : {kUpperFang, kLowerFang}) {
        m_primBillboard.SetColor(fang, rule.fangColor);
        m_primBillboard.SetUV(fang, rule.fangUVRect);
    }
    // Update leaves the ring alone until the fangs have met, so it has to start with no size and
    // no alpha.
    m_primBillboard.SetWidth(kRing, 0);
    m_primBillboard.SetHeight(kRing, 0);
    m_primBillboard.SetUV(kRing, rule.shockwaveUVRect);
    m_primBillboard.SetAlpha(kRing, 0);
    m_primBillboard.SetEnabled(true);

    SparkLine2DRule& spark = *m_sparkRule;
    spark.birthRadiusRange = {0.5f * b, 0.5f * b};
    spark.width = {0.05f * b, 0.05f * b};
    // Speed is distance over life, here 2 to 3 base sizes within one life: a baseSize of 1.5 and a
    // life of 0.3 give 10 to 15.
    spark.velocity = {2 * b / spark.lifeSpanSec.min, 3 * b / spark.lifeSpanSec.max};
    spark.gravity = spark.velocity;
    spark.uv = rule.sparkUVRect;
    spark.color = rule.sparkColor;

    m_lifeSpanRate = 1;
    m_shockwaveLifeSpanRate = 0;
    m_isAlive = true;
    return true;
}

void EffectEnemy_Skeleton_Fang_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float r = m_lifeSpanRate;
    const float h = rule.baseSize * rule.heightScale;
    const float w = rule.baseSize * rule.widthScale;
    const Vector3 up(0, 1, 0);

    // The fangs fade in over the first tenth of the bite and close in along a quadratic path while they grow.
    const float t = 2 * (r - 0.5f);
    // t runs from 1 to 0 while r falls from 1 to 0.5. The upper fang's offset goes from 2h to 0.5h
    // and the size factor g from 0 to 1.25; at r = 0.75, t is 0.5, u is 0.25, the offset is 0.875h
    // and g is about 1.17.
    if (t > 0) {
        const float a = r > 0.9f ? (1 - r) / 0.1f : 1;
        const float u = t * t;
        const Color color = rule.fangColor.WithAlpha(rule.fangColor.a * a);
        const float g = (1 - u * u) * 1.25f;
        m_primBillboard.SetPos(kUpperFang, up * (u * h * 1.5f + h * 0.5f));
        m_primBillboard.SetPos(kLowerFang, -up * (u * (h / 1.5f) * 1.5f + (h / 1.5f) * 0.5f));
        m_primBillboard.SetColor(kUpperFang, color);
        m_primBillboard.SetColor(kLowerFang, color);
        m_primBillboard.SetWidth(kUpperFang, w * g);
        m_primBillboard.SetHeight(kUpperFang, h * g);
        // A negative height mirrors the lower fang top to bottom.
        m_primBillboard.SetWidth(kLowerFang, (w / 1.5f) * g);
        m_primBillboard.SetHeight(kLowerFang, -(h / 1.5f) * g);
    } else {
        // These are the values the closing path reaches at u = 0, so the fangs stay shut without a
        // jump.
        m_primBillboard.SetPos(kUpperFang, up * h * 0.5f);
        m_primBillboard.SetPos(kLowerFang, -up * (h / 1.5f) * 0.5f);
        m_primBillboard.SetWidth(kUpperFang, w * 1.25f);
        m_primBillboard.SetHeight(kUpperFang, h * 1.25f);
        m_primBillboard.SetWidth(kLowerFang, (w / 1.5f) * 1.25f);
        m_primBillboard.SetHeight(kLowerFang, -(h / 1.5f) * 1.25f);
    }

    bool ring = false;
    const float s = m_shockwaveLifeSpanRate;
    if (s > 0) {
        // The ring opens from nothing towards 2.5 base sizes and keeps its full alpha until s
        // drops below 0.5; at s = 0.25 it is 1.875 base sizes wide at half alpha.
        const float size = rule.baseSize * 2.5f * (1 - s);
        m_primBillboard.SetWidth(kRing, size);
        m_primBillboard.SetHeight(kRing, size);
        m_primBillboard.SetColor(kRing, rule.shockwaveColor.WithAlpha(rule.shockwaveColor.a * std::min(1.0f, 2 * s)));
        m_shockwaveLifeSpanRate -= EffectHelper::GetRateDelta(0.2f);
        ring = m_shockwaveLifeSpanRate >= 0;
    }
    m_primBillboard.Update();
    m_spark.Update();

    m_lifeSpanRate -= EffectHelper::GetRateDelta(rule.lifeSpanSec);
    const bool biting = m_lifeSpanRate >= 0;
    // r is the rate before this frame's step, so the crossing of 0.5 is seen in one frame of a
    // bite, however long the step.
    if (r >= 0.5f && m_lifeSpanRate < 0.5f) {
        // The fangs meet: every spark bursts out at once and the ring starts.
        m_spark.SetCenterPos(m_pos);
        m_spark.Request();
        m_shockwaveLifeSpanRate = 1;
    }
    // With a short life the ring and the sparks outlast the fangs, so the end of the life alone
    // must not end the effect.
    if (!biting && !ring && !m_spark.IsAlive()) Kill();
}

bool EffectEnemy_Skeleton_Fang_Builder::Kill() {
    if (!m_isAlive) return false;
    m_lifeSpanRate = 0;
    m_shockwaveLifeSpanRate = 0;
    m_primBillboard.Minimize();
    m_primBillboard.SetEnabled(false);
    m_spark.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_Skeleton_Fang_Builder::Dest() {
    m_primBillboard.Dest();
    m_spark.Dest();
}

DEFINE_COMPONENT(EffectEnemy_Skeleton_Fang) {
    SETTINGS(m_sparkCount, m_rule);
}

bool EffectEnemy_Skeleton_Fang::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_sparkCount);
}

void EffectEnemy_Skeleton_Fang::ValidateBuilder(std::vector<std::string>& problems) const {
    // The negated comparison also reports a NaN life, which a test for <= 0 would let pass.
    if (!m_rule)
        problems.emplace_back("m_rule is missing");
    else if (!(m_rule->lifeSpanSec > 0))
        problems.emplace_back("m_rule.lifeSpanSec must be above 0");
}

}  // namespace tw
