/*
 * Plays the frames of a shared Animation on a sprite by turning progress t into a frame index.
 * Starting resolves the target to a Sprite and may remember its frame, update swaps frames, and
 * stop puts the remembered frame back. With a target that is not a Sprite, update does nothing.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAndInit<Animate>([&](Animate& a) { return a.initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation || animation->getFrames().empty()) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration() * float(std::max(1u, animation->getLoops())));
}

Animate* Animate::clone() const { return create(animation_.get()); }

// Builds a new Animation with the frames in opposite order and the same delay, loops and restore
// flag, leaving the shared one untouched.
Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    const auto& own = animation_->getFrames();
    for (auto it = own.rbegin(); it != own.rend(); ++it) frames.push_back(it->get());
    Animation* reversed =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    currentIndex_ = -1;
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    const int count = int(frames.size());
    const int total = count * int(std::max(1u, animation_->getLoops()));
    // The small addend keeps rounding from holding a frame back at its boundary, and the cap keeps
    // t = 1 on the last frame. With 3 frames and 2 loops, t = 0.5 gives unit 3, index 0; t = 1
    // gives unit 5, index 2.
    const int unit = std::min(total - 1, int(std::floor(t * float(total) + 1e-4f)));
    const int index = std::max(0, unit) % count;
    if (index == currentIndex_) return;
    currentIndex_ = index;
    sprite_->setSpriteFrame(frames[size_t(index)].get());
}

}  // namespace engine
