// The clock of the continue window of a united siege: a wait, a countdown of about two seconds a number, and a
// short end after which the window answers no by itself. Scene-free, so that its timings can be tested.
#pragma once

#include <optional>

namespace tw {

class ContinueCountdown {
public:
    /// What one frame asks of the window.
    struct Frame {
        std::optional<int> shown;    ///< The number to show.
        bool started = false;        ///< The number has just appeared: its tweens start.
        bool urgent = false;         ///< Twelve seconds or less are left: the number turns orange.
        bool shrink = false;         ///< The count has run out: the number shrinks away.
        bool releaseBanner = false;  ///< Half a second before the answer the banner rolls up.
        bool answerNo = false;
    };

    /// A time extension counts 20 down over 42 seconds after a wait of 4 t + 4 - 43; a continue counts t down over
    /// 2 t + 2 seconds after a second.
    void Setup(bool timeExtension, int continueTime);
    Frame Advance(float unscaledSeconds);

    float stateCnt() const { return m_stateCnt; }

private:
    bool m_timeExtension = false;
    int m_continueTime = 0;
    float m_stateCnt = 10;
    float m_endCnt = 0;
    bool m_started = false;
    bool m_released = false;
};

}  // namespace tw
