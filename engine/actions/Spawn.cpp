/*
 * Drives several child actions from one shared clock, each scaled to its own length. step and
 * update both turn their input into seconds for advanceTo, which walks the children and moves each
 * from Waiting through Running to Finished. The state list runs parallel to the action list, and
 * the run counter reveals a stop or restart made by a child's update.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) return false;
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    states_.assign(actions_.size(), State::Waiting);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithArray(copies);
}

// Order is kept, since all children start together; a shorter child still starts at zero when
// reversed, not at the end.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : actions_) {
        auto* r = dynamic_cast<FiniteTimeAction*>(a->reverse());
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithArray(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), State::Waiting);
    ++run_;
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    // The full length is passed at the end so that the longest child also reaches its finish.
    advanceTo(isDone() ? double(duration_) : elapsed_);
}

void Spawn::update(float t) {
    advanceTo(t >= 1.0f ? double(duration_) : double(t) * duration_);
}

void Spawn::advanceTo(double time) {
    const unsigned run = run_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (states_[i] == State::Finished) continue;
        FiniteTimeAction* a = actions_[i].get();
        if (states_[i] == State::Waiting) {
            states_[i] = State::Running;
            a->startWithTarget(target_);
        }
        const double length = a->getDuration();
        // With lengths 1 and 2 at time 1.5, the first gets 1 and finishes while the second gets
        // 0.75. A zero length finishes here, before the division below.
        if (time + kTimeEpsilon >= length) {
            a->update(1.0f);
            if (run != run_) return;
            a->stop();
            states_[i] = State::Finished;
        } else {
            a->update(float(std::max(0.0, time / length)));
            if (run != run_) return;
        }
    }
}

void Spawn::stop() {
    // Waiting children were not started and Finished ones have already been stopped, so only
    // Running ones need it.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (states_[i] == State::Running) actions_[i]->stop();
    std::fill(states_.begin(), states_.end(), State::Waiting);
    ++run_;
    ActionInterval::stop();
}

}  // namespace engine
