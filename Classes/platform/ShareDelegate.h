// Receives the outcome of a share post: made or dropped.
// A game object takes this as an extra base class and overrides what it needs; every
// operation has an empty default. One registration slot holds the object that receives
// the results (last registration wins, not owned); an object leaves the slot when it is
// destroyed, so a late result never reaches a dead object.
#pragma once

class ShareDelegate {
public:
    virtual void shareOK() {}
    virtual void shareCancel() {}

    // The registration slot (null when empty).
    static ShareDelegate* getSlot();
    static void setSlot(ShareDelegate* delegate);

protected:
    ShareDelegate() = default;
    ShareDelegate(const ShareDelegate&) = default;
    ShareDelegate& operator=(const ShareDelegate&) = default;
    // Leaves the slot when this object holds it.
    virtual ~ShareDelegate();
};
