/*
 * Turns the events of a single touch into a tap, a long tap or a swipe. touchBegan starts a
 * repeating step that watches the time while touchMoved watches the distance; whichever passes its
 * threshold first takes state_ out of Undecided and settles the gesture. touchEnded reports a tap
 * only if nothing was settled, and endTouch readies the listener for the next touch.
 */
#include "ui/EventListenerGesture.h"

#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

constexpr double kMicrosPerSecond = 1e6;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}

}  // namespace

EventListenerGesture::~EventListenerGesture() {
    // The scheduled step captures this, so it must not outlive the listener.
    scheduler()->unscheduleAllForTarget(this);
}

EventListenerGesture* EventListenerGesture::create() {
    return createAndInit<EventListenerGesture>();
}

bool EventListenerGesture::init() {
    installHandlers();
    return true;
}

void EventListenerGesture::installHandlers() {
    // Bound to this listener: a clone installs its own.
    onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    onTouchEnded = [this](Touch* touch) { touchEnded(touch); };
    onTouchCancelled = [this](Touch* touch) { touchCancelled(touch); };
}

bool EventListenerGesture::checkAvailable() const {
    if (onTouchBegan) return true;
    reportAssertion("Invalid EventListenerGesture!");
    return false;
}

EventListenerGesture* EventListenerGesture::clone() const {
    EventListenerGesture* copy = create();
    if (!copy) return nullptr;
    // Callbacks and thresholds are copied, but not the progress of a touch under way.
    copy->onTap = onTap;
    copy->onLongTapBegan = onLongTapBegan;
    copy->onLongTapEnded = onLongTapEnded;
    copy->onSwipe = onSwipe;
    copy->longTapThreshold_ = longTapThreshold_;
    copy->swipeThreshold_ = swipeThreshold_;
    return copy;
}

// Zero or a negative value is only logged, and the earlier threshold stays.
void EventListenerGesture::setLongTapThreshouldSeconds(const float& seconds) {
    if (seconds > 0) {
        longTapThreshold_ = seconds;
        return;
    }
    log("%s : %s", "setLongTapThreshouldSeconds",
        "EventListenerGesture::LongTapThreshouldTime can set over 0.0f!");
}

void EventListenerGesture::setSwipeThreshouldDistance(const float& distance) {
    if (distance > 0) {
        swipeThreshold_ = distance;
        return;
    }
    log("%s : %s", "setSwipeThreshouldDistance",
        "EventListenerGesture::setSwipeThreshouldDistance can set over 0.0f!");
}

bool EventListenerGesture::touchBegan(Touch* touch) {
    if (touching_) return false;  // one finger only
    touching_ = true;
    touchStartTime_ = Clock::microseconds();
    startLocation_ = currentLocation_ = touch->getLocation();
    scheduler()->schedule([this](float dt) { _updateInTouch(dt); }, this, kStepKey, kStepSeconds);
    return true;
}

void EventListenerGesture::_updateInTouch(float) {
    // The node may have left mid-touch, taking the listener out of the dispatcher.
    if (!isRegistered() || state_ != State::Undecided) {
        scheduler()->unschedule(kStepKey, this);
        return;
    }
    // Measured by the clock and not by summing dt, so uneven steps do not shift the threshold.
    const double elapsed = double(Clock::microseconds() - touchStartTime_) / kMicrosPerSecond;
    if (elapsed > longTapThreshold_) {
        // The next run of this step sees the changed state and unschedules itself.
        state_ = State::LongTap;
        if (onLongTapBegan) onLongTapBegan(currentLocation_);
    }
}

void EventListenerGesture::touchMoved(Touch* touch) {
    // A settled gesture stays settled: a long tap cannot turn into a swipe, and a swipe is
    // reported once per touch.
    if (state_ != State::Undecided) return;
    currentLocation_ = touch->getLocation();
    const float dx = currentLocation_.x - startLocation_.x;
    const float dy = currentLocation_.y - startLocation_.y;
    // Fractions are cut off before comparing: with a threshold of 50, a move of 50.9 counts as 50
    // and is not yet a swipe.
    const int ax = int(std::fabs(dx));
    const int ay = int(std::fabs(dy));
    int direction = 0;
    // The longer axis decides, and a tie counts as horizontal.
    if (ax < ay) {
        if (ay > swipeThreshold_) direction = dy >= 0 ? SWIPE_UP : SWIPE_DOWN;
    } else if (ax > swipeThreshold_) {
        direction = dx >= 0 ? SWIPE_RIGHT : SWIPE_LEFT;
    }
    if (direction == 0) return;
    state_ = State::Swipe;
    if (onSwipe) onSwipe(SwipeDirection(direction));
}

void EventListenerGesture::touchEnded(Touch* touch) {
    // Kept before endTouch resets it, so the callbacks run with the listener already free for a
    // new touch.
    const State outcome = state_;
    endTouch();
    if (outcome == State::Undecided && onTap) onTap(touch->getDelta());
    if (outcome == State::LongTap && onLongTapEnded) onLongTapEnded(touch->getDelta());
}

// Resets without calling onTap or onLongTapEnded, even after a long tap has begun.
void EventListenerGesture::touchCancelled(Touch*) {
    endTouch();
}

void EventListenerGesture::endTouch() {
    scheduler()->unschedule(kStepKey, this);
    state_ = State::Undecided;
    touching_ = false;
}
