// The game's vector maths, curves and dice. Vectors may have two or three components.
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

namespace tw::MathFunc {

inline constexpr float kDegreesPerRadian = 57.29578f;

// Draws for the main thread, from Random::Shared(). Every range here includes both of its ends.
float RandomValue();
int RandomRange(int min, int max);
float RandomRange(float min, float max);

/// Seeds the other thread's source from the main thread's, so that one seed decides a whole run.
void Init();
// Draws for one worker thread at a time, from a source of their own. A battle's chances do not come from here but
// from the battle's own source, which is stored with the battle so that a battle taken up again draws on as before.
/// From 0 up to but without 1.
float RandomValueToOtherThread();
int RandomRangeToOtherThread(int min, int max);

template <class Vector>
float Dot(const Vector& a, const Vector& b) {
    return glm::dot(a, b);
}

template <class Vector>
float SqMagnitude(const Vector& v) {
    return Dot(v, v);
}

template <class Vector>
float Magnitude(const Vector& v) {
    return std::sqrt(SqMagnitude(v));
}

template <class Vector>
float SqDistance(const Vector& a, const Vector& b) {
    return SqMagnitude(a - b);
}

template <class Vector>
float Distance(const Vector& a, const Vector& b) {
    return Magnitude(a - b);
}

/// Scales `v` to length 1 and returns it. A vector without length is left alone, and gives zero.
template <class Vector>
Vector Normalize(Vector& v) {
    const float length = Magnitude(v);
    return length == 0 ? Vector(0) : v /= length;
}

/// Unlike the engine's Lerp, this goes on past both ends.
template <class T>
T Lerp(const T& from, const T& to, float factor) {
    return from + (to - from) * factor;
}

/// In radians. A cosine beyond 1 counts as 1, and one that is not a number gives 0.
float AngleOfCosine(float cosine);

/// In radians; 0 when either vector is zero.
template <class Vector>
float Angle(const Vector& a, const Vector& b) {
    return AngleOfCosine(Dot(a, b) / (Magnitude(a) * Magnitude(b)));
}

/// For vectors of length 1.
template <class Vector>
float AngleFast(const Vector& a, const Vector& b) {
    return AngleOfCosine(Dot(a, b));
}

template <class Vector>
float AngleDeg(const Vector& a, const Vector& b) {
    return Angle(a, b) * kDegreesPerRadian;
}

template <class Vector>
float AngleDegFast(const Vector& a, const Vector& b) {
    return AngleFast(a, b) * kDegreesPerRadian;
}

/// The heading about the vertical axis, from +z toward +x.
float AngleY(const glm::vec3& direction);
float AngleDegY(const glm::vec3& direction);

/// Goes from 0 to `length` and back as `t` grows.
float PingPong(float t, float length);

/// Writes the decimal digits, lowest first, clears the rest of `digits`, and returns how many it wrote. A number below
/// 1 has none, and those that find no room are left out.
int CalcDigits(int number, std::span<int> digits);

/// The point between the second and the third of four, on the uniform spline through them.
template <class T>
T CatmullRom(const T& p0, const T& p1, const T& p2, const T& p3, float r) {
    const float r2 = r * r;
    const float r3 = r2 * r;
    return 0.5f * ((2 * r2 - r3 - r) * p0 + (3 * r3 - 5 * r2 + 2) * p1 + (4 * r2 - 3 * r3 + r) * p2 + (r3 - r2) * p3);
}

glm::vec2 Bezier(glm::vec2 start, glm::vec2 end, glm::vec2 control, float t);
glm::vec2 Bezier(glm::vec2 start, glm::vec2 end, glm::vec2 control1, glm::vec2 control2, float t);
glm::vec2 BezierTangent(glm::vec2 start, glm::vec2 end, glm::vec2 control, float t);

}  // namespace tw::MathFunc

namespace tw::Easing {

/// Rises from `min` at time 0 to `max` at `totalTime`, fast at first.
float QuartOut(float time, float totalTime, float min, float max);

}  // namespace tw::Easing
