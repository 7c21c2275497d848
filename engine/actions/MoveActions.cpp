/*
 * Moves a node by an offset or to a point. MoveBy compares the node's position with the one it
 * last wrote and shifts its base by the difference, so other moves survive. MoveTo interpolates
 * between two fixed points and replaces whatever was set in between.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAndInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    if (!isValidDuration(duration)) return false;
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, Vec2(-delta_.x, -delta_.y));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same position, so the first update sees no outside move unless something
    // shifts the node in between.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    // Whatever moved the node since the last frame (another action, the game) carries over.
    start_ = start_ + (current - previous_);
    // With start x 10 and delta 100, t = 0.2 sets 30. If the node is then pushed to 35, the base
    // becomes 15 and t = 0.3 sets 45.
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    if (!isValidDuration(duration)) return false;
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

}  // namespace engine
