#pragma once

#include "engine/Component.h"

namespace tw {

/// Hands the touches of a cell or a slot to its screen, each with the touched object: `press` and `release`,
/// `drag` while the finger moves, and `longTouch` once when the finger has rested on it without dragging.
class TouchRelay : public Component {
    COMPONENT(TouchRelay, Component);

private:
    void OnPress(bool down);
    void OnDrag();
    void OnLongPress();
    void Relay(const Handler& handler);

    Handler m_press;
    Handler m_drag;
    Handler m_longTouch;
    Handler m_release;
};

}  // namespace tw
