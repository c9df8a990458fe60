// Effects that wrap another member's builder under a simpler rule. The concentrating lines rush from an outer radius
// towards a centre in front of the camera, drawn as 2D spark lines; the concentrating wind closes bands of wind in on
// a point, or spreads them out from it, drawn by a whirlwind.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/catalogue/EffectWhirlwind.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectConcentrateLineBuilder : public PartsBuilder<EffectConcentrateLineBuilder>,
                                     public SingleRenderers<EffectConcentrateLineBuilder> {
public:
    struct Rule {
        float startRadius = 1.25F;
        float endRadius = 0.25F;
        /// How far in front of the camera the centre lies.
        float depth = 1;
        float width = 0.05F;
        float birthRate = 1;
        float lifeSpanSec = 0.3F;
        std::vector<std::shared_ptr<UVRect>> lineUVRect;
        std::vector<ColorSet> lineColor;
        FIELDS(startRadius, endRadius, depth, width, birthRate, lifeSpanSec, lineUVRect, lineColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int lineCount);
    using SingleRenderers<EffectConcentrateLineBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// False without an effect camera when a play would start.
    bool Request() override;

    const SparkLine2DRule& LineRule() const { return *m_lineRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_line); }

    EffectSparkLine2DBuilder m_line;
    std::shared_ptr<SparkLine2DRule> m_lineRule;
    std::shared_ptr<Rule> m_rule;
};

class EffectConcentrateWindBuilder : public PartsBuilder<EffectConcentrateWindBuilder>,
                                     public SingleRenderers<EffectConcentrateWindBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_windCount = 1;
        int m_windVertexCount = 0;
        InitParam() = default;
        explicit InitParam(int windCount) : m_windCount(windCount) {}
        InitParam(int windCount, int windVertexCount) : m_windCount(windCount), m_windVertexCount(windVertexCount) {}
        FIELDS(m_windCount, m_windVertexCount);
    };
    struct Rule {
        float birthRate = 0;
        /// Each band's arc as a share of a full turn.
        float lengthRate = 0;
        /// Aim the bands from the birth rotation rather than at random.
        bool isBirthAngleSet = false;
        RangeF birthAngle;
        RangeF birthWidth;
        RangeF deadWidth;
        /// Their order decides whether the wind closes in or spreads out.
        RangeF birthRadius;
        RangeF deadRadius;
        RangeF birthRotateSpeed;
        RangeF deadRotateSpeed;
        RangeF lifeSpanSec;
        std::vector<std::shared_ptr<UVRect>> windUVRect;
        std::vector<ColorSet> windColor;
        FIELDS(birthRate, lengthRate, isBirthAngleSet, birthAngle, birthWidth, deadWidth, birthRadius, deadRadius,
               birthRotateSpeed, deadRotateSpeed, lifeSpanSec, windUVRect, windColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectConcentrateWindBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetCenterPos(const Vector3& center) { m_wind.SetCenterPos(center); }
    void SetBirthRot(const Vector3& rot) { m_birthRot = rot; }
    /// Derives the whirlwind's rule again and starts bands; true once built with a rule.
    bool Request() override;

    const EffectWhirlwindBuilder::Rule& WindRule() const { return *m_windRule; }
    const EffectWhirlwindBuilder& Wind() const { return m_wind; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_wind); }

    EffectWhirlwindBuilder m_wind;
    std::shared_ptr<EffectWhirlwindBuilder::Rule> m_windRule;
    int m_windCount = 0;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_birthRot{0};
};

class EffectConcentrateLine : public CatalogueEffect<EffectConcentrateLineBuilder> {
    COMPONENT(EffectConcentrateLine, CatalogueEffect);

public:
    using Rule = EffectConcentrateLineBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_lineCount);
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_lineCount = 1;
    std::shared_ptr<Rule> m_rule;
};

class EffectConcentrateWind : public RuledCatalogueEffect<EffectConcentrateWindBuilder, false> {
    COMPONENT(EffectConcentrateWind, RuledCatalogueEffect);

protected:
    void Pose() override {
        m_builder.SetCenterPos(Locator().Position());
        m_builder.SetBirthRot(EulerOf(Locator()));
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

}  // namespace tw
