#include "economy/WorkScene.h"

#include "state/GameIds.h"
#include "ui/MainBars.h"

using namespace engine;

Scene* WorkScene::createScene() {
    return Scene::createWithChild(create());
}

WorkScene* WorkScene::create() {
    return createAndInit<WorkScene>();
}

bool WorkScene::init() {
    if (!Layer::init()) return false;
    MainBars::addBoth(this, SceneId::kWork);
    return true;
}
