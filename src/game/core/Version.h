#pragma once

namespace tw::Version {

inline constexpr const char* CurrentVersion = "6.10.2";
inline constexpr int CurrentVersionCode = 127;
inline constexpr const char* BuildNumber = "106";

// The title sets these from the server's answer to the version check.
inline bool IsOutdated = false;
/// This version is under review, and uses the review environment's servers.
inline bool IsApplying = false;

}  // namespace tw::Version
