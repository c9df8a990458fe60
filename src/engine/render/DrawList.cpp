/*
 * Collects a frame's geometry into shared vertex and index arrays, with one item for each draw
 * that records its ranges, state and bounds. The Add methods first let AddItem pack the vertices
 * and open the item, then append its indices. CoverLast may follow an Add to attach opaque
 * rectangles to the item just added.
 */
#include "engine/render/DrawList.h"

#include "base/Lists.h"
#include "engine/render/Mesh.h"

namespace tw {
// Items hold offsets into the other three arrays, so all four are emptied together.
void DrawList::Clear() {
    m_vertices.Clear();
    m_indices.Clear();
    m_items.clear();
    m_covers.clear();
}

void DrawList::CoverLast(Rect area) {
    if (m_items.empty()) return;
    Item& item = m_items.back();
    // With a depth test, parts of the item may lose to what was drawn before, so it cannot promise
    // to cover.
    if (item.state.shader != Shader::Alpha || item.state.depthTest) return;
    // A clip fades what lies within its softness of its edges.
    const ClipArea& clip = item.state.clip;
    // With a clip from 0 to 100 and softness 10, an area from -5 to 50 shrinks to 10 to 50. If
    // AddItem dropped the clip, the default bounds apply.
    const Vector2 low = glm::max(area.Min(), clip.min + clip.softness);
    const Vector2 high = glm::min(area.Max(), clip.max - clip.softness);
    if (!(low.x < high.x && low.y < high.y)) return;
    // An additive item has alpha 0, a faded one less than 1.
    const std::span<const PackedVertex> vertices = Vertices().subspan(item.firstVertex, item.vertexCount);
    if (!std::ranges::all_of(vertices, [](const PackedVertex& vertex) { return vertex.color.a == 255; })) return;
    // Only the last item gains covers, so those of one item lie side by side and a start and a
    // count describe them.
    if (item.coverCount == 0) item.firstCover = static_cast<uint32_t>(m_covers.size());
    m_covers.push_back(Rect::FromCorners(low, high));
    ++item.coverCount;
}

void DrawList::AddQuad(const Material& material, const DrawOrder& order, const std::array<Vertex, 4>& corners) {
    AddQuads(material, order, corners);
}

void DrawList::AddQuads(const Material& material, const DrawOrder& order, std::span<const Vertex> corners) {
    const size_t quads = corners.size() / 4;
    if (quads == 0) return;
    // AddItem must run before the indices are extended, because it records their present number as
    // the item's first index.
    const uint32_t first = AddItem(
        material, order, corners.size(), [&](size_t i) -> const Vertex& { return corners[i]; }, quads * 6);
    uint32_t* index = m_indices.Extend(quads * 6);
    for (uint32_t quad = 0; quad < quads; ++quad) {
        // Two triangles share the diagonal from corner 0 to 2. With first 100, quad 1 gives 104,
        // 105, 106 and 104, 106, 107.
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) *index++ = first + quad * 4 + corner;
    }
}

void DrawList::AddTriangles(const Material& material, const DrawOrder& order, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (indices.empty()) return;
    const uint32_t first = AddItem(
        material, order, vertices.size(), [&](size_t i) -> const Vertex& { return vertices[i]; }, indices.size());
    AddIndices(first, indices);
}

void DrawList::AddMesh(const Material& material, const DrawOrder& order, const Matrix4& toWorld, const Mesh& mesh,
                       size_t vertexCount, std::span<const int> indices) {
    if (indices.empty()) return;
    const Vector3* const positions = mesh.vertices.data();
    const auto place = [&toWorld, positions](size_t i) { return PlacePoint(toWorld, positions[i]); };
    uint32_t first = 0;
    // Most meshes are plain white with a coordinate for every vertex; their colour then needs no look.
    if (mesh.colors.empty() && mesh.uv.size() >= vertexCount) {
        const Vector2* const uv = mesh.uv.data();
        const auto plain = [&](size_t i) { return Vertex{place(i), uv[i], Color::White()}; };
        first = AddItem(material, order, vertexCount, plain, indices.size());
    } else {
        const auto vertexAt = [&](size_t i) { return Vertex{place(i), At(mesh.uv, i), At(mesh.colors, i)}; };
        first = AddItem(material, order, vertexCount, vertexAt, indices.size());
    }
    AddIndices(first, indices);
}

