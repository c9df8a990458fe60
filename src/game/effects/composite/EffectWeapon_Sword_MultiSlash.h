// Two weapon hits that face the camera at one locator, each with a hit mark: the sword's crossing arcs, each drawn
// again with a fresh size, shape and roll as soon as it has ended, and the lance's thin lines that rush in to the hit
// from a cone about the view axis.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSlash.h"
#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/composite/CompositeEffect.h"

namespace tw {

/// The hit mark that both weapons draw at the locator, once per its life span while requested.
class WeaponHitmark {
public:
    bool Construct(const EffectRenderers& renderers);
    /// From the rule of a cycle's first request.
    void Prepare(float size, float lifeSpanSec, const std::vector<ColorSet>& color,
                 const std::vector<std::shared_ptr<UVRect>>& uv);
    EffectSmokeTracerBuilder& Builder() { return m_hitmark; }
    const EffectSmokeTracerBuilder& Builder() const { return m_hitmark; }

private:
    EffectSmokeTracerBuilder m_hitmark;
    std::shared_ptr<SmokeTracerRule> m_hitmarkRule = std::make_shared<SmokeTracerRule>();
};

class EffectWeapon_Sword_MultiSlash_Builder : public EffectBuilderBase,
                                              public SingleRenderers<EffectWeapon_Sword_MultiSlash_Builder> {
public:
    struct Rule {
        float slashRadius = 0;
        float slashWidth = 0;
        float slashLifeSpanSec = 1;
        std::shared_ptr<UVRect> slashUVRect;
        Color slashColor;
        float hitmarkSize = 0;
        float hitmarkLifeSpanSec = 1;
        std::vector<std::shared_ptr<UVRect>> hitmarkUVRect;
        std::vector<ColorSet> hitmarkColor;
        FIELDS(slashRadius, slashWidth, slashLifeSpanSec, slashUVRect, slashColor, hitmarkSize, hitmarkLifeSpanSec,
               hitmarkUVRect, hitmarkColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int slashCount, int slashVertexCount);
    using SingleRenderers<EffectWeapon_Sword_MultiSlash_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// The hit point; the arcs turn to face the camera from it.
    void SetPos(float x, float y, float z);

    /// False without a camera to face.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    int SlashCount() const { return m_slashCount; }
    const EffectSlashCrossBuilder& Slash(int i) const { return *m_slash[i]; }
    const EffectSlashCrossBuilder::Rule& SlashRule(int i) const { return *m_slashRule[i]; }
    const EffectSmokeTracerBuilder& Hitmark() const { return m_hitmark.Builder(); }

private:
    WeaponHitmark m_hitmark;
    std::vector<std::unique_ptr<EffectSlashCrossBuilder>> m_slash;
    std::vector<std::shared_ptr<EffectSlashCrossBuilder::Rule>> m_slashRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    int m_slashCount = 0;
    bool m_constructed = false;
};

class EffectWeapon_Sword_MultiSlash : public RuledComposite<EffectWeapon_Sword_MultiSlash_Builder, 1, false> {
    COMPONENT(EffectWeapon_Sword_MultiSlash, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_slashCount = 2;
    int m_slashVertexCount = 10;
};

class EffectWeapon_Lance_RapidThrust_Builder : public EffectBuilderBase,
                                               public SingleRenderers<EffectWeapon_Lance_RapidThrust_Builder> {
public:
    struct Rule {
        float lineWidth = 0;
        /// Lines a request, as a share of the line count.
        float lineBirthRate = 0;
        /// The full opening of the cone, in degrees.
        float lineBirthAngle = 0;
        float lineLifeSpanSec = 1;
        std::vector<std::shared_ptr<UVRect>> lineUVRect;
        std::vector<ColorSet> lineColor;
        float hitmarkSize = 0;
        float hitmarkLifeSpanSec = 1;
        std::vector<std::shared_ptr<UVRect>> hitmarkUVRect;
        std::vector<ColorSet> hitmarkColor;
        FIELDS(lineWidth, lineBirthRate, lineBirthAngle, lineLifeSpanSec, lineUVRect, lineColor, hitmarkSize,
               hitmarkLifeSpanSec, hitmarkUVRect, hitmarkColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int lineCount);
    using SingleRenderers<EffectWeapon_Lance_RapidThrust_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(float x, float y, float z);

    /// False without a camera to face.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const EffectSparkLineBuilder& Lines() const { return m_line; }
    const SparkLineRule& LineRule() const { return *m_lineRule; }

private:
    WeaponHitmark m_hitmark;
    EffectSparkLineBuilder m_line;
    std::shared_ptr<SparkLineRule> m_lineRule = std::make_shared<SparkLineRule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    bool m_constructed = false;
};

class EffectWeapon_Lance_RapidThrust : public RuledComposite<EffectWeapon_Lance_RapidThrust_Builder, 1, false> {
    COMPONENT(EffectWeapon_Lance_RapidThrust, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_lineCount = 0;
};

}  // namespace tw
