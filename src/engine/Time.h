// The frame's clocks, in seconds. The wall clock is in platform/Clock.h.
#pragma once

#include <cstdint>

namespace tw::Time {

inline constexpr int kFramesPerSecond = 30;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
/// The length of one FixedUpdate step, in scaled time.
inline constexpr float kFixedSeconds = 0.02f;

/// Scaled time: how long this frame is, and the time since the start.
float Delta();
float Now();

float UnscaledDelta();
float UnscaledNow();

float Scale();
void SetScale(float scale);

int64_t FrameCount();

/// For the frame loop: begins a frame of this real length and returns how many fixed steps are due in it.
int Advance(float seconds);

}  // namespace tw::Time
