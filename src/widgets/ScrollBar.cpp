/*
 * Turns a value from 0 to 1 into the thumb's place and length on the track, and a touch on the
 * track back into a value. Setting the value or the bar size ends in Show, which does nothing
 * unless both track and thumb are there. A press stores in m_grip where the thumb is held and the
 * drags that follow read it, so a press has to come first.
 */
#include "widgets/ScrollBar.h"

#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"
#include "widgets/Widget.h"

namespace tw {

DEFINE_COMPONENT(ScrollBar) {
    SETTINGS(m_track, m_thumb, m_value, m_barSize, m_change);
    HANDLERS(OnPress);
    type.AddHandler("OnDrag", &Self::FollowTouch);
}

namespace {

/// The thumb never gets shorter than this share of the track, so that it can be gripped.
constexpr float kShortestThumb = 0.08f;

bool IsVertical(Rect track) {
    return track.height > track.width;
}

}  // namespace

void ScrollBar::SetValue(float value) {
    m_value = Clamp01(value);
    Show();
}

void ScrollBar::SetBarSize(float size) {
    // ThumbShare applies the shortest length, not this: a size of 0.02 is kept as 0.02 while the
    // thumb is drawn at 0.08.
    m_barSize = Clamp01(size);
    Show();
}

void ScrollBar::SetNeeded(bool needed) {
    if (m_needed == needed) return;
    m_needed = needed;
    for (const Ref<Widget>& part : {m_track, m_thumb}) {
        if (part) part->Object()->SetActive(needed);
    }
    SetTouchable(needed);
}

std::optional<Rect> ScrollBar::DefaultArea() const {
    if (!m_track) return TouchArea::DefaultArea();
    return m_track->BoundsIn(*Object());
}

void ScrollBar::FinishLoading() {
    TouchArea::FinishLoading();
    Show();
}

float ScrollBar::ThumbShare() const {
    return std::max(kShortestThumb, m_barSize);
}

void ScrollBar::Show() {
    if (!m_track || !m_thumb) return;
    // Measured in the space of the thumb's parent, because the result is set as the thumb's local
    // position.
    const Rect track = m_track->BoundsIn(*m_thumb->Object()->Parent());
    const bool vertical = IsVertical(track);
    const float length = vertical ? track.height : track.width;
    const float thumbLength = length * ThumbShare();
    // A track of 200 and a share of 0.3 give a thumb of 60 and a travel of 140. At value 0.5 the
    // middle then lies 30 + 70 = 100 from the start, halfway.
    const float travel = length - thumbLength;

    SceneObject& thumb = *m_thumb->Object();
    Vector2 size = m_thumb->Size();
    (vertical ? size.y : size.x) = std::copysign(thumbLength, vertical ? size.y : size.x);
    m_thumb->SetSize(size);
    // Where the thumb's middle goes; the value counts from the top or the left.
    const Vector2 middle = vertical
                               ? Vector2(track.Center().x, track.y + track.height - thumbLength / 2 - m_value * travel)
                               : Vector2(track.x + thumbLength / 2 + m_value * travel, track.Center().y);
    // The local position is that of the pivot, so the middle is shifted by the pivot's distance
    // from the centre.
    const Vector2 pivot = PivotPoint(m_thumb->GetPivot()) - Vector2(0.5f);
    thumb.SetLocalPosition({middle + pivot * glm::abs(size), thumb.LocalPosition().z});
}

float ScrollBar::TouchAlongTrack() const {
    const UITouch* touch = UICamera::CurrentTouch();
    if (!touch || !m_track) return m_value;
    const Vector3 local = Object()->InverseTransformPoint(UIRoot::ScreenToWorld(touch->pos));
    const Rect track = m_track->BoundsIn(*Object());
    if (IsVertical(track)) return track.height > 0 ? (track.y + track.height - local.y) / track.height : 0;
    return track.width > 0 ? (local.x - track.x) / track.width : 0;
}

void ScrollBar::OnPress(bool down) {
    if (!down) return;
    const float along = TouchAlongTrack();
    const float share = ThumbShare();
    // With value 0.5 and share 0.3 the thumb spans 0.35 to 0.65. A press at 0.4 gives a grip of
    // 0.05 and leaves the value at 0.5.
    const float thumbStart = m_value * (1 - share);
    // A press on the thumb keeps hold where it was gripped; elsewhere the thumb's middle jumps to the finger.
    m_grip = along >= thumbStart && along <= thumbStart + share ? along - thumbStart : share / 2;
    FollowTouch();
}

void ScrollBar::FollowTouch() {
    const float share = ThumbShare();
    // A thumb as long as the track cannot travel; the test also avoids a division by zero.
    const float value = share < 1 ? Clamp01((TouchAlongTrack() - m_grip) / (1 - share)) : 0;
    if (value == m_value) return;
    SetValue(value);
    if (onScroll) onScroll(m_value);
    m_change(Ref<ScrollBar>(this));
}

}  // namespace tw
