#include "room/RoomScene.h"

using namespace engine;

Scene* RoomScene::createScene() { return Scene::createWithChild(create()); }

RoomScene* RoomScene::create() { return createAndInit<RoomScene>(); }

bool RoomScene::init() { return Layer::init(); }
