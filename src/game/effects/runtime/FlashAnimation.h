#pragma once

#include <functional>

#include "engine/Component.h"

namespace tw {

class TweenAlpha;
class UITweener;

/// A burst of light that whites the screen out and then clears. Its template is "FlashAnimation".
class FlashAnimation : public Component {
    COMPONENT(FlashAnimation, Component);

public:
    enum class State { Idle, Play };
    using EndFlashOut = std::function<void()>;

    /// The callback runs once, when the screen is covered. It may be played in the frame in which it is first shown.
    void Play(EndFlashOut endFlashOut);
    bool IsPlaying() const { return m_eState != State::Idle; }

private:
    void PlayFlashOut();
    void OnEndFlashOut();
    void PlayFlashIn();
    void OnEndFlashIn() { m_eState = State::Idle; }

    Ref<TweenAlpha> m_FlashPlaneAlphaOut;
    Ref<TweenAlpha> m_FlashPlaneAlphaIn;
    Ref<SceneObject> m_FlashCircle;
    Ref<UITweener> m_FlashCircleScale;
    Ref<UITweener> m_FlashCircleAlphaOut;
    Ref<UITweener> m_FlashCircleRotation;

    State m_eState = State::Idle;
    EndFlashOut m_EndFlashOut;
};

}  // namespace tw
