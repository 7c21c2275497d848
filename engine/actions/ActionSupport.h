// Small helpers shared by the interval actions: argument checks and interpolation that
// returns the end value itself at t = 1, so actions land exactly. t may leave [0, 1]
// under an overshooting ease; floats then extrapolate and bytes clamp to 0..255.
// Header only; depends on engine/base/Types.h.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/Types.h"

namespace engine::actions_detail {

// A duration an action accepts: finite and not negative.
inline bool isValidDuration(float seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}

inline float lerp(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

inline Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

inline uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t == 1.0f) return to;
    const float v = std::round(float(from) + (float(to) - float(from)) * t);
    return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline Color3B lerp(const Color3B& from, const Color3B& to, float t) {
    return {lerpByte(from.r, to.r, t), lerpByte(from.g, to.g, t), lerpByte(from.b, to.b, t)};
}

}  // namespace engine::actions_detail
