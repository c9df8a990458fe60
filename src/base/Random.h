#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace tw {

/// A random source whose draws follow from its seed alone, on every machine. Not for secrets.
class Random {
public:
    explicit Random(uint64_t seed = 0) : m_state(seed) {}

    /// The main thread's source. It starts differently in every run unless it is seeded.
    static Random& Shared();

    void Seed(uint64_t seed) { m_state = seed; }
    /// Where the draws stand: a source seeded with it draws on exactly as this one would.
    uint64_t State() const { return m_state; }
    uint64_t Next();
    /// From `min` up to but without `max`; `min` when that leaves nothing.
    int Range(int min, int max);
    /// These two include both ends.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    float Value();

    template <class List>
    void Shuffle(List& list) {
        for (int left = static_cast<int>(std::size(list)); left > 1; --left)
            std::swap(list[left - 1], list[Range(0, left)]);
    }

private:
    uint64_t m_state;
};

}  // namespace tw
