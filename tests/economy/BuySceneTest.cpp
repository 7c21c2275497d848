// The gold-wing packs: the store request of each row, the wings a reported success adds by
// exact product id, who receives a success (the top screen, or the callback itself with no
// screen), the SceneId kept and restored, and no week-over under the screen's bar.
#include <gtest/gtest.h>

#include "app/PlatformCallbacks.h"
#include "economy/BuyScene.h"
#include "economy/WingPack.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/economy/EconomyFixture.h"

using namespace engine;

// Every test begins on an empty scene, so a pushed pack screen is the second scene on the stack
// and a scene count of 1 means it has been popped. The player starts with 5 gold wings, which the
// absolute totals below build on.
class BuySceneTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        harness->run(Scene::create());
    }
    // A frame runs before the lookup, and the result is null when the first child of the running
    // scene is no BuyScene.
    BuyScene* push() {
        Director::getInstance()->pushScene(BuyScene::createScene());
        harness->frames(1);
        return dynamic_cast<BuyScene*>(runningLayer());
    }
    // The 0.35 seconds let the pop finish, so callers can read the scene count and the SceneId
    // straight afterwards.
    void back() {
        harness->tap(harness->findByName(BuyScene::kBackButtonName));
        harness->advance(0.35f);
    }
    // Enters through the native function the Android activity calls, with null for the JNI
    // environment and object, so a success takes the platform callback's own path.
    static void storeReports(const char* productId) {
        Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onSuccess(nullptr, nullptr, productId);
    }
};

TEST_F(BuySceneTest, ASuccessAddsThePacksWingsByExactId) {
    push();
    const struct {
        const char* id;
        int added;
    } cases[] = {{"tarnix2.wing30", 30}, {"tarnix2.wing1", 1},  {"TARNIX2.WING30", 0},
                 {"tarnix2.wing30 ", 0}, {"tarnix2.wing99", 0}, {"", 0}};
    for (const auto& c : cases) {
        // Read again for each case because the total carries over: 5 becomes 35, then 36, and
        // stays there for the ids that add nothing.
        const int before = Util::getGoldWing();
        storeReports(c.id);
        EXPECT_EQ(Util::getGoldWing(), before + c.added) << c.id;
    }
}

TEST_F(BuySceneTest, EachRowAsksTheStoreForItsPackAndTwoSuccessesAddTwice) {
    push();
    // The other rows are reached as siblings of this one. If it is missing, the loop is skipped
    // and the call count below fails instead of a null being followed.
    Node* row = menuItem(harness->runningScene(), 0);  // the first row, below the bar
    for (int i = 0; row && i < 5; ++i) {
        Node* item = row->getParent()->getChildren()[size_t(i)];
        harness->tap(item);
        harness->tap(item);
    }
    const auto calls = java->callsOf("requestPurchasing_Java");
    // Two taps on each of five rows make ten calls in row order, so calls[2 * i] is the first
    // request of row i.
    ASSERT_EQ(calls.size(), 10u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(calls[2 * i].args[0].asString(), kWingPacks[i].productId);
    storeReports("tarnix2.wing5");
    storeReports("tarnix2.wing5");
    // The second report of the same id adds another 5, so equal successes are not merged.
    EXPECT_EQ(Util::getGoldWing(), 5 + 10);
    EXPECT_EQ(AppPlatform::getItemPrice("tarnix2.wing80"), 2800);
}

TEST_F(BuySceneTest, ASuccessIsCreditedOnceWithTheScreenGoneOrUnderASecondOne) {
    storeReports("tarnix2.wing10");  // no screen
    EXPECT_EQ(Util::getGoldWing(), 15);

    push();
    BuyScene* second = push();
    ASSERT_NE(second, nullptr);
    storeReports("tarnix2.wing1");
    // One report with two pack screens on the stack adds 1, not one per screen.
    EXPECT_EQ(Util::getGoldWing(), 16);
    back();  // the lower screen receives again
    storeReports("tarnix2.wing1");
    EXPECT_EQ(Util::getGoldWing(), 17);
    back();
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    storeReports("tarnix2.wing1");
    EXPECT_EQ(Util::getGoldWing(), 18);
}

TEST_F(BuySceneTest, TheSceneIdIsFifteenWhileOpenAndRestoredOnBack) {
    // Two different origins show that the id found on opening comes back, not a fixed one.
    for (int from : {SceneId::kShop, SceneId::kWork}) {
        Util::setCurrentScene(from);
        push();
        EXPECT_EQ(Util::getCurrentScene(), SceneId::kBuy);
        back();
        EXPECT_EQ(Util::getCurrentScene(), from);
        EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    }
}

TEST_F(BuySceneTest, SevenActionsUsedDoNotSwitchToTheRepayment) {
    Util::setActionCount(7);
    Util::setCurrentScene(SceneId::kRoom);
    BuyScene* packs = push();
    // A full second gives a week-over switch time to happen if the bar were to start one.
    harness->advance(1.0f);
    EXPECT_EQ(runningLayer(), packs);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kBuy);
}
