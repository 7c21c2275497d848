#include "casino/slot/SlotScene.h"

using namespace engine;

Scene* SlotScene::createScene() { return Scene::createWithChild(create()); }

SlotScene* SlotScene::create() { return createAndInit<SlotScene>(); }

bool SlotScene::init() { return Layer::init(); }
