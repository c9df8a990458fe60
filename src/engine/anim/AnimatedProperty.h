#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/SceneObject.h"

namespace tw {

/// What a clip's track writes to. Exactly one of the two setters is set; both do nothing once the target is destroyed.
struct AnimatedProperty {
    /// A property is "position", "rotation", "scale" (each also with ".x", ".y" or ".z"), "active", "alpha", or a
    /// declared field as "field" or "Component.field". Throws std::invalid_argument when there is no such thing.
    static AnimatedProperty Find(SceneObject& root, std::string_view object, std::string_view property);

    /// For numbers, vectors and colours, which blend.
    std::function<void(const Vector4&)> setNumbers;
    /// For everything else, which changes at each key.
    std::function<void(const std::string&)> setText;
};

}  // namespace tw
