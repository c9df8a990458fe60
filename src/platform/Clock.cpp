/*
 * Reads the wall and steady clocks through offsets that Freeze, Advance and Release change. One
 * mutex guards both, so no reader meets a half-made change.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>

namespace tw::Clock {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;

/// One of the machine's clocks with an offset. While it is frozen, the offset is the whole reading.
template <class Source>
struct Adjusted {
    TimeSpan Read() const { return isFrozen ? offset : offset + Machine(); }
    static TimeSpan Machine() {
        return TimeSpan::FromTicks(std::chrono::duration_cast<Ticks>(Source::now().time_since_epoch()).count());
    }

    TimeSpan offset;
    bool isFrozen = false;
};

std::mutex s_mutex;
Adjusted<std::chrono::system_clock> s_wall;
Adjusted<std::chrono::steady_clock> s_steady;

}  // namespace

DateTime UtcNow() {
    const std::lock_guard lock(s_mutex);
    return DateTime::UnixEpoch() + s_wall.Read();
}

// Takes no lock itself, since UtcNow does and std::mutex is not recursive.
DateTime JapanNow() {
    return UtcNow() + kJapanOffset;
}

TimeSpan Monotonic() {
    const std::lock_guard lock(s_mutex);
    return s_steady.Read();
}

void Freeze(DateTime utc) {
    const std::lock_guard lock(s_mutex);
    s_wall = {utc - DateTime::UnixEpoch(), true};
    // Holds the current reading, so Monotonic does not jump with the wall clock.
    s_steady = {s_steady.Read(), true};
}

void Advance(TimeSpan span) {
    const std::lock_guard lock(s_mutex);
    s_wall.offset += span;
    s_steady.offset += span;
}

void Release() {
    const std::lock_guard lock(s_mutex);
    s_wall = {};
    // The steady clock goes on from its last reading: frozen at 50 s with the machine at 80 s, its
    // offset becomes -30 s.
    s_steady = {s_steady.Read() - s_steady.Machine(), false};
}

}  // namespace tw::Clock
