/*
 * Wraps an interval action of the same duration and feeds it curved progress instead of the real
 * one. Start, update and stop are passed on to the inner action, which does the work on the node.
 * Each concrete ease supplies a curve, and reversing swaps the in and out forms around the
 * reversed inner action.
 */
#include "engine/actions/Ease.h"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;                // the standard "back" constant
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;  // scaled for the two halves
}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // The end bypasses the curve, so float rounding there cannot leave the inner action short of
    // its final state.
    inner_->update(t == 1.0f ? 1.0f : ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

ActionInterval* ActionEase::reversedInner() const {
    return dynamic_cast<ActionInterval*>(inner_->reverse());
}

float EaseBackIn::curve(float t) {
    const float s = kBackOvershoot;
    // Dips below 0 first: t = 0.5 gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAndInit<EaseBackIn>(action);
}
EaseBackIn* EaseBackIn::clone() const {
    // The inner action is cloned too, because it holds running state that two eases must not
    // share.
    return create(static_cast<ActionInterval*>(inner_->clone()));
}
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = reversedInner();
    // The out curve equals 1 - curve(1 - t), so this pair plays the same motion backwards. An
    // inner action without an interval reverse gives null.
    return r ? static_cast<ActionEase*>(EaseBackOut::create(r)) : nullptr;
}

float EaseBackOut::curve(float t) {
    const float s = kBackOvershoot;
    const float u = t - 1;
    // Mirrors the in curve, passing 1 before settling: t = 0.5 gives about 1.088.
    return u * u * ((s + 1) * u + s) + 1;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAndInit<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = reversedInner();
    return r ? static_cast<ActionEase*>(EaseBackIn::create(r)) : nullptr;
}

float EaseBackInOut::curve(float t) {
    const float s = kBackInOutOvershoot;
    float u = t * 2;
    // Each half is a back curve scaled to half height. The two meet at t = 0.5, where u becomes -1
    // and the second formula gives 0.5.
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    u -= 2;
    return u * u * ((s + 1) * u + s) / 2 + 1;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createAndInit<EaseBackInOut>(action);
}
EaseBackInOut* EaseBackInOut::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}
EaseBackInOut* EaseBackInOut::reverse() const {
    ActionInterval* r = reversedInner();
    return r ? create(r) : nullptr;
}

}  // namespace engine
