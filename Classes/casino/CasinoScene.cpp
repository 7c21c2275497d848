#include "casino/CasinoScene.h"

#include "state/GameIds.h"
#include "ui/MainBars.h"

using namespace engine;

Scene* CasinoScene::createScene() {
    return Scene::createWithChild(create());
}

CasinoScene* CasinoScene::create() {
    return createAndInit<CasinoScene>();
}

bool CasinoScene::init() {
    if (!Layer::init()) return false;
    MainBars::addBoth(this, SceneId::kCasino);
    return true;
}
