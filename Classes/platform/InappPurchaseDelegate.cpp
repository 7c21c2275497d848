/*
 * Holds one file-local pointer; an object's destructor clears it only when that object is the one
 * registered.
 */
#include "platform/InappPurchaseDelegate.h"

namespace {
InappPurchaseDelegate* slot = nullptr;  // the registered receiver, not owned
}

InappPurchaseDelegate* InappPurchaseDelegate::getSlot() {
    return slot;
}

void InappPurchaseDelegate::setSlot(InappPurchaseDelegate* delegate) {
    slot = delegate;
}

InappPurchaseDelegate::~InappPurchaseDelegate() {
    if (slot == this) slot = nullptr;
}
