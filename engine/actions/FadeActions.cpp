/*
 * Moves a node's opacity from whatever it is at start to a fixed end value. FadeIn and FadeOut
 * reuse FadeTo's init, start and update and differ only in the end value they pass, so neither
 * forces a starting opacity.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {
using namespace actions_detail;

namespace {
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kTransparent = 0;
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAndInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    if (!isValidDuration(duration)) return false;
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so a fade placed later in a sequence continues from
    // what earlier steps left. A FadeIn on a node at 128 runs from 128 to 255.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    return createAndInit<FadeIn>(duration, kOpaque);
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    // Ends at 0, not at the opacity the node had before the fade in.
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAndInit<FadeOut>(duration, kTransparent);
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
