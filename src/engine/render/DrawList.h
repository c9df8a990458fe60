#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/FrameArray.h"
#include "engine/render/Material.h"

namespace tw {

struct Mesh;

/// In world space.
struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

/// A rectangle in the world's x-y plane, outside which nothing is drawn. Drawing fades over `softness` inside it.
struct ClipArea {
    Vector2 min{-kUnbounded};
    Vector2 max{kUnbounded};
    Vector2 softness{0};

    static constexpr float kUnbounded = 1e6f;
    bool operator==(const ClipArea&) const = default;
};

struct DrawOrder {
    int layer = 0;
    int queue = Material::kDefaultQueue;
    ClipArea clip;
};

/// The triangles of one frame. A camera draws those of its layers by queue, and within a queue in the order in which
/// they were added. A material's texture must live until the frame is drawn; the material itself need not.
class DrawList {
public:
    /// The corners go round the quad.
    void AddQuad(const Material& material, const DrawOrder& order, const std::array<Vertex, 4>& corners);
    /// Four corners for each quad.
    void AddQuads(const Material& material, const DrawOrder& order, std::span<const Vertex> corners);
    /// Every index must be in range.
    void AddTriangles(const Material& material, const DrawOrder& order, std::span<const Vertex> vertices,
                      std::span<const int> indices);
    /// The first `vertexCount` vertices of a mesh, placed in the world by `toWorld`. Missing coordinates are 0 and
    /// missing colours white. The mesh must have that many vertices, and every index must be below their number.
    void AddMesh(const Material& material, const DrawOrder& order, const Matrix4& toWorld, const Mesh& mesh,
                 size_t vertexCount, std::span<const int> indices);

    /// Tells that the last item draws every point of `area`, a rectangle of the world's x-y plane inside its
    /// triangles, wholly opaque, so that what is drawn before it there cannot show. Taken only where the item blends
    /// as alpha, tests no depth and has opaque colours at every corner, and only as far as its clip leaves it whole.
    void CoverLast(Rect area);

    // ---- For Graphics ----

    /// Colours are premultiplied, with alpha 0 for additive drawing, so both blends share their draw calls.
    struct PackedVertex {
        Vector3 position;
        Vector2 uv;
        Pixel color;
    };
    /// What a draw call cannot vary.
    struct State {
        const Texture* texture;
        Shader shader;
        bool depthTest;
        ClipArea clip;
        bool operator==(const State&) const = default;
    };
    struct Item {
        State state;
        int layer;
        int queue;
        uint32_t firstIndex;
        uint32_t indexCount;
        Vector3 min;
        Vector3 max;
        /// The item's vertices follow one another.
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        /// Where it covers what is drawn before it (CoverLast).
        uint32_t firstCover = 0;
        uint32_t coverCount = 0;
    };

    void Clear();
    std::span<const PackedVertex> Vertices() const { return m_vertices; }
    std::span<const uint32_t> Indices() const { return m_indices; }
    const std::vector<Item>& Items() const { return m_items; }
    std::span<const Rect> Covers(const Item& item) const {
        return std::span(m_covers).subspan(item.firstCover, item.coverCount);
    }

private:
    /// Takes `vertexCount` vertices from `vertexAt(i)`. Returns the number of the first.
    template <class VertexAt>
    uint32_t AddItem(const Material& material, const DrawOrder& order, size_t vertexCount, const VertexAt& vertexAt,
                     size_t indexCount);
    void AddIndices(uint32_t firstVertex, std::span<const int> indices);

    FrameArray<PackedVertex> m_vertices;
    FrameArray<uint32_t> m_indices;
    std::vector<Item> m_items;
    std::vector<Rect> m_covers;
};

}  // namespace tw
