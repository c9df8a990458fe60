#pragma once

#include <algorithm>
#include <vector>

#include "engine/Component.h"

namespace tw {

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

/// Draws its layers, looking along its object's +z. Scale plays no part. Screen points are pixels from the lower left,
/// with the distance in front of the camera as z.
class Camera : public Component {
    COMPONENT(Camera, Component);

public:
    /// The running cameras in drawing order.
    static std::vector<Ref<Camera>> All();
    /// The first running camera that draws a layer.
    static Ref<Camera> ForLayer(int layer);

    bool Draws(int layer) const { return m_layers.end() != std::ranges::find(m_layers, layer); }
    void SetLayers(std::vector<int> layers) { m_layers = std::move(layers); }
    /// A greater depth draws later.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    bool IsOrthographic() const { return m_fieldOfView == 0; }
    /// Half the height that an orthographic camera shows, in world units.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    /// Vertical, in degrees. 0 makes the camera orthographic.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }

    /// Its part of the screen, from 0 to 1, and the same in pixels.
    Rect Viewport() const { return m_viewport; }
    void SetViewport(Rect viewport) { m_viewport = viewport; }
    Rect PixelRect() const;
    float Aspect() const;

    /// In camera space the view is along -z.
    Matrix4 WorldToCamera() const;
    Matrix4 CameraToWorld() const { return glm::inverse(WorldToCamera()); }
    Matrix4 Projection() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    /// Starts at the nearest place that the camera draws.
    Ray ScreenPointToRay(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the size of the view at a distance.
    Vector2 HalfView(float distance) const;
    float Nearest() const { return IsOrthographic() ? -m_reach : 0.05f; }

    std::vector<int> m_layers{0};
    float m_depth = 0;
    float m_orthographicSize = 1;
    float m_fieldOfView = 0;
    /// How far it sees. An orthographic camera sees as far behind itself.
    float m_reach = 2000;
    Rect m_viewport{0, 0, 1, 1};
};

}  // namespace tw
