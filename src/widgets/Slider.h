#pragma once

#include <functional>

#include "widgets/TouchArea.h"

namespace tw {

class Sprite;
class Widget;

/// Chooses a value from 0 to 1 along its `track`, from left to right. It fills its `bar` and moves its `thumb`.
class Slider : public TouchArea {
    COMPONENT(Slider, TouchArea);

public:
    float Value() const { return m_value; }
    /// A change is reported to onChange and to the `change` handler, with this slider.
    void SetValue(float value);
    /// The number of values that can be chosen; below 2, any.
    void SetSteps(int steps);

    std::function<void(float value)> onChange;

    void FinishLoading() override;

private:
    void OnPress(bool down);
    void FollowTouch();
    void Show();

    Ref<Widget> m_track;
    Ref<Sprite> m_bar;
    Ref<SceneObject> m_thumb;
    float m_value = 0;
    int m_steps = 0;
    Handler m_change;
};

}  // namespace tw
