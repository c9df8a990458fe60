#pragma once

#include "game/effects/runtime/PrimQuadBuilder.h"

namespace tw {

/// Quads flat in the camera's plane around a centre; a billboard's position is its offset from the centre in the
/// camera's frame: x to the right, y up, z towards the viewer.
class Prim2DBillboardBuilder : public PrimQuadBuilder {
public:
    void SetPos(int index, const Vector3& value) { Store(index, &BillboardData::pos, value, Change::Vertices); }
    void SetCenter(const Vector3& center);
    Vector3 SetCenter() const { return m_center; }

    /// Writes nothing while the builder is disabled.
    void Update() override;
    void Minimize() override;

private:
    std::array<Vector3, 4> Corners(const BillboardData& billboard) const override;

    Vector3 m_center{0};
    Matrix4 m_frame{1};
};

}  // namespace tw
