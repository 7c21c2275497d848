/*
 * Widens before adding, so INT_MAX plus 1 stays INT_MAX.
 */
#include "state/IntRange.h"

#include <algorithm>
#include <climits>

int clampToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int clampedSum(int a, int b) {
    return clampToInt(int64_t(a) + b);
}
