// Sparks as short camera-facing streaks, each a line of two vertices: a head that flies and a tail that follows it.
// The spark line shoots them in a cone round its emitter's forward axis, speeding up or slowing down and falling
// under gravity; the 2D spark line shoots them every way in the camera's plane round a point, a burst seen flat.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

struct SparkLineInitParam : EffectBuilderBase::InitParamBase {
    int m_sparkLineCount = 1;
    SparkLineInitParam() = default;
    explicit SparkLineInitParam(int sparkLineCount) : m_sparkLineCount(sparkLineCount) {}
    FIELDS(m_sparkLineCount);
};

struct SparkLineRule {
    /// Sparks a request, as a share of the capacity; below 1 in all, the chance of one.
    float birthRate = 0;
    RangeF birthRadiusRange;
    /// The angle from the forward axis, in degrees.
    RangeF birthRotRange;
    RangeF width;
    /// Units a second.
    RangeF velocity;
    /// The share of the gap to the head that the tail closes each frame.
    RangeF velocityDif;
    RangeF gravity;
    /// The relative change of speed a second.
    float accelerationRate = 0;
    RangeF lifeSpanSec;
    std::vector<std::shared_ptr<UVRect>> uv;
    std::vector<ColorSet> color;
    FIELDS(birthRate, birthRadiusRange, birthRotRange, width, velocity, velocityDif, gravity, accelerationRate,
           lifeSpanSec, uv, color);
};

struct SparkLine2DRule {
    float birthRate = 0;
    RangeF birthRadiusRange;
    RangeF width;
    RangeF velocity;
    RangeF velocityDif;
    RangeF gravity;
    float accelerationRate = 0;
    RangeF lifeSpanSec;
    std::vector<std::shared_ptr<UVRect>> uv;
    std::vector<ColorSet> color;
    FIELDS(birthRate, birthRadiusRange, width, velocity, velocityDif, gravity, accelerationRate, lifeSpanSec, uv,
           color);
};

/// A spark: free at a rate of 0 or below. The 2D builder's positions are in the camera's plane, round the centre.
struct SparkLineParam {
    float lifeSpanRate = 0;
    float lifeSpanSec = 0;
    ColorSet colorSet;
    float width = 0;
    Vector3 posTop{0};
    Vector3 posBottom{0};
    Vector3 velocity{0};
    float velocityDif = 0;
    float gravity = 0;
};

template <class RuleT>
class SparkLineBuilderBase : public EffectBuilderBase, public SingleRenderers<SparkLineBuilderBase<RuleT>> {
public:
    using InitParam = SparkLineInitParam;
    using Rule = RuleT;
    using Param = SparkLineParam;
    static constexpr bool kFlat = !requires(RuleT rule) { rule.birthRotRange; };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<SparkLineBuilderBase>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// Emits by the rule's share; false only without a rule or slots.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primLine.Dest(); }

    const std::vector<Param>& Params() const { return m_param; }
    const PrimLineBuilder& Prim() const { return m_primLine; }

protected:
    int m_sparkLineCount = -1;
    PrimLineBuilder m_primLine;
    std::vector<Param> m_param;
    std::shared_ptr<Rule> m_rule;
    /// The emission point and frame (3D), or the plane's centre (2D).
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

class EffectSparkLineBuilder : public SparkLineBuilderBase<SparkLineRule> {
public:
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
};

class EffectSparkLine2DBuilder : public SparkLineBuilderBase<SparkLine2DRule> {
public:
    /// Moves every living spark with it.
    void SetCenterPos(const Vector3& pos) { m_pos = pos; }
};

template <class BuilderT>
class SparkLineEffect : public RuledCatalogueEffect<BuilderT, false> {
protected:
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectSparkLine : public SparkLineEffect<EffectSparkLineBuilder> {
    COMPONENT(EffectSparkLine, SparkLineEffect);

protected:
    void Pose() override {
        m_builder.SetPos(Locator().Position());
        m_builder.SetRot(EulerOf(Locator()));
    }
};

class EffectSparkLine2D : public SparkLineEffect<EffectSparkLine2DBuilder> {
    COMPONENT(EffectSparkLine2D, SparkLineEffect);

protected:
    void Pose() override { m_builder.SetCenterPos(Locator().Position()); }
};

}  // namespace tw
