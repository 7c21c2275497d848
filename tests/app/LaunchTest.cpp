// Launch through the start hook (screen class, design size, search order, first scene)
// and the return to the foreground with the Java part's and callbacks' hand-overs.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "app/LoadingScene.h"
#include "app/NotPlayScene.h"
#include "app/StartHook.h"
#include "app/TitleScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/View.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "tests/app/AppFixture.h"

using namespace engine;

// Goes through the real start hook and application callbacks instead of running a scene directly.
class LaunchTest : public AppFixture {
protected:
    // Calls the hook each time; the first test below checks that repeated calls keep the same
    // application.
    static Application* app() {
        zelvorin_main(nullptr);
        return Application::getInstance();
    }
    // The frame size is set first because the launch picks its settings from it. The scale is put
    // back to 1, undoing the 2 from AppFixture::SetUp, so a 2 seen afterwards comes from the
    // launch. The single frame lets the first scene start.
    bool launch(float width, float height) {
        Director* director = Director::getInstance();
        director->setFrameSize(width, height);
        director->setContentScaleFactor(1);
        const bool ok = app()->applicationDidFinishLaunching();
        harness->frames(1);
        return ok;
    }
};

TEST_F(LaunchTest, TheStartHookMakesOneApplication) {
    Application* first = app();
    ASSERT_NE(dynamic_cast<GameApplication*>(first), nullptr);
    EXPECT_EQ(app(), first);
    first->initContextAttributes();
    const ContextAttributes a = Application::getContextAttributes();
    // The four colour channels add up to 32 bits, for example 8 each.
    EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

// One screen size with the launch result expected for it. label becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct ScreenCase {
    const char* label;
    float width, height;  // pixels
    bool hd;
    float designHeight;   // design units
    bool notSupported;
};

class ScreenTest : public LaunchTest, public ::testing::WithParamInterface<ScreenCase> {};

// The design width is 320 for every case; the height alone decides the design height, the image
// class and whether the game runs at all.
TEST_P(ScreenTest, HeightChoosesClassDesignAndFirstScene) {
    const ScreenCase c = GetParam();
    ASSERT_TRUE(launch(c.width, c.height));
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getWinSize().width, 320);
    EXPECT_EQ(director->getWinSize().height, c.designHeight);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.hd ? 2.0f : 1.0f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    ASSERT_NE(director->getView(), nullptr);
    EXPECT_EQ(director->getView()->getTitle(), "My Game");
    // Expected with trailing slashes, unlike the list AppFixture::SetUp sets, and with the class
    // folder first.
    const std::vector<std::string> order{c.hd ? "HD/" : "SD/", "moc/", "sound/bgm/", "sound/se/", "particle/"};
    EXPECT_EQ(FileUtils::getInstance()->getSearchResolutionsOrder(), order);
    if (c.notSupported) {
        EXPECT_NE(layer<NotPlayScene>(), nullptr);
        // Three seconds give a wrongly scheduled scene change or request time to show.
        harness->advance(3.0f);  // nothing else ever happens
        EXPECT_NE(layer<NotPlayScene>(), nullptr);
        EXPECT_EQ(server->requests().size(), 0u);
        EXPECT_EQ(labelText(std::to_string(NotPlayScene::kMessageTag)), "Sorry!!\nThis Device\nIs Not Support.");
    } else {
        EXPECT_NE(layer<LoadingScene>(), nullptr);
    }
}

// The sizes sit on both sides of each limit: 480 is unsupported and 481 is the first HD height;
// 960 still uses a design height of 480, while 961 moves to 568.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest,
                         ::testing::Values(ScreenCase{"sd320x480", 320, 480, false, 480, true},
                                           ScreenCase{"hd481", 320, 481, true, 480, false},
                                           ScreenCase{"hd640x960", 640, 960, true, 480, false},
                                           ScreenCase{"tall961", 640, 961, true, 568, false},
                                           ScreenCase{"tall640x1136", 640, 1136, true, 568, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Starts from the room scene with a registered player and an empty request log, so whatever a test
// sees afterwards comes from the trip to the background and back.
class ForegroundTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        startRegistered();
        // Requests still under way must finish before the log is cleared, or they would be counted
        // as the resume's own.
        ASSERT_TRUE(waitForIdleNetwork());
        server->clearRequests();
        harness->run(RoomScene::createScene());
    }
    // Animation must stop in the background and run again on return. The extra frame lets a scene
    // change asked for by the resume take effect.
    void backAndForth() {
        app()->applicationDidEnterBackground();
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        app()->applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance()->isAnimating());
        harness->frames(1);
    }
};

TEST_F(ForegroundTest, WithNoKeyTheSceneStaysAndTheResumeChecksRun) {
    backAndForth();
    EXPECT_NE(layer<RoomScene>(), nullptr);
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(requestCount("api/gettime.php"), 1u);
}

TEST_F(ForegroundTest, AppDownloadFlagGoesToTheTitleOnce) {
    store()->setBoolForKey("isAppDL", true);
    backAndForth();
    EXPECT_NE(layer<TitleScene>(), nullptr);
    // The default passed is true, so a false result shows that false was really stored, not that
    // the key is missing.
    EXPECT_FALSE(store()->getBoolForKey("isAppDL", true));
    // The second trip starts from the room again; staying there shows that the flag worked only
    // once.
    harness->run(RoomScene::createScene());
    backAndForth();
    EXPECT_NE(layer<RoomScene>(), nullptr);
}

// With both keys set, loading is chosen over the title, yet the download flag is used up all the
// same. The identifier stays stored, so the second return leads to loading again.
TEST_F(ForegroundTest, PreRegistrationGoesToLoadingOnEveryReturnAndWinsOverTheTitle) {
    // The title built by the first return asks about the identifier; an answer without a
    // result keeps it, so every return sees it whenever that reply arrives.
    server->setScript("promo/yoyakuinfo.php", {"-1", 200, 0, 0});
    store()->setStringForKey("isYoyakuUID", "yoyaku-1");
    store()->setBoolForKey("isAppDL", true);
    backAndForth();
    EXPECT_NE(layer<LoadingScene>(), nullptr);
    EXPECT_FALSE(store()->getBoolForKey("isAppDL", true));
    EXPECT_EQ(store()->getStringForKey("isYoyakuUID"), "yoyaku-1");
    harness->run(RoomScene::createScene());
    backAndForth();
    EXPECT_NE(layer<LoadingScene>(), nullptr);
}
