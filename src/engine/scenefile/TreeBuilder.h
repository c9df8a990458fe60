#pragma once

#include <memory>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/scenefile/SceneNode.h"

namespace tw {

/// Builds the objects of a scene file outside the scene, as the children of the returned holder. An element that has
/// a fault is built as far as it can be.
std::unique_ptr<SceneObject> BuildTree(std::string_view file, std::string_view text, Problems& problems);

}  // namespace tw
