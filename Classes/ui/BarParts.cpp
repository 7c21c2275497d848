/*
 * Builds labels, frames and badges so that a missing font or image yields null, an empty node or
 * no badge.
 */
#include "ui/BarParts.h"

#include "engine/audio/Audio.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/Fonts.h"

using namespace engine;

Label* BarParts::create(const std::string& text, float size, Color4B color) {
    Label* label = Label::createWithTTF(text, Fonts::kGame, size);
    if (label) label->setTextColor(color);
    return label;
}

Node* BarParts::frameOrEmpty(const std::string& frameName) {
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(frameName)) return sprite;
    Node* empty = Node::create();
    // Centred like a sprite, so callers can position either one the same way.
    empty->setAnchorPoint({0.5f, 0.5f});
    return empty;
}

void BarParts::addBadge(Node* image) {
    if (!image) return;
    Sprite* badge = Sprite::createWithSpriteFrameName("budge.png");
    if (!badge) return;
    const Size own = image->getContentSize();
    const Size size = badge->getContentSize();
    // A 40 x 40 badge on a 200 x 80 image is centred at (190, 70), so 10 of it sticks out past
    // each edge.
    badge->setPosition(own.width - size.width / 4, own.height - size.height / 4);
    image->addChild(badge);
}

void BarParts::playPressSound() {
    if (Util::isSE()) Audio::getInstance()->playEffect("infl.mp3");
}
