// Receives the outcome of a reward video: watched to its reward or not.
// A game object takes this as an extra base class and overrides what it needs; every
// operation has an empty default. One registration slot holds the object that receives
// the results (last registration wins, not owned); an object leaves the slot when it is
// destroyed, so a late result never reaches a dead object.
#pragma once

class AdMovieDelegate {
public:
    virtual void completeAdMovie() {}
    virtual void cancelAdMovie() {}

    // The registration slot (null when empty).
    static AdMovieDelegate* getSlot();
    static void setSlot(AdMovieDelegate* delegate);

protected:
    AdMovieDelegate() = default;
    AdMovieDelegate(const AdMovieDelegate&) = default;
    AdMovieDelegate& operator=(const AdMovieDelegate&) = default;
    // Leaves the slot when this object holds it.
    virtual ~AdMovieDelegate();
};
