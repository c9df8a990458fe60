/*
 * Drives a spinning pinwheel that wanders inside a rectangle, throws sparks from a jet and stirs
 * up wind. It alternates between moving and resting, and one value from Swing scales its drift,
 * spin, spark size and opacities together. Request starts a life or renews the fade; Update draws
 * the current state first, then moves, turns and advances the cycle for the next frame. The spark
 * and wind rules belong to the builder, which fills them from its own rule.
 */
#include "game/effects/fireworks/EffectDirection_Pinwheel.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

RangeF Widths(float from, float to) {
    return {from, to};
}

}  // namespace

bool EffectDirection_Pinwheel_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                 const EffectRenderers& effectRendererAdditive,
                                                 const InitParam& initParam) {
    if (effectRendererDecal.empty() || effectRendererAdditive.empty()) return false;
    if (!m_primBillboard.Construct(effectRendererDecal, 1)) return false;

    SparkLineRule& spark = *m_sparkRule;
    // The settings that don't depend on the rule are fixed here; sizes, pictures and colours
    // follow in Request, when the rule is known.
    spark.birthRate = 0.2f;
    spark.birthRotRange = {-15, 15};
    spark.velocityDif = {0.15f, 0.2f};
    spark.accelerationRate = 0;
    spark.lifeSpanSec = {0.15f, 0.2f};
    if (!ConstructWithRule(m_spark, m_sparkRule, effectRendererAdditive, SparkLineInitParam(initParam.m_sparkCount)))
        return false;

    EffectWhirlwindBuilder::Rule& wind = *m_windRule;
    wind.birthRate = 0.1f;
    wind.windLengthRate = 0.8f;
    wind.birthTopHeightRange = wind.deadTopHeightRange = RangeF::zero;
    wind.birthBottomHeightRange = wind.deadBottomHeightRange = RangeF::zero;
    wind.birthRotateSpeed = wind.deadRotateSpeed = {-720, -900};
    wind.lifeSpanSec = {0.3f, 0.5f};
    wind.fadeInFlg = true;
    wind.isBirthAngleRange = false;
    wind.birthAngleRange.reset();
    wind.replaceYZFlg = false;
    if (!m_wind.Construct(effectRendererAdditive, {initParam.m_windCount, initParam.m_windVertexCount})) return false;
    m_wind.SetRule(m_windRule);
    // Set only after all three parts are built, so Request refuses a builder that stopped halfway.
    m_constructed = true;
    return true;
}

bool EffectDirection_Pinwheel_Builder::Request() {
    if (!m_constructed || !m_rule) return false;
    // A request during a life only renews the opacity. Position, cycle and the sizes copied here
    // stay as they are, so the pinwheel doesn't jump while it is asked for on every frame.
    if (!m_isAlive) {
        const Rule& rule = *m_rule;
        const float b = rule.basicSize;
        m_sparkRule->birthRadiusRange = {0, b * 0.1f};
        m_sparkRule->uv = rule.sparkUVRect;
        m_sparkRule->color = rule.sparkColor;
        EffectWhirlwindBuilder::Rule& wind = *m_windRule;
        wind.birthWidthRange = wind.deadWidthRange = Widths(b * 0.2f, b * 0.4f);
        wind.birthTopRadiusRange = wind.deadTopRadiusRange = Widths(b * 0.25f, b * 0.5f);
        wind.birthBottomRadiusRange = wind.deadBottomRadiusRange = Widths(b * 0.5f, b * 1.25f);
        wind.uv = rule.windUVRect;
        wind.color = rule.windColor;
        m_primBillboard.SetWidth(0, b);
        m_primBillboard.SetHeight(0, b);
        if (rule.pinwheelUVRect) m_primBillboard.SetUV(0, rule.pinwheelUVRect);
        m_primBillboard.SetColor(0, rule.pinwheelColor);
        m_primBillboard.SetEnabled(true);
        m_moveCycleSpanRate = 0;
        // A stop rate of 1 means that no rest is under way, so the life opens with a move.
        m_stopCycleSpanRate = 1;
        // Already full, so the first Drift picks a new target straight away.
        m_speedChangeSpanRate = 1;
        m_pos.x = rule.moveRangeX.GetRandom();
        m_pos.y = rule.moveRangeY.GetRandom();
    }
    m_isAlive = true;
    m_alphaRate = 1;
    return true;
}

