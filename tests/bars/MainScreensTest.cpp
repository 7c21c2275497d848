// The screens that show the bars for now: the room in its two modes, the wing packs, and the
// work screen.
#include <gtest/gtest.h>

#include "economy/BuyScene.h"
#include "economy/WorkScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "tests/bars/BarFixture.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MainBars.h"
#include "ui/MessageLayer.h"

using namespace engine;

// The screens are run through their own createScene here, not through buildBar, so the tests see
// how each screen sets up its bars. The helpers search the running layer anew at each call and
// need a screen to be running.
class MainScreensTest : public BarFixture {
protected:
    // The cast gives null for a missing node and for a node of another type under that tag.
    HeaderMenuLayer* statusBar() const {
        return dynamic_cast<HeaderMenuLayer*>(
            runningLayer()->getChildByTag(MainBars::kStatusBarTag));
    }
    FooterMenuLayer* navigationBar() const {
        return dynamic_cast<FooterMenuLayer*>(
            runningLayer()->getChildByTag(MainBars::kNavigationBarTag));
    }
    // A bar's buttons sit in a Menu that is its direct child, so one such child is enough.
    static bool hasButtons(Node* bar) {
        for (Node* child : bar->getChildren())
            if (dynamic_cast<Menu*>(child)) return true;
        return false;
    }
    // The room's tutorial window, on its background.
    static MessageLayer* tutorialWindow(RoomScene* room) {
        if (!room || !room->getBackground()) return nullptr;
        for (Node* node : room->getBackground()->getChildren())
            if (auto* found = dynamic_cast<MessageLayer*>(node)) return found;
        return nullptr;
    }
    // Finds a child by type, for a screen whose bar is not looked up by the shared tags.
    template <typename T>
    T* child() const {
        for (Node* node : runningLayer()->getChildren())
            if (auto* found = dynamic_cast<T*>(node)) return found;
        return nullptr;
    }
};

// The stored isAllHensai flag is meant for one visit: the room takes it over and clears it in the
// store.
TEST_F(MainScreensTest, TheRoomShowsBothBarsAndItsFirstTutorial) {
    store()->setBoolForKey("isAllHensai", true);
    harness->run(RoomScene::createScene());
    auto* room = dynamic_cast<RoomScene*>(runningLayer());
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->isHensaiMode());
    EXPECT_TRUE(room->isAllHensai());
    // The fallback is true, so the check passes only if false was really written.
    EXPECT_FALSE(store()->getBoolForKey("isAllHensai", true));
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
    ASSERT_NE(statusBar(), nullptr);
    EXPECT_EQ(statusBar()->getLocalZOrder(), MainBars::kStatusBarZ);
    EXPECT_TRUE(hasButtons(statusBar()));
    ASSERT_NE(navigationBar(), nullptr);
    EXPECT_EQ(navigationBar()->getLocalZOrder(), MainBars::kNavigationBarZ);
    EXPECT_TRUE(navigationBar()->isVisible());
    EXPECT_NE(tutorialWindow(room), nullptr);
    EXPECT_EQ(Util::getCurrentBGM(), "home.mp3");
}

// The isHensai flag switches the room to its other scene id and music, and is cleared as well.
TEST_F(MainScreensTest, OnTheRepaymentDayTheRoomHasNoButtonsNavigationOrTutorial) {
    store()->setBoolForKey("isHensai", true);
    harness->run(RoomScene::createScene());
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoomRepayment);
    EXPECT_FALSE(store()->getBoolForKey("isHensai", true));
    ASSERT_NE(statusBar(), nullptr);
    EXPECT_FALSE(hasButtons(statusBar()));
    // The navigation bar is still created on this day and merely hidden, so it can be looked up.
    EXPECT_FALSE(navigationBar()->isVisible());
    EXPECT_EQ(tutorialWindow(dynamic_cast<RoomScene*>(runningLayer())), nullptr);
    EXPECT_EQ(Util::getCurrentBGM(), "hensai.mp3");
}

TEST_F(MainScreensTest, TheWingPacksShowABarWithoutButtonsAndKeepTheMusic) {
    Util::setCurrentScene(SceneId::kRoom);
    // The music is started by hand because no room was run before; the screen must leave this
    // track as the current one.
    Util::setBackgroundMusic("home.mp3");
    harness->run(BuyScene::createScene());
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kBuy);
    HeaderMenuLayer* bar = child<HeaderMenuLayer>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(hasButtons(bar));
    EXPECT_EQ(Util::getCurrentBGM(), "home.mp3");
}

TEST_F(MainScreensTest, TheAreaScreensShowBothBars) {
    // The casino hub and the club place their bars by tags of their own (their tests check
    // them).
    for (auto [sceneId, make] : {std::pair{SceneId::kWork, &WorkScene::createScene}}) {
        Util::setCurrentScene(sceneId);
        harness->run(make());
        ASSERT_NE(statusBar(), nullptr);
        EXPECT_TRUE(hasButtons(statusBar()));
        ASSERT_NE(navigationBar(), nullptr);
        EXPECT_EQ(Util::getCurrentScene(), sceneId);
    }
}
