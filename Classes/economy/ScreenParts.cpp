/*
 * Lays a centred picture behind a screen and plays a back press, running the caller's way out only
 * after the button's bounce has ended.
 */
#include "economy/ScreenParts.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"

using namespace engine;

Node* ScreenParts::addBackground(Node* layer, const std::string& file, int tag) {
    const Size visible = Director::getInstance()->getVisibleSize();
    Node* bg = Sprite::create(file);
    if (!bg) {
        log("background %s missing", file.c_str());
        bg = Sprite::create();
        bg->setContentSize(visible);
    }
    bg->setPosition(visible.width / 2, visible.height / 2);
    layer->addChild(bg, 0, tag);
    return bg;
}

void ScreenParts::pressBack(Node* layer, Node* button, std::function<void()> done) {
    BarParts::playPressSound();
    // Added before the bounce so a second tap cannot start another. Nothing here removes it, so
    // done has to leave the screen.
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setBackgroundOpacity(0);
        layer->addChild(blocker, ModalLayer::kZOrder);
    }
    button->runAction(
        Sequence::create(Util::buttonScaleAction(), CallFunc::create(std::move(done))));
}