float EffectDirection_Pinwheel_Builder::Swing() const {
    // Rises from 0 to 1 over the first 0.4 of a move, holds, and falls back over the last 0.4: 0.2
    // gives 0.5, 0.5 gives 1 and 0.9 gives 0.25. During a rest the move rate stays at 1, so the
    // swing is 0 and the pinwheel stands still.
    const float m = m_moveCycleSpanRate;
    if (m < 0.4f) return m / 0.4f;
    if (m > 0.6f) return 1 - (m - 0.6f) / 0.4f;
    return 1;
}

void EffectDirection_Pinwheel_Builder::Drift(float swing) {
    const Rule& rule = *m_rule;
    m_speedChangeSpanRate += EffectHelper::GetRateDelta(rule.moveSpeedChangeSpanSec);
    if (m_speedChangeSpanRate >= 1) {
        // The remainder is carried over instead of cleared, so the spans keep their average
        // length.
        m_speedChangeSpanRate -= 1;
        // The target just reached becomes the start of the next blend, so the velocity bends
        // without a jump.
        m_speed = m_speedTarget;
        // Below 2π and taken as degrees: the new target points within a few degrees of +x.
        const float angle = Helper::GetDegreeRandom();
        const float share = Helper::GetFRandom();
        m_speedTarget = AngleAxis(angle, {0, 0, 1}) * Vector3(1, 0, 0) * rule.moveSpeed * share;
    }
    // A distance a frame, not scaled by the frame time.
    m_pos += Lerp(m_speed, m_speedTarget, m_speedChangeSpanRate) * swing;
}

void EffectDirection_Pinwheel_Builder::KeepInBounds() {
    const Rule& rule = *m_rule;
    if (m_pos.x > rule.moveRangeX.max) {
        m_pos.x = rule.moveRangeX.max;
        // The smaller of v and -v is never positive: 3 becomes -3, and -3 stays -3. A plain change
        // of sign would send a velocity that already points inwards out again.
        m_speed.x = std::min(m_speed.x, -m_speed.x);
        // The target is turned as well, or the blend would soon push the pinwheel back against the
        // edge.
        m_speedTarget.x = std::min(m_speedTarget.x, -m_speedTarget.x);
    }
    if (m_pos.y > rule.moveRangeY.max) {
        m_pos.y = rule.moveRangeY.max;
        m_speed.y = std::min(m_speed.y, -m_speed.y);
        m_speedTarget.y = std::min(m_speedTarget.y, -m_speedTarget.y);
    }
    if (m_pos.x < rule.moveRangeX.min) {
        m_pos.x = rule.moveRangeX.min;
        // The larger of the two is never negative, which turns the motion inwards at the lower
        // edges.
        m_speed.x = std::max(m_speed.x, -m_speed.x);
        m_speedTarget.x = std::max(m_speedTarget.x, -m_speedTarget.x);
    }
    if (m_pos.y < rule.moveRangeY.min) {
        m_pos.y = rule.moveRangeY.min;
        m_speed.y = std::max(m_speed.y, -m_speed.y);
        m_speedTarget.y = std::max(m_speedTarget.y, -m_speedTarget.y);
    }
}

