// Small helpers on scene objects, colours, texts and records.
#pragma once

#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Random.h"
#include "engine/SceneObject.h"

namespace tw {

class Button;
class Renderer;
class Widget;

namespace ClassExtensions {

inline constexpr char16_t MIN_HIGH_SURROGATE = 0xD800;
inline constexpr char16_t MAX_HIGH_SURROGATE = 0xDBFF;
inline constexpr char16_t MIN_LOW_SURROGATE = 0xDC00;
inline constexpr char16_t MAX_LOW_SURROGATE = 0xDFFF;

/// A copy that shares nothing with the source, the records that it points to included.
template <class T>
T Clone(const T& value) {
    return DeepCopy(value);
}
/// Copies every field, and references as references.
template <class T>
void Copy(const T& source, T& dest) {
    dest = source;
}

std::vector<Ref<SceneObject>> GetChildren(const SceneObject& object);
/// Each child followed by its own descendants.
std::vector<Ref<SceneObject>> GetChildrenRecursive(const SceneObject& object);
/// A direct child or a path first, then the same search in each child in turn.
Ref<SceneObject> FindRecursive(const SceneObject& object, std::string_view name);
std::string GetHierarchyPath(const SceneObject& object);
void SetLayerRecursively(SceneObject& object, int layer);

// One coordinate of the world position.
void SetPosX(SceneObject& object, float x);
void SetPosY(SceneObject& object, float y);
void SetPosZ(SceneObject& object, float z);
void AddPosX(SceneObject& object, float x);
void AddPosY(SceneObject& object, float y);
void AddPosZ(SceneObject& object, float z);
/// No move, no turn, a scale of one.
void Reset(SceneObject& object);

/// Replaces the alpha of every material's colour.
void SetAlpha(const std::vector<Ref<Renderer>>& renderers, float alpha);
void SetAlpha(Renderer& renderer, float alpha);
/// Returns the new colour.
Color SetAlpha(Widget& widget, float alpha);
/// The button's picture shows this sprite.
void ChangeSprite(Button& button, const std::string& sprite);

/// The pitch and heading, in radians, that look along a direction.
Vector3 CalcAngle(Vector3 direction);
/// Halves go to the even neighbour.
Vector3 Round(Vector3 value);
/// "RRGGBBAA" in upper case; each channel times 255, cut to a whole number.
std::string Code(Color color);
constexpr bool isHighSurrogate(char16_t unit) {
    return unit >= MIN_HIGH_SURROGATE && unit <= MAX_HIGH_SURROGATE;
}
constexpr bool isLowSurrogate(char16_t unit) {
    return unit >= MIN_LOW_SURROGATE && unit <= MAX_LOW_SURROGATE;
}

/// In a random order, from the main thread's source.
template <class T>
std::vector<T> Shuffle(std::vector<T> list) {
    Random::Shared().Shuffle(list);
    return list;
}

/// Those of the descendants, without the object's own.
template <class T>
std::vector<Ref<T>> GetComponentsInChildrenWithoutSelf(const SceneObject& object) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& child : object.GetChildren()) {
        for (const Ref<T>& component : child->GetComponentsInChildren<T>(Search::IncludeInactive)) {
            found.push_back(component);
        }
    }
    return found;
}
template <class T>
Ref<T> GetComponentInChildrenWithoutSelf(const SceneObject& object) {
    const auto found = GetComponentsInChildrenWithoutSelf<T>(object);
    return found.empty() ? nullptr : found.front();
}

}  // namespace ClassExtensions
}  // namespace tw
