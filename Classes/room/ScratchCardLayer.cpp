#include "room/ScratchCardLayer.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "ui/SwallowingListener.h"

using namespace engine;

ScratchCardLayer* ScratchCardLayer::create() {
    return createAndInit<ScratchCardLayer>();
}

bool ScratchCardLayer::init() {
    const Size win = Director::getInstance()->getWinSize();
    if (!initWithColor(Color4B{0, 0, 0, kDimming}, win.width, win.height)) return false;
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Sprite* card = Sprite::create("scratch_card.png")) {
        card->setPosition(win.width / 2, win.height / 2);
        addChild(card);
    }
    SwallowingListener::attach(this, [this](Touch*) { scratch(); });
    return true;
}

void ScratchCardLayer::scratch() {
    if (scratched_) return;
    scratched_ = true;
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setIntegerForKey("last_scratch_day", Util::getDateInteger(0));
    store->flush();
    if (Scene* room = RoomScene::createScene())
        Director::getInstance()->replaceScene(FadeTransition::create(kToRoomFadeSeconds, room));
}
