/*
 * Advance moves a scaled and an unscaled clock forward once a frame, and the getters report what
 * its latest call stored.
 */
#include "engine/Time.h"

#include <algorithm>

namespace tw::Time {
namespace {

float s_scale = 1;
float s_delta = 0;
float s_unscaledDelta = 0;
// Sums are kept wide, so that frames keep their length after hours of play.
double s_now = 0;
double s_unscaledNow = 0;
double s_fixedNow = 0;
int64_t s_frameCount = 0;

}  // namespace

float Delta() {
    return s_delta;
}

float Now() {
    return static_cast<float>(s_now);
}

float UnscaledDelta() {
    return s_unscaledDelta;
}

float UnscaledNow() {
    return static_cast<float>(s_unscaledNow);
}

float Scale() {
    return s_scale;
}

void SetScale(float scale) {
    // A negative scale becomes 0, which stops scaled time.
    s_scale = std::max(scale, 0.0f);
}

int64_t FrameCount() {
    return s_frameCount;
}

int Advance(float seconds) {
    ++s_frameCount;
    s_unscaledDelta = seconds;
    s_delta = seconds * s_scale;
    s_unscaledNow += s_unscaledDelta;
    s_now += s_delta;

    // Time short of a whole step carries over: at scale 1, frames of 1/30 s give 1 step (0.033 /
    // 0.02), then 2 (0.047 / 0.02).
    const auto fixedSteps = static_cast<int>((s_now - s_fixedNow) / kFixedSeconds);
    s_fixedNow += fixedSteps * double{kFixedSeconds};
    return fixedSteps;
}

}  // namespace tw::Time
