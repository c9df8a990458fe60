// The ranges from which effects draw their values.
#pragma once

#include "base/Fields.h"
#include "base/Number.h"
#include "base/Random.h"
#include "engine/Math.h"

namespace tw {

template <class T>
struct ValueRange {
    T min = 0;
    T max = 1;
    FIELDS(min, max);

    static const ValueRange zero;

    /// Floats include `max`; integers do not.
    T GetRandom() const { return Random::Shared().Range(min, max); }
    /// The rate is not clamped.
    T GetLerp(float rate) const { return Blend(min, max, rate); }
    T GetReverseLerp(float rate) const { return Blend(max, min, rate); }

private:
    static T Blend(T from, T to, float rate) {
        const float value = from + (to - from) * rate;
        return std::is_integral_v<T> ? static_cast<T>(Truncate(value)) : static_cast<T>(value);
    }
};

template <class T>
const ValueRange<T> ValueRange<T>::zero{0, 0};

using RangeF = ValueRange<float>;
using RangeI = ValueRange<int>;

/// The colours at the two ends of a life. Given one colour, it has that at both.
struct ColorSet {
    Color birth;
    Color dead = birth;
    FIELDS(birth, dead);

    Color GetLerp(float rate) const { return Lerp(birth, dead, rate); }
    Color GetReverseLerp(float rate) const { return Lerp(dead, birth, rate); }
};

}  // namespace tw
