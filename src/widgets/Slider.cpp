/*
 * Turns a touch's place along the track into a value, snaps it to the steps, and shows it by the
 * bar's fill and the thumb's place.
 */
#include "widgets/Slider.h"

#include <cmath>

#include "widgets/Sprite.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(Slider) {
    SETTINGS(m_track, m_bar, m_thumb, m_value, m_steps, m_change);
    HANDLERS(OnPress);
    type.AddHandler("OnDrag", &Self::FollowTouch);
}

void Slider::SetValue(float value) {
    value = Clamp01(value);
    // Five steps lie 0.25 apart: 0.4 becomes round(1.6) / 4 = 0.5. Below two steps the divisor
    // would be zero or negative.
    if (m_steps >= 2) value = std::round(value * static_cast<float>(m_steps - 1)) / static_cast<float>(m_steps - 1);
    // Compared after snapping, so a drag within one step reports nothing.
    if (value == m_value) return;
    m_value = value;
    Show();
    if (onChange) onChange(m_value);
    m_change(Ref<Slider>(this));
}

void Slider::SetSteps(int steps) {
    m_steps = steps;
    // Snaps the present value to the new steps, and reports it if it moves.
    SetValue(m_value);
}

void Slider::OnPress(bool down) {
    if (down) FollowTouch();
}

void Slider::FollowTouch() {
    const UITouch* touch = UICamera::CurrentTouch();
    if (!touch || !m_track) return;
    const Vector3 local = Object()->InverseTransformPoint(UIRoot::ScreenToWorld(touch->pos));
    const Rect track = m_track->BoundsIn(*Object());
    if (track.width > 0) SetValue((local.x - track.x) / track.width);
}

void Slider::Show() {
    if (m_bar) {
        m_bar->SetDrawType(SpriteType::Filled);
        m_bar->SetFillAmount(m_value);
    }
    if (m_thumb && m_track) {
        const Rect track = m_track->BoundsIn(*m_thumb->Parent());
        m_thumb->SetLocalPosition({track.x + m_value * track.width, track.Center().y, m_thumb->LocalPosition().z});
    }
}

void Slider::FinishLoading() {
    TouchArea::FinishLoading();
    // The loaded value did not pass through SetValue. It is clamped here without being snapped or
    // reported.
    m_value = Clamp01(m_value);
    Show();
}

}  // namespace tw
