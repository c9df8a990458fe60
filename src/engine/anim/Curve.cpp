/*
 * Evaluates keyed curves and colour gradients, and reads both from text. Evaluation searches for
 * the first key later than the asked time, so it needs keys sorted by time: the Curve constructor
 * sorts them, while the gradient parser refuses stops that are out of order. The curve parser
 * marks absent numbers as NaN, and works out absent slopes only after the whole list is read,
 * because a slope depends on the keys on both sides.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Text.h"

namespace tw {
namespace {

float Slope(const Curve::Key& from, const Curve::Key& to) {
    // Two keys at the same time count as level, which avoids a division by zero.
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

/// The harmonic mean of the slopes on both sides, which is level at a peak and so never overshoots.
float SmoothTangent(const std::vector<Curve::Key>& keys, size_t index) {
    if (keys.size() < 2) return 0;
    if (index == 0) return Slope(keys[0], keys[1]);
    const float before = Slope(keys[index - 1], keys[index]);
    if (index + 1 == keys.size()) return before;
    const float after = Slope(keys[index], keys[index + 1]);
    // Slopes of 1 and 3 give 2 * 3 / 4 = 1.5. Opposite signs or a level side give 0, and the test
    // also keeps the divisor from being zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Keys at the same time keep their given order, so two of them make a step: the first ends the
    // span before it and the second begins the span after it.
    std::ranges::stable_sort(m_keys, {}, &Key::time);
}

Curve Curve::Linear(const std::vector<Vector2>& points) {
    std::vector<Key> keys;
    for (const Vector2& point : points) keys.push_back({point.x, point.y});
    // A segment hands its own slope to both of its ends, and with those tangents the cubic in
    // Evaluate becomes a straight line.
    for (size_t i = 1; i < keys.size(); ++i) keys[i - 1].outTangent = keys[i].inTangent = Slope(keys[i - 1], keys[i]);
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    // The key found is strictly later than the time and the one before it is not, so the span
    // below is above zero.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;

    const Key& from = next[-1];
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // The tangents are slopes per unit of time while t runs from 0 to 1, hence the factor span.
    // Between level keys 0 0 and 1 1, time 0.25 gives 2.5 * 0.0625, about 0.156.
    return from.value * (1 + 2 * t) * rest * rest + next->value * (3 - 2 * t) * t * t +
           span * t * rest * (from.outTangent * rest - next->inTangent * t);
}

Curve TextForm<Curve>::Parse(std::string_view text) {
    constexpr std::string_view kLinear = "linear ";
    const bool isLinear = text.starts_with(kLinear);
    if (isLinear) text.remove_prefix(kLinear.size());

    std::vector<Curve::Key> keys;
    std::vector<Vector2> points;
    for (const std::string& item : Text::Split(text, ",")) {
        const Vector4 numbers = ParseNumbers(item, 4, Vector4(NAN));
        if (std::isnan(numbers.y)) throw std::invalid_argument("each key of a curve needs a time and a value");
        if (!keys.empty() && numbers.x < keys.back().time) throw std::invalid_argument("the keys are out of order");
        // A single slope serves both sides. With no slope both stay NaN, the mark that the loop
        // below looks for.
        keys.push_back({numbers.x, numbers.y, numbers.z, std::isnan(numbers.w) ? numbers.z : numbers.w});
        points.emplace_back(numbers);
    }
    if (isLinear) return Curve::Linear(points);
    for (size_t i = 0; i < keys.size(); ++i) {
        // SmoothTangent reads only times and values, so tangents already filled in do not affect
        // later keys.
        if (std::isnan(keys[i].inTangent)) keys[i].inTangent = keys[i].outTangent = SmoothTangent(keys, i);
    }
    return Curve(std::move(keys));
}

Color Gradient::Evaluate(float time) const {
    if (stops.empty()) return Color::White();
    const auto next = std::ranges::upper_bound(stops, time, {}, &Stop::time);
    if (next == stops.begin()) return stops.front().color;
    if (next == stops.end()) return stops.back().color;
    return Lerp(next[-1].color, next->color, (time - next[-1].time) / (next->time - next[-1].time));
}

Gradient TextForm<Gradient>::Parse(std::string_view text) {
    const std::vector<std::string> items = Text::Split(text, ",");
    Gradient gradient;
    for (const std::string& item : items) {
        const size_t colorAt = item.find('#');
        if (colorAt == std::string::npos) throw std::invalid_argument("each stop of a gradient needs a #colour");
        // The place of a stop that names no time: three stops get 0, 0.5 and 1. The divisor is at
        // least 1, so a lone stop gets 0.
        const float even = static_cast<float>(gradient.stops.size()) / std::max<size_t>(items.size() - 1, 1);
        gradient.stops.push_back({ParseFloat(item.substr(0, colorAt)).value_or(even),
                                  TextForm<Color>::Parse(Text::Trim(std::string_view(item).substr(colorAt)))});
    }
    // Checked after the even places are filled in, so a mix of written and even times must also
    // ascend.
    if (!std::ranges::is_sorted(gradient.stops, {}, &Gradient::Stop::time)) {
        throw std::invalid_argument("the stops are out of order");
    }
    return gradient;
}

}  // namespace tw