void EffectDirection_Pinwheel_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float s = Swing();
    const Vector3 at = m_centerPos + m_pos;

    m_primBillboard.SetPos(0, at);
    m_primBillboard.SetRot(0, m_rot);
    // The wheel is fully opaque at rest and half so at full swing, where 1.5 - 1 = 0.5, while the
    // wind below goes from invisible to full.
    m_primBillboard.SetColorScale(Color::White().WithAlpha(std::min(1.0f, 1.5f - s) * m_alphaRate));

    const Quaternion q = AngleAxis(-m_rot, {0, 0, 1});
    // The jet's offset is given in wheel sizes. The same turn is applied to the offset and to the
    // jet's direction, so the two keep their angle to each other as the wheel spins.
    m_spark.SetPos(at + q * (rule.jetOffset * rule.basicSize));
    m_spark.SetRot(ToEuler(q * Euler(rule.jetRot)));
    // Half the basic size at rest, growing to the full size from a swing of 0.5 on.
    const float d = rule.basicSize * std::min(1.0f, s + 0.5f);
    const RangeF life = m_sparkRule->lifeSpanSec;
    // Replaces the radius set in Request. The rule is brought up to date before the request below,
    // so sparks are asked for with the current size.
    m_sparkRule->birthRadiusRange = {0, d * 0.1f};
    m_sparkRule->width = {d * 0.08f, d * 0.12f};
    // Speed and pull are divided by the life span, so a shorter life gets the larger values. With
    // d = 100 and lives of 0.15 to 0.2, the velocity runs from about 1333 to 1000 and the gravity
    // from about 667 to 500.
    m_sparkRule->velocity = {d / life.min * 2, d / life.max * 2};
    m_sparkRule->gravity = {d / life.min, d / life.max};
    // No new sparks during a rest. The wind is still requested then, but its colour scale has an
    // alpha of 0.
    if (m_alphaRate > 0 && m_moveCycleSpanRate < 1) m_spark.Request();

    m_wind.SetCenterPos(at);
    m_wind.SetColorScale(Color::White().WithAlpha(s * m_alphaRate));
    if (m_alphaRate > 0) m_wind.Request();

    m_primBillboard.Update();
    m_spark.Update();
    m_wind.Update();

    // Moving after drawing means that the position is back within its bounds before the next frame
    // shows it.
    Drift(s);
    m_rot += s * rule.rotSpeed * EffectHelper::GetRateDelta(1);
    KeepInBounds();
    if (m_moveCycleSpanRate < 1) {
        m_moveCycleSpanRate += EffectHelper::GetRateDelta(rule.moveCycleSpanSec);
        if (m_moveCycleSpanRate >= 1) {
            // Held at exactly 1 for the whole rest, which is what sends the next frames into the
            // other branch.
            m_moveCycleSpanRate = 1;
            m_stopCycleSpanRate = 0;
        }
    } else {
        m_stopCycleSpanRate += EffectHelper::GetRateDelta(rule.stopCycleSpanSec);
        if (m_stopCycleSpanRate >= 1) {
            // The rest is over: the move starts again from 0, and the stop rate stays at 1 until
            // that move ends.
            m_moveCycleSpanRate = 0;
            m_stopCycleSpanRate = 1;
        }
    }
    // Each request sets the opacity back to 1, so this fade gets somewhere only once the requests
    // stop.
    m_alphaRate -= EffectHelper::GetRateDelta(rule.fadeSpeed);
    if (m_alphaRate < 0) Kill();
}

float EffectDirection_Pinwheel_Builder::GetLightPowerRate() const {
    // No light while dead or resting. Within a move it rises over the first quarter and falls over
    // the last, faster than the swing: a rate of 0.1 gives 0.4, and so does 0.9.
    if (!m_isAlive || m_stopCycleSpanRate < 1) return 0;
    const float m = m_moveCycleSpanRate;
    if (m < 0.25f) return m * 4;
    if (m > 0.75f) return (1 - m) * 4;
    return 1;
}

bool EffectDirection_Pinwheel_Builder::Kill() {
    if (!m_isAlive) return false;
    m_primBillboard.Minimize();
    m_primBillboard.SetEnabled(false);
    m_spark.Kill();
    m_wind.Kill();
    m_isAlive = false;
    // Back to the marks of a fresh life: at the start of a move, with no rest under way.
    m_moveCycleSpanRate = 0;
    m_stopCycleSpanRate = 1;
    return true;
}

void EffectDirection_Pinwheel_Builder::Dest() {
    m_primBillboard.Dest();
    m_spark.Dest();
    m_wind.Dest();
}

DEFINE_COMPONENT(EffectDirection_ShootingStar_Builder) {}

}  // namespace tw
