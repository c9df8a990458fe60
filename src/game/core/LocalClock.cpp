/*
 * Holds one stored time, which UpdateNowTime replaces each frame with the device's Japan time less
 * s_difference, and which the getters read. CheckTime judges the step between the two and raises
 * s_isReturnDue if it is unsound; while that is set, the stored time is left alone.
 */
#include "game/core/LocalClock.h"

#include <fmt/format.h>

#include "game/core/clsCommonDefine.h"

#include "platform/Clock.h"

namespace tw::LocalClock {
namespace {

/// The game's day changes at this time, and everyone logs in again.
constexpr TimeSpan kChangeOfDay{4, 0, 0};
constexpr float kLongestStepSeconds = 300;
constexpr float kLongestStepBackSeconds = 30;
constexpr int kDawnHour = 6;
constexpr int kDuskHour = 19;

/// How far the device is ahead of the server.
TimeSpan s_difference;
bool s_isReturnDue = false;

// Set on first use. Until a server time is known, s_difference is zero and this is plain device
// time.
DateTime& NowTime() {
    static DateTime now = Clock::JapanNow();
    return now;
}

DateTime CorrectedTime() {
    return Clock::JapanNow() - s_difference;
}

}  // namespace

void UpdateNowTime(Host& host) {
    const DateTime time = CorrectedTime();
    if (!s_isReturnDue) {
        // The result is not needed here, because a failed check sets s_isReturnDue, which the last
        // line of this method reads.
        if (host.IsSessionGuarded()) CheckTime(NowTime(), time);
    } else if (host.PrepareReturnToTitle()) {
        // Cleared first, so that the stored time catches up below and the next frame does not
        // judge the same jump again.
        s_isReturnDue = false;
        host.ReturnToTitle();
    }
    if (!s_isReturnDue) NowTime() = time;
}

DateTime GetNowTime() {
    return NowTime();
}

DateTime GetOffsetTime(int offsetSeconds) {
    return NowTime().AddSeconds(offsetSeconds);
}

TimeSpan CalcTimeDiff(std::optional<DateTime> nextTime) {
    return nextTime ? *nextTime - NowTime() : TimeSpan();
}

std::string CountdownText(TimeSpan span) {
    if (span < TimeSpan()) span = TimeSpan();
    const auto part = [](int count, const char* unit) { return count >= 1 ? fmt::format("{}{}", count, unit) : ""; };
    if (span.Days() >= 1)
        return part(span.Days(), clsCommonDefine::STRING_DAY) + part(span.Hours(), clsCommonDefine::STRING_HOUR);
    // Smaller parts are dropped: 1 hour, 0 minutes and 30 seconds shows just the hour.
    if (span.Hours() >= 1)
        return part(span.Hours(), clsCommonDefine::STRING_HOUR) + part(span.Minutes(), clsCommonDefine::STRING_MIN);
    if (span.Minutes() >= 1)
        return part(span.Minutes(), clsCommonDefine::STRING_MIN) + part(span.Seconds(), clsCommonDefine::STRING_SEC);
    // Does without `part`, which would turn zero seconds into an empty text.
    return fmt::format("{}{}", span.Seconds(), clsCommonDefine::STRING_SEC);
}

eDayState GetDayState() {
    const int hour = NowTime().Hour();
    return hour < kDawnHour || hour >= kDuskHour ? eDayState::eNight : eDayState::eDay;
}

float SetServerTime(DateTime serverTime) {
    return SetServerTime(serverTime, Clock::JapanNow());
}

float SetServerTime(DateTime serverTime, DateTime deviceTime) {
    // The stored time is not touched, so the next guarded UpdateNowTime sees the correction as a
    // step. One of more than 300 seconds forward makes a return due, unless
    // ResetCheckingTimeDifference takes it in first.
    s_difference = deviceTime - serverTime;
    return GetDifference();
}

float GetDifference() {
    return static_cast<float>(s_difference.TotalSeconds());
}

void ResetCheckingTimeDifference() {
    s_isReturnDue = false;
    NowTime() = CorrectedTime();
}

bool IsReturnTitle() {
    return s_isReturnDue;
}

bool CheckTime(DateTime before, DateTime now) {
    // From 03:59:59 to 04:00:00 the day changes. Only the boundary on the date of `now` is tested;
    // a longer jump that ends before 04:00 is caught by its size.
    const DateTime changeOfDay = now.Date() + kChangeOfDay;
    const bool hasDayChanged = before < changeOfDay && now >= changeOfDay;
    if (!hasDayChanged && !IsTimeDifferentLarge(static_cast<float>((now - before).TotalSeconds()))) return true;
    s_isReturnDue = true;
    return false;
}

bool IsTimeDifferentLarge(float stepSeconds) {
    return stepSeconds > kLongestStepSeconds || stepSeconds < -kLongestStepBackSeconds;
}

}  // namespace tw::LocalClock
