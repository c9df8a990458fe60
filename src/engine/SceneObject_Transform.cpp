/*
 * Stores each object's local position, rotation and scale, and works out world values from them on
 * demand. Setters mark the object and its descendants as moved, and UpdateWorldMatrix later
 * rebuilds a marked matrix from the parent's. The world setters convert through the parent and end
 * in the local ones, which do the marking.
 */
#include "engine/SceneObject.h"

namespace tw {
namespace {

// A zero axis gives 0 instead of a division by zero: (6, 5, 4) by (2, 0, 1) is (3, 0, 4).
Vector3 Unscaled(Vector3 vector, Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) vector[axis] = scale[axis] == 0 ? 0 : vector[axis] / scale[axis];
    return vector;
}

}  // namespace

void SceneObject::SetLocalPosition(Vector3 position) {
    m_position = position;
    MarkMoved();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    m_rotation = rotation;
    MarkMoved();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    m_scale = scale;
    MarkMoved();
}

void SceneObject::ResetTransform() {
    m_position = {};
    m_rotation = {};
    m_scale = Vector3(1);
    MarkMoved();
}

// Below a moved object everything is marked already, so moving a tree that nobody looks at costs nothing.
void SceneObject::MarkMoved() {
    if (std::exchange(m_moved, true)) return;
    for (const auto& child : m_children) child->MarkMoved();
}

std::optional<Matrix4> SceneObject::MatrixTo(const SceneObject& ancestor) const {
    Matrix4 matrix(1);
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (object == &ancestor) return matrix;
        // Each ancestor multiplies from the left: the origin of a child at x = 1, below a parent
        // at x = 10 with scale 2, lands at 12.
        matrix = Compose(object->m_position, object->m_rotation, object->m_scale) * matrix;
    }
    return std::nullopt;
}

void SceneObject::UpdateWorldMatrix() const {
    const Matrix4 local = Compose(m_position, m_rotation, m_scale);
    // Asking the parent refreshes it first, so this mark is not cleared while the parent's stays
    // set. MarkMoved's early return relies on that.
    m_world = m_parent ? m_parent->WorldMatrix() * local : local;
    m_moved = false;
}

Quaternion SceneObject::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_rotation : m_rotation;
}

Vector3 SceneObject::WorldScale() const {
    return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 outer = m_parent ? m_parent->InverseTransformPoint(world) : world;
    // Takes off position, rotation and scale in that order: at x = 10 with scale 2 and no
    // rotation, 14 becomes (14 - 10) / 2 = 2.
    return Unscaled(glm::conjugate(m_rotation) * (outer - m_position), m_scale);
}

Vector3 SceneObject::InverseTransformVector(Vector3 world) const {
    const Vector3 outer = m_parent ? m_parent->InverseTransformVector(world) : world;
    return Unscaled(glm::conjugate(m_rotation) * outer, m_scale);
}

}  // namespace tw
