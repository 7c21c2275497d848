// The press bounce of the status and navigation bars' buttons: 0.1 s steps to scale 1.03,
// 0.97 and 1.0, played twice (0.6 s).
#pragma once

namespace engine {
class ActionInterval;
}

namespace BarBounce {
inline constexpr float kStepSeconds = 0.1f;
inline constexpr int kTimes = 2;
inline constexpr float kSeconds = kStepSeconds * 3 * kTimes;

engine::ActionInterval* create();
}  // namespace BarBounce
