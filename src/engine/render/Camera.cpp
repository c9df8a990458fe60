/*
 * Keeps the list of enabled cameras and turns points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list that All and ForLayer read. The projection and the
 * viewport conversions take their extent from HalfView; the screen conversions add PixelRect on
 * top.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Screen.h"

namespace tw {
namespace {

std::vector<Ref<Camera>> s_runningCameras;

}  // namespace

DEFINE_COMPONENT(Camera) {
    SETTINGS(m_layers, m_depth, m_orthographicSize, m_fieldOfView, m_reach, m_viewport);
}

void Camera::OnEnable() {
    s_runningCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(s_runningCameras, this);
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras = s_runningCameras;
    // Cameras of equal depth stay in the order in which they were enabled.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->m_depth; });
    return cameras;
}

Ref<Camera> Camera::ForLayer(int layer) {
    const auto found =
        std::ranges::find_if(s_runningCameras, [&](const Ref<Camera>& camera) { return camera->Draws(layer); });
    return found == s_runningCameras.end() ? nullptr : *found;
}

Rect Camera::PixelRect() const {
    // Rounds the corners, not the size, so viewports that share an edge meet without a gap: on a
    // screen 1001 wide, two halves both put it at 501.
    return Rect::FromCorners(glm::round(m_viewport.Min() * Screen::Size()),
                             glm::round(m_viewport.Max() * Screen::Size()));
}

float Camera::Aspect() const {
    const Vector2 size = glm::max(PixelRect().Size(), 1.0f);
    return size.x / size.y;
}

Matrix4 Camera::WorldToCamera() const {
    // The z scale of -1 turns the object's +z view into the -z view of camera space.
    return glm::inverse(Compose(Object()->Position(), Object()->Rotation(), {1, 1, -1}));
}

// The floor and the absolute value keep WorldToViewportPoint from dividing by zero at the camera's
// plane or mirroring points behind it.
Vector2 Camera::HalfView(float distance) const {
    const float height = IsOrthographic() ? m_orthographicSize : distance * std::tan(glm::radians(m_fieldOfView) / 2);
    return Vector2(Aspect(), 1) * std::max(std::abs(height), 1e-6f);
}

Matrix4 Camera::Projection() const {
    // glm::frustum wants the extents at the near plane, hence the nearest distance.
    const Vector2 half = HalfView(Nearest());
    return IsOrthographic() ? glm::ortho(-half.x, half.x, -half.y, half.y, Nearest(), m_reach)
                            : glm::frustum(-half.x, half.x, -half.y, half.y, Nearest(), m_reach);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // The conjugate of a unit quaternion is its inverse. Here z is positive in front, unlike in
    // WorldToCamera.
    const Vector3 seen = glm::conjugate(Object()->Rotation()) * (world - Object()->Position());
    return {Vector2(seen) / HalfView(seen.z) / 2.0f + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Vector3 seen((Vector2(point) * 2.0f - 1.0f) * HalfView(point.z), point.z);
    return Object()->Position() + Object()->Rotation() * seen;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 point = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vector2(point) * pixels.Size(), point.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    return ViewportToWorldPoint({(Vector2(screen) - pixels.Min()) / glm::max(pixels.Size(), 1.0f), screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 origin = ScreenToWorldPoint({screen, Nearest()});
    // Orthographic rays are parallel; perspective ones fan out from the camera's position.
    return {origin,
            IsOrthographic() ? Object()->Rotation() * Vector3(0, 0, 1) : Normalized(origin - Object()->Position())};
}

}  // namespace tw
