/*
 * Forwards touches on its object to the handlers held in its settings, passing itself and the
 * object along; one press callback serves both press and release.
 */
#include "game/gear/GearTouchRelay.h"

#include "widgets/UIButtonMessageLight.h"

namespace tw {

DEFINE_COMPONENT(GearTouchRelay) {
    SETTINGS(m_press, m_drag, m_longTouch, m_release);
    HANDLERS(OnPress, OnDrag, OnLongPress);
}

void GearTouchRelay::OnPress(bool down) {
    Relay(down ? m_press : m_release);
}

void GearTouchRelay::OnDrag() {
    Relay(m_drag);
}

void GearTouchRelay::OnLongPress() {
    Relay(m_longTouch);
}

void GearTouchRelay::Relay(const Handler& handler) {
    Notify(handler, *this, Ref<SceneObject>(Object()));
}

}  // namespace tw
