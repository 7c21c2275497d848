#include "story/StoryScene.h"

#include "app/TitleScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "repayment/SyakkinRoulletScene.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/Fonts.h"

using namespace engine;

namespace {

constexpr const char* kOpeningCaption = "オープニング\nタップで進む";
constexpr const char* kGameOverCaption = "ゲームオーバー\nタップで進む";
constexpr const char* kEndingCaption = "エンディング\nタップで進む";
constexpr float kCaptionFontSize = 20;

// Reads a hand-over flag and clears it.
bool takeFlag(const char* key) {
    KeyValueStore* store = KeyValueStore::getInstance();
    const bool set = store->getBoolForKey(key, false);
    if (set) {
        store->setBoolForKey(key, false);
        store->flush();
    }
    return set;
}

}  // namespace

Scene* StoryScene::createScene() {
    return Scene::createWithChild(create());
}

StoryScene* StoryScene::create() {
    return createAndInit<StoryScene>();
}

bool StoryScene::init() {
    if (!Layer::init()) return false;
    opening_ = takeFlag("isOpening");
    gameOver_ = takeFlag("isGameOver");
    if (gameOver_ && !opening_) restartAfterGameOver();
    showCaption(opening_ ? kOpeningCaption : gameOver_ ? kGameOverCaption : kEndingCaption);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) { endStory(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

void StoryScene::restartAfterGameOver() {
    const int money = Util::getClearCount() > kRichRestartAbove ? kRichRestartMoney : kRestartMoney;
    Util::transaction([money] {
        Util::setLevel(kRestartLevel);
        Util::setMoney(money);
    });
}

void StoryScene::showCaption(const char* caption) {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (Label* label = Label::createWithTTF(caption, Fonts::kGame, kCaptionFontSize, Size(),
                                            TextHAlignment::CENTER)) {
        label->setPosition(visible.width / 2, visible.height / 2);
        addChild(label, 1);
    }
}

void StoryScene::endStory() {
    if (leaving_) return;
    leaving_ = true;
    Scene* next = nullptr;
    if (opening_) {
        next = RoomScene::createScene();
    } else if (gameOver_) {
        Util::setCurrentScene(SceneId::kRoom);
        next = TitleScene::createScene();
    } else {
        next = SyakkinRoulletScene::createScene();
    }
    if (next) Director::getInstance()->replaceScene(FadeTransition::create(kEndFadeSeconds, next));
}
