// Numbers the whole engine shares: angle conversions, the tolerance of the virtual clock and
// the content scale of HD assets. One home, so no module keeps its own copy.
#pragma once

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegreesToRadians = kPi / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / kPi;

// Seconds by which float frame steps may fall short of a duration and still reach it.
inline constexpr double kTimeEpsilon = 1e-6;

// Asset pixels per design unit: HD pictures on a large screen, SD ones otherwise.
inline constexpr float kHdContentScale = 2.0f;
inline constexpr float kSdContentScale = 1.0f;

}  // namespace engine
