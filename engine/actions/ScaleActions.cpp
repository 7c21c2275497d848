/*
 * Animates a node's scale on two axes by blending from a start pair to an end pair. The start pair
 * is read when the action starts, so startWithTarget has to come before update. ScaleBy reuses
 * ScaleTo's update and differs only in working out its end pair at start, from its own factors.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    if (!isValidDuration(duration) || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        return false;
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAndInit<ScaleBy>(duration, factorX, factorY);
}

// The base init checks the values and stores them as the end pair, which holds bare factors until
// startWithTarget multiplies them.
bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return ScaleTo::init(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

// Factor 4 reverses to 0.25, so a scale of 2 goes to 8 and back to 2.
ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Computed on each start, so running the action again multiplies the scale reached by then.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
