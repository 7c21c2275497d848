#include "casino/slot/SlotRandom.h"

#include <climits>

#include "state/Util.h"

int SlotRandom::shuffleDraw() {
    // The same range as the C library's lrand48, but from the seeded generator, so that
    // each start of the game shuffles differently.
    return Util::getRand(0, INT_MAX);
}

int SlotRandom::getRand(int min, int max) {
    return Util::getRand(min, max);
}

SlotRandom& SlotRandom::standard() {
    static SlotRandom source;
    return source;
}
