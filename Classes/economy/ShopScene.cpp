#include "economy/ShopScene.h"

#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "ui/HeaderMenuLayer.h"

ShopScene* ShopScene::create() {
    return engine::createAndInit<ShopScene>();
}

bool ShopScene::init() {
    if (!initWithSceneId(SceneId::kShop)) return false;
    if (HeaderMenuLayer* bar = HeaderMenuLayer::create()) {
        bar->setMenu(true);
        addChild(bar, kStatusBarZ, kStatusBarTag);
    }
    return true;
}

void ShopScene::close() {
    engine::Node* parent = getParent();
    const bool overRoom = getSavedSceneId() == SceneId::kRoom;
    OverlayLayer::close();  // may release this layer: only locals from here on
    if (auto* room = dynamic_cast<RoomScene*>(parent); room && overRoom) room->updateItem();
}
