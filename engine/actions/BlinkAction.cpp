/*
 * Toggles a node's visibility from the fractional part of its progress through equal slices. The
 * visibility read at start is written back both at t = 1 and in stop, so an interrupted run does
 * not leave the node hidden.
 */
#include "engine/actions/BlinkAction.h"

#include <cmath>

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

Blink* Blink::create(float duration, unsigned times) {
    return createAndInit<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times) {
    if (!isValidDuration(duration) || times == 0) return false;
    times_ = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}
Blink* Blink::reverse() const {
    // A copy is enough, as the pattern has no direction to turn round.
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float along = t * float(times_);
    // With times_ = 2, t = 0.3 gives 0.6, so shown; t = 0.6 gives 1.2, fraction 0.2, so hidden.
    target_->setVisible(along - std::floor(along) >= 0.5f);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace engine
