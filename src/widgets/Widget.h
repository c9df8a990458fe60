#pragma once

#include <optional>

#include "engine/Component.h"

namespace tw {

class Painter;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENUM_NAMES(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Where a pivot lies in a rectangle, from (0, 0) at the lower left to (1, 1).
Vector2 PivotPoint(Pivot pivot);

/// Something flat that is drawn: a sprite, a picture or a label. Its object's local scale is its size, so it should
/// have no children. A disabled widget is not drawn.
class Widget : public Component {
    COMPONENT(Widget, Component);

public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) {
        NoteOpacity(color.a);
        m_color = color;
    }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) {
        NoteOpacity(alpha);
        m_color.a = alpha;
    }
    /// How many times the colour of any widget has turned opaque or ceased to be, so that one who watches many can
    /// tell that none of them has since it last looked.
    static uint64_t OpacityChanges() { return s_opacityChanges; }

    /// Within a panel a greater depth is in front; at equal depth, what comes later in the tree. z plays no part.
    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    /// The point that lies at the object's position.
    Pivot GetPivot() const { return m_pivot; }
    void SetPivot(Pivot pivot) { m_pivot = pivot; }

    /// The local scale's x and y. A negative value mirrors.
    Vector2 Size() const { return Object()->LocalScale(); }
    void SetSize(Vector2 size) { Object()->SetLocalScale({size, 1}); }

    /// What it covers in its object's own space, that is, in multiples of its size.
    virtual Rect LocalBounds() const;
    /// The rectangle around it in another object's space, and in screen pixels from the lower left.
    Rect BoundsIn(const SceneObject& space) const;
    Rect ScreenRect() const;

    virtual void Paint(Painter& painter) const = 0;

private:
    void NoteOpacity(float alpha) {
        if ((alpha >= 1) != (m_color.a >= 1)) ++s_opacityChanges;
    }

    static inline uint64_t s_opacityChanges = 0;
    Color m_color;
    int m_depth = 0;
    Pivot m_pivot = Pivot::Center;
};

/// The rectangle around the enabled widgets of a tree, in the root's own space; nothing if there are none. Branches
/// that are switched off are left out, but the root itself need not be active.
std::optional<Rect> BoundsOfWidgets(const SceneObject& root);

}  // namespace tw
