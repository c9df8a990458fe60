#pragma once

#include <array>

#include "game/effects/runtime/EasyParticle.h"
#include "game/effects/runtime/PrimBuilder.h"

namespace tw {

struct EffectEasyParticleConfettiParam : EasyParticle::SlotBase {
    Vector3 pos{0};
    /// Euler degrees, and their change a second.
    Vector3 rot{0};
    Vector3 velocity{0};
    Vector3 rotVelocity{0};
    float gravity = 0;
    float accelerationRate = 0;
};

struct EffectEasyParticleConfettiRule : EasyParticle::RuleBase {
    RangeF birthAngle;
    RangeF velocty;
    RangeF gravity;
    RangeF accelerationRate;
    /// Here the tumbling speed, in Euler degrees a second.
    std::function<void(Vector3 oldPos, EffectEasyParticleConfettiParam& param)> controler;
    FIELDS(birthRate, birthRadius, birthRadiusScale, birthAngle, birthWidth, deadWidth, birthHeight, deadHeight,
           velocty, rotSpeed, gravity, accelerationRate, lifeSpanSec, isBlink, blinkSpanSec, color, UV);
};

/// Tumbling pieces that fly like world particles, turn at rates drawn at birth and are shaded by their orientation.
/// They are written straight into one slice of each renderer: 4 vertices a piece, or 3 for the triangle kit.
class EffectEasyParticle_Confetti_Builder
    : public EasyParticle::Pool<EffectEasyParticleConfettiRule, EffectEasyParticleConfettiParam> {
public:
    using InitParam = EasyParticle::InitParam;

    /// The outline of a piece: its corners in halves of its width and height, and in fractions of its picture.
    struct Shape {
        int corners;
        std::array<Vector2, 4> place;
        std::array<Vector2, 4> picture;
        std::array<int, 6> triangles;
        int indices;
    };
    static const Shape kQuad;
    static const Shape kTriangle;

    explicit EffectEasyParticle_Confetti_Builder(const Shape& shape = kQuad) : m_shape(shape) {}

    /// False, with no pool, without renderers.
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }
    /// From the next step.
    void SetColorScale(const Color& value) { m_colorScale = value; }
    void Dest() { m_slices.Dest(); }
    const std::vector<EffectMeshRenderer::Buffer>& Buffers() const { return m_slices.Buffers(); }

protected:
    void Birth(int i) override;
    void AfterBirths() override;
    void Park(int i) override;
    void Step(int i, float t) override;
    bool AfterStep(int living) override;
    void Collapse() override;

private:
    /// The slices without any shape of their own.
    class Slices : public PrimBuilder {
    public:
        using PrimBuilder::Reserve;
        using PrimBuilder::Send;
        using PrimBuilder::SetColor;
        using PrimBuilder::SetIndex;
        using PrimBuilder::SetUV;
        using PrimBuilder::SetVertex;

    private:
        void MarkEveryColor() override {}
    };

    Shape m_shape;
    Slices m_slices;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
    Color m_colorScale;
};

/// The same with triangles whose top edge is the width and whose apex lies a full height below its middle.
class EffectEasyParticle_TriConfetti_Builder : public EffectEasyParticle_Confetti_Builder {
public:
    EffectEasyParticle_TriConfetti_Builder() : EffectEasyParticle_Confetti_Builder(kTriangle) {}
};

}  // namespace tw
