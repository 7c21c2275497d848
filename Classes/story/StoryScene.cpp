#include "story/StoryScene.h"

#include "engine/platform/KeyValueStore.h"

using namespace engine;

Scene* StoryScene::createScene() {
    Scene* scene = Scene::create();
    StoryScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

StoryScene* StoryScene::create() { return createAndInit<StoryScene>(); }

bool StoryScene::init() {
    if (!Layer::init()) return false;
    KeyValueStore* store = KeyValueStore::getInstance();
    opening_ = store->getBoolForKey("isOpening", false);
    store->setBoolForKey("isOpening", false);
    store->flush();
    return true;
}
