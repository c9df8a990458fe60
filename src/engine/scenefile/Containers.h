#pragma once

#include <vector>

#include "engine/scenefile/SceneNode.h"

namespace tw {

/// Whether the tag is Row, Column or Table, which lay their children out and make no object of their own.
bool IsContainer(const SceneNode& node);

/// Gives the children of every container below the expanded nodes their places, as an `at` to which each child's own
/// is added, and then replaces each container by its children, or by a plain object when it has a name.
void LayOutContainers(std::vector<SceneNode>& nodes, Problems& problems);

}  // namespace tw
