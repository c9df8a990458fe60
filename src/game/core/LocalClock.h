// The game's one notion of the time: Japan time, corrected to the server's clock, and constant within a frame.
//
// When the time jumps or passes 04:00 the player must log in again. The clock then stands still until the screen that
// is up lets the game return to the title.
#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"

namespace tw::LocalClock {

enum class eDayState { eDay, eNight, eMax };

/// What the clock needs of the screens to guard the session.
class Host {
public:
    virtual ~Host() = default;

    /// Whether a jump matters: outside the title, once the tutorial is over.
    virtual bool IsSessionGuarded() const = 0;
    /// Called in every frame while a return is due. Takes one step toward covering the screen, if the screen allows
    /// it, and tells whether it is covered.
    virtual bool PrepareReturnToTitle() = 0;
    virtual void ReturnToTitle() = 0;
};

/// The step of each frame, before the scene manager's.
void UpdateNowTime(Host& host);

DateTime GetNowTime();
DateTime GetOffsetTime(int offsetSeconds);
/// How long it is until a time; zero for none.
TimeSpan CalcTimeDiff(std::optional<DateTime> nextTime);
/// A span as its two largest parts, "2日3時間", "5分12秒" or "30秒", leaving out a zero second part; a negative span
/// counts as zero.
std::string CountdownText(TimeSpan span);
/// Night is from 19:00 to 06:00.
eDayState GetDayState();

/// Corrects the clock from the next frame on, and returns by how many seconds the device is ahead of the server.
float SetServerTime(DateTime serverTime);
/// The same for a time that the server told earlier, when the device's Japan time was `deviceTime`.
float SetServerTime(DateTime serverTime, DateTime deviceTime);
float GetDifference();

/// At login: takes the corrected time at once, and calls off a return to the title.
void ResetCheckingTimeDifference();
bool IsReturnTitle();

/// Whether the step from one frame's time to the next is sound. If not, a return to the title is due.
bool CheckTime(DateTime before, DateTime now);
bool IsTimeDifferentLarge(float stepSeconds);

}  // namespace tw::LocalClock
