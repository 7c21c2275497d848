#include "room/RoomScene.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/FooterMenuLayer.h"
#include "ui/MainBars.h"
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
    Util::setCurrentScene(SceneId::kRoom);
    KeyValueStore* store = KeyValueStore::getInstance();
    hensaiMode_ = store->getBoolForKey("isHensai", false);
    allHensai_ = store->getBoolForKey("isAllHensai", false);
    store->setBoolForKey("isHensai", false);
    store->setBoolForKey("isAllHensai", false);
    store->flush();
    if (hensaiMode_) Util::setCurrentScene(SceneId::kRoomRepayment);

    MainBars::addStatusBar(this, !hensaiMode_);
    if (FooterMenuLayer* navigation = MainBars::addNavigationBar(this, SceneId::kRoom))
        navigation->setVisible(!hensaiMode_);
    if (!hensaiMode_ && Util::getUserDefaultInt("tutorial1") == 0) showTutorial();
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
