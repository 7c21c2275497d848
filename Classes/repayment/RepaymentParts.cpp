/*
 * Builds centred nodes for the repayment screens and logs a missing picture, so callers can size,
 * fill and place the result without a null check.
 */
#include "repayment/RepaymentParts.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"

using namespace engine;

namespace {

// Takes the place of the frame's own size: factors 1.5 and 1.2 then give a panel of 450 by 144.
constexpr Size kMissingPanelSize{300, 120};

}  // namespace

Node* RepaymentParts::background(const std::string& file) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    Node* bg = Sprite::create(file);
    if (!bg) {
        log("background %s missing", file.c_str());
        bg = Node::create();
        bg->setContentSize(visible);
    }
    bg->setAnchorPoint({0.5f, 0.5f});
    // The origin is added because the visible area need not begin at 0, 0.
    bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    return bg;
}

Node* RepaymentParts::panel(const std::string& frame, float widthFactor, float heightFactor) {
    Size own = kMissingPanelSize;
    Node* node = nullptr;
    if (NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrameName(frame)) {
        own = sprite->getOriginalSize();
        node = sprite;
    } else {
        log("panel %s missing", frame.c_str());
        node = Node::create();
    }
    node->setContentSize({own.width * widthFactor, own.height * heightFactor});
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}
