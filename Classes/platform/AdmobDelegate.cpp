/*
 * Holds the one interstitial receiver; an object replaced by a newer one leaves the slot
 * untouched.
 */
#include "platform/AdmobDelegate.h"

namespace {
AdmobDelegate* slot = nullptr;  // the registered receiver, not owned
}

AdmobDelegate* AdmobDelegate::getSlot() {
    return slot;
}

void AdmobDelegate::setSlot(AdmobDelegate* delegate) {
    slot = delegate;
}

AdmobDelegate::~AdmobDelegate() {
    if (slot == this) slot = nullptr;
}
