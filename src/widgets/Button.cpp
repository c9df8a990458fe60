/*
 * Turns touch events into two flags, pressed and hovered, from which Tint and Shift derive the
 * look on request. Availability has two halves, the button's own flag and its collider:
 * SetAvailable changes both, UpdateColor only the flag.
 */
#include "widgets/Button.h"

#include "engine/input/BoxCollider.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(Button) {
    SETTINGS(defaultColor, hoverColor, pressedColor, disabledColor, pressOffset, m_sound, m_available);
    HANDLERS(OnPress, OnDrag, OnHover, OnClick);
}

bool Button::IsAvailable() const {
    const Ref<BoxCollider> collider = Collider();
    return m_available && collider && collider->IsEnabled();
}

void Button::SetAvailable(bool available) {
    SetTouchable(available);
    UpdateColor(available);
}

void Button::UpdateColor(bool available, bool) {
    m_available = available;
    if (!available) m_pressed = m_hovered = false;
}

Ref<Sprite> Button::Background() const {
    return Object()->GetComponentInChildren<Sprite>(Search::IncludeInactive);
}

Ref<Label> Button::Caption() const {
    return Object()->GetComponentInChildren<Label>(Search::IncludeInactive);
}

Color Button::Tint() const {
    // The first match wins: disabled over pressed, pressed over hovered.
    if (!m_available) return disabledColor;
    if (m_pressed) return pressedColor;
    return m_hovered ? hoverColor : defaultColor;
}

void Button::FinishLoading() {
    TouchArea::FinishLoading();
    // Carries the availability read from the settings over to the touch area.
    SetAvailable(m_available);
}

void Button::OnDisable() {
    // The handlers ignore events while the button is disabled, so a release in that time would not
    // clear the flags.
    m_pressed = m_hovered = false;
}

void Button::OnPress(bool down) {
    if (!IsEnabled()) return;
    m_pressed = down && m_available;
}

void Button::OnDrag() {
    // The look follows the finger: it springs back up when the finger leaves the button.
    if (!IsEnabled()) return;
    const UITouch* touch = UICamera::CurrentTouch();
    if (touch && touch->isDown) m_pressed = m_available && touch->current == Ref<SceneObject>(Object());
}

void Button::OnHover(bool over) {
    if (IsEnabled()) m_hovered = over && m_available;
}

void Button::OnClick() {
    // An empty std::function throws when called, hence the test of `playSound`.
    if (m_available && m_sound != kSilent && playSound) playSound(m_sound);
}

}  // namespace tw
