/*
 * Creates a Reel whose init step always succeeds, leaving the field defaults.
 */
#include "casino/slot/Reel.h"

Reel* Reel::create() {
    return engine::createAndInit<Reel>([](Reel&) { return true; });
}
