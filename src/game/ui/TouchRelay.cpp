/*
 * Routes three touch callbacks through Relay, which notifies the configured handler with this
 * component's object; OnPress serves both ends of a touch, `down` being false for the release.
 */
#include "game/ui/TouchRelay.h"

#include "widgets/UIButtonMessageLight.h"

namespace tw {

DEFINE_COMPONENT(TouchRelay) {
    SETTINGS(m_press, m_drag, m_longTouch, m_release);
    HANDLERS(OnPress, OnDrag, OnLongPress);
}

void TouchRelay::OnPress(bool down) {
    Relay(down ? m_press : m_release);
}

void TouchRelay::OnDrag() {
    Relay(m_drag);
}

void TouchRelay::OnLongPress() {
    Relay(m_longTouch);
}

void TouchRelay::Relay(const Handler& handler) {
    Notify(handler, *this, Ref<SceneObject>(Object()));
}

}  // namespace tw
