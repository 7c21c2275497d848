#include "room/RoomScene.h"

#include "engine/platform/KeyValueStore.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/FooterMenuLayer.h"
#include "ui/MainBars.h"

using namespace engine;

Scene* RoomScene::createScene() { return Scene::createWithChild(create()); }

RoomScene* RoomScene::create() { return createAndInit<RoomScene>(); }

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
    return true;
}
