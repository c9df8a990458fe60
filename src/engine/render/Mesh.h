#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"

namespace tw {

/// A box in a mesh's own space.
struct Bounds {
    Vector3 center{0};
    Vector3 size{0};

    Vector3 Min() const { return center - size / 2.0f; }
    Vector3 Max() const { return center + size / 2.0f; }
};

/// Triangles that code may rewrite at any time. Missing coordinates are 0 and missing colours white.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    /// Three indices each. A triangle without area, or with an index out of range, is skipped.
    std::vector<int> triangles;
    /// Where the vertices lay when RecalculateBounds last ran. Code may widen it, as effects that move do.
    Bounds bounds;

    /// Fits the bounds to the vertices; none give an empty box at the origin.
    void RecalculateBounds();

    /// One unit square about the origin, in the x-y plane.
    static std::shared_ptr<Mesh> Quad();
};

/// "quad", or the name of content/meshes/<name>.mesh, which has lines "v x y z u v [colour]" and "f a b c [d]".
template <>
struct TextForm<std::shared_ptr<Mesh>> {
    static std::shared_ptr<Mesh> Parse(std::string_view name);
};

}  // namespace tw
