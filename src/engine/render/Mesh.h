#pragma once

#include <memory>
#include <span>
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

struct Mesh;

/// The triangles of a mesh that can be drawn, found again only after its triangles or its number of vertices change.
class DrawableTriangles {
public:
    /// Three indices each, every one of them below UsedVertices().
    std::span<const int> Indices() const { return m_indices; }
    size_t UsedVertices() const { return m_usedVertices; }

private:
    friend struct Mesh;
    void Refresh(const Mesh& mesh);

    std::vector<int> m_checkedTriangles;
    size_t m_checkedVertexCount = 0;
    std::vector<int> m_indices;
    size_t m_usedVertices = 0;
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

    /// Kept by Drawable(), with the mesh, so that the renderers that share it check its triangles once a frame.
    mutable DrawableTriangles drawable;

    /// Fits the bounds to the vertices; none give an empty box at the origin.
    void RecalculateBounds();
    const DrawableTriangles& Drawable() const;

    /// One unit square about the origin, in the x-y plane, shared by all that draw it.
    static const std::shared_ptr<const Mesh>& Quad();
};

/// "quad", or the name of content/meshes/<name>.mesh, which has lines "v x y z u v [colour]" and "f a b c [d]".
template <>
struct TextForm<std::shared_ptr<const Mesh>> {
    static std::shared_ptr<const Mesh> Parse(std::string_view name);
};

}  // namespace tw
