#include "club/KyabaScene.h"

#include "state/GameIds.h"
#include "ui/MainBars.h"

using namespace engine;

Scene* KyabaScene::createScene() {
    return Scene::createWithChild(create());
}

KyabaScene* KyabaScene::create() {
    return createAndInit<KyabaScene>();
}

bool KyabaScene::init() {
    if (!Layer::init()) return false;
    MainBars::addBoth(this, SceneId::kClub);
    return true;
}
