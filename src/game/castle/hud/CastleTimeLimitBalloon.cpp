#include "game/castle/hud/CastleTimeLimitBalloon.h"

#include <fmt/format.h>

#include "game/core/LocalClock.h"
#include "game/core/clsCommonDefine.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleTimeLimitBalloon) {
    BINDS(m_LabelTime);
}

std::string CastleTimeLimitBalloon::TimeText(TimeSpan remaining) {
    const auto two = [](int major, const char* majorUnit, int minor, const char* minorUnit) {
        return fmt::format("{}{}{}{}", major, majorUnit, minor, minorUnit);
    };
    if (remaining.Days() >= 1)
        return two(remaining.Days(), clsCommonDefine::STRING_DAY, remaining.Hours(), clsCommonDefine::STRING_HOUR);
    if (remaining.Hours() >= 1)
        return two(remaining.Hours(), clsCommonDefine::STRING_HOUR, remaining.Minutes(), clsCommonDefine::STRING_MIN);
    return two(remaining.Minutes(), clsCommonDefine::STRING_MIN, remaining.Seconds(), clsCommonDefine::STRING_SEC);
}

void CastleTimeLimitBalloon::Setup() {
    const std::optional<DateTime> limit = FindLimitTime();
    // An offer that is already over is none, so that the look-up cannot go round in circles.
    if (!limit || *limit < LocalClock::GetNowTime()) return Hide();
    DispUntil(*limit);
}

void CastleTimeLimitBalloon::DispUntil(DateTime limit) {
    m_LimitTime = limit;
    Disp();
}

void CastleTimeLimitBalloon::Disp() {
    m_State = eState::eDisp;
    Object()->SetActive(true);
    UpdateTime();
}

void CastleTimeLimitBalloon::Hide() {
    m_State = eState::eIdle;
    Object()->SetActive(false);
}

void CastleTimeLimitBalloon::Update() {
    if (m_State == eState::eDisp) UpdateTime();
}

void CastleTimeLimitBalloon::UpdateTime() {
    const TimeSpan remaining = m_LimitTime - LocalClock::GetNowTime();
    // The shown offer is over: the next one, or none, takes its place in this frame.
    if (remaining < TimeSpan()) return Setup();
    if (m_LabelTime) m_LabelTime->SetText(TimeText(remaining));
}

}  // namespace tw
