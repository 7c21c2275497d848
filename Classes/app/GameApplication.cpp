/*
 * Sets up the view at launch, picks the design size and asset folders from the frame height, and
 * starts either the loading scene or the notice for small screens. Going to the background stops
 * the director's animation; coming back restarts it, runs the resume checks and then looks in the
 * key-value store for a scene change to make. The launch order matters: view, design size and
 * search folders come before the first scene, because scenes lay themselves out from the visible
 * size as they are built.
 */
#include "app/GameApplication.h"

#include "app/LoadingScene.h"
#include "app/NotPlayScene.h"
#include "app/TitleScene.h"
#include "engine/base/Constants.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "state/Util.h"

using namespace engine;

GameApplication::~GameApplication() = default;

void GameApplication::initContextAttributes() {
    ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    setContextAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create(kViewTitle, director->getFrameSize()));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    const Size frame = director->getFrameSize();  // pixels: no design size yet
    bool smallScreen = false;
    std::string resolution;
    // Both height limits are exclusive. A frame 480 pixels high is SD and ends in NotPlayScene,
    // 960 is HD with the 320 x 480 design, and 1136 is HD with 320 x 568.
    if (frame.height > kHdMinHeight) {
        director->setContentScaleFactor(engine::kHdContentScale);
        resolution = "HD";
        log("read hd");
    } else {
        resolution = "SD";
        log("read sd");
        smallScreen = true;
    }
    if (frame.height > kTallMinHeight) {
        director->setDesignResolutionSize(kDesignWidth, kDesignHeightTall);
        log("4inch");
    } else {
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
        log("not 4inch");
    }
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {resolution, "moc", "sound/bgm", "sound/se", "particle"});

    Scene* first = smallScreen ? NotPlayScene::createScene() : LoadingScene::createScene();
    if (!first) {
        log("first scene could not be built");
        return false;
    }
    director->runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() {
    Director* director = Director::getInstance();
    director->startAnimation();
    Util::app_resume();

    KeyValueStore* store = KeyValueStore::getInstance();
    if (store->getBoolForKey("isAppDL", false)) {
        // Cleared and flushed before the title is built, so the next return to the foreground does
        // not repeat this hand-over.
        store->setBoolForKey("isAppDL", false);
        store->flush();
        if (Scene* title = TitleScene::createScene()) director->replaceScene(title);
    }
    if (!store->getStringForKey("isYoyakuUID", "").empty()) {
        if (Scene* loading = LoadingScene::createScene()) director->replaceScene(loading);
    }
}
