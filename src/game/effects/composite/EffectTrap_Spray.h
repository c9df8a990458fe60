// The spray of a trap: a jet from a root towards a top, drawn as camera-facing ribbons whose pulses run up the jet.
// When the camera looks down the jet the ribbons would thin to slivers, so the jet cross-fades to a stack of
// spinning, breathing billboards along its axis. While requested every frame the jet fades in and stays; once the
// requests stop it fades out and the builder ends itself.
#pragma once

#include <memory>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"
#include "game/effects/runtime/PrimLineBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

/// The drawing that both sprays share; the two differ only in how they find the top.
class EffectTrap_SprayBase_Builder : public EffectBuilderBase, public SingleRenderers<EffectTrap_SprayBase_Builder> {
public:
    struct Rule {
        float rootRadius = 0;
        float topRadius = 0;
        /// Seconds of a full fade in or out.
        float fadeSpeed = 1;
        /// Seconds of one pulse up the ribbons.
        float scrollCycleSpan = 1;
        /// Degrees a second.
        float billboardRotSpeed = 0;
        /// Seconds of one breath of the billboards.
        float billboardScaleSpan = 1;
        /// The full opening, in degrees, of the cone about the jet inside which the camera sees billboards.
        float switchAngle = 0;
        /// Seconds of a full switch between ribbons and billboards.
        float switchSpeed = 1;
        Color cylinderColor;
        std::shared_ptr<UVRect> cylinderUVRect = std::make_shared<UVRect>();
        Color billboardColor;
        std::shared_ptr<UVRect> billboardUVRect = std::make_shared<UVRect>();
        FIELDS(rootRadius, topRadius, fadeSpeed, scrollCycleSpan, billboardRotSpeed, billboardScaleSpan, switchAngle,
               switchSpeed, cylinderColor, cylinderUVRect, billboardColor, billboardUVRect);
    };

    /// A ribbon needs two vertices at least; fewer are raised to two. False without renderers.
    bool Construct(const EffectRenderers& effectRenderer, int lineCount, int lineVertexCount, int billboardCount);
    using SingleRenderers<EffectTrap_SprayBase_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetRootPos(float x, float y, float z) { m_rootPos = {x, y, z}; }
    void SetTopPos(float x, float y, float z) { m_topPos = {x, y, z}; }

    /// Tops the jet's opacity up; always true.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float AlphaRate() const { return m_alphaRate; }
    float SwitchRate() const { return m_switchRate; }
    const PrimLineBuilder& Ribbons() const { return m_primLine; }
    const PrimBillboardBuilder& Billboards() const { return m_primBillboard; }

protected:
    /// Before each step, for a top that follows from the root.
    virtual void PlaceTop() {}

    PrimLineBuilder m_primLine;
    PrimBillboardBuilder m_primBillboard;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_rootPos{0};
    Vector3 m_topPos{0};

private:
    void DrawRibbons(const Vector3& dir, float length);
    void DrawBillboards(const Vector3& cameraPos, const Vector3& dir, float length);

    float m_alphaRate = 0;
    float m_scrollRate = 0;
    float m_switchRate = 0;
    float m_billboardRot = 0;
    float m_billboardScaleRate = 0;
    bool m_isFirst = true;
    int m_lineVertexCount = 2;
};

/// The spray whose top lies `length` along the root's forward axis.
class EffectTrap_SprayBase2_Builder : public EffectTrap_SprayBase_Builder {
public:
    struct Rule : EffectTrap_SprayBase_Builder::Rule {
        float length = 0;
        FIELDS(length, rootRadius, topRadius, fadeSpeed, scrollCycleSpan, billboardRotSpeed, billboardScaleSpan,
               switchAngle, switchSpeed, cylinderColor, cylinderUVRect, billboardColor, billboardUVRect);
    };

    /// The drawing reads the same object through the base's rule.
    void SetRule(const std::shared_ptr<Rule>& rule) {
        m_length = rule;
        EffectTrap_SprayBase_Builder::SetRule(rule);
    }
    void SetRootRot(float x, float y, float z) { m_rootRot = {x, y, z}; }

protected:
    void PlaceTop() override;

private:
    std::shared_ptr<Rule> m_length;
    Vector3 m_rootRot{0};
};

/// The shell of both sprays: counts, rule and the continuous request.
template <class BuilderT>
class TrapSprayEffect : public CompositeEffectOf<BuilderT> {
public:
    using Rule = typename BuilderT::Rule;

    bool IsOneShotType() const override { return false; }
    const std::shared_ptr<Rule>& GetRule() const { return m_rule; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        if (!m_rule || !this->m_builder.Construct(renderers, m_lineCount, m_lineVertexCount, m_billboardCount)) {
            return false;
        }
        this->m_builder.SetRule(m_rule);
        return true;
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        if (!m_rule) problems.emplace_back("m_rule is missing");
        if (m_lineCount < 0 || m_billboardCount < 0) problems.emplace_back("counts must not be negative");
    }

    int m_lineCount = 2;
    int m_lineVertexCount = 2;
    int m_billboardCount = 2;
    std::shared_ptr<Rule> m_rule;
};

/// Root and top at two locators.
class EffectTrap_SprayBase : public TrapSprayEffect<EffectTrap_SprayBase_Builder> {
    COMPONENT(EffectTrap_SprayBase, TrapSprayEffect);

public:
    int GetLocatorCount() const override { return 2; }

protected:
    void Pose() override;
};

/// Root and direction at one locator.
class EffectTrap_SprayBase2 : public TrapSprayEffect<EffectTrap_SprayBase2_Builder> {
    COMPONENT(EffectTrap_SprayBase2, TrapSprayEffect);

public:
    int GetLocatorCount() const override { return 1; }

protected:
    void Pose() override;
};

}  // namespace tw
