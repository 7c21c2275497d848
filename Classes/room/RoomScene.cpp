#include "room/RoomScene.h"

using namespace engine;

Scene* RoomScene::createScene() {
    Scene* scene = Scene::create();
    RoomScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

RoomScene* RoomScene::create() { return createAndInit<RoomScene>(); }

bool RoomScene::init() { return Layer::init(); }
