#pragma once

#include "game/effects/runtime/PrimQuadBuilder.h"

namespace tw {

/// Quads that face the effect camera, each by its type, roll and anchor. When the camera turns, every quad is laid
/// out again.
class PrimBillboardBuilder : public PrimQuadBuilder {
public:
    void SetType(int index, TYPE value);
    void SetAnchor(int index, ANCHOR value);
    /// Marks nothing for a position within the tolerance of the old one.
    void SetPos(int index, const Vector3& value);

    void Update() override;
    void Minimize() override;

private:
    std::array<Vector3, 4> Corners(const BillboardData& billboard) const override;

    Vector3 m_right{1, 0, 0};
    Vector3 m_up{0, 1, 0};
    Vector3 m_view{0, 0, -1};
};

}  // namespace tw
