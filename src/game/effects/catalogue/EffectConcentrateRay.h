// Concentrating rays: straight strips round a centre, opaque at their inner end and gone at their outer end, that
// turn slowly while they live, the focus lines of energy gathering on a point. The 3D rays spread round a birth
// direction and spin on their own axes; the 2D rays are spokes in the screen's plane; the custom 2D rays also move
// their radii and widths from birth values to dead values.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

struct ConcentrateRayInitParam : EffectBuilderBase::InitParamBase {
    int m_rayCount = 1;
    /// The inner vertices of a ray.
    int m_divideCount = 0;
    ConcentrateRayInitParam() = default;
    explicit ConcentrateRayInitParam(int rayCount) : m_rayCount(rayCount) {}
    ConcentrateRayInitParam(int rayCount, int divideCount) : m_rayCount(rayCount), m_divideCount(divideCount) {}
    FIELDS(m_rayCount, m_divideCount);
};

/// The rays in the screen's plane: how many a request starts, as a share of the ray count (below 1 a chance), their
/// drawn radii, widths, spin and life, their looks, and whether they fade in.
struct ConcentrateRay2DRule {
    float birthRate = 0;
    RangeF insideRadiusRange;
    RangeF outsideRadiusRange;
    RangeF insideWidthRange;
    RangeF outsideWidthRange;
    /// Degrees a second.
    RangeF rotateSpeed;
    RangeF lifeSpanSec;
    std::vector<std::shared_ptr<UVRect>> uv;
    bool uvSwapFlg = false;
    std::vector<Color> color;
    bool fadeInFlg = false;
    /// Seconds.
    float fadeInSpeed = 0.1F;
    FIELDS(birthRate, insideRadiusRange, outsideRadiusRange, insideWidthRange, outsideWidthRange, rotateSpeed,
           lifeSpanSec, uv, uvSwapFlg, color, fadeInFlg, fadeInSpeed);
};

/// The rays in space are the flat rays spread round a birth direction.
struct ConcentrateRayRule : ConcentrateRay2DRule {
    /// The spread round the birth direction, in degrees.
    float birthRotRange = 0;
    FIELDS(birthRate, insideRadiusRange, outsideRadiusRange, birthRotRange, insideWidthRange, outsideWidthRange,
           rotateSpeed, lifeSpanSec, uv, uvSwapFlg, color, fadeInFlg, fadeInSpeed);
};

struct ConcentrateRay2DCustomRule {
    float birthRate = 0;
    RangeF insideRadiusBirthRange;
    RangeF outsideRadiusBirthRange;
    RangeF insideRadiusDeadRange;
    RangeF outsideRadiusDeadRange;
    /// The starting angle in the screen's plane, in degrees.
    RangeF birthRotAngle;
    RangeF insideWidthBirthRange;
    RangeF outsideWidthBirthRange;
    RangeF insideWidthDeadRange;
    RangeF outsideWidthDeadRange;
    RangeF rotateSpeed;
    RangeF lifeSpanSec;
    std::vector<std::shared_ptr<UVRect>> uv;
    bool uvSwapFlg = false;
    std::vector<Color> color;
    bool fadeInFlg = false;
    float fadeInSpeed = 0.1F;
    FIELDS(birthRate, insideRadiusBirthRange, outsideRadiusBirthRange, insideRadiusDeadRange, outsideRadiusDeadRange,
           birthRotAngle, insideWidthBirthRange, outsideWidthBirthRange, insideWidthDeadRange, outsideWidthDeadRange,
           rotateSpeed, lifeSpanSec, uv, uvSwapFlg, color, fadeInFlg, fadeInSpeed);
};

/// A ray: free at a rate of 0 or below. The 2D rays keep their turn in `rotate.z`; the plain rays keep their
/// radii in the birth fields.
struct ConcentrateRayParam {
    float insideRadiusBirth = 0;
    float outsideRadiusBirth = 0;
    float insideRadiusDead = 0;
    float outsideRadiusDead = 0;
    float insideWidthBirth = 0;
    float outsideWidthBirth = 0;
    float insideWidthDead = 0;
    float outsideWidthDead = 0;
    /// Euler degrees.
    Vector3 rotate{0};
    Vector3 rotateSpeed{0};
    float lifeSpanRate = 0;
    float lifeSpanSec = 0;
    float fadeInAlphaRate = 0;
    Color color;
};

enum class RayKind { Space, Flat, FlatCustom };

template <class RuleT, RayKind Kind>
class ConcentrateRayBuilderBase : public EffectBuilderBase,
                                  public SingleRenderers<ConcentrateRayBuilderBase<RuleT, Kind>> {
public:
    using InitParam = ConcentrateRayInitParam;
    using Rule = RuleT;
    using Param = ConcentrateRayParam;

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<ConcentrateRayBuilderBase>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// Read every frame: the living rays follow it.
    void SetCenterPos(const Vector3& center) { m_center = center; }
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primLine.Dest(); }

    const std::vector<Param>& Params() const { return m_param; }
    const PrimLineBuilder& Prim() const { return m_primLine; }

protected:
    void Spawn(int i, const Quaternion& birth);
    int VertexCount() const { return m_divideCount + 2; }

    EffectRenderers m_effectRenderer;
    int m_rayCount = 0;
    int m_divideCount = 0;
    Vector3 m_center{0};
    Vector3 m_birthRot{0};
    PrimLineBuilder m_primLine;
    std::vector<Param> m_param;
    std::shared_ptr<Rule> m_rule;
};

class EffectConcentrateRayBuilder : public ConcentrateRayBuilderBase<ConcentrateRayRule, RayKind::Space> {
public:
    /// The birth direction of later requests, in Euler degrees.
    void SetBirthRot(const Vector3& rot) { m_birthRot = rot; }
};
class EffectConcentrateRay2DBuilder : public ConcentrateRayBuilderBase<ConcentrateRay2DRule, RayKind::Flat> {};
class EffectConcentrateRay2DCustomBuilder
    : public ConcentrateRayBuilderBase<ConcentrateRay2DCustomRule, RayKind::FlatCustom> {};

template <class BuilderT>
class ConcentrateRayEffect : public RuledCatalogueEffect<BuilderT, false, ConcentrateRayInitParam> {
protected:
    void Pose() override {
        this->m_builder.SetCenterPos(this->Locator().Position());
        if constexpr (requires(BuilderT b) { b.SetBirthRot(Vector3()); }) {
            this->m_builder.SetBirthRot(this->EulerOf(this->Locator()));
        }
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectConcentrateRay : public ConcentrateRayEffect<EffectConcentrateRayBuilder> {
    COMPONENT(EffectConcentrateRay, ConcentrateRayEffect);
};
class EffectConcentrateRay2D : public ConcentrateRayEffect<EffectConcentrateRay2DBuilder> {
    COMPONENT(EffectConcentrateRay2D, ConcentrateRayEffect);
};
class EffectConcentrateRay2DCustom : public ConcentrateRayEffect<EffectConcentrateRay2DCustomBuilder> {
    COMPONENT(EffectConcentrateRay2DCustom, ConcentrateRayEffect);
};

}  // namespace tw
