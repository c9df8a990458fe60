#pragma once

#include "engine/Component.h"
#include "engine/Message.h"

namespace tw {

/// Hands the touches of a list cell or a deck slot to the screen that edits with them: `press` and `release` with the
/// object, `drag` with the object while the finger moves, and `longTouch` once when a lone finger has rested on it for
/// `m_LongPushSec` without dragging. Any drag of the press cancels the long touch.
class UnitEditTouchRelay : public Component {
    COMPONENT(UnitEditTouchRelay, Component);

public:
    static constexpr float kLongPushSec = 0.5f;

    float m_LongPushSec = kLongPushSec;

protected:
    void Update() override;

private:
    void OnPress(bool down);
    void OnDrag();
    void Relay(const Handler& handler);

    Handler m_press;
    Handler m_drag;
    Handler m_longTouch;
    Handler m_release;
    float m_pressedAt = 0;
    bool m_bHolding = false;
};

}  // namespace tw
