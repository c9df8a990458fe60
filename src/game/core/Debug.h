// The game's own logging calls. They log nothing: what the game must tell, it tells through base/Log.h.
#pragma once

#include <string_view>

namespace tw::Debug {

inline void Log(std::string_view, const void* = nullptr) {}
inline void LogWarning(std::string_view, const void* = nullptr) {}
inline void LogError(std::string_view, const void* = nullptr) {}
/// From a start to an end, with a colour, a duration and a depth test.
template <class... Arguments>
void DrawLine(const Arguments&...) {}
inline bool IsEnable() {
    return true;
}
/// There is no editor to pause.
inline void Break() {}

}  // namespace tw::Debug

namespace tw::CommonDebug {

inline void Assert(bool, std::string_view = {}) {}

}  // namespace tw::CommonDebug
