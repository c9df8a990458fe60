#pragma once

#include "engine/Component.h"

namespace tw {

class LoadAnimController;

/// The full-screen loading animation of scene changes: FadeIn covers the screen and holds, FadeOut uncovers it. It has
/// a perspective camera of its own, which is on only while it plays.
class LoadAnimManager : public Component {
    COMPONENT(LoadAnimManager, Component);

public:
    enum class eState { eIdle, eFadeIn, eWait, eFadeOut };

    /// Clip times: the screen is covered from the first, and uncovers from the second.
    static constexpr float PAUSE_SEC = 0.9f;
    static constexpr float RESTART_SEC = 2.5f;
    static constexpr float kFieldOfView = 32.5f;

    static inline Ref<LoadAnimManager> Instance;

    /// The screen is covered, or there is no cover to wait for.
    static bool Covered() { return !Instance || Instance->IsEndFadeIn(); }
    /// The screen is uncovered, or there is no cover to wait for.
    static bool Uncovered() { return !Instance || Instance->IsEndFadeOut(); }

    /// With `touchBlocker` the screen takes no touches while it plays.
    void FadeIn(bool touchBlocker);
    /// Accepted in any state, so a screen may uncover without having covered.
    void FadeOut(bool touchBlocker);
    /// For the screen that takes the screen over: opens the doors however it finds them. Shut doors open at once, and
    /// closing ones as soon as they have shut, so that a close begun by the screen before, which will not open them
    /// now, is not left standing. Doors opening or open are left as they are; a later FadeIn cancels the wait.
    void Open();

    /// The screen is covered.
    bool IsEndFadeIn() const { return m_State == eState::eWait; }
    bool IsEndFadeOut() const { return m_State == eState::eIdle; }
    bool IsFadeIn() const { return m_State == eState::eFadeIn; }
    bool IsFadeOut() const { return m_State == eState::eFadeOut; }
    bool IsPlaying() const { return m_State != eState::eIdle; }
    eState GetState() const { return m_State; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Ref<LoadAnimController> m_Anim;
    Ref<SceneObject> m_AnimCamera;
    Ref<SceneObject> m_TouchBlocker;
    eState m_State = eState::eIdle;
    /// Open was asked while the doors were closing.
    bool m_bOpenOnceShut = false;
};

ENUM_NAMES(LoadAnimManager::eState, eIdle, eFadeIn, eWait, eFadeOut);

}  // namespace tw
