#include "story/StoryScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "room/RoomScene.h"
#include "ui/Fonts.h"

using namespace engine;

namespace {

constexpr const char* kOpeningCaption = "オープニング\nタップで進む";
constexpr float kCaptionFontSize = 20;

}  // namespace

Scene* StoryScene::createScene() {
    return Scene::createWithChild(create());
}

StoryScene* StoryScene::create() {
    return createAndInit<StoryScene>();
}

bool StoryScene::init() {
    if (!Layer::init()) return false;
    KeyValueStore* store = KeyValueStore::getInstance();
    opening_ = store->getBoolForKey("isOpening", false);
    store->setBoolForKey("isOpening", false);
    store->flush();
    if (opening_) showOpening();
    return true;
}

void StoryScene::showOpening() {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (Label* caption = Label::createWithTTF(kOpeningCaption, Fonts::kGame, kCaptionFontSize,
                                              Size(), TextHAlignment::CENTER)) {
        caption->setPosition(visible.width / 2, visible.height / 2);
        addChild(caption, 1);
    }
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = [this](Touch*) { goToRoom(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void StoryScene::goToRoom() {
    if (leaving_) return;
    leaving_ = true;
    if (Scene* room = RoomScene::createScene())
        Director::getInstance()->replaceScene(FadeTransition::create(kToRoomFadeSeconds, room));
}
