#pragma once

#include <deque>
#include <memory>

#include "engine/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace tw {

/// Something in the world that is drawn while it runs. Within a queue, renderers go by sorting order and then from far
/// to near, and all of them before the widgets. A derived class that overrides OnEnable or OnDisable calls these too.
class Renderer : public Component {
    COMPONENT(Renderer, Component);

public:
    /// Asks every running renderer to draw.
    static void DrawAll(DrawList& list);

    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its material, made on first use. Its name ends in " (Instance)".
    Material& OwnMaterial();

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

protected:
    /// Once for each drawn frame. Camera::ForLayer gives the camera to face.
    virtual void Draw(DrawList& list) = 0;
    /// The object's layer and the material's queue.
    DrawOrder Order() const { return {Object()->Layer(), m_material->queue}; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_material = std::make_shared<Material>();
    int m_sortingOrder = 0;
    bool m_ownsMaterial = false;
};

class MeshRenderer : public Renderer {
    COMPONENT(MeshRenderer, Renderer);

public:
    /// Drawing only reads the mesh, so renderers may share one, and whoever made it may go on changing it.
    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

protected:
    void Draw(DrawList& list) override;

private:
    std::shared_ptr<const Mesh> m_mesh = Mesh::Quad();
};

/// A ribbon along the path that its object has lately taken. Widths are in world units.
class TrailRenderer : public Renderer {
    COMPONENT(TrailRenderer, Renderer);

public:
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetWidths(float start, float end) { m_widths = {start, end}; }
    void Clear() { m_points.clear(); }

protected:
    void LateUpdate() override;
    void Draw(DrawList& list) override;

private:
    struct Point {
        Vector3 position;
        float bornAt;
    };

    float m_duration = 0.5f;
    Vector2 m_widths{0.05f, 0};
    Color m_startColor;
    Color m_endColor{1, 1, 1, 0};
    std::deque<Point> m_points;
};

}  // namespace tw
