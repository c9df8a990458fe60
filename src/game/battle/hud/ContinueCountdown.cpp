/*
 * Runs the clock of a continue window from elapsed seconds alone. Setup() loads the wait and has
 * to come before each new run; Advance() then takes one frame's unscaled time and returns what the
 * window must do in that frame. The one-off flags are remembered between frames, and once the
 * count reaches zero a second, short clock carries on to the answer.
 */
#include "game/battle/hud/ContinueCountdown.h"

#include <algorithm>

namespace tw {
namespace {

/// The end: the number shrinks for this long, and the banner rolls up when this much is left.
constexpr float kEndSeconds = 1.5f, kReleaseAt = 0.5f;
constexpr float kUrgentSeconds = 12;
/// A time extension shows at most this number.
constexpr int kExtensionTop = 20;

}  // namespace

void ContinueCountdown::Setup(bool timeExtension, int continueTime) {
    m_timeExtension = timeExtension;
    m_continueTime = continueTime;
    m_stateCnt = static_cast<float>(timeExtension ? 4 * continueTime + 4 : 2 * continueTime + 4);
    m_endCnt = 0;
    m_started = false;
    m_released = false;
}

ContinueCountdown::Frame ContinueCountdown::Advance(float unscaledSeconds) {
    Frame frame;
    if (m_stateCnt > 0) {
        m_stateCnt -= unscaledSeconds;
        const float threshold = m_timeExtension ? 43.0f : static_cast<float>(2 * m_continueTime + 3);
        if (m_stateCnt < threshold) {
            if (!m_started) {
                m_started = frame.started = true;
                m_stateCnt = m_timeExtension ? 42.0f : static_cast<float>(2 * m_continueTime + 2);
            }
            const int whole = static_cast<int>(m_stateCnt);
            // With `continueTime` 10 the count snaps to 22, where 22 / 2 would give 11, so it is
            // capped at 10; 19.5 seconds then shows 9.
            frame.shown =
                m_timeExtension ? (whole >= 42 ? kExtensionTop : whole / 2) : std::min(whole / 2, m_continueTime);
        }
        frame.urgent = m_stateCnt <= kUrgentSeconds;
        if (m_stateCnt <= 0) {
            m_endCnt = kEndSeconds;
            frame.shrink = true;
        }
        return frame;
    }
    m_endCnt -= unscaledSeconds;
    if (m_endCnt <= kReleaseAt && !m_released) {
        m_released = frame.releaseBanner = true;
    }
    frame.answerNo = m_endCnt <= 0;
    return frame;
}

}  // namespace tw
