// Space is left-handed with y up, and angles are in degrees. Vectors start as zero and rotations as identity.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "base/Fields.h"

namespace tw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;

    FIELDS(x, y, width, height);
};

/// Not a number gives 0, so that a division by an empty maximum cannot reach a gauge.
constexpr float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// Blends numbers, vectors or colours. The factor is clamped, and 1 gives exactly `to`.
template <class T>
T Lerp(const T& from, const T& to, float factor) {
    factor = Clamp01(factor);
    return from * (1 - factor) + to * factor;
}

/// A vector too short to have a direction gives zero.
Vector3 Normalized(Vector3 vector);
Vector2 Normalized(Vector2 vector);
bool NearlyEqual(Vector3 a, Vector3 b);

/// Turns about z, then x, then y.
Quaternion Euler(Vector3 degrees);
/// Each angle is from 0 up to 360.
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The rotation that turns +z to `forward` and keeps +y as near to `up` as it can.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
/// Vector3(matrix * Vector4(point, 1)), summed in the same order and so the same to the bit, without the fourth row
/// that a placed point does not need.
inline Vector3 PlacePoint(const Matrix4& matrix, Vector3 point) {
    const auto row = [&](int r) {
        return (matrix[0][r] * point.x + matrix[1][r] * point.y) + (matrix[2][r] * point.z + matrix[3][r]);
    };
    return {row(0), row(1), row(2)};
}

// In scene files vectors are numbers separated by blanks, of which the missing ones are 0. A rotation is its Euler
// angles. A colour is "#rrggbb", "#rrggbbaa", or three or four numbers.
template <>
struct TextForm<Vector2> {
    static Vector2 Parse(std::string_view text);
};
template <>
struct TextForm<Vector3> {
    static Vector3 Parse(std::string_view text);
};
template <>
struct TextForm<Vector4> {
    static Vector4 Parse(std::string_view text);
};
template <>
struct TextForm<Quaternion> {
    static Quaternion Parse(std::string_view text);
};
template <>
struct TextForm<Color> {
    static Color Parse(std::string_view text);
};

/// Up to four numbers separated by blanks. Those that the text leaves out keep their value from `defaults`.
Vector4 ParseNumbers(std::string_view text, int atMost, Vector4 defaults = {});

}  // namespace tw
