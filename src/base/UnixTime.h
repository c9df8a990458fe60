// Between the game's dates, which are Japan time, and whole seconds since 1970 in UTC.
#pragma once

#include <cstdint>

#include "base/DateTime.h"

namespace tw::UnixTime {

constexpr int64_t ToUnixTime(DateTime japanTime) {
    return (japanTime - (DateTime::UnixEpoch() + kJapanOffset)).Ticks() / TimeSpan::kTicksPerSecond;
}

constexpr DateTime FromUnixTime(int64_t seconds) {
    return (DateTime::UnixEpoch() + kJapanOffset).AddSeconds(static_cast<double>(seconds));
}

}  // namespace tw::UnixTime
