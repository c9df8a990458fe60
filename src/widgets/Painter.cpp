/*
 * Turns shapes given in an object's space into tinted, faded world vertices and adds them to the
 * draw list. Aim must come first, since the shapes use the object, order and alpha it stored. Quad
 * and Fan note the list's length after adding, by which Cover knows that its shape is still the
 * last.
 */
#include "widgets/Painter.h"

#include "engine/SceneObject.h"

namespace tw {

void Painter::Aim(const SceneObject& object, const DrawOrder& order, float alpha, bool materialQueues, Color tint,
                  Vector3 shift) {
    // Only the address is kept, so the object must live until the last shape is drawn with it.
    m_object = &object;
    m_tint = tint;
    m_shift = shift;
    m_order = order;
    m_alpha = alpha;
    m_materialQueues = materialQueues;
}

const DrawOrder& Painter::OrderFor(const Material& material) {
    if (!m_materialQueues) return m_order;
    // The result is a shared scratch copy that the next call overwrites.
    m_materialOrder = m_order;
    m_materialOrder.queue = material.queue;
    return m_materialOrder;
}

Vector3 Painter::At(Vector2 point) const {
    return m_object->TransformPoint({point, 0}) + m_shift;
}

Vertex Painter::At(Vector2 point, Vector2 uv, Color color) const {
    return {At(point), uv, color};
}

void Painter::Cover(Rect area) {
    // An empty m_shapeEnd differs from any count, so a shape that was left out covers nothing.
    if (m_shapeEnd != m_list.Items().size()) return;
    const Vector3 low = At(area.Min()), high = At(area.Max());
    const Vector3 side = At({area.x, area.y + area.height}), base = At({area.x + area.width, area.y});
    // A turned rectangle is no rectangle of the world's axes.
    constexpr float kSquare = 1e-3f;
    if (std::abs(side.x - low.x) > kSquare || std::abs(base.y - low.y) > kSquare) return;
    // A mirrored object swaps its corners, so they are sorted first.
    m_list.CoverLast(Rect::FromCorners(glm::min(Vector2(low), Vector2(high)), glm::max(Vector2(low), Vector2(high))));
}

void Painter::Quad(const Material& material, Rect area, Rect uv, Color color) {
    // Reset ahead of the early returns, or Cover could take an older shape for this one.
    m_shapeEnd.reset();
    if (area.width == 0 || area.height == 0) return;
    color = color * m_tint;
    color.a *= m_alpha;
    if (color.a <= 0 && material.shader != Shader::Additive) return;
    const Vector2 min = area.Min(), max = area.Max();
    const Vector2 uvMin = uv.Min(), uvMax = uv.Max();
    m_list.AddQuad(material, OrderFor(material),
                   {At(min, uvMin, color), At({min.x, max.y}, {uvMin.x, uvMax.y}, color), At(max, uvMax, color),
                    At({max.x, min.y}, {uvMax.x, uvMin.y}, color)});
    m_shapeEnd = m_list.Items().size();
}

void Painter::Fan(const Material& material, std::span<const Vector2> points, std::span<const Vector2> uvs,
                  Color color) {
    m_shapeEnd.reset();
    if (points.size() < 3) return;
    color = color * m_tint;
    color.a *= m_alpha;
    if (color.a <= 0 && material.shader != Shader::Additive) return;
    m_vertices.clear();
    m_indices.clear();
    // `uvs` needs at least as many entries as `points`.
    for (size_t i = 0; i < points.size(); ++i) m_vertices.push_back(At(points[i], uvs[i], color));
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 2; i < static_cast<int>(points.size()); ++i) m_indices.insert(m_indices.end(), {0, i - 1, i});
    m_list.AddTriangles(material, OrderFor(material), m_vertices, m_indices);
    m_shapeEnd = m_list.Items().size();
}

const Material& Painter::MaterialFor(const std::shared_ptr<Texture>& texture) {
    auto [place, added] = m_materials.try_emplace(texture.get());
    // Holding the texture keeps its address from being reused by another while it serves as the
    // key.
    if (added) place->second.texture = texture;
    return place->second;
}

}  // namespace tw
