#include "casino/roulette/RouletteDummyScene.h"

using namespace engine;

Scene* RouletteDummyScene::createScene() { return Scene::createWithChild(create()); }

RouletteDummyScene* RouletteDummyScene::create() { return createAndInit<RouletteDummyScene>(); }

bool RouletteDummyScene::init() { return Layer::init(); }
