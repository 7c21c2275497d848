// Position actions on the virtual clock. MoveBy adds its offset to wherever the node is
// each frame, so parallel moves (and a jump beside a move) on one node add up; MoveTo goes
// from the position at its start to a fixed point. Both land exactly at t = 1.
// Depends on Action.h and Node's setPosition/getPosition.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    // Null when the duration is negative or not finite.
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;     // offset over the whole action, design units
    Vec2 start_;     // start position, shifted by outside changes while running
    Vec2 previous_;  // position this action last set
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;    // target position, design units
    Vec2 start_;  // position at start
};

}  // namespace engine
