#pragma once

#include <functional>

#include "widgets/TouchArea.h"

namespace tw {

class Widget;

/// A `thumb` that slides along a `track`; both are its children. It is vertical when the track is taller than wide.
class ScrollBar : public TouchArea {
    COMPONENT(ScrollBar, TouchArea);

public:
    /// 0 at the top or left, 1 at the other end. Values beyond are clamped.
    float Value() const { return m_value; }
    void SetValue(float value);
    /// The thumb's share of the track.
    float BarSize() const { return m_barSize; }
    void SetBarSize(float size);
    /// A bar with nothing to scroll hides its track and thumb and takes no touch; the object itself stays as it is.
    void SetNeeded(bool needed);
    bool IsNeeded() const { return m_needed; }

    /// Called when the player moves the thumb, never by SetValue. The `change` handler then gets this bar.
    std::function<void(float value)> onScroll;

    void FinishLoading() override;

protected:
    std::optional<Rect> DefaultArea() const override;

private:
    void OnPress(bool down);
    void FollowTouch();
    void Show();
    /// How far along the track the current touch is, from 0 to 1.
    float TouchAlongTrack() const;
    float ThumbShare() const;

    Ref<Widget> m_track;
    Ref<Widget> m_thumb;
    float m_value = 0;
    float m_barSize = 0.3f;
    float m_grip = 0;
    bool m_needed = true;
    Handler m_change;
};

}  // namespace tw
