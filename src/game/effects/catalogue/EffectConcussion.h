// The concussion: a whirlwind with two trails of smoke that circle its centre on opposite sides, all sized by one
// radius.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/catalogue/EffectWhirlwind.h"

namespace tw {

class EffectConcussionBuilder : public EffectBuilderBase, public SingleRenderers<EffectConcussionBuilder> {
public:
    struct Rule {
        /// The size of everything.
        float radius = 0;
        /// The smoke's orbit, in degrees a second.
        float rotSpeed = 0;
        std::vector<ColorSet> windColor;
        std::vector<std::shared_ptr<UVRect>> windUVRect;
        std::vector<ColorSet> tracerColor;
        std::vector<std::shared_ptr<UVRect>> tracerUVRect;
        FIELDS(radius, rotSpeed, windColor, windUVRect, tracerColor, tracerUVRect);
    };

    /// `tracerCount` is the puffs of each smoke trail.
    bool Construct(const EffectRenderers& effectRenderer, int windCount, int windVertexCount, int tracerCount);
    using SingleRenderers<EffectConcussionBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// The sub-rules follow the radius at the first request of a play only; always true once built with a rule.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const EffectWhirlwindBuilder::Rule& WindRule() const { return *m_windRule; }
    const SmokeTracerRule& TracerRule() const { return *m_tracerRule; }

private:
    EffectWhirlwindBuilder m_wind;
    std::shared_ptr<EffectWhirlwindBuilder::Rule> m_windRule;
    std::array<EffectSmokeTracerBuilder, 2> m_tracer;
    std::shared_ptr<SmokeTracerRule> m_tracerRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
    float m_tracerRot = 0;
};

class EffectConcussion : public CatalogueEffect<EffectConcussionBuilder> {
    COMPONENT(EffectConcussion, CatalogueEffect);

public:
    using Rule = EffectConcussionBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_windCount, m_windVertexCount, m_particleCount);
    }
    void Pose() override {
        m_builder.SetPos(Locator().Position());
        m_builder.SetRot(EulerOf(Locator()));
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_windCount = 3;
    int m_windVertexCount = 8;
    /// The smoke puffs of each trail.
    int m_particleCount = 10;
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw
