#include "engine/render/DrawList.h"

namespace tw {

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_items.clear();
}

void DrawList::AddQuad(const Material& material, const DrawOrder& order, const std::array<Vertex, 4>& corners) {
    AddQuads(material, order, corners);
}

void DrawList::AddQuads(const Material& material, const DrawOrder& order, std::span<const Vertex> corners) {
    const size_t quads = corners.size() / 4;
    if (quads == 0) return;
    const uint32_t first = AddItem(material, order, corners, quads * 6);
    for (uint32_t quad = 0; quad < quads; ++quad) {
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + quad * 4 + corner);
    }
}

void DrawList::AddTriangles(const Material& material, const DrawOrder& order, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (indices.empty()) return;
    const uint32_t first = AddItem(material, order, vertices, indices.size());
    for (const int index : indices) m_indices.push_back(first + index);
}

uint32_t DrawList::AddItem(const Material& material, const DrawOrder& order, std::span<const Vertex> vertices,
                           size_t indexCount) {
    const bool additive = material.shader == Shader::Additive;
    const State state{material.texture ? material.texture.get() : Texture::White().get(),
                      additive ? Shader::Alpha : material.shader, material.depthTest, order.clip};
    Item& item =
        m_items.emplace_back(Item{state, order.layer, order.queue, static_cast<uint32_t>(m_indices.size()),
                                  static_cast<uint32_t>(indexCount), vertices[0].position, vertices[0].position});

    const auto first = static_cast<uint32_t>(m_vertices.size());
    item.firstVertex = first;
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    const Color tint = material.color * material.tint;
    const auto pack = [additive](const Color& color) {
        const float alpha = Clamp01(color.a);
        return Pixel::Of((color * alpha).WithAlpha(additive ? 0 : alpha));
    };
    // Most vertices are white and untinted, and share one packed colour.
    const Pixel plain = pack(tint);
    for (const Vertex& vertex : vertices) {
        const Vector2 uv = vertex.uv * material.tiling + material.offset;
        // Pictures are stored from the top.
        m_vertices.push_back(
            {vertex.position, {uv.x, 1 - uv.y}, vertex.color == Color::White() ? plain : pack(vertex.color * tint)});
        item.min = glm::min(item.min, vertex.position);
        item.max = glm::max(item.max, vertex.position);
    }

    // What lies well inside its clip needs none, and can then share a call with its neighbours.
    const ClipArea& clip = order.clip;
    if (glm::all(glm::greaterThanEqual(Vector2(item.min), clip.min + clip.softness)) &&
        glm::all(glm::lessThanEqual(Vector2(item.max), clip.max - clip.softness))) {
        item.state.clip = {};
    } else {
        item.min = {glm::max(Vector2(item.min), clip.min), item.min.z};
        item.max = {glm::min(Vector2(item.max), clip.max), item.max.z};
    }
    return first;
}

}  // namespace tw
