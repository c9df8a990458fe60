// Lines that follow points. The line tracer is a camera-facing ribbon behind one moving point, the band tracer a band
// between the trails of two; both keep one control point a frame, smooth their newest two segments with a spline,
// and shrink from their tails when their requests stop. The curved line runs smoothly through every locator of its
// template and can be straightened towards the line between its ends.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/catalogue/OwnMesh.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

/// The counts of a tracer: a capacity below 4 control points becomes 4, and a negative interpolation none.
struct TracerInitParam : EffectBuilderBase::InitParamBase {
    int m_controlPointCount = 4;
    int m_interpolateCount = 0;
    TracerInitParam() = default;
    TracerInitParam(int controlPointCount, int interpolateCount)
        : m_controlPointCount(controlPointCount), m_interpolateCount(interpolateCount) {}
    FIELDS(m_controlPointCount, m_interpolateCount);
};

/// The trail's history and vertex layout, shared by the two tracers. `Rows` is 1 for the line and 2 for the band.
template <int Rows>
class TracerTrail {
protected:
    static constexpr int kHistory = 4;

    void Init(const TracerInitParam& initParam);
    int GetBaseVertexCount() const { return m_controlPointCount * (m_interpolateCount + 1); }
    int GetBaseVertexCount(int historyCount) const { return historyCount * (m_interpolateCount + 1); }
    /// One frame of the trail; false when the mesh keeps last frame's shape. `reset` tells the frame that collapsed it.
    bool Advance(int eraseSpeed, const std::array<Vector3, Rows>& current, bool& reset);

    int m_controlPointCount = 4;
    int m_interpolateCount = 0;
    std::array<std::array<Vector3, kHistory>, Rows> m_historyPos{};
    /// Vertex 0 at the newest end.
    std::array<std::vector<Vector3>, Rows> m_vertices;
    int m_historyCount = 0;
};

/// A tracer's looks, which it rewrites on its vertices only when they change: its picture and the colours at its tip
/// and at its tail.
template <class RuleT>
class TracerLooks {
public:
    using Rule = RuleT;

    void SetTipColor(const Color& color) {
        if (color == m_rule.tipColor) return;
        m_rule.tipColor = color;
        m_changeColor = true;
    }
    void SetLastColor(const Color& color) {
        if (color == m_rule.lastColor) return;
        m_rule.lastColor = color;
        m_changeColor = true;
    }
    /// Rewrites the coordinates only for another rectangle than the one it has.
    void SetUV(const std::shared_ptr<UVRect>& UV) {
        if (UV == m_rule.UV) return;
        m_rule.UV = UV;
        m_changeUV = true;
    }

protected:
    Rule m_rule;
    bool m_changeUV = false;
    bool m_changeColor = false;
};

struct LineTracerRule {
    int eraseSpeed = 1;
    float width = 0;
    std::shared_ptr<UVRect> UV;
    Color tipColor;
    Color lastColor;
    FIELDS(eraseSpeed, width, UV, tipColor, lastColor);
};

class EffectLineTracerBuilder : public EffectBuilderBase,
                                protected TracerTrail<1>,
                                public TracerLooks<LineTracerRule>,
                                public SingleRenderers<EffectLineTracerBuilder> {
public:
    using InitParam = TracerInitParam;

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectLineTracerBuilder>::Construct;
    /// The line tracer always erases one control point a frame, whatever it is given.
    void SetEraseSpeed(int speed) {
        m_rule.eraseSpeed = speed;
        m_rule.eraseSpeed = 1;
    }
    void SetWidth(float width) { m_rule.width = width; }
    void SetLocatorPos(const Vector3& pos) { m_locatorPos = pos; }
    /// Lengthens the trail by two control points, up to its capacity; always true once built.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_primLine.Dest(); }

    int HistoryCount() const { return m_historyCount; }
    int EraseSpeed() const { return m_rule.eraseSpeed; }
    const std::vector<Vector3>& Vertices() const { return m_vertices[0]; }
    const PrimLineBuilder& Prim() const { return m_primLine; }

private:
    PrimLineBuilder m_primLine;
    Vector3 m_locatorPos{0};
};

struct BandTracerRule {
    int eraseSpeed = 1;
    std::shared_ptr<UVRect> UV;
    Color tipColor;
    Color lastColor;
    FIELDS(eraseSpeed, UV, tipColor, lastColor);
};

