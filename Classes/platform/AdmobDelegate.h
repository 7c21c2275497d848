// Receives the end of an interstitial ad.
// A game object takes this as an extra base class and overrides what it needs; every
// operation has an empty default. One registration slot holds the object that receives
// the results (last registration wins, not owned); an object leaves the slot when it is
// destroyed, so a late result never reaches a dead object.
#pragma once

class AdmobDelegate {
public:
    virtual void dissmissInterstitial() {}

    // The registration slot (null when empty).
    static AdmobDelegate* getSlot();
    static void setSlot(AdmobDelegate* delegate);

protected:
    AdmobDelegate() = default;
    AdmobDelegate(const AdmobDelegate&) = default;
    AdmobDelegate& operator=(const AdmobDelegate&) = default;
    // Leaves the slot when this object holds it.
    virtual ~AdmobDelegate();
};
