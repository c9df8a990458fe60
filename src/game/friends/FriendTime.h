// How long ago something happened, as the ally rows and the letters say it.
#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"

namespace tw::FriendTime {

/// Whole days and "日前" from one day on, else whole hours and "時間前" from one hour on, else whole minutes and
/// "分前";
/// "--" without a time.
std::string Elapsed(const std::optional<DateTime>& time, const DateTime& now);
/// The same, measured to the game's present time.
std::string Elapsed(const std::optional<DateTime>& time);

}  // namespace tw::FriendTime
