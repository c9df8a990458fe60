/*
 * Drives a factor towards 1 or 0 frame by frame, eases it and hands the result to the derived
 * class's OnUpdate. Play, Toggle and Restart only set state and enable the component; Update does
 * the moving, and Sample applies the easing, then the curve. Clearing m_started makes the next
 * Update count the delay afresh. The free functions at the end act through the message handlers
 * registered here, save StopTweenAtStart and ReplayTween, which call the tweener directly.
 */
#include "widgets/UITweener.h"

#include <numbers>

namespace tw {

DEFINE_COMPONENT(UITweener) {
    SETTINGS(method, style, animationCurve, ignoreTimeScale, duration, steeperCurves, delay, forwardDelay, reverceDelay,
             m_end, m_play);
    type.AddFields(*this, "group", {tweenGroup}, false);
    // One message name serves several overloads; the casts pick the member function for each
    // argument type.
    type.AddHandler("Play", static_cast<void (Self::*)(PlaySetting)>(&Self::Play));
    type.AddHandler("Play", static_cast<void (Self::*)(bool)>(&Self::Play));
    type.AddHandler("ForceReset", static_cast<void (Self::*)(PlaySetting)>(&Self::ForceReset));
    type.AddHandler("ForceReset", static_cast<void (Self::*)(bool)>(&Self::ForceReset));
    type.AddHandler("ForceEnd", static_cast<void (Self::*)(int)>(&Self::ForceEnd));
    type.AddHandler("ForceEnd", static_cast<void (Self::*)()>(&Self::ForceEnd));
    type.AddHandler("Reset", static_cast<void (Self::*)(int)>(&Self::Reset));
    type.AddHandler("Stop", &Self::Stop);
    HANDLERS(SkipDelay, Toggle);
}

namespace {

/// A play of no length still takes one step.
constexpr float kInstantRate = 1000;

// The arcs meet at height 1 and touch down at 0.75, 0.9375 and 0.984375 in their middles, so t = 1
// gives exactly 1.
float Bounce(float t) {
    // Four falling arcs, each lower than the one before.
    constexpr float kSteepness = 7.5625f;
    const auto arc = [&](float middle, float floor) { return kSteepness * (t - middle) * (t - middle) + floor; };
    if (t < 1 / 2.75f) return kSteepness * t * t;
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float Ease(UITweener::Method method, bool steeper, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (method) {
        case UITweener::Method::EaseIn: t = 1 - std::cos(pi / 2 * t); return steeper ? t * t : t;
        case UITweener::Method::EaseOut: t = std::sin(pi / 2 * t); return steeper ? 1 - (1 - t) * (1 - t) : t;
        case UITweener::Method::EaseInOut: {
            // At t = 0.25 this gives about 0.09; the steeper form squares the distance from the
            // nearer end, which lowers it to about 0.017.
            t = t - std::sin(2 * pi * t) / (2 * pi);
            if (!steeper) return t;
            const float centred = t * 2 - 1;
            const float rest = 1 - std::abs(centred);
            return std::copysign(1 - rest * rest, centred) * 0.5f + 0.5f;
        }
        case UITweener::Method::BounceIn: return 1 - Bounce(1 - t);
        case UITweener::Method::BounceOut: return Bounce(t);
        default: return t;
    }
}

}  // namespace

float UITweener::Now() const {
    return ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
}

void UITweener::NoticeDuration() {
    // The known duration starts at 0, so the first call with a positive duration also turns the
    // direction forward.
    if (duration == m_knownDuration) return;
    m_knownDuration = duration;
    m_forward = true;
}

void UITweener::Play(bool forward) {
    Play(forward, tweenGroup);
}

void UITweener::Play(bool forward, int groupID) {
    if (groupID != tweenGroup) return;
    delay = forward ? forwardDelay : reverceDelay;
    // This must come before the direction is set, or a changed duration would override a reverse
    // play.
    NoticeDuration();
    m_forward = forward;
    SetEnabled(true);
    m_started = false;
}

void UITweener::Reset() {
    m_started = false;
    NoticeDuration();
    m_factor = m_forward ? 0 : 1;
    Sample(m_factor, false);
}

void UITweener::Reset(int groupID) {
    if (groupID == tweenGroup) Reset();
}

void UITweener::ForceReset(bool forward) {
    m_started = false;
    m_startTime = 0;
    // A zero known duration makes Update notice the duration again. Update runs at once, so the
    // delay counts from this moment and not from the next frame.
    if (style == Style::PingPong) {
        m_knownDuration = 0;
        m_forward = true;
        m_factor = 0;
        Update();
        return;
    }
    // Recording the duration here keeps the next Update from turning a reverse direction forward.
    m_knownDuration = duration;
    m_forward = forward;
    m_factor = forward ? 0 : 1;
    Sample(m_factor, false);
}

void UITweener::ForceReset(PlaySetting setting) {
    if (setting.tweenGroup == tweenGroup) ForceReset(setting.forward);
}

void UITweener::Stop(int groupID) {
    if (groupID != tweenGroup) return;
    SetEnabled(false);
    m_started = false;
}

void UITweener::ForceEnd() {
    // Without this, the next NoticeDuration could undo the reversal made below.
    m_knownDuration = duration;
    const float end = m_forward ? 1 : 0;
    m_forward = !m_forward;
    Sample(end, true);
    m_factor = end;
    SetEnabled(false);
}

void UITweener::ForceEnd(int groupID) {
    if (groupID == tweenGroup) ForceEnd();
}

void UITweener::SkipDelay() {
    if (Now() >= m_startTime) return;
    delay = 0;
    // The next Update then sets the start to the present moment, as the delay is now 0.
    m_started = false;
}

void UITweener::Toggle() {
    NoticeDuration();
    // At factor 0 there is nothing to go back over, so the direction is forward whatever it was
    // before.
    m_forward = m_factor > 0 ? !m_forward : true;
    SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) {
    // The clamp bounds the input of the easing only; the curve's result reaches OnUpdate as it is.
    float value = Ease(method, steeperCurves, Clamp01(factor));
    if (animationCurve) value = animationCurve->Evaluate(value);
    OnUpdate(value, isFinished);
}

// Clears what an earlier user of the same component may have left, including its curve and both
// listeners, so that Begin can reuse it. The easing method and the group stay.
void UITweener::Restart(float seconds) {
    duration = seconds;
    NoticeDuration();
    m_forward = true;
    m_factor = 0;
    m_started = false;
    style = Style::Once;
    animationCurve.reset();
    onFinished = nullptr;
    m_end = {};
    SetEnabled(true);
}

void UITweener::FinishLoading() {
    // An explicit play setting wins; otherwise only group 0 stays enabled.
    if (!m_play.value_or(tweenGroup == 0)) SetEnabled(false);
}

void UITweener::Update() {
    // The step and the clock in Now must come from the same time source, or the delay and the
    // movement would drift apart when time is scaled.
    const float delta = ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    const float now = Now();
    // The start is stamped on the first frame that runs, not when Play was called.
    if (!m_started) {
        m_started = true;
        m_startTime = now + delay;
    }
    if (now < m_startTime) return;

    NoticeDuration();
    // With a duration of 0 and a frame of 0.016 s the step is 16, past either end at once.
    const float rate = duration > 0 ? 1 / duration : kInstantRate;
    m_factor += (m_forward ? rate : -rate) * delta;

    if (style == Style::Loop && m_factor > 1) {
        // A factor of 1.25 goes on from 0.25, so the overshoot is not lost.
        m_factor -= std::floor(m_factor);
    } else if (style == Style::PingPong && (m_factor > 1 || m_factor < 0)) {
        // The overshoot is reflected: 1.25 becomes 0.75 going back, and -0.25 becomes 0.25 going
        // forward.
        m_factor = m_factor > 1 ? 1 - (m_factor - std::floor(m_factor)) : -m_factor - std::floor(-m_factor);
        m_forward = !m_forward;
    }

    // A play ends only once its factor has passed beyond the end, so a play that starts at its end still reports.
    if (style == Style::Once && (m_factor > 1 || m_factor < 0)) {
        m_factor = Clamp01(m_factor);
        Sample(m_factor, true);
        Finish();
    } else {
        Sample(m_factor, false);
    }
}

void UITweener::Finish() {
    // A listener may destroy the tweener, so the reference is tested after each call before a
    // member is touched.
    const Ref<UITweener> self(this);
    if (onFinished) {
        // The copy stays alive even if the listener assigns onFinished, as Restart does, while it
        // is running.
        const auto callback = onFinished;
        callback(*this);
    }
    if (!self) return;
    m_end(self);
    if (!self) return;
    // A listener that played the tweener back the other way keeps it running.
    if ((m_factor == 1 && m_forward) || (m_factor == 0 && !m_forward)) SetEnabled(false);
}

// ---- Acting on a tree by group ----

namespace {

bool IsReachable(const Ref<SceneObject>& object) {
    return object && object->IsActiveInTree();
}

}  // namespace

void PlayTween(const Ref<SceneObject>& object, bool forward, int tweenGroup) {
    if (IsReachable(object)) object->BroadcastMessage("Play", UITweener::PlaySetting{forward, tweenGroup});
}

void PlayTweenLight(const Ref<SceneObject>& object, bool forward, int tweenGroup) {
    if (IsReachable(object)) object->SendMessage("Play", UITweener::PlaySetting{forward, tweenGroup});
}

void ResetTween(const Ref<SceneObject>& object, bool forward, int tweenGroup) {
    if (IsReachable(object)) object->BroadcastMessage("ForceReset", UITweener::PlaySetting{forward, tweenGroup});
}

void StopTween(const Ref<SceneObject>& object, int tweenGroup) {
    if (IsReachable(object)) object->BroadcastMessage("Stop", tweenGroup);
}

void ForceEndTween(const Ref<SceneObject>& object, int tweenGroup) {
    if (IsReachable(object)) object->BroadcastMessage("ForceEnd", tweenGroup);
}

void StopTweenAtStart(const Ref<SceneObject>& object, bool forward, int tweenGroup) {
    if (!object) return;
    for (const Ref<UITweener>& tween : object->GetComponents<UITweener>()) {
        if (tween->tweenGroup != tweenGroup) continue;
        tween->ForceReset(forward);
        tween->SetEnabled(false);
    }
}

void RestartTween(const Ref<SceneObject>& object, int tweenGroup) {
    // Play goes on from where the factor stands, so the reset must come before it; it also undoes
    // the reversal that ForceEnd leaves behind.
    ForceEndTween(object, tweenGroup);
    ResetTween(object, true, tweenGroup);
    PlayTween(object, true, tweenGroup);
}

void ReplayTween(const Ref<UITweener>& tween) {
    if (!tween) return;
    // Unlike Play, this does not take forwardDelay: the delay stays as it was.
    tween->ForceReset(true);
    tween->SetEnabled(true);
}

}  // namespace tw
