/*
 * Resolves a clip's object path and property name once, and hands back a closure that writes to
 * that target on each later call. Find tries the activity flag first, then the transform, then the
 * fields that the object's components declare, and last the alpha of a color field. The first
 * match wins, so a component's own field called position is reached only with the component's name
 * in front.
 */
#include "engine/anim/AnimatedProperty.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "base/Text.h"
#include "engine/Component.h"

namespace tw {
namespace {

struct TransformProperty {
    std::string_view name;
    Vector3 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vector3);
};

constexpr TransformProperty kTransformProperties[] = {
    {"position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition},
    {"rotation", &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles},
    {"scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale},
};

// A single axis takes its number from value.x, whichever axis it is: "rotation.y" matches at axis
// 1, and the closure sets whole[1].
std::optional<AnimatedProperty> FindInTransform(Ref<SceneObject> object, std::string_view property) {
    for (const TransformProperty& known : kTransformProperties) {
        if (property == known.name) {
            return AnimatedProperty{.setNumbers = [object, known](const Vector4& value) {
                if (object) (object.Get()->*known.set)(Vector3(value));
            }};
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (property != fmt::format("{}.{}", known.name, "xyz"[axis])) continue;
            return AnimatedProperty{.setNumbers = [object, known, axis](const Vector4& value) {
                if (!object) return;
                // Read afresh on each call, so that the other two axes keep what other tracks or
                // code have given them.
                Vector3 whole = (object.Get()->*known.get)();
                whole[axis] = value.x;
                (object.Get()->*known.set)(whole);
            }};
        }
    }
    return std::nullopt;
}

AnimatedProperty Activity(Ref<SceneObject> object) {
    return {.setText = [object](const std::string& text) {
        bool active = false;
        ParseValue(active, text);
        if (object) object->SetActive(active);
    }};
}

struct OwnedField {
    Ref<Component> owner;
    ValueRef value;
};

// Splits at the first dot; without one, the first live component with a matching field wins. The
// component's name must match exactly, but the field's is compared without its m_ and without
// regard to case, so "autoplay" finds m_autoPlay.
std::optional<OwnedField> FindField(const SceneObject& object, std::string_view property) {
    const size_t dot = property.find('.');
    const std::string_view name = dot == std::string_view::npos ? property : property.substr(dot + 1);
    for (const auto& component : object.LiveComponents()) {
        if (dot != std::string_view::npos && component->Type().Name() != property.substr(0, dot)) continue;
        for (const Field& field : component->Type().Fields()) {
            const std::string_view bare = field.name.starts_with("m_") ? field.name.substr(2) : field.name;
            if (Text::ToLower(bare) == Text::ToLower(name)) {
                return OwnedField{component.get(), field.Of(component.get())};
            }
        }
    }
    return std::nullopt;
}

int BlendableNumbers(const TypeInfo* type) {
    if (type == &TypeOf<float>()) return 1;
    if (type == &TypeOf<Vector2>()) return 2;
    if (type == &TypeOf<Vector3>()) return 3;
    return type == &TypeOf<Vector4>() || type == &TypeOf<Color>() ? 4 : 0;
}

AnimatedProperty ToProperty(const OwnedField& field) {
    const int count = BlendableNumbers(field.value.type);
    if (count == 0) {
        return {.setText = [field](const std::string& text) {
            if (field.owner) ParseValue(field.value, text);
        }};
    }
    return {.setNumbers = [field, count](const Vector4& value) {
        // The count keeps the copy within the field: a Vector3 takes three floats, and a fourth
        // would land on whatever lies behind it.
        if (field.owner) std::memcpy(field.value.address, &value, count * sizeof(float));
    }};
}

}  // namespace

AnimatedProperty AnimatedProperty::Find(SceneObject& root, std::string_view path, std::string_view property) {
    const Ref<SceneObject> object = path == "." ? &root : root.FindRecursive(path);
    if (!object) throw std::invalid_argument(fmt::format("there is no object {} below {}", path, root.Name()));

    if (property == "active") return Activity(object);
    if (auto found = FindInTransform(object, property)) return *found;
    if (const auto field = FindField(*object, property)) return ToProperty(*field);
    // Reached only if no field is itself called alpha. The reference handed on is to the single
    // float a, so red, green and blue stay as they are.
    if (const auto color = FindField(*object, "color"); color && property == "alpha") {
        if (color->value.type == &TypeOf<Color>()) return ToProperty({color->owner, color->value.As<Color>().a});
    }
    throw std::invalid_argument(fmt::format("{} has no property {}", object->Name(), property));
}

}  // namespace tw
