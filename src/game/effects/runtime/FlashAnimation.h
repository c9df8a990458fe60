#pragma once

#include <functional>

#include "engine/Component.h"

namespace tw {

class TweenAlpha;
class UITweener;

/// A burst of light that whites the screen out and then clears: a plane whose alpha tweens of groups 0 and 1 fade it
/// in and out, and a circle that grows, fades and turns with its group-0 tweens. Its template is "FlashAnimation", in
/// which the plane's tweens report their ends to OnEndFlashOut and OnEndFlashIn.
class FlashAnimation : public Component {
    COMPONENT(FlashAnimation, Component);

public:
    enum class State { Idle, Play };
    using EndFlashOut = std::function<void()>;

    /// The callback runs once, when the screen is covered. It may be played in the frame in which it is first shown.
    void Play(EndFlashOut endFlashOut);
    bool IsPlaying() const { return m_eState != State::Idle; }

protected:
    void Start() override { FindTweens(); }

private:
    /// Once; Play looks them up itself when it comes before the start.
    void FindTweens();
    void PlayFlashOut();
    void OnEndFlashOut();
    void PlayFlashIn();
    void OnEndFlashIn() { m_eState = State::Idle; }

    Ref<SceneObject> m_FlashPlane;
    Ref<TweenAlpha> m_FlashPlaneAlphaIn;
    Ref<TweenAlpha> m_FlashPlaneAlphaOut;
    Ref<SceneObject> m_FlashCircle;
    Ref<UITweener> m_FlashCircleScale;
    Ref<TweenAlpha> m_FlashCircleAlphaIn;
    Ref<TweenAlpha> m_FlashCircleAlphaOut;
    Ref<UITweener> m_FlashCircleRotation;

    State m_eState = State::Idle;
    EndFlashOut m_EndFlashOut;
    bool m_hasTweens = false;
};

}  // namespace tw
