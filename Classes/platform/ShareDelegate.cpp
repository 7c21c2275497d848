/*
 * Holds one file-local pointer, which a destroyed delegate clears only if it is the registered
 * one.
 */
#include "platform/ShareDelegate.h"

namespace {
ShareDelegate* slot = nullptr;  // the registered receiver, not owned
}

ShareDelegate* ShareDelegate::getSlot() {
    return slot;
}

void ShareDelegate::setSlot(ShareDelegate* delegate) {
    slot = delegate;
}

ShareDelegate::~ShareDelegate() {
    if (slot == this) slot = nullptr;
}
