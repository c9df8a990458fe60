// Notifications that the device shows at a set time, while the game is closed or in the background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace tw::Notifications {

struct Notice {
    int id = 0;
    /// From now; a delay below 0 is due at once.
    int64_t delayMilliseconds = 0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string bigIcon;
    std::string smallIcon;
    /// 0xRRGGBB.
    uint32_t backgroundColor = 0;
    /// What a tap on it opens.
    std::string activity;
};

struct Scheduled {
    Notice notice;
    /// In UTC.
    DateTime due;
};

/// A second notice with the same id replaces the first.
void SetNotification(const Notice& notice);
/// Nothing happens for an id that is not scheduled.
void CancelNotification(int id);

/// What is scheduled, in the order of scheduling. The desktop keeps them for as long as the program runs, and shows
/// none: the game cancels them all whenever it comes back.
std::vector<Scheduled> GetScheduled();

}  // namespace tw::Notifications
