/*
 * Wraps the shared generator in a callable that rules accept.
 */
#include "state/RandomSource.h"

#include "state/Util.h"

RandomSource gameRandom() {
    return [](int min, int max) { return Util::getRand(min, max); };
}
