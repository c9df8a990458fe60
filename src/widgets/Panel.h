#pragma once

#include "engine/Component.h"

namespace tw {

enum class Clipping { None, Hard, Soft };
ENUM_NAMES(Clipping, None, Hard, Soft);

/// Groups the widgets and colliders of its tree: it fades them, clips them, and keeps them together in the drawing
/// order (see Stacking.h). Nothing needs refreshing after a change.
class Panel : public Component {
    COMPONENT(Panel, Component);

public:
    /// Multiplies into everything below, other panels included.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }

    /// The sorting order: the whole panel lies at this depth among the widgets and panels around it.
    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    /// Centre x, centre y, width and height in this object's own space. What lies outside is neither drawn nor
    /// touched. A width or height of 0 does not clip along that axis, unless the other is 0 too.
    Vector4 ClipRange() const { return m_clip; }
    void SetClipRange(Vector4 range) { m_clip = range; }
    Rect ClipRect() const { return {m_clip.x - m_clip.z / 2, m_clip.y - m_clip.w / 2, m_clip.z, m_clip.w}; }
    Clipping GetClipping() const { return m_clipping; }
    void SetClipping(Clipping clipping) { m_clipping = clipping; }
    /// The width of the fade at each edge of a soft clip.
    Vector2 Softness() const { return m_softness; }
    void SetSoftness(Vector2 softness) { m_softness = softness; }

    /// The render queue of the widgets below, which orders them against meshes and particles. 0 inherits it.
    int Queue() const { return m_queue; }
    void SetQueue(int queue) { m_queue = queue; }
    /// When set, each sprite and picture below draws in its material's queue instead, as the maps need.
    bool UsesMaterialQueues() const { return m_materialQueues; }
    void SetUsesMaterialQueues(bool uses) { m_materialQueues = uses; }

    void FinishLoading() override;

private:
    float m_alpha = 1;
    int m_depth = 0;
    Vector4 m_clip{0};
    Clipping m_clipping = Clipping::None;
    Vector2 m_softness{8, 8};
    int m_queue = 0;
    bool m_materialQueues = false;
};

}  // namespace tw
