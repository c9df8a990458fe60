// Smoke as camera-facing puffs. The smoke tracers leave a trail of puffs behind a moving point, one puff each
// emission interval, each drifting outward from its birth point while it changes size and colour and fades in and out;
// the custom tracer sizes width and height apart. The step smoke springs up a small ring of puffs around its point
// at each request, which stand on their bottom edges, swell and fade in place.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

/// What both smoke tracers' rules give besides the puffs' sizes.
struct SmokeDriftRule {
    /// The distance from the emission centre at birth.
    RangeF birthRadius;
    /// The distance travelled outward over the whole life.
    RangeF speed;
    /// Spin a second; none, or 0 to 0, for none.
    std::optional<RangeF> rotSpeed;
    float lifeSpanSec = 0;
    std::vector<ColorSet> color;
    std::vector<std::shared_ptr<UVRect>> UV;
    /// No fade in or out.
    bool notFadeFlg = false;
};

/// Square puffs.
struct SmokeTracerRule : SmokeDriftRule {
    RangeF birthSize;
    RangeF deadSize;
    FIELDS(birthSize, deadSize, birthRadius, speed, rotSpeed, lifeSpanSec, color, UV, notFadeFlg);
};

/// Puffs sized in width and height apart.
struct SmokeTracerCustomRule : SmokeDriftRule {
    RangeF birthWidth;
    RangeF deadWidth;
    RangeF birthHeight;
    RangeF deadHeight;
    FIELDS(birthWidth, deadWidth, birthHeight, deadHeight, birthRadius, speed, rotSpeed, lifeSpanSec, color, UV,
           notFadeFlg);
};

/// A puff: free at a rate of 0 or below. The plain tracer keeps its sizes in the width fields.
struct SmokePuff {
    Vector3 pos{0};
    float birthWidth = 0;
    float deadWidth = 0;
    float birthHeight = 0;
    float deadHeight = 0;
    float rotSpeed = 0;
    float rotAngle = 0;
    /// The displacement over the whole life.
    Vector3 speed{0};
    float lifeSpanRate = 0;
    float lifeSpanSec = 0;
    ColorSet color;
};

/// The two smoke tracers; the rule decides between one size and a width and a height.
template <class RuleT>
class SmokeTracerBuilderBase : public EffectBuilderBase {
public:
    using Rule = RuleT;
    using Param = SmokePuff;

    /// False without renderers or puffs.
    bool Construct(const EffectRenderers& effectRenderer, int smokeCount);
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// The emission centre; puffs already out keep drifting from their own birth points.
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// Emits one puff when the interval allows and a slot is free; false only without a rule or slots.
    bool Request() override;
    void Update();
    /// Frees every puff; the next request emits at once.
    bool Kill() override;
    void Dest() { m_billboard.Dest(); }

    const PrimBillboardBuilder& Prim() const { return m_billboard; }
    const std::vector<Param>& Params() const { return m_param; }

private:
    void Emit(Param& param, int index);

    int m_smokeCount = -1;
    PrimBillboardBuilder m_billboard;
    std::vector<Param> m_param;
    std::shared_ptr<Rule> m_rule;
    float m_requestSpanRate = 0;
    float m_requestSpanSec = 0;
    bool m_requestFlg = true;
    Vector3 m_pos{0};
};

class EffectSmokeTracerBuilder : public SmokeTracerBuilderBase<SmokeTracerRule>,
                                 public SingleRenderers<EffectSmokeTracerBuilder> {
public:
    using InitParam = SmokeCountInitParam;
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
        return SmokeTracerBuilderBase::Construct(effectRenderer, initParam.m_smokeCount);
    }
    using SingleRenderers<EffectSmokeTracerBuilder>::Construct;
};

class EffectSmokeTracerCustomBuilder : public SmokeTracerBuilderBase<SmokeTracerCustomRule>,
                                       public SingleRenderers<EffectSmokeTracerCustomBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_smokeCount = 1;
        /// Kept for the templates; nothing reads it.
        int m_interpolateCount = 0;
        InitParam() = default;
        InitParam(int smokeCount, int interpolateCount)
            : m_smokeCount(smokeCount), m_interpolateCount(interpolateCount) {}
        FIELDS(m_smokeCount, m_interpolateCount);
    };
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
        return SmokeTracerBuilderBase::Construct(effectRenderer, initParam.m_smokeCount);
    }
    using SingleRenderers<EffectSmokeTracerCustomBuilder>::Construct;
};

/// A ring of puffs around its point at each request, each standing on its bottom edge.
class EffectStepSmokeBuilder : public EffectBuilderBase, public SingleRenderers<EffectStepSmokeBuilder> {
public:
    using InitParam = SmokeCountInitParam;
    struct Rule {
        RangeF baseSizeW;
        RangeF baseSizeH;
        RangeF birthRadius;
        RangeF lifeSpanSec;
        std::vector<Color> color;
        std::vector<std::shared_ptr<UVRect>> UV;
        /// The swelling follows the cube of the rate.
        bool isAcceleration = false;
        FIELDS(baseSizeW, baseSizeH, birthRadius, lifeSpanSec, color, UV, isAcceleration);
    };
    struct Param {
        /// The bottom centre.
        Vector3 pos{0};
        float sizeW = 0;
        float sizeH = 0;
        float alpha = 0;
        float lifeSpanRate = 0;
        float lifeSpanSec = 0;
        bool isAcceleration = false;
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectStepSmokeBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// The puffs each request emits.
    void SetReqCount(int count) { m_reqCount = count; }
    /// Emits into the free slots; true once there is a rule, also when every slot is busy.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_billboard.Dest(); }

    const PrimBillboardBuilder& Prim() const { return m_billboard; }
    const std::vector<Param>& Params() const { return m_param; }

private:
    int m_smokeCount = -1;
    PrimBillboardBuilder m_billboard;
    std::vector<Param> m_param;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    int m_reqCount = 1;
};

/// The effect objects of the smoke builders: one locator, whose position each request takes.
template <class BuilderT, bool kOneShot>
class SmokeEffect : public RuledCatalogueEffect<BuilderT, kOneShot> {
protected:
    void Pose() override { this->m_builder.SetPos(this->Locator().Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectSmokeTracer : public SmokeEffect<EffectSmokeTracerBuilder, false> {
    COMPONENT(EffectSmokeTracer, SmokeEffect);
};

class EffectSmokeTracerCustom : public SmokeEffect<EffectSmokeTracerCustomBuilder, false> {
    COMPONENT(EffectSmokeTracerCustom, SmokeEffect);
};

class EffectStepSmoke : public SmokeEffect<EffectStepSmokeBuilder, true> {
    COMPONENT(EffectStepSmoke, SmokeEffect);

protected:
    void Pose() override {
        m_builder.SetReqCount(m_requestCount);
        SmokeEffect::Pose();
    }

    int m_requestCount = 1;
};

}  // namespace tw
