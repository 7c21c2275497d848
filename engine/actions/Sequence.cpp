/*
 * Plays child actions back to back by mapping one running time onto a table of start offsets. Both
 * step, driven by frame time, and update, driven by a fraction from a parent, end in advanceTo,
 * which starts, updates and stops the children in order. The run counter tells advanceTo that a
 * child has stopped or restarted the whole sequence during its own update.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& steps) {
    return createAndInit<Sequence>(steps);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& steps) {
    if (steps.empty()) return false;
    double at = 0;
    for (FiniteTimeAction* s : steps) {
        if (!s) return false;
        steps_.emplace_back(s);
        // Offsets are summed as doubles: lengths 0.5, 1 and 2 give starts 0, 0.5 and 1.5.
        starts_.push_back(at);
        at += s->getDuration();
    }
    total_ = at;
    return initWithDuration(float(total_));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& s : steps_) copies.push_back(static_cast<FiniteTimeAction*>(s->clone()));
    return createWithArray(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        auto* r = dynamic_cast<FiniteTimeAction*>((*it)->reverse());
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithArray(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    ++run_;
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    advanceTo(isDone() ? total_ : elapsed_);
}

void Sequence::update(float t) {
    advanceTo(t >= 1.0f ? total_ : double(t) * total_);
}

bool Sequence::isDone() const {
    return elapsed_ + kTimeEpsilon >= total_;
}

void Sequence::advanceTo(double time) {
    const unsigned run = run_;
    while (current_ < steps_.size()) {
        FiniteTimeAction* s = steps_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            s->startWithTarget(target_);
        }
        const double start = starts_[current_];
        const double length = s->getDuration();
        // With lengths 0.5 and 1 at time 0.75, the first step gets 1 and the loop goes on to give
        // the second 0.25.
        if (time + kTimeEpsilon >= start + length) {
            s->update(1.0f);
            // Going on would stop a step and move the index after they had been reset.
            if (run != run_) return;  // the step stopped or restarted this sequence
            s->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // The tolerance can end the previous step slightly early, making the difference negative.
        // Zero-length steps finish above, before this division.
        s->update(float(std::max(0.0, (time - start) / length)));
        return;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
    currentStarted_ = false;
    ++run_;
    ActionInterval::stop();
}

}  // namespace engine
