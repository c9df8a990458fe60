/*
 * Lays quads into the vertex slice it reserves from each renderer. The triangle order is written
 * once, when the slice is reserved; the later calls rewrite positions, colours and texture
 * coordinates by quad number.
 */
#include "game/effects/composite/QuadMesh.h"

namespace tw {

bool QuadMesh::Reserve(const EffectRenderers& renderers, int quads) {
    if (!PrimBuilder::Reserve(renderers, 4 * quads, 6 * quads)) return false;
    for (int q = 0; q < quads; ++q) {
        const int a = 4 * q, at = 6 * q;
        // Quad 1 has a = 4 and at = 6, so indices 6 to 11 become 4, 6, 5, 5, 6, 7.
        const std::array<int, 6> order{a, a + 2, a + 1, a + 1, a + 2, a + 3};
        for (int k = 0; k < 6; ++k) SetIndex(at + k, order[k]);
    }
    for (const auto& buffer : m_meshBuffer) buffer->UpdateTriIndices();
    return true;
}

void QuadMesh::SetQuad(int quad, const std::array<Vector3, 4>& corners) {
    for (int k = 0; k < 4; ++k) SetVertex(4 * quad + k, corners[k]);
}

void QuadMesh::SetQuadColor(int quad, const Color& color) {
    for (int k = 0; k < 4; ++k) SetColor(4 * quad + k, color);
}

void QuadMesh::SetQuadUV(int quad, const UVRect& rect, bool reversed) {
    const float x = rect.calcX(), y = rect.calcY(), w = rect.calcWidth(), h = rect.calcHeight();
    const std::array<Vector2, 4> corners{Vector2(x, y), Vector2(x + w, y), Vector2(x, y + h), Vector2(x + w, y + h)};
    for (int k = 0; k < 4; ++k) SetUV(4 * quad + k, corners[reversed ? 3 - k : k]);
}

void QuadMesh::CollapseQuad(int quad) {
    // Four corners on one point leave both triangles without area, so the quad vanishes but keeps
    // its slots.
    for (int k = 0; k < 4; ++k) SetVertex(4 * quad + k, Vector3(0));
}

void QuadMesh::Minimize() {
    for (const auto& buffer : m_meshBuffer) buffer->Minimize();
}

}  // namespace tw
