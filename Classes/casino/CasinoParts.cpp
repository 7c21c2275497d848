/*
 * Builds small scene-graph pieces for the casino screens. The functions keep no state: each makes
 * its nodes or actions, attaches them where a parent or sprite is given, and leaves their lifetime
 * to the scene graph. Most return null or do nothing when a picture is missing, but loosePicture
 * substitutes a blank so that callers can lay out children on it.
 */
#include "casino/CasinoParts.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

Sprite* CasinoParts::loosePicture(const char* file, Size missingSize) {
    if (Sprite* picture = Sprite::create(file)) return picture;
    log("picture %s missing", file);
    Sprite* blank = Sprite::create();
    // The blank gets the requested size and is fully transparent, so positions worked out from its
    // content size still hold.
    blank->setTextureRect({0, 0, missingSize.width, missingSize.height});
    blank->setOpacity(0);
    return blank;
}

void CasinoParts::addCornerBadge(Node* image) {
    if (!image) return;
    Sprite* badge = Sprite::createWithSpriteFrameName("budge.png");
    if (!badge) return;
    const Size size = image->getContentSize();
    // The top-right corner in the image's own coordinates; the badge is a child, so it moves and
    // scales with the image.
    badge->setPosition(size.width, size.height);
    image->addChild(badge);
}

RepeatForever* CasinoParts::blinkForever(float seconds) {
    FadeOut* out = FadeOut::create(seconds);
    return RepeatForever::create(Sequence::create(out, out->reverse()));
}

Sprite* CasinoParts::addBlinkingArrow(Node* parent, Vec2 position, float rotation) {
    Sprite* arrow = Sprite::createWithSpriteFrameName("arrow_up.png");
    if (!arrow) return nullptr;
    arrow->setRotation(rotation);
    arrow->setPosition(position);
    arrow->setVisible(false);
    parent->addChild(arrow);
    // Runs beside the endless blink rather than before it: this one switches visibility while the
    // blink changes opacity, so the two do not disturb each other.
    arrow->runAction(Sequence::create(DelayTime::create(kArrowShowDelaySeconds), Show::create()));
    arrow->runAction(blinkForever(kArrowBlinkSeconds));
    return arrow;
}

void CasinoParts::loopTwoFrames(Sprite* sprite, const char* first, const char* second,
                                float seconds) {
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName(first);
    animation->addSpriteFrameWithName(second);
    animation->setDelayPerUnit(seconds);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
}

MessageLayer* CasinoParts::showTutorial(Node* parent, const char* name, int z, int tag) {
    MessageLayer* message = MessageLayer::create();
    if (!message) return nullptr;
    message->setTutorial(name);
    const Size area = parent->getContentSize();
    parent->addChild(message, z, tag);
    // The centre comes from the parent's width but the resting height from the visible area, and
    // the parent's height serves as the start above it.
    PopupSlide::slideIn(message, area.width / 2,
                        Director::getInstance()->getVisibleSize().height / 2, area.height);
    return message;
}
