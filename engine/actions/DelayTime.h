// DelayTime: an interval action that changes nothing, used to wait inside sequences.
// A zero delay finishes at its first step, which is the frame after it was run (or, in a
// sequence, the moment the step before it ends). Depends on Action.h.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    // Null when the duration is negative or not finite.
    static DelayTime* create(float duration);
    bool init(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
