/*
 * Draws random numbers and computes angles, curves and decimal digits. Draws take one of two
 * paths: through Random::Shared(), or through a source held here, which Init seeds with a number
 * drawn from the shared one. The shared source must therefore have its seed before Init runs, and
 * Init belongs before the first draw on the second path. The other functions depend on their
 * arguments alone.
 */
#include "base/MathFunc.h"

#include <algorithm>

#include "base/Random.h"

namespace tw::MathFunc {
namespace {

Random s_otherThreadSource;

// An empty or reversed range gives `min` without drawing, so the source does not advance. The
// count is taken in 64 bits because the full int range has 2^32 values, which an int cannot hold.
int DrawInclusive(Random& source, int min, int max) {
    if (max <= min) return min;
    const uint64_t count = int64_t{max} - min + 1;
    return static_cast<int>(min + static_cast<int64_t>(source.Next() % count));
}

}  // namespace

float RandomValue() {
    return Random::Shared().Value();
}

int RandomRange(int min, int max) {
    return DrawInclusive(Random::Shared(), min, max);
}

float RandomRange(float min, float max) {
    return Random::Shared().Range(min, max);
}

void Init() {
    s_otherThreadSource.Seed(Random::Shared().Next());
}

float RandomValueToOtherThread() {
    // As many steps as a float holds exactly, so that rounding cannot give 1.
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(s_otherThreadSource.Range(0, kSteps)) / kSteps;
}

int RandomRangeToOtherThread(int min, int max) {
    return DrawInclusive(s_otherThreadSource, min, max);
}

float AngleOfCosine(float cosine) {
    // NaN is tested first because clamp would let it through. Angle relies on this: a zero vector
    // makes it divide 0 by 0.
    return std::isnan(cosine) ? 0 : std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

float AngleY(const glm::vec3& direction) {
    return std::atan2(direction.x, direction.z);
}

float AngleDegY(const glm::vec3& direction) {
    return AngleY(direction) * kDegreesPerRadian;
}

float PingPong(float t, float length) {
    if (length == 0) return 0;
    float legs = 0;
    // With length 3, t = 4 gives one whole leg and a third, so the way back has reached 2; t = 7
    // gives two legs and a third, hence 1.
    const float fraction = std::modf(t / length, &legs);
    const bool isReturning = std::fmod(legs, 2.0f) != 0;
    return length * std::clamp(isReturning ? 1 - fraction : fraction, 0.0f, 1.0f);
}

int CalcDigits(int number, std::span<int> digits) {
    std::ranges::fill(digits, 0);
    int count = 0;
    // With four slots 305 becomes 5, 0, 3, 0 and returns 3; with two slots it becomes 5, 0 and
    // returns 2.
    for (; number > 0 && count < std::ssize(digits); number /= 10) digits[count++] = number % 10;
    return count;
}

glm::vec2 Bezier(glm::vec2 start, glm::vec2 end, glm::vec2 control, float t) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * control + t * t * end;
}

glm::vec2 Bezier(glm::vec2 start, glm::vec2 end, glm::vec2 control1, glm::vec2 control2, float t) {
    const float u = 1 - t;
    return u * u * u * start + 3 * t * u * u * control1 + 3 * t * t * u * control2 + t * t * t * end;
}

glm::vec2 BezierTangent(glm::vec2 start, glm::vec2 end, glm::vec2 control, float t) {
    // The derivative of the quadratic curve by `t`, not scaled to length 1: at t = 0 it is twice
    // the way from start to control.
    return 2 * (1 - t) * (control - start) + 2 * t * (end - control);
}

}  // namespace tw::MathFunc

namespace tw::Easing {

float QuartOut(float time, float totalTime, float min, float max) {
    // x runs from -1 to 0, so at half time x^4 is 0.0625 and 93.75% of the rise is done. Past
    // `totalTime` the curve falls again.
    const float x = time / totalTime - 1;
    return min - (max - min) * (x * x * x * x - 1);
}

}  // namespace tw::Easing
