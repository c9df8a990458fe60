#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace tw {

class SceneObject;
class Widget;

/// What the player sees of the scene, in screen pixels from the lower left, as the pilot judges it.
namespace seen {

/// The overlap of two rectangles; nothing when they do not overlap.
std::optional<Rect> Overlap(const Rect& a, const Rect& b);
Rect Screen();
/// The part of a widget that is seen, after its panels' alpha and clipping; nothing when none of it is.
std::optional<Rect> Part(const Widget& widget);
/// An object whose box collider takes touches now.
bool TakesTouches(const SceneObject& object);
/// Whether `text` reads `wanted` once its line breaks are left out.
bool ReadsAs(std::string_view text, std::string_view wanted);

}  // namespace seen
}  // namespace tw
