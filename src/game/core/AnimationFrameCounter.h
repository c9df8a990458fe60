#pragma once

#include <cstdint>

namespace tw {

/// A count of frames that is never reset, by which all building animations keep in step.
class AnimationFrameCounter {
public:
    static void UpdateCounter() { ++m_FrameCounter; }
    static uint32_t GetFrameCount() { return m_FrameCounter; }

private:
    static inline uint32_t m_FrameCounter = 0;
};

}  // namespace tw
