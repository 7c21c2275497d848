/*
 * Holds the one reward-video receiver; a destroyed object empties the slot only if it still holds
 * it.
 */
#include "platform/AdMovieDelegate.h"

namespace {
AdMovieDelegate* slot = nullptr;  // the registered receiver, not owned
}

AdMovieDelegate* AdMovieDelegate::getSlot() {
    return slot;
}

void AdMovieDelegate::setSlot(AdMovieDelegate* delegate) {
    slot = delegate;
}

AdMovieDelegate::~AdMovieDelegate() {
    if (slot == this) slot = nullptr;
}
