/*
 * Builds rotations and transforms, reads angles back out of rotations, and turns text into
 * vectors, rotations and colours. Directions pass through Normalized, whose zero result means "no
 * direction"; AngleAxis and LookRotation test for it and fall back to identity. Text passes
 * through ParseNumbers, except for colours written in hex, and a rotation is parsed as a vector
 * that then goes to Euler.
 */
#include "engine/Math.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace tw {
namespace {

// Serves both as the length at which a vector stops having a direction and as the distance below
// which two points count as equal.
constexpr float kShortest = 1e-5f;

float Wrapped(float radians) {
    const float degrees = glm::degrees(radians);
    // Rounding noise just below zero must not read as a full turn.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

// Expects a unit vector. The helper axis changes near the vertical, where a cross product with +y
// would shrink to nothing. For straight up, (0, 0, -1) x (0, 1, 0) gives +x.
Vector3 AnyPerpendicular(Vector3 direction) {
    const Vector3 other = std::abs(direction.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -1);
    return glm::normalize(glm::cross(other, direction));
}

}  // namespace

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > kShortest ? vector / length : Vector3();
}

Vector2 Normalized(Vector2 vector) {
    return Vector2(Normalized(Vector3(vector, 0)));
}

bool NearlyEqual(Vector3 a, Vector3 b) {
    return glm::dot(a - b, a - b) < kShortest * kShortest;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3() ? Quaternion() : glm::angleAxis(glm::radians(degrees), axis);
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, and asin would then give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Looking straight up or down, the turns about y and z are the same turn.
    if (std::abs(sinX) > 0.99999f) return {sinX > 0 ? 90 : 270, Wrapped(std::atan2(-m[0][2], m[0][0])), 0};
    // asin covers only -90 to 90, so a steeper pitch comes back as an equal rotation with other
    // angles: Euler({100, 0, 0}) reads as about (80, 180, 180).
    return {Wrapped(std::asin(sinX)), Wrapped(std::atan2(m[2][0], m[2][2])), Wrapped(std::atan2(m[0][1], m[1][1]))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3()) return {};
    Vector3 x = Normalized(glm::cross(up, z));
    // The cross product vanishes when `up` is zero or parallel to `forward`.
    if (x == Vector3()) x = AnyPerpendicular(z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Most objects are not turned, and the turn of none has the unit axes.
    const glm::mat3 axes = rotation == Quaternion() ? glm::mat3(1) : glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

// Blank text returns the defaults untouched. A number beyond `atMost` throws before it is stored,
// so `atMost` must not exceed the four elements of the result.
Vector4 ParseNumbers(std::string_view text, int atMost, Vector4 defaults) {
    const char* at = text.data();
    const char* const end = at + text.size();
    for (int count = 0;; ++count) {
        while (at != end && *at == ' ') ++at;
        if (at == end) return defaults;
        float number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || count == atMost) {
            throw std::invalid_argument(fmt::format("\"{}\" is not up to {} numbers between blanks", text, atMost));
        }
        defaults[count] = number;
        at = next;
    }
}

Vector2 TextForm<Vector2>::Parse(std::string_view text) {
    return Vector2(ParseNumbers(text, 2));
}

Vector3 TextForm<Vector3>::Parse(std::string_view text) {
    return Vector3(ParseNumbers(text, 3));
}

Vector4 TextForm<Vector4>::Parse(std::string_view text) {
    return ParseNumbers(text, 4);
}

Quaternion TextForm<Quaternion>::Parse(std::string_view text) {
    return Euler(TextForm<Vector3>::Parse(text));
}

Color TextForm<Color>::Parse(std::string_view text) {
    if (!text.starts_with('#')) {
        const Vector4 numbers = ParseNumbers(text, 4, Vector4(1));
        return {numbers.r, numbers.g, numbers.b, numbers.a};
    }
    uint32_t bits = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16);
    // The length limit leaves at most eight digits, which fit 32 bits, so overflow needs no test
    // of its own.
    if (end != text.data() + text.size() || (text.size() != 7 && text.size() != 9)) {
        throw std::invalid_argument(fmt::format("\"{}\" is not #rrggbb or #rrggbbaa", text));
    }
    // Six digits get an opaque alpha: FF8000 becomes FF8000FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Color::FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

}  // namespace tw
