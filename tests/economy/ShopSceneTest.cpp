// The item shop over a running scene: buying at 3 gold wings, the offer when wings are
// short, the clerks' lines, the bubble's one idle timer, and the close by the SceneId it
// found.
#include <gtest/gtest.h>

#include "economy/ItemNo.h"
#include "economy/ShopScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/GoldWingAskLayer.h"

using namespace engine;

// The shop is a child of a layer in the running scene, not a scene of its own. A close therefore
// shows in the SceneId and in the layer's children, not in the scene count.
class ShopSceneTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        layer = Layer::create();
        harness->run(Scene::createWithChild(layer));
    }
    // The SceneId is set before the shop is made, because the shop keeps the id it finds, puts
    // kShop in its place and restores the old one on closing.
    ShopScene* open(int sceneId = SceneId::kRoom) {
        Util::setCurrentScene(sceneId);
        ShopScene* shop = ShopScene::create();
        const Size visible = Director::getInstance()->getVisibleSize();
        shop->setPosition(visible.width / 2, visible.height / 2);
        layer->addChild(shop, 999);
        harness->frames(1);
        return shop;
    }
    // Null while no purchase question is open, which is how the tests see it close.
    Node* confirm(ShopScene* shop) const { return shop->getChildByTag(ShopScene::kConfirmTag); }
    // Taps the shop's item button of that place (0 to 3: items 1, 2, 4, 5).
    void tapItem(ShopScene* shop, int place) {
        Node* counter =
            shop->getChildByTag(ShopScene::kBackgroundTag)->getChildByTag(ShopScene::kCounterTag);
        // The place is a depth-first index among the counter's menu items, so place 3 is item 5.
        // The wait afterwards lets the question open before its buttons are tapped.
        harness->tap(menuItem(counter, place));
        harness->advance(0.6f);
    }
    // Gives an empty string when the bubble is hidden or has no visible label, so an empty result
    // means that no line is showing.
    std::string bubbleText(ShopScene* shop) const {
        Node* bubble =
            shop->getChildByTag(ShopScene::kBackgroundTag)->getChildByTag(ShopScene::kBubbleTag);
        const auto texts = labelTexts(bubble);
        return texts.empty() ? "" : texts.front();
    }
    Layer* layer = nullptr;
};

TEST_F(ShopSceneTest, ThreeWingsBuyOneItemAndLeaveNone) {
    // Exactly the price, so the purchase succeeds and leaves 0.
    Util::setGoldWing(3);
    ShopScene* shop = open();
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kShop);
    tapItem(shop, 3);
    ASSERT_NE(confirm(shop), nullptr);
    EXPECT_TRUE(showsText(confirm(shop), "がんばり弁当"));
    harness->tap(menuItem(confirm(shop), 0));
    harness->tap(menuItem(confirm(shop), 0));  // disabled after the first
    EXPECT_EQ(Util::getGoldWing(), 0);
    EXPECT_EQ(Util::getUserItemNum(ItemNo::kWorkBento), 1);
    harness->advance(0.6f);
    EXPECT_EQ(confirm(shop), nullptr);
    EXPECT_EQ(bubbleText(shop), shop->getClerkLines()[0]);
}

TEST_F(ShopSceneTest, TwoWingsOpenTheOfferOverTheStillLiveQuestion) {
    // One wing short of the price: nothing is charged or given, and the offer opens on top.
    Util::setGoldWing(2);
    ShopScene* shop = open();
    tapItem(shop, 0);
    harness->tap(menuItem(confirm(shop), 0));
    auto* offer = dynamic_cast<GoldWingAskLayer*>(shop->getChildByTag(ShopScene::kGoldWingAskTag));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), ShopScene::kGoldWingAskZ);
    EXPECT_EQ(Util::getGoldWing(), 2);
    EXPECT_EQ(Util::getUserItemNum(ItemNo::kRewindClock), 0);
    offer->removeFromParent();
    Util::setGoldWing(3);
    // The same question is pressed again without reopening it. With 3 wings it now sells, so a
    // refused press must not disable the button.
    harness->tap(menuItem(confirm(shop), 0));
    EXPECT_EQ(Util::getUserItemNum(ItemNo::kRewindClock), 1);
}

TEST_F(ShopSceneTest, EachClerkSaysItsOwnLinesAndNeverThePurchaseLineWhenIdle) {
    const TextTable texts = Util::getText("shoptext");
    // Indexed by whether the clerk is the rare one: seen[0] stands for the clerk with five lines,
    // seen[1] for the one with four.
    bool seen[2] = {false, false};
    // The clerk is drawn when the shop opens. Fixed seeds make the draws repeatable, and the check
    // after the loop proves that both clerks came up among the 24.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        Util::seedRand(seed);
        ShopScene* shop = open();
        const auto& lines = shop->getClerkLines();
        const bool rare = lines.size() == 4;
        seen[rare] = true;
        // The rare clerk owns texts 1 to 4 and the other 5 to 9, so lines[2] is text 3 or text 7.
        const int first = rare ? 1 : 5;
        ASSERT_EQ(lines.size(), rare ? 4u : 5u);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], texts.get(first + int(i)));
        EXPECT_EQ(bubbleText(shop), lines[1]);  // the opening line
        // Calling the timer's function directly goes through twenty line changes without waiting
        // for the bubble.
        for (int i = 0; i < 20; ++i) {
            shop->fukidashiTimer(0);
            EXPECT_NE(bubbleText(shop), lines[0]);
        }
        // Removed so the next seed's shop does not open on top of this one.
        shop->removeFromParent();
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(ShopSceneTest, TheBubbleCyclesOnOneIdleTimer) {
    ShopScene* shop = open();
    // Just past the bubble's time the line is gone and the idle timer is waiting to bring the next
    // one.
    harness->advance(ShopScene::kBubbleSeconds + 0.05f);
    EXPECT_EQ(bubbleText(shop), "");
    EXPECT_TRUE(shop->isScheduled(ShopScene::kIdleTimerKey));
    harness->advance(ShopScene::kBubbleSeconds);
    EXPECT_NE(bubbleText(shop), "");
    EXPECT_NE(bubbleText(shop), shop->getClerkLines()[0]);
    // The idle timer ends once it has fired, so it does not run on while a line is showing.
    EXPECT_FALSE(shop->isScheduled(ShopScene::kIdleTimerKey));
}

TEST_F(ShopSceneTest, ClosingRestoresTheSceneIdAndShowsTheCasinoAdWhenItCan) {
    // The ad needs both conditions, a shop opened from the casino and an ad that is ready. Any
    // other pair expects 0.
    const struct {
        int from;
        bool adReady;
        size_t ads;
    } cases[] = {{SceneId::kRoom, true, 0},
                 {SceneId::kCasino, true, 1},
                 {SceneId::kCasino, false, 0},
                 {SceneId::kWork, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Without this, the ad command of the second case would be counted again in the third.
        java->clearRecords();
        java->setResult("ischeckAdNative", c.adReady);
        open(c.from);
        harness->tap(harness->findByName(ShopScene::kCloseButtonName));
        EXPECT_EQ(Util::getCurrentScene(), c.from);
        size_t ads = 0;
        for (const auto& word : java->commandWords()) ads += word == "show_native_adview";
        EXPECT_EQ(ads, c.ads);
        // The shop has to leave the layer as well, and the next case then opens on an empty one.
        EXPECT_TRUE(layer->getChildren().empty());
    }
}
