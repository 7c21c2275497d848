#include "room/RoomScene.h"

#include "engine/scene/Director.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

Scene* RoomScene::createScene() {
    return Scene::createWithChild(create());
}

RoomScene* RoomScene::create() {
    return createAndInit<RoomScene>();
}

bool RoomScene::init() {
    if (!Layer::init()) return false;
    if (Util::getUserDefaultInt("tutorial1") == 0) showTutorial();
    return true;
}

void RoomScene::showTutorial() {
    MessageLayer* message = MessageLayer::create();
    if (!message) return;
    message->setTutorial("tutorial1");
    const Size visible = Director::getInstance()->getVisibleSize();
    addChild(message, kTutorialZ);
    PopupSlide::slideIn(message, visible.width / 2, visible.height / 2, visible.height);
}