void DrawList::AddIndices(uint32_t firstVertex, std::span<const int> indices) {
    uint32_t* const to = m_indices.Extend(indices.size());
    // The caller's indices count from its own first vertex; the stored ones count from the start
    // of the shared array.
    for (size_t i = 0; i < indices.size(); ++i) to[i] = firstVertex + indices[i];
}

// Opens an item and fills in its vertices, bounds and state. The caller must then append exactly
// `indexCount` indices before another item is added, or the recorded ranges no longer match.
template <class VertexAt>
uint32_t DrawList::AddItem(const Material& material, const DrawOrder& order, size_t vertexCount,
                           const VertexAt& vertexAt, size_t indexCount) {
    const bool additive = material.shader == Shader::Additive;
    // With premultiplied blending the target is scaled by one minus alpha, so alpha 0 simply adds.
    // Storing additive items as Alpha makes their states equal to those of blended neighbours.
    const State state{material.texture ? material.texture.get() : Texture::White().get(),
                      additive ? Shader::Alpha : material.shader, material.depthTest, order.clip};
    Item& item = m_items.emplace_back(Item{state, order.layer, order.queue, static_cast<uint32_t>(m_indices.size()),
                                           static_cast<uint32_t>(indexCount)});

    const auto first = static_cast<uint32_t>(m_vertices.size());
    item.firstVertex = first;
    item.vertexCount = static_cast<uint32_t>(vertexCount);
    const Color tint = material.color * material.tint;
    const auto pack = [additive](const Color& color) {
        // Colour (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0), with alpha 0.5, or 0 when
        // additive.
        const float alpha = Clamp01(color.a);
        return Pixel::Of((color * alpha).WithAlpha(additive ? 0 : alpha));
    };
    // Most vertices are white and untinted, and share one packed colour.
    const Pixel plain = tint == Color::White() ? Pixel{255, 255, 255, uint8_t(additive ? 0 : 255)} : pack(tint);
    // The loop reads only copies, which the vertices that it writes cannot overlap, so nothing is read again.
    const Vector2 tiling = material.tiling, offset = material.offset;
    PackedVertex* const packed = m_vertices.Extend(vertexCount);
    Vector3 low(0), high(0);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex vertex = vertexAt(i);
        const Vector2 uv = vertex.uv * tiling + offset;
        // Pictures are stored from the top.
        packed[i] = {
            vertex.position, {uv.x, 1 - uv.y}, vertex.color == Color::White() ? plain : pack(vertex.color * tint)};
        // Starting from the first vertex keeps the world's origin out of the box. Without vertices
        // both corners stay 0.
        low = i == 0 ? vertex.position : glm::min(low, vertex.position);
        high = i == 0 ? vertex.position : glm::max(high, vertex.position);
    }
    item.min = low;
    item.max = high;

    // What lies well inside its clip needs none, and can then share a call with its neighbours.
    const ClipArea& clip = order.clip;
    // For a clip from 0 to 100 with softness 10, an item must lie within 10 to 90 on both axes to
    // lose its clip.
    if (glm::all(glm::greaterThanEqual(Vector2(item.min), clip.min + clip.softness)) &&
        glm::all(glm::lessThanEqual(Vector2(item.max), clip.max - clip.softness))) {
        item.state.clip = {};
    } else {
        // Trims the bounds to what the clip can show; z is untouched as the clip has none. An item
        // wholly outside ends with min above max: from 120 to 150 against a clip ending at 100, it
        // gets min 120 and max 100.
        item.min = {glm::max(Vector2(item.min), clip.min), item.min.z};
        item.max = {glm::min(Vector2(item.max), clip.max), item.max.z};
    }
    return first;
}

}  // namespace tw
