// Receives the outcome of a gold-wing purchase from the platform store.
// A game object takes this as an extra base class and overrides what it needs; every
// operation has an empty default. One registration slot holds the object that receives
// the results (last registration wins, not owned); an object leaves the slot when it is
// destroyed, so a late result never reaches a dead object.
#pragma once

class InappPurchaseDelegate {
public:
    // The purchase of productId succeeded.
    virtual void onSuccess(const char* /*productId*/) {}
    virtual void onCancel() {}
    virtual void onPurchaseComplete() {}

    // The registration slot (null when empty).
    static InappPurchaseDelegate* getSlot();
    static void setSlot(InappPurchaseDelegate* delegate);

protected:
    InappPurchaseDelegate() = default;
    InappPurchaseDelegate(const InappPurchaseDelegate&) = default;
    InappPurchaseDelegate& operator=(const InappPurchaseDelegate&) = default;
    // Leaves the slot when this object holds it.
    virtual ~InappPurchaseDelegate();
};
