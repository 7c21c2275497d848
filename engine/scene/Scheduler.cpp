/*
 * Keeps timers in one vector and runs them in vector order once per update. Removal only marks an
 * entry and drops its callback, so the indices of a running pass stay valid; update() erases
 * marked entries when its outermost pass ends. Pause state lives apart from the timers, per
 * target, and is looked up for each timer as its turn comes. beginFrame() must advance the frame
 * number between updates, or timers stamped with the current frame stay idle.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Constants.h"

namespace engine {

// Linear search that skips removed entries, so a key can be scheduled again while its old entry
// still awaits compaction. The pointer is good only until timers_ next grows or is compacted.
Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) {
    for (auto& t : timers_)
        if (!t.removed && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    for (auto& t : timers_)
        if (!t.removed && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool isPaused) {
    // The new callback, repeat, delay and pause flag are dropped here, and the elapsed time is
    // kept.
    if (Timer* existing = find(key, target)) {
        existing->interval = interval;
        return;
    }
    Timer t{target, key, std::move(callback), interval, delay, 0, repeat};
    t.frame = frame_;
    timers_.push_back(std::move(t));
    // Applies only to a target with no recorded state; a later timer cannot pause or resume a
    // target that already has one.
    if (!pausedTargets_.count(target)) pausedTargets_[target] = isPaused;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = find(key, target)) {
        t->removed = true;
        t->callback = nullptr;  // release captured state now
        dirty_ = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

static const std::string kUpdateKey = "\x01update";

void Scheduler::scheduleUpdate(Callback callback, const void* target, bool isPaused) {
    // A target has at most one live update; a second request keeps the first callback.
    if (find(kUpdateKey, target)) return;
    Timer t{target, kUpdateKey, std::move(callback), 0, 0, 0, kRepeatForever};
    t.isUpdate = true;
    t.frame = frame_;
    // Updates run before interval timers: keep them at the front, in their own order.
    auto firstTimer = std::find_if(timers_.begin(), timers_.end(),
                                   [](const Timer& x) { return !x.isUpdate; });
    // Inserting near the front during a pass would shift the running entry one place on, and the
    // index loop would call it again.
    if (updating_) {
        timers_.push_back(std::move(t));  // no reordering while iterating
    } else {
        timers_.insert(firstTimer, std::move(t));
    }
    if (!pausedTargets_.count(target)) pausedTargets_[target] = isPaused;
}

void Scheduler::unscheduleUpdate(const void* target) { unschedule(kUpdateKey, target); }

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t.target == target && !t.removed) {
            t.removed = true;
            t.callback = nullptr;
            dirty_ = true;
        }
    // Forgets the pause state too, so the next schedule for this target sets it afresh.
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) {
        t.removed = true;
        t.callback = nullptr;
    }
    dirty_ = true;
    pausedTargets_.clear();
    compact();
}

void Scheduler::pauseTarget(const void* target) { pausedTargets_[target] = true; }
void Scheduler::resumeTarget(const void* target) { pausedTargets_[target] = false; }
bool Scheduler::isTargetPaused(const void* target) const { return paused(target); }

bool Scheduler::paused(const void* target) const {
    auto it = pausedTargets_.find(target);
    return it != pausedTargets_.end() && it->second;
}

void Scheduler::update(float dt) {
    // A counter rather than a flag, because a callback may call update() again and only the
    // outermost pass may compact.
    ++updating_;
    // Timers added during this pass start counting from the next frame.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = &timers_[i];
        if (t->removed || t->frame == frame_ || paused(t->target)) continue;
        if (t->isUpdate) {
            // A copy also survives the vector growing, which would move the stored callback during
            // its own call.
            Callback cb = t->callback;  // the callback may unschedule itself
            cb(dt);
            continue;
        }
        t->elapsed += dt;
        // The delay counts for the first call only: interval 1 with delay 2 is first due at 3
        // seconds, then every second.
        const double due = t->interval + (t->calls == 0 ? t->delay : 0);
        // The tolerance lets a timer fire when rounding leaves its sum just short of due; the
        // overshoot is then slightly negative and is clamped to zero below.
        if (t->elapsed + kTimeEpsilon < due) continue;
        // Only the part of an interval that the frame ran past is carried, never a whole
        // interval, so a timer whose interval shrank below its elapsed time fires once.
        const double overshoot = t->elapsed - due;
        const double passed = t->elapsed;
        // With interval 1, 0.9 elapsed and dt 0.25, the callback receives 1.15 and 0.15 is
        // carried. A zero interval fires every frame and skips fmod, which would give NaN.
        t->elapsed = t->interval > 0 ? std::fmod(std::max(0.0, overshoot), t->interval) : 0.0;
        ++t->calls;
        // repeat excludes the first call, so repeat 2 ends after the third call and repeat 0 after
        // the first.
        const bool last = t->repeat != kRepeatForever && t->calls > t->repeat;
        const void* target = t->target;
        const std::string key = t->key;
        Callback cb = t->callback;
        // Removed before the call so the callback can schedule the same key as a new timer.
        // Unscheduling clears the stored callback, hence the copy above.
        if (last) unschedule(key, target);
        cb(float(passed));
        // The vector may have grown; refetching by index keeps the loop valid.
    }
    --updating_;
    if (!updating_ && dirty_) compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.removed; }),
                  timers_.end());
    dirty_ = false;
}

size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; });
}

}  // namespace engine
