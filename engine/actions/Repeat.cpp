/*
 * Replays an inner action by starting, finishing and stopping it once per pass. Repeat turns
 * either its own elapsed time or a parent's progress into a time over all passes, and advanceTo
 * catches up to it. RepeatForever keeps only the time within the running pass. Both use run_ to
 * notice that a callback inside the inner action stopped or restarted them.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAndInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) return false;
    inner_ = action;
    times_ = times;
    passLength_ = action->getDuration();
    total_ = passLength_ * times;
    return initWithDuration(float(total_));
}

Repeat* Repeat::clone() const {
    // The inner action is cloned as well, since its running state cannot serve two repeats.
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

Repeat* Repeat::reverse() const {
    auto* r = dynamic_cast<FiniteTimeAction*>(inner_->reverse());
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    pass_ = 0;
    // The first pass is started by advanceTo, not here, so it reads the node's state when it
    // really begins.
    innerStarted_ = false;
    ++run_;
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    // Within the tolerance of the end the full length is used, so the last pass is completed and
    // not left just short.
    advanceTo(isDone() ? total_ : elapsed_);
}

void Repeat::update(float t) {
    advanceTo(t >= 1.0f ? total_ : double(t) * total_);
}

bool Repeat::isDone() const {
    return elapsed_ + kTimeEpsilon >= total_;
}

void Repeat::advanceTo(double time) {
    const unsigned run = run_;
    while (pass_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const double passStart = passLength_ * pass_;
        // One call may finish several passes. With passes of 0.5 s and time 1.2, the first two
        // finish and the third gets 0.2 / 0.5 = 0.4.
        if (time + kTimeEpsilon >= passStart + passLength_) {
            inner_->update(1.0f);
            // A changed run_ means stop or start already reset the pass state, so going on would
            // disturb it.
            if (run != run_) return;
            inner_->stop();
            ++pass_;
            innerStarted_ = false;
            continue;
        }
        // The tolerance can end a pass slightly early, putting time just before the next
        // passStart; the clamp keeps progress from going negative.
        inner_->update(float(std::max(0.0, (time - passStart) / passLength_)));
        return;
    }
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ++run_;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAndInit<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

RepeatForever* RepeatForever::reverse() const {
    auto* r = dynamic_cast<FiniteTimeAction*>(inner_->reverse());
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    passElapsed_ = 0;
    ++run_;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const unsigned run = run_;
    const double length = inner_->getDuration();
    // A pass shorter than the tolerance could never leave the loop below: once a frame.
    if (length <= kTimeEpsilon) {
        inner_->update(1.0f);
        if (run != run_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    passElapsed_ += dt;
    // Uses up a long frame pass by pass: with length 0.5, 0.4 elapsed and dt 0.7, two passes
    // finish and the next stands at 0.1, progress 0.2.
    while (passElapsed_ + kTimeEpsilon >= length) {
        inner_->update(1.0f);
        if (run != run_) return;
        inner_->stop();
        passElapsed_ = std::max(0.0, passElapsed_ - length);
        inner_->startWithTarget(target_);
    }
    inner_->update(float(passElapsed_ / length));
}

void RepeatForever::stop() {
    // No started flag is needed as in Repeat, because startWithTarget and each finished pass leave
    // the inner action started.
    inner_->stop();
    ++run_;
    Action::stop();
}

}  // namespace engine
