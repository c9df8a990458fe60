// Showing and hiding the parts of a screen that it may lack: a screen finds its parts by name, and the scene of one
// size or kind can leave some out. Kept out of the game's own namespace, so that a file's helper of the same name and
// shape is no rival to it; a file takes it with `using PartShown::Show;`.
#pragma once

#include <concepts>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace tw::PartShown {

inline void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// A component's object.
template <std::derived_from<Component> Part>
void Show(const Ref<Part>& part, bool shown) {
    if (part) part->Object()->SetActive(shown);
}

}  // namespace tw::PartShown
