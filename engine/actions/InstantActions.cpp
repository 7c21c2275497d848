/*
 * Performs one-off effects on a node or through a closure, each in update, which ignores its
 * progress argument. Creation refuses empty closures, so the calls need no check later. Apart from
 * CallFunc, which needs no node, the updates do nothing without a target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAndInit<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    // Tests the stored member, since the parameter has been moved from. A false result makes
    // creation fail.
    return bool(fn_);
}

CallFunc* CallFunc::clone() const {
    // Copies the closure, so state it captured by value is separate in the clone, while captured
    // pointers and references still lead to the same objects.
    return create(fn_);
}

void CallFunc::update(float) {
    fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createAndInit<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return bool(fn_);
}

CallFuncN* CallFuncN::clone() const {
    return create(fn_);
}

void CallFuncN::update(float) {
    if (target_) fn_(target_);
}

Show* Show::create() {
    return createAndInit<Show>();
}
ActionInstant* Show::reverse() const {
    // Reversal gives the opposite action, not the visibility the node had before.
    return Hide::create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAndInit<Hide>();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return createAndInit<RemoveSelf>();
}

void RemoveSelf::update(float) {
    // The removal stops this action and may free the node: touch neither afterwards.
    if (target_) target_->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) {
    return createAndInit<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
