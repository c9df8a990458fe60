/*
 * Runs a floating text by two counters: SetParam stores the timing and either starts the movement
 * or hides the label, and Update runs the delay down, then counts the time on display, and at last
 * asks for removal. Movement and pulse exclude each other, since starting a movement switches the
 * pulse off. The exclamation has no clock here and takes just a scale.
 */
#include "game/battle/effect/BattleUnitMessage.h"

#include "engine/Time.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitMessage) {
    BINDS(m_root, m_label);
}
DEFINE_COMPONENT(BattleExclamation) {
    BINDS(m_root, m_window);
}

namespace {

// A pulsing text breathes between these scales, times the text scale.
constexpr Vector3 kPulseFrom{0.14f, 0.14f, 1};
constexpr Vector3 kPulseTo{0.15f, 0.15f, 1};
// How far a moving text travels, in its parent's units for a cell and in world units for a point.
constexpr float kLocalInterval = 0.5f;
constexpr float kWorldInterval = 0.15f;

}  // namespace

void BattleUnitMessage::SetParam(const std::string& text, Color color, float delay, bool unDispAtTime,
                                 eMoveType movetype, bool localpos, float duration, UITweener::Style style,
                                 float textScale, float interval_coef, bool ignoreTimeScale) {
    m_MoveType = movetype;
    m_localpos = localpos;
    m_ignoreTimeScale = ignoreTimeScale;
    if (const Ref<TweenPosition> move = ComponentOf<TweenPosition>(m_root)) move->duration = duration;
    DISP_SECOND = duration;
    if (const Ref<TweenScale> pulse = ComponentOf<TweenScale>(m_label)) {
        pulse->style = style;
        if (style == UITweener::Style::PingPong) {
            pulse->from = kPulseFrom;
            pulse->to = kPulseTo;
        }
        // At text scale 2 the ping-pong pulse runs from 0.28 to 0.3. In another style the tween's
        // present values are multiplied, so a repeated call scales them again.
        pulse->from *= textScale;
        pulse->to *= textScale;
    }
    // Has to be set before PlayMoveTween, which reads it; the same holds for `m_MoveType` above.
    interval_ = (localpos ? kLocalInterval : kWorldInterval) * interval_coef;
    if (delay > 0) {
        if (m_label) m_label->Object()->SetActive(false);
    } else {
        PlayMoveTween();
    }
    if (m_label) {
        m_label->SetText(text);
        m_label->SetColor(color);
    }
    m_delayCnt = delay;
    m_UnDispAtTime = unDispAtTime;
    if (textScale == 1 && localpos && m_root) {
        const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
        m_root->SetLocalScale({zoom, zoom, 1});
    }
    m_timeCnt = 0;
}

// Centres the path on the parent's origin: an interval of 0.5 runs from -0.25 to 0.25, and a
// sinking text plays the same path backwards. A text without movement returns at once and so keeps
// its pulse.
void BattleUnitMessage::PlayMoveTween() {
    if (m_MoveType == eMoveType::NoMove || !m_root) return;
    if (const Ref<TweenPosition> move = m_root->GetComponent<TweenPosition>()) {
        move->from = {0, -interval_ / 2, 0};
        move->to = {0, interval_ / 2, 0};
        const bool up = m_MoveType == eMoveType::FromUnder_ToUp;
        move->ForceReset(up);
        move->Play(up);
    }
    if (!m_label) return;
    if (const Ref<TweenScale> pulse = m_label->Object()->GetComponent<TweenScale>()) {
        m_label->Object()->SetLocalScale(pulse->to);
        pulse->SetEnabled(false);
    }
}

void BattleUnitMessage::Activate() {
    if (m_localpos) Object()->SetLocalScale({80, 80, 1});
}

void BattleUnitMessage::Update() {
    const float dt = m_ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (m_delayCnt > 0) {
        m_delayCnt -= dt;
        if (m_delayCnt <= 0) {
            if (m_label) m_label->Object()->SetActive(true);
            PlayMoveTween();
        }
        // The frame that ends the delay adds nothing to the display time, so a delay of 1 and a
        // duration of 3 take about 4 seconds in all.
        return;
    }
    if (!m_UnDispAtTime) return;
    m_timeCnt += dt;
    // With a duration of 3 the fade starts after 2.6 seconds. The test for a running tween keeps
    // the following frames from rewinding it.
    if (m_timeCnt > DISP_SECOND - kFadeSeconds && m_timeCnt < DISP_SECOND && m_label) {
        const Ref<TweenAlpha> fade = m_label->Object()->GetComponent<TweenAlpha>();
        if (fade && !fade->IsEnabled()) {
            fade->ForceReset(false);
            fade->Play(false);
        }
    }
    if (m_timeCnt > DISP_SECOND) {
        if (m_label) m_label->Object()->SetActive(false);
        killRequest = true;
    }
}

void BattleExclamation::SetParam(Vector3 scale) {
    if (m_root) m_root->SetLocalScale(scale);
}

}  // namespace tw
