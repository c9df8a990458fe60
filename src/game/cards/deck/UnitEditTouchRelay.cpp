/*
 * Turns press and drag events into notifications for the editing screen, and times a resting
 * finger in Update to raise the long touch.
 */
#include "game/cards/deck/UnitEditTouchRelay.h"

#include "engine/Time.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(UnitEditTouchRelay) {
    SETTINGS(m_press, m_drag, m_longTouch, m_release, m_LongPushSec);
    HANDLERS(OnPress, OnDrag);
}

void UnitEditTouchRelay::Update() {
    if (!m_bHolding || UICamera::TouchCount() != 1) return;
    if (Time::UnscaledNow() - m_pressedAt <= m_LongPushSec) return;
    // Cleared before relaying, so that one press gives at most one long touch; only a new press by
    // touch 0 sets it again.
    m_bHolding = false;
    Relay(m_longTouch);
}

void UnitEditTouchRelay::OnPress(bool down) {
    m_bHolding = down && UICamera::CurrentTouchID() == 0;
    m_pressedAt = Time::UnscaledNow();
    Relay(down ? m_press : m_release);
}

void UnitEditTouchRelay::OnDrag() {
    m_bHolding = false;
    Relay(m_drag);
}

void UnitEditTouchRelay::Relay(const Handler& handler) {
    Notify(handler, *this, Ref<SceneObject>(Object()));
}

}  // namespace tw
