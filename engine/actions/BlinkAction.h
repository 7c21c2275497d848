// Blink: over its duration the node is hidden for the first half and shown for the second
// half of each of `times` equal slices. At the end, and when stopped early, the node gets
// back the visibility it had at the start. Depends on Action.h and Node::setVisible.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Blink : public ActionInterval {
public:
    // Null when the duration is negative or not finite, or times is 0.
    static Blink* create(float duration, unsigned times);
    bool init(float duration, unsigned times);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned times_ = 1;           // blinks over the duration
    bool originalVisible_ = true;  // visibility at start, restored at the end
};

}  // namespace engine
