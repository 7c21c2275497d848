// Frame animation: shows an Animation's frames on a Sprite, each for the animation's delay,
// for its loop count; at the end (or when stopped) the original frame comes back when the
// animation asks for it. The duration is frames x delay x loops.
#pragma once

#include "engine/actions/Action.h"
#include "engine/sprite/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null for a null or empty animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Index of the frame shown now (-1 before the first step).
    int getCurrentFrameIndex() const { return currentIndex_; }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;  // the sprite's frame at start
    Sprite* sprite_ = nullptr;           // the target as a sprite (null if it is not one)
    int currentIndex_ = -1;              // frame shown
};

}  // namespace engine
