#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace tw {

/// A Hermite spline through keys. It is level before the first key and after the last; without keys it is 0.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// The slopes on the key's left and right.
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    /// Straight lines between the points, each of which is a time and a value.
    static Curve Linear(const std::vector<Vector2>& points);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

/// Keys between commas: "0 0, 0.7 1.2, 1 1". A key is "time value", "time value slope" or "time value in out"; without
/// slopes the curve is smooth and does not overshoot. "linear 0 0, 0.5 1, 1 1" joins the keys with straight lines.
template <>
struct TextForm<Curve> {
    static Curve Parse(std::string_view text);
};

/// Colours along a span from 0 to 1, blended in straight lines. Without stops it is white.
struct Gradient {
    struct Stop {
        float time = 0;
        Color color;
    };

    Color Evaluate(float time) const;

    std::vector<Stop> stops;
};

/// "0 #ffffff00, 0.2 #ffffff, 1 #ff000000", or colours alone, which are spread evenly.
template <>
struct TextForm<Gradient> {
    static Gradient Parse(std::string_view text);
};

}  // namespace tw
