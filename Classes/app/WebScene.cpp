/*
 * Shows one of two support pages in a web view with a close button under it. The caller picks the
 * page through the stored "page_no" before the scene is created, and init consumes that choice.
 */
#include "app/WebScene.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/WebView.h"
#include "ui/TintedButton.h"

using namespace engine;

Scene* WebScene::createScene() { return Scene::createWithChild(create()); }

WebScene* WebScene::create() { return createAndInit<WebScene>(); }

bool WebScene::init() {
    if (!Layer::init()) return false;
    KeyValueStore* store = KeyValueStore::getInstance();
    const int page = store->getIntegerForKey("page_no", 1);
    // Reset after reading, so a choice holds for one opening. A later opening without a new choice
    // reads 0, which leads to the rules page just as the default 1 does.
    store->setIntegerForKey("page_no", 0);
    store->flush();

    const std::string site = Settings::getInstance().getString("supportSite");
    const std::string url =
        site + (page == kPagePrivacyPolicy ? "support/policy_android.html" : "support/rule.html");
    const Size visible = Director::getInstance()->getVisibleSize();
    if (WebView* view = WebView::create()) {
        view->loadURL(url);
        log("privacy policy => %s", url.c_str());
        view->setAnchorPoint({0.5f, 0.5f});
        view->setContentSize({visible.width, visible.height - kBottomStrip});
        // The view touches the top edge: on a height of 480 it is 430 high and centred at 265,
        // leaving 50 free below.
        view->setPosition(visible.width / 2, visible.height - view->getContentSize().height / 2);
        addChild(view, 0, kWebViewTag);
    }

    MenuItemSprite* close =
        TintedButton::create("pre_button_close.png", [](Ref*) { Director::getInstance()->popScene(); });
    if (close) {
        Menu* menu = Menu::create(close);
        menu->setPosition(visible.width / 2 + kCloseButtonOffsetX, close->getContentSize().height);
        close->setPosition(0, 0);
        addChild(menu, 1, kCloseMenuTag);
    }
    return true;
}
