#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Camera.h"

namespace tw {

/// A box in its object's own space that rays can hit while it runs. It may be flat, but one whose width or height is
/// scaled to zero is never hit.
class BoxCollider : public Component {
    COMPONENT(BoxCollider, Component);

public:
    struct Hit {
        Ref<BoxCollider> collider;
        float distance;
    };

    /// The running colliders.
    static std::vector<Ref<BoxCollider>> All();
    /// What a ray through a screen point hits on the camera's layers, the nearest first.
    static std::vector<Hit> RaycastAll(const Camera& camera, Vector2 screen);

    Vector3 Center() const { return m_center; }
    Vector3 Size() const { return m_size; }
    void SetCenter(Vector3 center) { m_center = center; }
    void SetSize(Vector3 size) { m_size = size; }

    /// How far along the ray it is hit.
    std::optional<float> Raycast(const Ray& ray) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 m_center{0};
    Vector3 m_size{1, 1, 0};
};

}  // namespace tw
