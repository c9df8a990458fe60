// Shockwaves: ring bands that sweep over an ellipsoid one after another (the sphere emitters), three stacked cone
// rings that burst out once (the impact), and short ribbons that rise from the ground in a ring (the land crawl).
// The emitters accept a request at any time; each request starts a new element when the emission interval allows,
// and the builder lives while any element does.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimCircleBuilder.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

/// The counts of a sphere emitter.
struct SphereShockwaveInitParam : EffectBuilderBase::InitParamBase {
    int m_sphereCount = 1;
    int m_vertexCount = 2;
    SphereShockwaveInitParam() = default;
    SphereShockwaveInitParam(int sphereCount, int vertexCount)
        : m_sphereCount(sphereCount), m_vertexCount(vertexCount) {}
    FIELDS(m_sphereCount, m_vertexCount);
};

/// A ring of a sphere emitter: free at a rate of 0 or below. The scales are the custom emitter's, drawn at emission.
struct SphereShockwaveParam {
    float lifeSpanRate = 0;
    float lifeSpanSec = 0;
    float randomRotAngle = 0;
    float radiusTopScale = 1;
    float radiusBottomScale = 1;
    float alphaTopScale = 1;
    float alphaBottomScale = 1;
};

/// What both sphere emitters do; the rule type decides between fixed and drawn scales.
template <class RuleT>
class SphereShockwaveBuilderBase : public EffectBuilderBase, public SingleRenderers<SphereShockwaveBuilderBase<RuleT>> {
public:
    using InitParam = SphereShockwaveInitParam;
    using Param = SphereShockwaveParam;
    using Rule = RuleT;

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<SphereShockwaveBuilderBase>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// Living rings follow a new pose, which they read every frame.
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// Emits a ring when the interval allows; always true once there is a rule.
    bool Request() override;
    void Update();
    /// Leaves the rings' rates as they are: a request right after it continues them.
    bool Kill() override;
    void Dest() { m_primCircle.Dest(); }

    const PrimCircleBuilder& Prim() const { return m_primCircle; }
    const std::vector<Param>& Params() const { return m_param; }

private:
    void Emit(int i);

    float m_interval = 0;
    EffectHelper::GetRateRoutine getRate = EffectHelper::GetRate_Normal;
    int m_sphereCount = 0;
    std::vector<Param> m_param;
    std::shared_ptr<Rule> m_rule;
    PrimCircleBuilder m_primCircle;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

struct SphereShockwaveRule {
    EffectHelper::MOVE_TYPE moveType = EffectHelper::MOVE_TYPE::NORMAL;
    /// Polar angles in degrees from the forward pole.
    float birthAngle = 0;
    float deadAngle = 0;
    float radius = 0;
    float radiusTopScale = 1;
    float radiusBottomScale = 1;
    float alphaTopScale = 1;
    float alphaBottomScale = 1;
    /// The polar half-axis of the ellipsoid.
    float length = 0;
    float widthAngle = 0;
    float lifeSpanSec = 0;
    std::shared_ptr<UVRect> uv;
    int uvRepeatCount = 0;
    ColorSet color;
    FIELDS(moveType, birthAngle, deadAngle, radius, radiusTopScale, radiusBottomScale, alphaTopScale, alphaBottomScale,
           length, widthAngle, lifeSpanSec, uv, uvRepeatCount, color);
};

struct SphereShockwaveCustomRule {
    EffectHelper::MOVE_TYPE moveType = EffectHelper::MOVE_TYPE::NORMAL;
    float birthAngle = 0;
    float deadAngle = 0;
    float radius = 0;
    RangeF radiusTopScale;
    RangeF radiusBottomScale;
    RangeF alphaTopScale;
    RangeF alphaBottomScale;
    /// Each ring draws its scales, rather than taking them graded over the rings.
    bool isScaleRandom = false;
    float length = 0;
    float widthAngle = 0;
    float lifeSpanSec = 0;
    std::shared_ptr<UVRect> uv;
    int uvRepeatCount = 0;
    ColorSet color;
    /// Every request emits into every free ring at once.
    bool allRequestFlg = false;
    FIELDS(moveType, birthAngle, deadAngle, radius, radiusTopScale, radiusBottomScale, alphaTopScale, alphaBottomScale,
           isScaleRandom, length, widthAngle, lifeSpanSec, uv, uvRepeatCount, color, allRequestFlg);
};

class EffectSphereShockwaveBuilder : public SphereShockwaveBuilderBase<SphereShockwaveRule> {};
class EffectSphereShockwaveCustomBuilder : public SphereShockwaveBuilderBase<SphereShockwaveCustomRule> {};

/// Three stacked cone rings that burst out once.
class EffectImpactShockwaveBuilder : public EffectBuilderBase, public SingleRenderers<EffectImpactShockwaveBuilder> {
public:
    static constexpr int MAX_CIRCLE_COUNT = 3;
    static constexpr int FRAME_BIRTH_COUNT = 3;
    /// SMALL_OUT rises over its birth frames, then widens and flattens; LARGE_OUT grows from flat.
    enum class MOVE_TYPE { SMALL_OUT, LARGE_OUT };

    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_vertexCount = 2;
        InitParam() = default;
        explicit InitParam(int vertexCount) : m_vertexCount(vertexCount) {}
        FIELDS(m_vertexCount);
    };
    struct Rule {
        float baseSize = 0;
        /// Height per size.
        float aspectRate = 0;
        float lifeSpanSec = 0;
        std::shared_ptr<UVRect> uv;
        int uvRepeatCount = 0;
        Color outColor;
        Color centerColor;
        MOVE_TYPE moveType = MOVE_TYPE::SMALL_OUT;
        FIELDS(baseSize, aspectRate, lifeSpanSec, uv, uvRepeatCount, outColor, centerColor, moveType);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectImpactShockwaveBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// The scale minus one.
    void SetSclOffset(const Vector3& scl) { m_sclOffset = scl; }
    /// False while alive.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primCircle.Dest(); }

