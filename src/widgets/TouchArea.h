#pragma once

#include <optional>

#include "engine/Component.h"

namespace tw {

class BoxCollider;

/// Makes its object touchable. On loading it adds a box collider of `size` around `center`, or else around the widgets
/// of its tree, and a UIButtonMessageLight for each of `click`, `press`, `release` and `doubleClick`.
class TouchArea : public Component {
    COMPONENT(TouchArea, Component);

public:
    Ref<BoxCollider> Collider() const;
    /// Switches the collider alone.
    void SetTouchable(bool touchable);

    void FinishLoading() override;
    void Validate(std::vector<std::string>& problems) const override;

protected:
    /// The area when the scene file gives none.
    virtual std::optional<Rect> DefaultArea() const;

private:
    std::optional<Vector2> m_size;
    Vector2 m_center{0};
    Handler m_click;
    Handler m_press;
    Handler m_release;
    Handler m_doubleClick;
};

/// Swallows every touch that is meant for something behind it, also while the window that holds it is still tiny.
class Blocker : public TouchArea {
    COMPONENT(Blocker, TouchArea);

protected:
    std::optional<Rect> DefaultArea() const override;
};

}  // namespace tw
