/*
 * Requests the roulette's sprite sheets in init, before any roulette scene is created, and swaps
 * the scenes when the entry transition ends.
 */
#include "casino/roulette/RouletteDummyScene.h"

#include "casino/roulette/RouletteScene.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"

using namespace engine;

namespace {
constexpr const char* kBackground = "bg_casinoselect.png";
constexpr uint8_t kBackgroundOpacity = 150;
}  // namespace

Scene* RouletteDummyScene::createScene() {
    return Scene::createWithChild(create());
}

RouletteDummyScene* RouletteDummyScene::create() {
    return createAndInit<RouletteDummyScene>();
}

bool RouletteDummyScene::init() {
    if (!Layer::init()) return false;
    if (Sprite* background = Sprite::create(kBackground)) {
        const Size visible = Director::getInstance()->getVisibleSize();
        background->setPosition(visible.width / 2, visible.height / 2);
        background->setOpacity(kBackgroundOpacity);
        addChild(background, 0, kTagBackground);
    }
    // Takes the list from RouletteScene itself, so a sheet added there is loaded here too.
    Util::loadSpriteFrame({std::begin(RouletteScene::kSheets), std::end(RouletteScene::kSheets)});
    return true;
}

void RouletteDummyScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The swap waits for the transition's end so that it does not cut into the running one. If no
    // roulette scene is created, this screen stays.
    if (Scene* roulette = RouletteScene::createScene())
        Director::getInstance()->replaceScene(roulette);
}

void RouletteDummyScene::onExit() {
    Layer::onExit();
}