    const PrimCircleBuilder& Prim() const { return m_primCircle; }
    float LifeSpanCount() const { return m_lifeSpanCnt; }

private:
    std::shared_ptr<Rule> m_rule;
    float m_lifeSpanBase = 0;
    float m_lifeSpanCnt = 0;
    int m_birthCnt = 0;
    PrimCircleBuilder m_primCircle;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
    Vector3 m_sclOffset{0};
};
ENUM_NAMES(EffectImpactShockwaveBuilder::MOVE_TYPE, SMALL_OUT, LARGE_OUT);

/// Short ribbons that rise from the ground around a point, one per emission interval, and sink back.
class EffectLandCrawlTracerShockwaveBuilder : public EffectBuilderBase,
                                              public SingleRenderers<EffectLandCrawlTracerShockwaveBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_lineCount = 1;
        InitParam() = default;
        explicit InitParam(int lineCount) : m_lineCount(lineCount) {}
        FIELDS(m_lineCount);
    };
    struct Rule {
        RangeF width;
        RangeF birthHeight;
        RangeF deadHeight;
        /// The distance of a ribbon's foot from the centre.
        RangeF birthRadius;
        /// Its tilt in degrees.
        RangeF slopeAngle;
        float lifeSpanSec = 0;
        std::vector<std::shared_ptr<UVRect>> uv;
        std::vector<ColorSet> color;
        FIELDS(width, birthHeight, deadHeight, birthRadius, slopeAngle, lifeSpanSec, uv, color);
    };
    struct Param {
        Vector3 basePos{0};
        Vector3 baseDir{0};
        float birthHeight = 0;
        float deadHeight = 0;
        float lifeSpanRate = 0;
        float lifeSpanSec = 0;
        ColorSet color;
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectLandCrawlTracerShockwaveBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// The ribbons keep the place of their birth.
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// Emits into the free lines as far as the interval allows; true unless the builder has no rule.
    bool Request() override;
    void Update();
    /// Leaves the lines' rates as they are, and lets the next request emit at once.
    bool Kill() override;
    void Dest() { m_primLine.Dest(); }

    const PrimLineBuilder& Prim() const { return m_primLine; }
    const std::vector<Param>& Params() const { return m_param; }

private:
    void Emit(int i);

    PrimLineBuilder m_primLine;
    std::vector<Param> m_param;
    int m_lineCount = 0;
    float m_requestSpanRate = 0;
    float m_requestSpanSec = 0;
    int m_requestFlg = 1;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

/// The effect objects hand over the pose of their locator, and validate their template's rule.
template <class BuilderT, bool kOneShot>
class ShockwaveEffect : public RuledCatalogueEffect<BuilderT, kOneShot> {
protected:
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectSphereShockwave : public ShockwaveEffect<EffectSphereShockwaveBuilder, false> {
    COMPONENT(EffectSphereShockwave, ShockwaveEffect);

protected:
    void Pose() override;
};

class EffectSphereShockwaveCustom : public ShockwaveEffect<EffectSphereShockwaveCustomBuilder, false> {
    COMPONENT(EffectSphereShockwaveCustom, ShockwaveEffect);

protected:
    void Pose() override;
};

class EffectImpactShockwave : public ShockwaveEffect<EffectImpactShockwaveBuilder, true> {
    COMPONENT(EffectImpactShockwave, ShockwaveEffect);

protected:
    void Pose() override;
};

class EffectLandCrawlTracerShockwave : public ShockwaveEffect<EffectLandCrawlTracerShockwaveBuilder, false> {
    COMPONENT(EffectLandCrawlTracerShockwave, ShockwaveEffect);

protected:
    void Pose() override { m_builder.SetPos(Locator().Position()); }
};

}  // namespace tw
