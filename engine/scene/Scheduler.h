// Timers per target on the virtual clock. A target is any object address (nodes and
// non-node listeners alike). Per-frame updates run first, then interval timers in the
// order they were scheduled. The first call of an interval timer comes one interval after
// scheduling; scheduling an existing (target, key) again only changes its interval.
// A timer fires at most once a frame and carries less than one interval of overshoot, so an
// interval shortened below the time already elapsed fires once, then keeps the new pace.
// Callbacks may schedule and unschedule anything, themselves included.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // repeat: calls after the first one (kRepeatForever: until unscheduled).
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void scheduleUpdate(Callback callback, const void* target, bool paused = false);
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Called by the director at the start of each frame; timers scheduled during a frame
    // start counting in the next one.
    void beginFrame() { ++frame_; }
    // Advances every live timer by dt seconds.
    void update(float dt);
    size_t timerCount() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;    // seconds between calls
        double delay;       // seconds before the first call (added to the first interval)
        double elapsed = 0;  // seconds since the last call (or scheduling)
        unsigned repeat;    // calls after the first
        unsigned calls = 0;  // calls so far
        uint64_t frame = 0;   // frame in which it was scheduled
        bool isUpdate = false;
        bool removed = false;
    };

    Timer* find(const std::string& key, const void* target);
    const Timer* find(const std::string& key, const void* target) const;
    bool paused(const void* target) const;
    void compact();

    std::vector<Timer> timers_;                       // in scheduling order
    std::unordered_map<const void*, bool> pausedTargets_;  // target -> paused
    uint64_t frame_ = 0;                              // current frame number
    int updating_ = 0;                                // nesting of update()
    bool dirty_ = false;                              // removed timers to drop
};

}  // namespace engine
