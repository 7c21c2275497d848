/*
 * Builds a layer with one centred message and sets up no timer, listener or button of its own.
 * GameApplication starts it in place of the loading scene when the frame is at most 480 pixels
 * high.
 */
#include "app/NotPlayScene.h"

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "ui/Fonts.h"

using namespace engine;

Scene* NotPlayScene::createScene() { return Scene::createWithChild(create()); }

NotPlayScene* NotPlayScene::create() { return createAndInit<NotPlayScene>(); }

bool NotPlayScene::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The text is fixed here because this road skips LoadingScene, where the app state is
    // initialised and the text table read.
    Label* message = Label::createWithSystemFont("Sorry!!\nThis Device\nIs Not Support.",
                                                 Fonts::kGame, kFontSize);
    if (message) {
        message->setTextColor({255, 255, 255, 255});
        message->setPosition(visible.width / 2, visible.height / 2);
        addChild(message, 0, kMessageTag);
    }
    return true;
}
