#include "story/StoryScene.h"

#include "engine/platform/KeyValueStore.h"

using namespace engine;

Scene* StoryScene::createScene() { return Scene::createWithChild(create()); }

StoryScene* StoryScene::create() { return createAndInit<StoryScene>(); }

bool StoryScene::init() {
    if (!Layer::init()) return false;
    KeyValueStore* store = KeyValueStore::getInstance();
    opening_ = store->getBoolForKey("isOpening", false);
    store->setBoolForKey("isOpening", false);
    store->flush();
    return true;
}
