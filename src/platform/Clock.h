// The device's clocks. Safe on any thread.
#pragma once

#include "base/DateTime.h"

namespace tw::Clock {

DateTime UtcNow();
/// What the device believes; the game's own time is LocalClock's.
DateTime JapanNow();
/// Time since some fixed moment. Setting the wall clock does not move it.
TimeSpan Monotonic();

/// For tests and the driver: stops both clocks and sets the wall clock. May be called again, to make it jump.
void Freeze(DateTime utc);
/// Moves both clocks, whether they are frozen or not.
void Advance(TimeSpan span);
/// Goes back to the machine's clocks.
void Release();

}  // namespace tw::Clock
