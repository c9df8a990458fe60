// The icons of a list that grows with what it shows: those of the layout, then copies of the first.
#pragma once

#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace tw::IconPool {

/// Makes `pool` hold `count` icons with copies of its first under `parent`, each named `prefix` and its place. A pool
/// without a first icon, or without a parent to hold the copies, stays as it is.
template <class Icon>
void Grow(std::vector<Ref<Icon>>& pool, size_t count, const Ref<SceneObject>& parent, const std::string& prefix) {
    while (pool.size() < count && !pool.empty() && pool.front() && parent) {
        const Ref<SceneObject> copy = pool.front()->Object()->Clone(parent);
        copy->SetName(prefix + std::to_string(pool.size()));
        pool.push_back(copy->template GetComponent<Icon>());
    }
}

}  // namespace tw::IconPool
