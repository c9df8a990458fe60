/*
 * Holds the part of billboard drawing that does not depend on the layout: fixed indices, corner
 * colours and the writing of marked quads. Setters change the shared billboard objects and mark
 * them, and Rebuild later asks the derived class for the corners through Corners, then fills in
 * coordinates and colours. Construct has to succeed before the other calls, which index the
 * billboards unchecked.
 */
#include "game/effects/runtime/PrimQuadBuilder.h"

namespace tw {

bool PrimQuadBuilder::Construct(const EffectRenderers& effectRenderer, int billboardCount) {
    if (billboardCount < 1) return false;
    Billboards billboards(billboardCount);
    // The vector starts with null pointers, and each slot gets an object of its own, so setting
    // one billboard leaves the others alone.
    for (auto& billboard : billboards) billboard = std::make_shared<BillboardData>();
    return Construct(effectRenderer, billboards);
}

bool PrimQuadBuilder::Construct(const EffectRenderers& effectRenderer, const Billboards& billboardData) {
    // Null entries are refused here because the later code dereferences the pointers without a
    // test.
    if (billboardData.empty() || std::ranges::any_of(billboardData, [](const auto& b) { return !b; })) return false;
    const int n = static_cast<int>(billboardData.size());
    if (!Reserve(effectRenderer, 4 * n, 6 * n)) return false;
    m_billboardData = billboardData;
    for (int i = 0; i < n; ++i) {
        const int a = 4 * i;
        int at = 6 * i;
        // Two triangles that share the edge from right top to left bottom: billboard 1 gives 4, 6,
        // 5 and 5, 6, 7.
        for (const int index : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) SetIndex(at++, index);
        BillboardData& billboard = *m_billboardData[i];
        billboard.changeUV = billboard.changeColor = billboard.changeVertices = true;
    }
    for (const auto& buffer : m_meshBuffer) buffer->UpdateTriIndices();
    m_changeUV = m_changeColor = m_changeVertices = true;
    m_backUpCameraDir = Vector3(9999);
    return true;
}

// Returns a reference into the shared billboard; whoever writes through it has to mark the colours
// afterwards.
Color& PrimQuadBuilder::Corner(int index, int colorIndex) {
    BillboardData& b = *m_billboardData[index];
    switch (colorIndex) {
        case 0: return b.colorLT;
        case 1: return b.colorRT;
        case 2: return b.colorLB;
        default: return b.colorRB;
    }
}

void PrimQuadBuilder::SetColor(int index, const Color& value) {
    for (int corner = 0; corner < 4; ++corner) Corner(index, corner) = value;
    Mark(*m_billboardData[index], Change::Colors);
}

// The span must hold at least 4 colours; its length is not checked.
void PrimQuadBuilder::SetColor(int index, std::span<const Color> value) {
    for (int corner = 0; corner < 4; ++corner) Corner(index, corner) = value[corner];
    Mark(*m_billboardData[index], Change::Colors);
}

void PrimQuadBuilder::SetColor(int index, int colorIndex, const Color& value) {
    Corner(index, colorIndex) = value;
    Mark(*m_billboardData[index], Change::Colors);
}

// Red, green and blue stay as they were.
void PrimQuadBuilder::SetAlpha(int index, float value) {
    for (int corner = 0; corner < 4; ++corner) Corner(index, corner).a = value;
    Mark(*m_billboardData[index], Change::Colors);
}

// Needs at least 4 values, in the same corner order as the colours.
void PrimQuadBuilder::SetAlpha(int index, std::span<const float> value) {
    for (int corner = 0; corner < 4; ++corner) Corner(index, corner).a = value[corner];
    Mark(*m_billboardData[index], Change::Colors);
}

void PrimQuadBuilder::SetAlpha(int index, int colorIndex, float value) {
    Corner(index, colorIndex).a = value;
    Mark(*m_billboardData[index], Change::Colors);
}

// Turns `v` about the axis by Rodrigues' formula. The axis may have any length but zero: (1, 0, 0)
// rolled 90 degrees about (0, 0, 2) becomes (0, 1, 0).
Vector3 PrimQuadBuilder::Roll(const Vector3& v, const Vector3& axis, float degrees) {
    const Vector3 a = Normalized(axis);
    const float angle = glm::radians(degrees);
    const float c = std::cos(angle), s = std::sin(angle);
    return v * c + glm::cross(a, v) * s + a * glm::dot(a, v) * (1 - c);
}

void PrimQuadBuilder::Rebuild(const Vector3& facing) {
    // A new facing can move the corners of all billboards, so they are all marked before the
    // vertex pass looks at the flags.
    if (!NearlyEqual(facing, m_backUpCameraDir)) {
        m_backUpCameraDir = facing;
        MarkAll(std::span(m_billboardData), Change::Vertices);
    }
    const int n = m_billboardCount();
    if (TakeChange(Change::Vertices)) {
        for (int i = 0; i < n; ++i) {
            BillboardData& billboard = *m_billboardData[i];
            if (!TakeChange(billboard, Change::Vertices)) continue;
            const auto corners = Corners(billboard);
            for (int k = 0; k < 4; ++k) SetVertex(4 * i + k, corners[k]);
        }
        Send(Change::Vertices);
    }
    if (TakeChange(Change::UVs)) {
        for (int i = 0; i < n; ++i) {
            BillboardData& billboard = *m_billboardData[i];
            if (!TakeChange(billboard, Change::UVs)) continue;
            // The rectangle is read just when its billboard is marked, and must not be null by
            // then.
            const UVRect& uv = *billboard.UV;
            const float x = uv.calcX(), y = uv.calcY(), w = uv.calcWidth(), h = uv.calcHeight();
            // A rectangle at (0.5, 0), 0.5 wide and 1 high, gives (0.5, 0), (1, 0), (0.5, 1) and
            // (1, 1), matching the corner order.
            PrimBuilder::SetUV(4 * i, {x, y});
            PrimBuilder::SetUV(4 * i + 1, {x + w, y});
            PrimBuilder::SetUV(4 * i + 2, {x, y + h});
            PrimBuilder::SetUV(4 * i + 3, {x + w, y + h});
        }
        Send(Change::UVs);
    }
    if (TakeChange(Change::Colors)) {
        for (int i = 0; i < n; ++i) {
            BillboardData& billboard = *m_billboardData[i];
            if (!TakeChange(billboard, Change::Colors)) continue;
            // Scaled on the way out, so the colours in the shared billboard keep the values that
            // were set.
            PrimBuilder::SetColor(4 * i, billboard.colorLT * m_colorScale);
            PrimBuilder::SetColor(4 * i + 1, billboard.colorRT * m_colorScale);
            PrimBuilder::SetColor(4 * i + 2, billboard.colorLB * m_colorScale);
            PrimBuilder::SetColor(4 * i + 3, billboard.colorRB * m_colorScale);
        }
        Send(Change::Colors);
    }
}

}  // namespace tw
