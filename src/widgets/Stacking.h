// The drawing order of widgets. Panels nest: inside a panel, its widgets and the panels below it go by depth, and at
// equal depth in tree order, and everything of a panel is drawn together. A panel's queue orders it against meshes.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace tw {

class Component;
class SceneObject;
class Widget;

namespace Stacking {

/// What the panels and buttons above a widget do to it.
struct Context {
    float alpha = 1;
    ClipArea clip;
    int queue = Material::kDefaultQueue;
    bool materialQueues = false;
    Color tint;
    /// In the world.
    Vector3 shift{0};
};

/// A widget, or with `touches` a box collider or a draggable panel that takes touches in its clip.
struct Entry {
    const Widget* widget;
    const Component* touch;
    Context context;
};

/// The running widgets from back to front. A collider stands where its object stands, at the greatest depth of the
/// widgets on that object, or else below it.
std::vector<Entry> Gather(bool touches = false);
/// The receivers of touches alone, in the same order: what a hit test goes through.
std::vector<Entry> TouchOrder();
/// Draws them; the renderer asks for this once a frame.
void PaintAll(DrawList& list);

/// The clip that the panels above an object make, in the world.
ClipArea ClipAt(const SceneObject& object);

}  // namespace Stacking
}  // namespace tw
