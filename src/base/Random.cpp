/*
 * Advances a single 64-bit state per draw and maps the result to integers or floats.
 */
#include "base/Random.h"

#include <random>

namespace tw {

Random& Random::Shared() {
    static Random shared(std::random_device{}());
    return shared;
}

// The SplitMix64 generator.
uint64_t Random::Next() {
    uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps wide spans from overflowing: Range(-2, 3) takes a remainder by
    // 5, giving -2 to 2.
    return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}

float Random::Value() {
    constexpr uint64_t kSteps = (1 << 24) - 1;
    return static_cast<float>(Next() & kSteps) / kSteps;
}

}  // namespace tw
