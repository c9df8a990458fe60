#pragma once

#include <string>

#include "engine/Ref.h"

namespace tw {

class SceneObject;

/// Moves layouts between the edit layers, in which they are authored and which no camera draws, and the game layers.
namespace clsUiRenderSupport {

/// Maps every object of the tree from its edit UI layer to the game UI layer; the effect layers and all others stay.
/// An empty reference does nothing.
void DispOn(const Ref<SceneObject>& object);
/// Not the inverse of DispOn: only the root and the panels' objects move, to the low edit layer when they are in the
/// low game layer and to the high edit layer otherwise.
void DispOff(const Ref<SceneObject>& object);

}  // namespace clsUiRenderSupport

/// Formats a text of the widget toolkit's own table of texts. There is no such table, so the key stands as it is.
namespace clsUiLocalizeSupport {
template <class Label, class... Args>
void SetFormat(Label& label, const std::string& key, const Args&...) {
    label.SetText(key);
}
}  // namespace clsUiLocalizeSupport

}  // namespace tw
