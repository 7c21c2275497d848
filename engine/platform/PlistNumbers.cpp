/*
 * Looks up floats in a dictionary; the first key with a non-finite value is kept, later ones go
 * unnamed.
 */
#include "engine/platform/PlistNumbers.h"

#include <cmath>

namespace engine {

float PlistNumbers::get(const char* key, float fallback) {
    auto it = map_.find(key);
    if (it == map_.end()) return fallback;
    const float value = it->second.asFloat();
    if (std::isfinite(value)) return value;
    if (badKey_.empty()) badKey_ = key;
    return 0;
}

}  // namespace engine
