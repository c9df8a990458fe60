// The whirlwind: spiral bands (winds) on one circle primitive that spin about an axis, each born with drawn widths,
// radii, heights, spin, colour and picture, moving from its birth values to its dead values and fading out over its
// life. It is an emitter: each request may start winds, and it lives while any wind does.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimCircleBuilder.h"

namespace tw {

class EffectWhirlwindBuilder : public EffectBuilderBase, public SingleRenderers<EffectWhirlwindBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_windCount = 1;
        int m_windVertexCount = 2;
        InitParam() = default;
        InitParam(int windCount, int windVertexCount) : m_windCount(windCount), m_windVertexCount(windVertexCount) {}
        FIELDS(m_windCount, m_windVertexCount);
    };
    /// Each pair of birth and dead ranges gives a wind a drawn birth value and a drawn dead value.
    struct Rule {
        /// Winds started per request, as a share of the wind count; below 1 a chance.
        float birthRate = 0;
        /// Every wind's arc, as a share of a full turn.
        float windLengthRate = 0;
        RangeF birthWidthRange;
        RangeF deadWidthRange;
        RangeF birthTopRadiusRange;
        RangeF deadTopRadiusRange;
        RangeF birthBottomRadiusRange;
        RangeF deadBottomRadiusRange;
        RangeF birthTopHeightRange;
        RangeF deadTopHeightRange;
        RangeF birthBottomHeightRange;
        RangeF deadBottomHeightRange;
        /// Degrees a second.
        RangeF birthRotateSpeed;
        RangeF deadRotateSpeed;
        RangeF lifeSpanSec;
        std::vector<std::shared_ptr<UVRect>> uv;
        std::vector<ColorSet> color;
        bool fadeInFlg = false;
        bool isBirthAngleRange = false;
        /// The start angle's range in degrees; 0 to 360 without it or the flag.
        std::optional<RangeF> birthAngleRange;
        /// Lays the winds about the y axis rather than the z axis.
        bool replaceYZFlg = false;
        FIELDS(birthRate, windLengthRate, birthWidthRange, deadWidthRange, birthTopRadiusRange, deadTopRadiusRange,
               birthBottomRadiusRange, deadBottomRadiusRange, birthTopHeightRange, deadTopHeightRange,
               birthBottomHeightRange, deadBottomHeightRange, birthRotateSpeed, deadRotateSpeed, lifeSpanSec, uv, color,
               fadeInFlg, isBirthAngleRange, birthAngleRange, replaceYZFlg);
    };
    /// A wind: free at a rate of 0 or below. Each range holds the birth value as `min` and the dead value as `max`.
    struct Param {
        float lifeSpanRate = 0;
        float lifeSpanSec = 0;
        ColorSet colorSet;
        RangeF width;
        float widthDir = 1;
        RangeF radiusTop;
        RangeF radiusBottom;
        RangeF heightTop;
        RangeF heightBottom;
        float rotate = 0;
        RangeF rotateSpeed;
        bool fadeInFlg = false;
    };

    /// False without renderers or with a negative count.
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectWhirlwindBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// The pose of winds born from now on.
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// The scale minus one.
    void SetSclOffset(const Vector3& scl) { m_scl = scl; }
    /// These move and turn every wind, the living ones too.
    void SetCenterPos(const Vector3& center) { m_primCircle.SetCenterOffset(center); }
    void SetCenterRot(const Vector3& rot) { m_primCircle.SetCenterRotate(rot); }
    void SetColorScale(const Color& colorScale) { m_primCircle.SetColorScale(colorScale); }
    /// May start winds; true once constructed with a rule.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primCircle.Dest(); }

    const PrimCircleBuilder& Prim() const { return m_primCircle; }
    const std::vector<Param>& Params() const { return m_param; }

private:
    void Bear(int i);

    EffectRenderers m_effectRenderer;
    int m_windCount = -1;
    int m_vertexCount = 0;
    std::shared_ptr<Rule> m_rule;
    std::vector<Param> m_param;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
    Vector3 m_scl{0};
    PrimCircleBuilder m_primCircle;
};

/// What is wrong with a whirlwind rule for a template.
void ValidateWhirlwindRule(const EffectWhirlwindBuilder::Rule* rule, std::vector<std::string>& problems);

class EffectWhirlwind : public CatalogueEffect<EffectWhirlwindBuilder> {
    COMPONENT(EffectWhirlwind, CatalogueEffect);

public:
    using Rule = EffectWhirlwindBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectWhirlwindBuilder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
    Color m_colorScale;
};

}  // namespace tw
