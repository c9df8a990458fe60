// What a widget draws with. The stacking walk aims it at each widget in turn; the widget then gives its shapes in its
// object's own space, and the painter carries them into the world, with the panels' alpha, clip and queue.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace tw {

class SceneObject;

class Painter {
public:
    explicit Painter(DrawList& list) : m_list(list) {}

    /// Aims the painter at an object: what follows is in its own space, in this order and faded by `alpha`. With
    /// `materialQueues`, each shape goes in its material's queue instead of the order's.
    void Aim(const SceneObject& object, const DrawOrder& order, float alpha, bool materialQueues = false,
             Color tint = {}, Vector3 shift = Vector3(0));

    /// A rectangle of the object's space, showing a part of the texture (coordinates from the lower left).
    void Quad(const Material& material, Rect area, Rect uv, Color color);
    /// A polygon without holes that is convex, as a fan from its first point.
    void Fan(const Material& material, std::span<const Vector2> points, std::span<const Vector2> uvs, Color color);
    /// Tells that the shape just given draws a rectangle of the object's space wholly opaque: what was drawn before
    /// it there may be left out. Counts only where the object is not turned, and where the list takes the shape as
    /// opaque (DrawList::CoverLast).
    void Cover(Rect area);
    /// A plain material for a texture, kept for the painter's life. Null gives white.
    const Material& MaterialFor(const std::shared_ptr<Texture>& texture);

    const DrawOrder& Order() const { return m_order; }

private:
    Vertex At(Vector2 point, Vector2 uv, Color color) const;
    Vector3 At(Vector2 point) const;
    const DrawOrder& OrderFor(const Material& material);

    DrawList& m_list;
    const SceneObject* m_object = nullptr;
    DrawOrder m_order;
    float m_alpha = 1;
    bool m_materialQueues = false;
    Color m_tint;
    Vector3 m_shift{0};
    DrawOrder m_materialOrder;
    std::unordered_map<const Texture*, Material> m_materials;
    /// The number of the list's items once the last shape was added; none when it was too faint or small to add.
    std::optional<size_t> m_shapeEnd;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace tw
