/*
 * Builds a window-sized layer from a black sprite and a swallowing touch listener, then decides
 * what the end of a touch does. init leaves both tap flags off, so touches are just absorbed until
 * a caller sets one. onTap reads the flags, while fade_in_out ignores them and removes the layer
 * when its flash is over.
 */
#include "ui/ModalLayer.h"

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

using namespace engine;

namespace {
constexpr uint8_t kOpacityMask = 0xff;
}

ModalLayer* ModalLayer::create() { return createAndInit<ModalLayer>(); }

bool ModalLayer::init() {
    if (!initWithColor(Color4B{0, 0, 0, 0})) return false;
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    setLocalZOrder(kZOrder);

    TouchListener* listener = TouchListener::create();
    const Size win = Director::getInstance()->getWinSize();

    // The layer's own colour is fully transparent; the dimming comes from this sprite, so its
    // opacity can change without touching the layer.
    background_ = Sprite::create();
    if (!background_) return false;
    background_->setTextureRect({0, 0, win.width, win.height});
    background_->setColor({0, 0, 0});
    background_->setOpacity(kDefaultOpacity);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) { onTap(); };
    listener->onTouchCancelled = [](Touch*) {};

    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchHide_ = false;
    touchRemove_ = false;
    return true;
}

void ModalLayer::setBackgroundOpacity(int opacity) {
    // The mask wraps instead of clamping: 256 becomes 0 and 300 becomes 44.
    background_->setOpacity(uint8_t(opacity & kOpacityMask));
}

void ModalLayer::setRemoveCB(Ref* target, RemoveCallback callback) {
    removeTarget_ = target;
    removeCallback_ = std::move(callback);
}

void ModalLayer::onTap() {
    if (touchHide_) {
        // A hidden layer stays in its parent and the remove callback does not run, even when
        // touch-remove is also set.
        setVisible(false);
        return;
    }
    if (!touchRemove_) return;
    // The layer may be freed by its removal: take what the callback needs first.
    RemoveCallback callback = removeCallback_;
    Ref* target = removeTarget_;
    removeFromParentAndCleanup(true);
    if (callback) callback(target);
}

void ModalLayer::fade_in_out() {
    background_->setOpacity(0);
    // This removal does not run the remove callback, which belongs to taps.
    background_->runAction(Sequence::create(FadeIn::create(kFlashSeconds), FadeOut::create(kFlashSeconds),
                                            CallFunc::create([this] { removeFromParentAndCleanup(true); })));
}
