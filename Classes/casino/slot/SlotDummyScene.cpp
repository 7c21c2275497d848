/*
 * Bridges two scenes. Once the transition that brings this scene in has finished, a one-shot timer
 * runs, then the machine scene is built and put in this one's place.
 */
#include "casino/slot/SlotDummyScene.h"

#include "casino/slot/SlotPlayScene.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr float kCoverWidth = 640;
constexpr float kCoverHeight = 1136;
}  // namespace

Scene* SlotDummyScene::createScene() {
    return Scene::createWithChild(create());
}

SlotDummyScene* SlotDummyScene::create() {
    return createAndInit<SlotDummyScene>();
}

bool SlotDummyScene::init() {
    if (!Layer::init()) return false;
    ColorLayer* cover = ColorLayer::create({0, 0, 0, 0}, kCoverWidth, kCoverHeight);
    cover->setPosition(0, 0);
    addChild(cover, 1, kTagCover);
    return true;
}

void SlotDummyScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Started here and not in init, so the delay counts from the end of the transition.
    scheduleOnce([this](float dt) { changeScene(dt); }, kHandOverSeconds, "changeScene");
}

void SlotDummyScene::onExit() {
    Layer::onExit();
}

void SlotDummyScene::changeScene(float) {
    // If no machine scene comes back, this one simply stays.
    if (Scene* machine = SlotPlayScene::createScene())
        Director::getInstance()->replaceScene(machine);
}
