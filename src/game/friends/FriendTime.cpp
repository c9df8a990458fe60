/*
 * Words the distance between two moments in Japanese, in the largest whole unit that fits.
 */
#include "game/friends/FriendTime.h"

#include <fmt/format.h>

#include "game/core/LocalClock.h"

namespace tw::FriendTime {

std::string Elapsed(const std::optional<DateTime>& time, const DateTime& now) {
    if (!time) return "--";
    const TimeSpan span = now - *time;
    if (static_cast<int>(span.TotalDays()) >= 1) return fmt::format("{}日前", static_cast<int>(span.TotalDays()));
    if (span.Hours() < 1) return fmt::format("{}分前", span.Minutes());
    // Under one day the hour part is the whole span, so 23 h 59 min reads 23時間前.
    return fmt::format("{}時間前", span.Hours());
}

std::string Elapsed(const std::optional<DateTime>& time) {
    return Elapsed(time, LocalClock::GetNowTime());
}

}  // namespace tw::FriendTime
