// A spinning firework wheel that wanders about a centre. It alternates between moving, when it speeds up, drifts,
// spins, throws sparks from a jet and is wrapped in whirling bands of wind, and standing still. It burns for as long as
// its owner keeps requesting it and fades out when the requests stop. No effect of the game drives it yet.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/catalogue/EffectWhirlwind.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

class EffectDirection_Pinwheel_Builder : public EffectBuilderBase,
                                         public SingleRenderers<EffectDirection_Pinwheel_Builder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        static constexpr int DEFAULT_SPARK_COUNT = 32;
        static constexpr int DEFAULT_WIND_COUNT = 8;
        static constexpr int DEFAULT_WIND_VERTEX_COUNT = 10;
        int m_sparkCount = DEFAULT_SPARK_COUNT;
        int m_windCount = DEFAULT_WIND_COUNT;
        int m_windVertexCount = DEFAULT_WIND_VERTEX_COUNT;
        FIELDS(m_sparkCount, m_windCount, m_windVertexCount);

        InitParam(int sparkCount, int windCount, int windVertexCount)
            : m_sparkCount(sparkCount), m_windCount(windCount), m_windVertexCount(windVertexCount) {}
    };

    struct Rule {
        /// The wheel's size and the unit of the others.
        float basicSize = 0;
        /// Where the jet sits on the wheel, in sizes, and its Euler angles, before the wheel's spin.
        Vector3 jetOffset{0};
        Vector3 jetRot{0};
        float moveCycleSpanSec = 1;
        float stopCycleSpanSec = 1;
        /// The largest drift, a distance a frame.
        float moveSpeed = 0;
        float moveSpeedChangeSpanSec = 1;
        /// Degrees a second at full swing.
        float rotSpeed = 0;
        RangeF moveRangeX;
        RangeF moveRangeY;
        /// Seconds of the fade after the last request.
        float fadeSpeed = 1;
        std::shared_ptr<UVRect> pinwheelUVRect;
        Color pinwheelColor;
        std::vector<std::shared_ptr<UVRect>> sparkUVRect;
        std::vector<ColorSet> sparkColor;
        std::vector<std::shared_ptr<UVRect>> windUVRect;
        std::vector<ColorSet> windColor;
        FIELDS(basicSize, jetOffset, jetRot, moveCycleSpanSec, stopCycleSpanSec, moveSpeed, moveSpeedChangeSpanSec,
               rotSpeed, moveRangeX, moveRangeY, fadeSpeed, pinwheelUVRect, pinwheelColor, sparkUVRect, sparkColor,
               windUVRect, windColor);
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                   const InitParam& initParam);
    using SingleRenderers<EffectDirection_Pinwheel_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetCenterPos(const Vector3& pos) { m_centerPos = pos; }
    Vector3 GetPos() const { return m_centerPos; }
    /// 0 while it stands; while it moves, up over the first quarter, 1, and down over the last quarter.
    float GetLightPowerRate() const;

    /// Starts a wheel, or keeps a burning one alight; never refused once built.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    Vector3 Offset() const { return m_pos; }
    float Rot() const { return m_rot; }
    const PrimBillboardBuilder& Wheel() const { return m_primBillboard; }
    const Vector3& Speed() const { return m_speed; }
    const Vector3& SpeedTarget() const { return m_speedTarget; }

private:
    /// The swing of the move phase: up over its first 0.4, 1, and down over its last 0.4; 0 while it stands.
    float Swing() const;
    void Drift(float swing);
    void KeepInBounds();

    PrimBillboardBuilder m_primBillboard;
    EffectSparkLineBuilder m_spark;
    std::shared_ptr<SparkLineRule> m_sparkRule = std::make_shared<SparkLineRule>();
    EffectWhirlwindBuilder m_wind;
    std::shared_ptr<EffectWhirlwindBuilder::Rule> m_windRule = std::make_shared<EffectWhirlwindBuilder::Rule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_centerPos{0};
    Vector3 m_pos{0};
    Vector3 m_speed{0};
    Vector3 m_speedTarget{0};
    float m_speedChangeSpanRate = 0;
    float m_rot = 0;
    float m_moveCycleSpanRate = 0;
    float m_stopCycleSpanRate = 1;
    float m_alphaRate = 0;
    bool m_constructed = false;
};

/// Kept for templates that name it; it does nothing.
class EffectDirection_ShootingStar_Builder : public Component {
    COMPONENT(EffectDirection_ShootingStar_Builder, Component);
};

}  // namespace tw
