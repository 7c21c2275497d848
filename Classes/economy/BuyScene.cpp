#include "economy/BuyScene.h"

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/MainBars.h"
#include "ui/SwallowingListener.h"

using namespace engine;

namespace {

constexpr const char* kCaption = "金の羽根パック\nタップで戻る";
constexpr float kCaptionFontSize = 20;
constexpr Color4B kBackground{40, 40, 70, 255};

}  // namespace

Scene* BuyScene::createScene() {
    return Scene::createWithChild(create());
}

BuyScene* BuyScene::create() {
    return createAndInit<BuyScene>();
}

bool BuyScene::init() {
    if (!Layer::init()) return false;
    savedSceneId_ = Util::getCurrentScene();
    Util::setCurrentScene(kSceneId);

    const Size visible = Director::getInstance()->getVisibleSize();
    if (ColorLayer* background = ColorLayer::create(kBackground)) addChild(background, 0);
    if (Label* caption = Label::createWithTTF(kCaption, Fonts::kGame, kCaptionFontSize, Size(),
                                              TextHAlignment::CENTER)) {
        caption->setPosition(visible.width / 2, visible.height / 2);
        addChild(caption, 1);
    }
    MainBars::addStatusBar(this, false);

    SwallowingListener::attach(this, [this](Touch*) { close(); });
    return true;
}

void BuyScene::close() {
    if (closed_) return;
    closed_ = true;
    Util::setCurrentScene(savedSceneId_);
    Director::getInstance()->popScene();
}
