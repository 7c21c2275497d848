// A one-finger touch listener that turns raw touches into gestures: a tap, the start and
// end of a long tap, or a swipe in one of four directions. Each touch yields exactly one
// outcome. While a touch is held, a step every 0.05 s on the listener itself watches for
// the long tap; it ends with the touch, and with the listener.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Types.h"
#include "engine/input/EventListener.h"

class EventListenerGesture : public engine::TouchListener {
public:
    enum SwipeDirection { SWIPE_UP = 1, SWIPE_DOWN = 2, SWIPE_LEFT = 3, SWIPE_RIGHT = 4 };

    ~EventListenerGesture() override;
    static EventListenerGesture* create();
    bool init();

    bool checkAvailable() const override;
    EventListenerGesture* clone() const override;

    // Kept unchanged (and logged) unless the value is greater than 0.
    void setLongTapThreshouldSeconds(const float& seconds);
    void setSwipeThreshouldDistance(const float& distance);
    float getLongTapThreshouldSeconds() const { return longTapThreshold_; }
    float getSwipeThreshouldDistance() const { return swipeThreshold_; }

    // The in-touch step, every kStepSeconds while a touch is held.
    void _updateInTouch(float dt);

    std::function<void(engine::Vec2)> onTap;           // the touch's last movement
    std::function<void(engine::Vec2)> onLongTapBegan;  // the touch's location now
    std::function<void(engine::Vec2)> onLongTapEnded;  // the touch's last movement
    std::function<void(SwipeDirection)> onSwipe;

    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kDefaultLongTapSeconds = 0.1f;
    static constexpr float kDefaultSwipeDistance = 10;
    static constexpr const char* kStepKey = "_updateInTouch";

private:
    enum class State { Undecided = 0, LongTap = 2, Swipe = 3 };

    void installHandlers();
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled(engine::Touch* touch);
    void endTouch();

    float longTapThreshold_ = kDefaultLongTapSeconds;  // seconds
    float swipeThreshold_ = kDefaultSwipeDistance;     // design units
    int64_t touchStartTime_ = 0;                       // microseconds of the clock
    engine::Vec2 startLocation_;                       // world coordinates
    engine::Vec2 currentLocation_;
    State state_ = State::Undecided;
    bool touching_ = false;  // a touch is being followed
};
