// Jumps: the node travels an offset (JumpBy) or to a point (JumpTo) while hopping `jumps`
// parabolic arcs of the given height. Each hop's height is height * 4f(1 - f) for the
// hop's own progress f. Like MoveBy, JumpBy adds to outside moves; both land exactly.
// Depends on Action.h and Node's setPosition.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    // Null when the duration is negative or not finite, or jumps is 0.
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);
    bool init(float duration, const Vec2& delta, float height, unsigned jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;          // offset over the whole action, design units
    float height_ = 0;    // arc height, design units
    unsigned jumps_ = 1;  // number of hops
    Vec2 start_;          // start position, shifted by outside changes while running
    Vec2 previous_;       // position this action last set
};

class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
    bool init(float duration, const Vec2& position, float height, unsigned jumps);

    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;            // landing point, design units
    float height_ = 0;    // arc height, design units
    unsigned jumps_ = 1;  // number of hops
    Vec2 start_;          // position at start
};

}  // namespace engine
