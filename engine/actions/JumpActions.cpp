/*
 * Moves a node along a straight line and adds a parabolic hop height to y. JumpBy works from an
 * offset and carries along moves made by others, while JumpTo works from two fixed points and
 * overwrites such moves. Both get their arcs from hopHeight.
 */
#include "engine/actions/JumpActions.h"

#include <cmath>

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

namespace {
// Height above the straight path at progress t of `jumps` equal hops; 0 at t = 1.
float hopHeight(float t, float height, unsigned jumps) {
    if (t == 1.0f) return 0;
    const float along = t * float(jumps);
    // The fraction stays in 0 to 1 even for a negative t from an ease, so a positive height never
    // dips below the path.
    const float f = along - std::floor(along);
    // The factor 4 makes the peak equal height at f = 0.5. With height 40, f = 0.25 gives 40 * 4 *
    // 0.25 * 0.75 = 30.
    return height * 4 * f * (1 - f);
}
}  // namespace

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return createAndInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, unsigned jumps) {
    // A height that is not finite is refused too, as it would spoil every position computed from
    // it.
    if (!isValidDuration(duration) || jumps == 0 || !std::isfinite(height)) return false;
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    // Only the travel is negated; the height keeps its sign, so the way back still hops upwards.
    return create(duration_, Vec2(-delta_.x, -delta_.y), height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Any difference from the position last set came from outside and shifts the base. previous_
    // includes the hop height, so the action's own arc is not counted as an outside move.
    start_ = start_ + (target_->getPosition() - previous_);
    const Vec2 next = start_ + Vec2(delta_.x * t, delta_.y * t + hopHeight(t, height_, jumps_));
    target_->setPosition(next);
    previous_ = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return createAndInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, unsigned jumps) {
    if (!isValidDuration(duration) || jumps == 0 || !std::isfinite(height)) return false;
    end_ = position;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    Vec2 p = lerp(start_, end_, t);
    p.y += hopHeight(t, height_, jumps_);
    target_->setPosition(p);
}

}  // namespace engine
