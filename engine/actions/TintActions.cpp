/*
 * Blends a node's colour from the one it has when the action starts to a stored end colour. update
 * relies on startWithTarget having read the start colour first.
 */
#include "engine/actions/TintActions.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAndInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    if (!isValidDuration(duration)) return false;
    end_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so a tint inside a Sequence begins from the colour left by
    // earlier steps.
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) target_->setColor(lerp(start_, end_, t));
}

}  // namespace engine
