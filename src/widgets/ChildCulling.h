#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/render/DrawList.h"

namespace tw {

/// A component whose object holds many children, each of which draws only near its own position, and which can tell
/// from a clip which of them may show inside it. The drawing walk leaves the others out with all that they hold; what
/// gathers touches, or lists the widgets, still goes through them all. It must never turn down a child that would
/// show a pixel: the walk trusts it.
class ChildCulling : public Component {
    COMPONENT(ChildCulling, Component);

public:
    /// Whether a child may show anything inside `clip`, asked of each switched-on child once in each walk that draws.
    using MayShow = std::function<bool(const SceneObject& child)>;
    /// What the walk asks for each child, given the clip of the world that the object lies in and the shift in the
    /// world that the buttons above it give it. An empty answer lets every child through.
    virtual MayShow ShownIn(const ClipArea& clip, Vector3 shift) const = 0;
};

}  // namespace tw
