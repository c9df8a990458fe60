/*
 * Works out where widgets lie: in their own unit square, in another object's space, on the screen,
 * or as one rectangle around a whole tree. LocalBounds feeds both BoundsIn and ScreenRect, which
 * carry its corners across with Around, and BoundsOfWidgets joins the BoundsIn results while
 * walking the tree.
 */
#include "widgets/Widget.h"

#include <array>

#include "engine/render/Camera.h"

namespace tw {

DEFINE_COMPONENT(Widget) {
    SETTINGS(m_color, m_depth, m_pivot);
}

Vector2 PivotPoint(Pivot pivot) {
    // The enum runs in rows of three from the top: Right is 5, so column 2 and row 1 give (1,
    // 0.5).
    const int index = static_cast<int>(pivot);
    return {(index % 3) * 0.5f, 1 - (index / 3) * 0.5f};
}

Rect Widget::LocalBounds() const {
    // The pivot becomes the origin; Center gives a square from -0.5 to 0.5.
    const Vector2 point = PivotPoint(m_pivot);
    return {-point.x, -point.y, 1, 1};
}

namespace {

std::array<Vector3, 4> CornersOf(Rect rect) {
    return {Vector3(rect.x, rect.y, 0), Vector3(rect.x, rect.y + rect.height, 0),
            Vector3(rect.x + rect.width, rect.y + rect.height, 0), Vector3(rect.x + rect.width, rect.y, 0)};
}

template <class Carry>
Rect Around(Rect local, Carry carry) {
    // The limits start inverted so that the first corner replaces both. All four corners count,
    // because rotation or mirroring can make any of them the extreme.
    Vector2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : CornersOf(local)) {
        const Vector2 point = carry(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace

// A window measures its content while it is still scaled to nothing before its opening tween; the path from the
// widget up to the space does not go through that scale.
Rect Widget::BoundsIn(const SceneObject& space) const {
    const SceneObject& object = *Object();
    if (const std::optional<Matrix4> toSpace = object.MatrixTo(space)) {
        return Around(LocalBounds(), [&](Vector3 corner) { return Vector2(*toSpace * Vector4(corner, 1)); });
    }
    return Around(LocalBounds(),
                  [&](Vector3 corner) { return Vector2(space.InverseTransformPoint(object.TransformPoint(corner))); });
}

Rect Widget::ScreenRect() const {
    const Ref<Camera> camera = Camera::ForLayer(Object()->Layer());
    // With no camera on the layer the result is a default rectangle.
    if (!camera) return {};
    const SceneObject& object = *Object();
    return Around(LocalBounds(),
                  [&](Vector3 corner) { return Vector2(camera->WorldToScreenPoint(object.TransformPoint(corner))); });
}

namespace {

void Gather(const SceneObject& root, const SceneObject& object, std::optional<Rect>& bounds) {
    for (const auto& component : object.LiveComponents()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (!widget || !widget->IsEnabled()) continue;
        const Rect rect = widget->BoundsIn(root);
        // The first rectangle is taken as it is; joining it to an empty one could pull in the
        // origin.
        bounds =
            bounds ? Rect::FromCorners(glm::min(bounds->Min(), rect.Min()), glm::max(bounds->Max(), rect.Max())) : rect;
    }
    for (const auto& child : object.LiveChildren()) {
        // The test applies to children only, which is why an inactive root is still measured.
        if (child->IsActive()) Gather(root, *child, bounds);
    }
}

}  // namespace

std::optional<Rect> BoundsOfWidgets(const SceneObject& root) {
    std::optional<Rect> bounds;
    Gather(root, root, bounds);
    return bounds;
}

}  // namespace tw
