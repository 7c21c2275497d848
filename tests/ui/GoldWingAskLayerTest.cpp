// The gold-wing offer: it swallows every touch, close leaves everything as it was, buy
// pushes the wing packs before the popup has gone and acts once; the remaining-time text.
#include <gtest/gtest.h>

#include "economy/BuyScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/ui/KitFixture.h"
#include "ui/GoldWingAskLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

// Shows the offer over a layer whose own listener counts the touches that get through. The offer
// has finished sliding in before a test starts, so taps meet its buttons at rest.
class GoldWingAskLayerTest : public KitFixture {
protected:
    static constexpr int kOfferTag = 18;

    // The wings, money and scene number set here are the values that the close test expects to
    // find unchanged. The debt is the one that the popup has to show.
    void SetUp() override {
        KitFixture::SetUp();
        Util::setCurrentScene(1);
        Util::setGoldWing(2);
        Util::setMoney(5000);
        Util::setSyakin(1234567);
        TouchListener* listener = TouchListener::create();
        // Returning true claims the touch, but what matters is the count: it stays at zero as long
        // as the offer above swallows everything.
        listener->onTouchBegan = [this](Touch*) {
            ++belowTouches;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, layer);
        offer = GoldWingAskLayer::create();
        ASSERT_NE(offer, nullptr);
        offer->setPosition(160, 284);
        layer->addChild(offer, 18, kOfferTag);
        harness->advance(PopupSlide::kSeconds + 0.1f);
    }
    Node* popup() const { return offer->getChildByTag(GoldWingAskLayer::kPopupTag); }
    // The buy (0) or close (1) button.
    Node* button(int index) const {
        for (Node* child : popup()->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child)) return menu->getChildren().at(index);
        return nullptr;
    }
    bool offerShown() const { return layer->getChildByTag(kOfferTag) != nullptr; }
    size_t sceneCount() const { return Director::getInstance()->getSceneCount(); }

    GoldWingAskLayer* offer = nullptr;
    int belowTouches = 0;
};

TEST_F(GoldWingAskLayerTest, ThePopupRestsInTheMiddleShowingTheDebtAndATouchOutsideReachesNothing) {
    EXPECT_FLOAT_EQ(popup()->getPositionY(), 284);
    bool debtShown = false;
    // The label is found by its full text: the debt 1234567, grouped as "1,234,567" and put into
    // the offer's own sentence.
    for (Node* child : popup()->getChildren())
        if (auto* label = dynamic_cast<Label*>(child))
            debtShown |= label->getString() ==
                         Util::formatText(text("goldwingasktext", 1), std::string("1,234,567"));
    EXPECT_TRUE(debtShown);
    harness->tap(Vec2{20, 20});
    harness->tap(Vec2{160, 550});
    EXPECT_EQ(belowTouches, 0);
    EXPECT_TRUE(offerShown());
}

TEST_F(GoldWingAskLayerTest, CloseSlidesAwayAndChangesNothing) {
    harness->tap(button(1));
    // The tap only starts the slide-out. The offer stays on the layer until the slide has ended.
    EXPECT_TRUE(offerShown());
    harness->advance(PopupSlide::kSeconds + 0.1f);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(Util::getGoldWing(), 2);
    EXPECT_EQ(Util::getMoney(), 5000);
    EXPECT_EQ(Util::getCurrentScene(), 1);
}

TEST_F(GoldWingAskLayerTest, BuyPushesTheWingPacksBeforeTheSlideOutAndActsOnce) {
    harness->tap(button(0));
    EXPECT_EQ(sceneCount(), 2u);
    EXPECT_TRUE(offerShown());  // still sliding underneath
    EXPECT_EQ(Util::getCurrentScene(), BuyScene::kSceneId);
    harness->tap(harness->findByName(BuyScene::kBackButtonName));
    harness->advance(0.35f);  // the back button's bounce
    ASSERT_EQ(sceneCount(), 1u);
    EXPECT_EQ(Util::getCurrentScene(), 1);
    // Fatal on purpose, as button() below reaches through the offer and needs it to be there.
    ASSERT_TRUE(offerShown());
    harness->tap(button(0));  // during the slide-out
    // A second purchase would push another scene and make this 2.
    EXPECT_EQ(sceneCount(), 1u);
    harness->advance(PopupSlide::kSeconds + 0.1f);
    EXPECT_FALSE(offerShown());
}

// Zero and negative times read as a plain "0". Hours appear from 3600 seconds on, while zero
// minutes and seconds are kept: 3661 is 1 hour, 1 minute and 1 second.
TEST_F(GoldWingAskLayerTest, SecondsReadAsHoursMinutesAndSeconds) {
    const struct {
        int seconds;
        std::string expected;
    } cases[] = {
        {0, "0"}, {-5, "0"}, {59, "0分59秒"}, {3600, "1時間0分0秒"}, {3661, "1時間1分1秒"}};
    for (const auto& c : cases)
        EXPECT_EQ(offer->convertSecToHour(c.seconds), c.expected) << c.seconds;
}
