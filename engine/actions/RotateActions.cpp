/*
 * Turns a node to an angle or by an angle, in degrees. Start and update reach the node only
 * through angleOf and setAngle, so the Y variants reuse the same arithmetic on the node's Y
 * rotation by supplying their own pair. The angle at start is the fixed base for the whole run.
 */
#include "engine/actions/RotateActions.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAndInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    if (!isValidDuration(duration) || !std::isfinite(degrees)) return false;
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = angleOf(target);
}

void RotateTo::update(float t) {
    // Interpolates the plain numbers without seeking the shorter way round: from 350 to 10 it
    // passes 180 at t = 0.5.
    if (target_) setAngle(target_, lerp(start_, end_, t));
}

float RotateTo::angleOf(const Node* target) const {
    return target->getRotation();
}
void RotateTo::setAngle(Node* target, float degrees) const {
    target->setRotation(degrees);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAndInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    if (!isValidDuration(duration) || !std::isfinite(deltaDegrees)) return false;
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = angleOf(target);
}

void RotateBy::update(float t) {
    // Computed from the starting angle, so turns made by others meanwhile are overwritten, unlike
    // in MoveBy. From 30 with a delta of 90, t = 0.5 sets 75.
    if (target_) setAngle(target_, start_ + delta_ * t);
}

float RotateBy::angleOf(const Node* target) const {
    return target->getRotation();
}
void RotateBy::setAngle(Node* target, float degrees) const {
    target->setRotation(degrees);
}

RotateYTo* RotateYTo::create(float duration, float degrees) {
    return createAndInit<RotateYTo>(duration, degrees);
}
RotateYTo* RotateYTo::clone() const {
    // Must create the Y type: a plain RotateTo copy would turn the other angle.
    return create(duration_, end_);
}
float RotateYTo::angleOf(const Node* target) const {
    return target->getRotationY();
}
void RotateYTo::setAngle(Node* target, float degrees) const {
    target->setRotationY(degrees);
}

RotateYBy* RotateYBy::create(float duration, float deltaDegrees) {
    return createAndInit<RotateYBy>(duration, deltaDegrees);
}
RotateYBy* RotateYBy::clone() const {
    return create(duration_, delta_);
}
RotateYBy* RotateYBy::reverse() const {
    // Negates the delta but stays a Y rotation; run after the original, it turns the node back by
    // the same amount.
    return create(duration_, -delta_);
}
float RotateYBy::angleOf(const Node* target) const {
    return target->getRotationY();
}
void RotateYBy::setAngle(Node* target, float degrees) const {
    target->setRotationY(degrees);
}

}  // namespace engine
