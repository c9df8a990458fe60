/*
 * Thin helpers over scene objects, renderers, widgets and colours, with no state of their own.
 * Tree and layer calls pass straight to SceneObject; the position setters read the world position,
 * replace one coordinate and write it back, and the adders go through them. The rest change alpha
 * or a button's sprite, turn a direction into angles, round a vector and print a colour.
 */
#include "game/core/scene/ClassExtensions.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"

namespace tw::ClassExtensions {
namespace {

constexpr float kByte = 255;

int ByteOf(float channel) {
    return static_cast<int>(channel * kByte);
}

}  // namespace

std::vector<Ref<SceneObject>> GetChildren(const SceneObject& object) {
    return object.GetChildren();
}

std::vector<Ref<SceneObject>> GetChildrenRecursive(const SceneObject& object) {
    return object.GetChildrenRecursive();
}

Ref<SceneObject> FindRecursive(const SceneObject& object, std::string_view name) {
    return object.FindRecursive(name);
}

std::string GetHierarchyPath(const SceneObject& object) {
    return object.Path();
}

void SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayerRecursively(layer);
}

void SetPosX(SceneObject& object, float x) {
    const Vector3 at = object.Position();
    object.SetPosition({x, at.y, at.z});
}

void SetPosY(SceneObject& object, float y) {
    const Vector3 at = object.Position();
    object.SetPosition({at.x, y, at.z});
}

void SetPosZ(SceneObject& object, float z) {
    const Vector3 at = object.Position();
    object.SetPosition({at.x, at.y, z});
}

void AddPosX(SceneObject& object, float x) {
    SetPosX(object, object.Position().x + x);
}

void AddPosY(SceneObject& object, float y) {
    SetPosY(object, object.Position().y + y);
}

void AddPosZ(SceneObject& object, float z) {
    SetPosZ(object, object.Position().z + z);
}

void Reset(SceneObject& object) {
    object.ResetTransform();
}

void SetAlpha(const std::vector<Ref<Renderer>>& renderers, float alpha) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) SetAlpha(*renderer, alpha);
    }
}

void SetAlpha(Renderer& renderer, float alpha) {
    Material& material = renderer.OwnMaterial();
    material.color = material.color.WithAlpha(alpha);
}

Color SetAlpha(Widget& widget, float alpha) {
    widget.SetAlpha(alpha);
    return widget.GetColor();
}

void ChangeSprite(Button& button, const std::string& sprite) {
    // A button without a background is left as it is.
    if (const Ref<Sprite> background = button.Background()) background->SetSpriteName(sprite);
}

// Pitch is negated, so an upward direction gives a negative x: {0, 1, 1} yields -π/4 and heading
// 0. Heading is measured from +z towards +x, so {1, 0, 0} yields π/2. A zero vector gives zero
// angles.
Vector3 CalcAngle(Vector3 direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return {-std::atan2(direction.y, flat), std::atan2(direction.x, direction.z), 0};
}

Vector3 Round(Vector3 value) {
    // nearbyint follows the current rounding mode; in the default one 2.5 becomes 2 and 3.5
    // becomes 4.
    return {std::nearbyint(value.x), std::nearbyint(value.y), std::nearbyint(value.z)};
}

std::string Code(Color color) {
    // Two digits per channel hold for values from 0 to 1: {1, 0.5, 0, 1} prints FF7F00FF, as 127.5
    // is cut to 127.
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ByteOf(color.r), ByteOf(color.g), ByteOf(color.b), ByteOf(color.a));
}

}  // namespace tw::ClassExtensions
