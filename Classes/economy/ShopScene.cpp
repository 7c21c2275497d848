#include "economy/ShopScene.h"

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
