/*
 * Turns frame steps into update(t) calls: intervals pass the elapsed share of their duration,
 * instant actions pass 1 and are then done.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {
bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Zero durations end here without dividing; the epsilon stops rounding in the summed dt from
    // costing another step.
    if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
    } else {
        update(float(elapsed_ / duration_));
    }
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1.0f);
    done_ = true;
}

}  // namespace engine
