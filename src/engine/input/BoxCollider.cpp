/*
 * Keeps one shared list of the enabled box colliders and intersects rays with them. RaycastAll
 * turns a screen point into a ray, tests the listed boxes on layers the camera draws and sorts the
 * hits. Raycast carries the ray into the object's own space, where the box is square to the axes.
 */
#include "engine/input/BoxCollider.h"

#include <limits>

namespace tw {
namespace {

std::vector<Ref<BoxCollider>> s_running;

}  // namespace

DEFINE_COMPONENT(BoxCollider) {
    SETTINGS(m_center, m_size);
}

void BoxCollider::OnEnable() {
    s_running.push_back(this);
}

void BoxCollider::OnDisable() {
    std::erase(s_running, this);
}

std::vector<Ref<BoxCollider>> BoxCollider::All() {
    return s_running;
}

std::vector<BoxCollider::Hit> BoxCollider::RaycastAll(const Camera& camera, Vector2 screen) {
    std::vector<Hit> hits;
    if (!camera.PixelRect().Contains(screen)) return hits;
    const Ray ray = camera.ScreenPointToRay(screen);
    for (const Ref<BoxCollider>& collider : s_running) {
        if (!camera.Draws(collider->Object()->Layer())) continue;
        if (const auto distance = collider->Raycast(ray)) hits.push_back({collider, *distance});
    }
    // Stable, so boxes at equal distance stay in the order in which they were enabled.
    std::ranges::stable_sort(hits, {}, &Hit::distance);
    return hits;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    const Matrix4& world = Object()->WorldMatrix();
    glm::dmat3 axes{Vector3(world[0]), Vector3(world[1]), Vector3(world[2])};
    const glm::dvec3 normal = glm::cross(axes[0], axes[1]);
    if (normal == glm::dvec3() || m_size.x == 0 || m_size.y == 0) return std::nullopt;

    // Flat things are often scaled to zero in z. They are then a sheet along their own plane.
    glm::dvec3 half = glm::abs(m_size) / 2.0f;
    if (glm::dot(normal, axes[2]) == 0) {
        axes[2] = glm::normalize(normal);
        half.z = 0;
    }
    const glm::dmat3 toLocal = glm::inverse(axes);
    const glm::dvec3 origin = toLocal * (glm::dvec3(ray.origin) - glm::dvec3(Object()->TransformPoint(m_center)));
    // Left at whatever length the matrix gives it, so that a distance found here also holds along
    // the world ray.
    const glm::dvec3 direction = toLocal * glm::dvec3(ray.direction);

    double enter = 0, leave = std::numeric_limits<double>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them, and dividing by zero could give
        // NaN for a flat box.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        // With half 0.5, origin -2 and direction 1 the ray is between the faces from 1.5 to 2.5.
        // Starting `enter` at 0 rules out boxes behind the ray.
        const double a = (-half[axis] - origin[axis]) / direction[axis],
                     b = (half[axis] - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    // Equality counts as a hit, because a flat box is entered and left at the same distance.
    return enter <= leave ? std::optional(static_cast<float>(enter)) : std::nullopt;
}

}  // namespace tw
