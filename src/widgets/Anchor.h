#pragma once

#include "widgets/Widget.h"

namespace tw {

/// Keeps its object at an edge or corner of the view, whatever its parents do. The position that a scene file gives
/// counts from there. Put a sliding tween on a child, not on the anchor.
class Anchor : public Component {
    COMPONENT(Anchor, Component);

public:
    void SetSide(Pivot side) { m_side = side; }
    /// A further shift, in fractions of the view.
    Vector2 RelativeOffset() const { return m_relativeOffset; }
    void SetRelativeOffset(Vector2 offset) { m_relativeOffset = offset; }
    /// The position from the edge or corner, in units.
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset) { m_offset = offset; }

    void FinishLoading() override;

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();

    Pivot m_side = Pivot::Center;
    Vector2 m_relativeOffset{0};
    Vector2 m_offset{0};
};

/// `Cover` keeps the proportions and leaves no gap.
enum class StretchMode { Both, Width, Height, Cover };
ENUM_NAMES(StretchMode, Both, Width, Height, Cover);

/// Gives the sprite or picture on its object the size of the view, less a margin.
class Stretch : public Component {
    COMPONENT(Stretch, Component);

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();

    StretchMode m_mode = StretchMode::Both;
    Vector2 m_margin{0};
};

}  // namespace tw
