#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/anim/Curve.h"

namespace tw {

/// Moves a factor between 0 and 1 over time; a derived class turns the factor into a value. A tweener runs while it is
/// enabled and disables itself at the end of a single play.
///
/// In a scene file, one with a `group` waits to be played and one without runs at once; `play` says otherwise.
/// `end="OnTweenEnd"` names the handler that hears of each end, in either direction, with the tweener.
class UITweener : public Component {
    COMPONENT(UITweener, Component);
    Handler m_end;

public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Forward = 1 };
    struct PlaySetting {
        bool forward;
        int tweenGroup;
    };

    std::function<void(UITweener&)> onFinished;
    Method method = Method::Linear;
    Style style = Style::Once;
    /// Applied after the easing. It may leave the range from 0 to 1.
    std::optional<Curve> animationCurve;
    bool ignoreTimeScale = true;
    float duration = 1;
    bool steeperCurves = false;
    int tweenGroup = 0;
    Ref<SceneObject>& eventReceiver = m_end.receiver;
    std::string& callWhenFinished = m_end.name;
    /// The delay of the current play, which Play takes from the two after it.
    float delay = 0;
    float forwardDelay = 0;
    float reverceDelay = 0;

    /// Plays from where the factor stands. The end is reported even if it is there already. The forms with a group do
    /// nothing for another group.
    void Play(bool forward);
    void Play(bool forward, int groupID);
    void Play(PlaySetting setting) { Play(setting.forward, setting.tweenGroup); }
    /// Shows the start of the current direction.
    void Reset();
    void Reset(int groupID);
    /// Shows the start of the given direction. A ping-pong tweener starts over, forward.
    void ForceReset(bool forward);
    void ForceReset(PlaySetting setting);
    void Stop(int groupID);
    /// Shows the end of the current direction and stops, without telling anyone. The direction is then reversed.
    void ForceEnd();
    void ForceEnd(int groupID);
    void SkipDelay();
    void Toggle();

    float TweenFactor() const { return m_factor; }
    void SetTweenFactor(float factor) { m_factor = factor; }
    Direction GetDirection() const { return m_forward ? Direction::Forward : Direction::Reverse; }
    bool IsForward() const { return m_forward; }
    /// Shows the value at a factor without changing the tweener's own.
    void Sample(float factor, bool isFinished = false);

    /// Restarts the object's tweener of this type, adding one if need be, as a plain single play that tells no one.
    template <class T>
    static Ref<T> Begin(const Ref<SceneObject>& object, float duration) {
        Ref<T> tweener = object->GetComponent<T>();
        if (!tweener) tweener = object->AddComponent<T>();
        tweener->Restart(duration);
        return tweener;
    }

    void FinishLoading() override;

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void Update() override;
    void OnDisable() override { m_started = false; }

private:
    void Restart(float seconds);
    /// A changed duration turns the direction forward.
    void NoticeDuration();
    void Finish();
    float Now() const;

    std::optional<bool> m_play;
    bool m_started = false;
    bool m_forward = true;
    float m_startTime = 0;
    float m_knownDuration = 0;
    float m_factor = 0;
};

ENUM_NAMES(UITweener::Method, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut);
ENUM_NAMES(UITweener::Style, Once, Loop, PingPong);

// These act on the tweeners of one group on an object and its active descendants, or, for PlayTweenLight, on the object
// alone. An inactive or missing object is left alone.
void PlayTween(const Ref<SceneObject>& object, bool forward, int tweenGroup);
void PlayTweenLight(const Ref<SceneObject>& object, bool forward, int tweenGroup);
void ResetTween(const Ref<SceneObject>& object, bool forward, int tweenGroup);
void StopTween(const Ref<SceneObject>& object, int tweenGroup);
void ForceEndTween(const Ref<SceneObject>& object, int tweenGroup);
/// Plays a group forward from its start, wherever it stands.
void RestartTween(const Ref<SceneObject>& object, int tweenGroup);
/// Switches one tweener on from the start of its forward play; a missing one is left alone.
void ReplayTween(const Ref<UITweener>& tween);
/// Shows the start of a direction on the object's own tweeners of a group, and stops them; unlike the calls above, also
/// while the object is inactive.
void StopTweenAtStart(const Ref<SceneObject>& object, bool forward, int tweenGroup);

/// The object's own tweener of a type and group; empty if it has none.
template <class T>
Ref<T> FindTween(const Ref<SceneObject>& object, int tweenGroup) {
    for (const Ref<T>& tweener : object->GetComponents<T>()) {
        if (tweener->tweenGroup == tweenGroup) return tweener;
    }
    return {};
}

}  // namespace tw
