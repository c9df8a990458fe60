#pragma once

#include "game/effects/runtime/BillboardParticles.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

/// Points in the emitter's frame, through which a particle travels from its birth to its death.
struct PathPoint {
    std::vector<Vector3> point;
    FIELDS(point);
};
using PathPoints = std::vector<PathPoint>;

struct EffectEasyParticlePathParam : EasyParticle::SlotBase {
    Vector3 birthOffset{0};
    Vector3 deadOffset{0};
    float rotSpeed = 0;
    /// Into the builder's paths, which living particles keep reading.
    int usePath = 0;
};

struct EffectEasyParticlePathRule : EasyParticle::RuleBase {
    /// The length of the offset at death; the birth offset's is `birthRadius`.
    RangeF deadRadius;
    PrimQuadBuilder::TYPE type = PrimQuadBuilder::TYPE::XY;
    std::function<void(Vector3 oldPos, EffectEasyParticlePathParam& param)> controler;
    FIELDS(birthRate, birthRadius, deadRadius, birthRadiusScale, birthWidth, deadWidth, birthHeight, deadHeight,
           rotSpeed, lifeSpanSec, isBlink, blinkSpanSec, color, UV, type);
};

/// Billboard particles that travel along one of several paths over their lives, on a smooth curve through its
/// points, with an offset of their own that drifts from birth to death, and the emitter's offset, which moves them
/// all in every step.
class EffectEasyParticle_Path_Builder
    : public EasyParticle::BillboardPool<EffectEasyParticlePathRule, EffectEasyParticlePathParam,
                                         PrimBillboardBuilder> {
public:
    using InitParam = EasyParticle::InitParam;

    /// Kept by reference: bending a path bends the paths of the particles on it.
    void SetPath(std::shared_ptr<PathPoints> path) { m_path = std::move(path); }
    void SetOffset(const Vector3& offset) { m_offset = offset; }

protected:
    void Birth(int i) override;
    void Step(int i, float t) override;

private:
    /// The place on the path at a life rate; the emitter's origin when the path has no points.
    Vector3 OnPath(int usePath, float rate) const;

    std::shared_ptr<PathPoints> m_path;
    Vector3 m_offset{0};
};

}  // namespace tw
