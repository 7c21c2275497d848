/*
 * Provides a timed wait whose only content is its duration, which is checked before the base takes
 * it; reversing it yields a plain copy.
 */
#include "engine/actions/DelayTime.h"

#include "engine/actions/ActionSupport.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAndInit<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
    return actions_detail::isValidDuration(duration) && initWithDuration(duration);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return clone();
}

}  // namespace engine
