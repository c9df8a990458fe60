// Quads that a composite builder lays out itself, four vertices each, in one slice of every renderer it draws with.
// Quad q has the vertices 4q to 4q + 3 and the triangles (4q, 4q + 2, 4q + 1) and (4q + 1, 4q + 2, 4q + 3).
#pragma once

#include <array>

#include "game/effects/runtime/PrimBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

class QuadMesh : public PrimBuilder {
public:
    /// False, reserving nothing, without renderers or when one of them is gone.
    bool Reserve(const EffectRenderers& renderers, int quads);

    void SetQuad(int quad, const std::array<Vector3, 4>& corners);
    void SetQuadColor(int quad, const Color& color);
    /// The rectangle's corners in the order left top, right top, left bottom, right bottom, or the reverse.
    void SetQuadUV(int quad, const UVRect& rect, bool reversed = false);
    /// Every vertex of the quad at the origin.
    void CollapseQuad(int quad);
    void Push(Change kind) { Send(kind); }
    /// Every vertex of every slice at the origin, at once.
    void Minimize();

private:
    void MarkEveryColor() override {}
};

}  // namespace tw
