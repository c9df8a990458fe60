// What a phone tells of its display. A desktop tells nothing, so all are 0 here.
#pragma once

namespace tw::DisplayMetricsAndroid {

inline constexpr float Density = 0;
inline constexpr float ScaledDensity = 0;
inline constexpr float XDPI = 0;
inline constexpr float YDPI = 0;
inline constexpr int DensityDPI = 0;
inline constexpr int WidthPixels = 0;
inline constexpr int HeightPixels = 0;

}  // namespace tw::DisplayMetricsAndroid
