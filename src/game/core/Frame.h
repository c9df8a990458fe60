// Data and effect parameters count time in frames, which are thirtieths of a second.
#pragma once

#include "base/Number.h"
#include "engine/Time.h"

namespace tw::Frame {

inline constexpr int DefaultFrameRate = Time::kFramesPerSecond;

constexpr float FrameToSecond(float frames) {
    return frames / DefaultFrameRate;
}

constexpr int SecondToFrame(float seconds) {
    return Truncate(seconds * DefaultFrameRate);
}

inline void FrameControl(float speed) {
    Time::SetScale(speed);
}

inline float GetTimeScale() {
    return Time::Scale();
}

}  // namespace tw::Frame
