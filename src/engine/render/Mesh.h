#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"

namespace tw {

/// Triangles that code may rewrite at any time. Missing coordinates are 0 and missing colours white.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    /// Three indices each. A triangle without area, or with an index out of range, is skipped.
    std::vector<int> triangles;

    /// One unit square about the origin, in the x-y plane.
    static std::shared_ptr<Mesh> Quad();
};

/// "quad", or the name of content/meshes/<name>.mesh, which has lines "v x y z u v [colour]" and "f a b c [d]".
template <>
struct TextForm<std::shared_ptr<Mesh>> {
    static std::shared_ptr<Mesh> Parse(std::string_view name);
};

}  // namespace tw