class EffectBandTracerBuilder : public EffectBuilderBase,
                                protected TracerTrail<2>,
                                public TracerLooks<BandTracerRule>,
                                public SingleRenderers<EffectBandTracerBuilder> {
public:
    using InitParam = TracerInitParam;

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectBandTracerBuilder>::Construct;
    void SetEraseSpeed(int speed) { m_rule.eraseSpeed = speed; }
    void SetLocatorPos(const Vector3& topPos, const Vector3& bottomPos) {
        m_locatorPosTop = topPos;
        m_locatorPosBottom = bottomPos;
    }
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_mesh.Dest(); }

    int HistoryCount() const { return m_historyCount; }
    const OwnMesh& Mesh() const { return m_mesh; }

private:
    void WriteVertices();

    OwnMesh m_mesh;
    Vector3 m_locatorPosTop{0};
    Vector3 m_locatorPosBottom{0};
};

class EffectCurvedLineBuilder : public EffectBuilderBase, public SingleRenderers<EffectCurvedLineBuilder> {
public:
    bool Construct(const EffectRenderers& effectRenderer, int divideCount);
    using SingleRenderers<EffectCurvedLineBuilder>::Construct;
    /// The points to run through, kept by reference.
    void SetControlPointTransform(const std::vector<Ref<SceneObject>>& transform) {
        m_controlPointTransform = &transform;
    }
    void SetWidth(float width) { SetWidth(width, width); }
    void SetWidth(float startWidth, float endWidth);
    void SetColor(const Color& color) { SetColor(color, color); }
    void SetColor(const Color& startColor, const Color& endColor);
    void SetUV(const UVRect& uvRect);
    void SetStraightRate(float rate) { m_straightRate = std::clamp(rate, 0.0F, 1.0F); }
    void SetCurveScale(float scale) { m_curveScale = scale; }
    /// False while alive.
    bool Request() override;
    /// Redraws the line through the points as they are now.
    void Update();
    bool Kill() override;
    void Hide();
    void Show();
    bool IsHide() const { return m_isHide; }
    void Dest() { m_primLine.Dest(); }

    const PrimLineBuilder& Prim() const { return m_primLine; }
    const std::vector<Vector3>& Points() const { return m_points; }

private:
    int VertexCount() const { return m_divideCount + 2; }

    PrimLineBuilder m_primLine;
    int m_divideCount = 0;
    float m_straightRate = 0;
    float m_curveScale = 1;
    const std::vector<Ref<SceneObject>>* m_controlPointTransform = nullptr;
    bool m_isHide = false;
    /// The vertices as last drawn.
    std::vector<Vector3> m_points;
};

class EffectLineTracer : public CatalogueEffect<EffectLineTracerBuilder> {
    COMPONENT(EffectLineTracer, CatalogueEffect);

public:
    using Rule = EffectLineTracerBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }
    /// Moves locator 0 there, in the world.
    void SetTrans(const Vector3& trans) { Locator().SetPosition(trans); }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return m_builder.Construct(renderers, m_initParam);
    }
    /// The template's rule reaches the builder's own every frame.
    void StepBuilder() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        if (!m_rule) problems.emplace_back("m_rule is missing");
    }

    EffectLineTracerBuilder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
};

class EffectBandTracer : public CatalogueEffect<EffectBandTracerBuilder> {
    COMPONENT(EffectBandTracer, CatalogueEffect);

public:
    using Rule = EffectBandTracerBuilder::Rule;
    int GetLocatorCount() const override { return 2; }
    bool IsOneShotType() const override { return false; }
    void SetTransTop(const Vector3& trans) { Locator(0).SetPosition(trans); }
    void SetTransBottom(const Vector3& trans) { Locator(1).SetPosition(trans); }

protected:
    /// Unlike the other effects, the band's object stays alive after its builder dies, until it is killed.
    void Update() override;
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return m_builder.Construct(renderers, m_initParam);
    }
    void StepBuilder() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        if (!m_rule) problems.emplace_back("m_rule is missing");
    }

    EffectBandTracerBuilder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
};

class EffectCurvedLine : public CatalogueEffect<EffectCurvedLineBuilder> {
    COMPONENT(EffectCurvedLine, CatalogueEffect);

public:
    /// As many as the template holds.
    int GetLocatorCount() const override { return static_cast<int>(m_transLocator.size()); }
    bool IsOneShotType() const override { return true; }
    Ref<SceneObject> GetLocator(int id) const override;
    bool Request() override;

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void StepBuilder() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override {
        if (m_divideCount < 0) problems.emplace_back("m_divideCount must not be below 0");
    }

    int m_divideCount = 0;
    float m_width = 0.1F;
    Color m_startColor;
    Color m_endColor;
    std::shared_ptr<UVRect> m_uvRect;
    float m_straightRate = 0;
};

}  // namespace tw
