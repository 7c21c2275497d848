// The tutorial window: the text lock, the tap rules of both design sizes, every touch
// swallowed until it has gone, its closing, the face, and windows with nothing to show.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/ui/KitFixture.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

// Places a plain button on the layer beneath the tutorial window. Taps go either to the window,
// seen in its text and its closing, or through to the button, counted in presses.
class MessageLayerTest : public KitFixture {
protected:
    static constexpr Vec2 kWindowCentre{160, 284};
    static constexpr Vec2 kBelowWindow{160, 60};

    void SetUp() override {
        KitFixture::SetUp();
        // A button beneath the window, away from it.
        Sprite* picture = Sprite::create();
        picture->setTextureRect({0, 0, 60, 40});
        auto* item = MenuItemSprite::create(picture, nullptr, [this](Ref*) { ++presses; });
        item->setPosition(kBelowWindow);
        Menu* menu = Menu::create(item);
        // With the menu at the origin, the item's position is also its position on the layer, so a
        // tap at kBelowWindow meets the button.
        menu->setPosition(0, 0);
        layer->addChild(menu, 1);
    }
    // As the scenes do: filled, placed above the top edge and slid to the middle.
    MessageLayer* show(const std::string& tutorial) {
        MessageLayer* message = MessageLayer::create();
        EXPECT_NE(message, nullptr);
        message->setTutorial(tutorial);
        // Read at each call, so a test that changes the design size must do so before it shows the
        // window.
        const Size visible = Director::getInstance()->getVisibleSize();
        layer->addChild(message, 17, kMessageTag);
        PopupSlide::slideIn(message, visible.width / 2, visible.height / 2, visible.height);
        return message;
    }
    // Null once the window has left the layer. After a closing, tests ask this instead of using
    // their old pointer, which may no longer be valid.
    MessageLayer* shown() const {
        return dynamic_cast<MessageLayer*>(layer->getChildByTag(kMessageTag));
    }
    // Counts by name, so a face added without removing the former one would show up as 2.
    int faces(MessageLayer* message) const {
        int count = 0;
        for (Node* child : message->getChildByTag(MessageLayer::kWindowTag)->getChildren())
            count += child->getName() == MessageLayer::kFaceName;
        return count;
    }

    static constexpr int kMessageTag = 77;
    int presses = 0;
};

TEST_F(MessageLayerTest, EachTextLocksTapsForThreeQuartersOfASecond) {
    MessageLayer* message = show("tutorial1");
    EXPECT_EQ(message->shownText(), text("messagetext", 1));
    EXPECT_FALSE(message->getChildByTag(MessageLayer::kWindowTag)
                     ->getChildByTag(MessageLayer::kArrowTag)
                     ->isVisible());
    // The lock is 0.75 s: at 0.6 s the tap is lost and the arrow hidden, and 0.2 s later the lock
    // is over and the arrow shows.
    harness->advance(0.6f);
    harness->tap(kWindowCentre);
    EXPECT_EQ(message->shownText(), text("messagetext", 1));
    harness->advance(0.2f);
    EXPECT_FALSE(message->isBusy());
    EXPECT_TRUE(message->getChildByTag(MessageLayer::kWindowTag)
                    ->getChildByTag(MessageLayer::kArrowTag)
                    ->isVisible());
    harness->tap(kWindowCentre);
    EXPECT_EQ(message->shownText(), text("messagetext", 2));
    harness->advance(0.6f);
    harness->tap(kWindowCentre);  // the second text's own lock
    // The second text is this tutorial's last, so a tap that counted would have started the
    // closing.
    EXPECT_FALSE(message->isClosing());
}

TEST_F(MessageLayerTest, OnTheTallScreenOnlyTapsInsideTheWindowCount) {
    MessageLayer* message = show("tutorial1");
    harness->advance(1.0f);
    harness->tap(kBelowWindow);
    EXPECT_EQ(message->shownText(), text("messagetext", 1));
    EXPECT_EQ(presses, 0);  // swallowed, not passed to the button beneath
    harness->tap(kWindowCentre);
    EXPECT_EQ(message->shownText(), text("messagetext", 2));
}

TEST_F(MessageLayerTest, OnTheShortScreenATapAnywhereCounts) {
    // Must come before show(), which takes the middle from the visible size: 480 / 2 = 240.
    Director::getInstance()->setDesignResolutionSize(320, 480);
    MessageLayer* message = show("tutorial1");
    harness->advance(1.0f);
    EXPECT_FLOAT_EQ(message->getPositionY(), 240);
    // Close to the screen's top left corner, which would not count on the tall screen.
    harness->tap(Vec2{10, 470});
    EXPECT_EQ(message->shownText(), text("messagetext", 2));
    EXPECT_EQ(presses, 0);
}

TEST_F(MessageLayerTest, ButtonsBeneathReactOnlyOnceTheWindowHasGone) {
    show("tutorial1");
    harness->tap(kBelowWindow);  // busy
    harness->advance(1.0f);
    harness->tap(kWindowCentre);
    // Gives the second text's lock time to end, so that the next tap below comes while the window
    // waits for one.
    harness->advance(1.0f);
    harness->tap(kBelowWindow);  // waiting
    EXPECT_EQ(presses, 0);
    harness->tap(kWindowCentre);  // the last text: the window slides away
    EXPECT_TRUE(shown()->isClosing());
    harness->tap(kBelowWindow);  // closing
    EXPECT_EQ(presses, 0);
    harness->advance(PopupSlide::kSeconds);
    EXPECT_EQ(shown(), nullptr);
    harness->tap(kBelowWindow);
    // Exactly one: none of the taps swallowed earlier may be delivered late.
    EXPECT_EQ(presses, 1);
}

TEST_F(MessageLayerTest, OneTextClosesOnTheFirstCountingTapAndThenRunsTheCallback) {
    MessageLayer* message = show("tutorial12");
    Ref* target = layer;
    // Starts as null, so finding the target here at the end shows both that the callback ran and
    // that it was given the object registered with it.
    Ref* given = nullptr;
    message->setRemoveCB(target, [&given](Ref* t) { given = t; });
    harness->advance(0.8f);
    harness->tap(kWindowCentre);
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(message->isClosing());
    EXPECT_EQ(message->shownText(), text("messagetext", 34));
    // After 0.4 s the slide is still under way, and 0.2 s later the window has gone.
    harness->advance(0.4f);
    EXPECT_NE(shown(), nullptr);
    EXPECT_GT(message->getPositionY(), 284);  // on its way up
    harness->advance(0.2f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(given, target);
}

TEST_F(MessageLayerTest, TheFaceIsTheLifeLevelsAndStaysOne) {
    // Set before the window is filled, as filling it picks the face for the current level.
    Util::setLevel(3);
    MessageLayer* message = show("tutorial1");
    EXPECT_EQ(faces(message), 1);
    harness->advance(0.8f);
    harness->tap(kWindowCentre);
    EXPECT_EQ(faces(message), 1);  // replaced, not piled up
    Node* face =
        message->getChildByTag(MessageLayer::kWindowTag)->getChildByName(MessageLayer::kFaceName);
    EXPECT_FLOAT_EQ(face->getScale(), MessageLayer::kFaceScale);
    // The face's centre lies half its scaled height plus 2 above the window's bottom, so its lower
    // edge rests 2 units up, whatever the picture's height.
    EXPECT_FLOAT_EQ(face->getPositionY(),
                    face->getContentSize().height * MessageLayer::kFaceScale / 2 + 2);
}

TEST_F(MessageLayerTest, NoFaceOutsideTheTenLevels) {
    // The levels just outside 1 to 10. The face is left out, but the text must still appear.
    for (int level : {0, 11}) {
        Util::setLevel(level);
        MessageLayer* message = MessageLayer::create();
        message->setTutorial("tutorial1");
        EXPECT_EQ(faces(message), 0) << level;
        EXPECT_EQ(message->shownText(), text("messagetext", 1));
    }
}

TEST_F(MessageLayerTest, AWindowWithNothingToShowLeavesAndKeepsTheStoredButton) {
    // Neither name yields a text. The window must then leave without a tap, and the stored button
    // 4 must not be overwritten.
    for (const char* name : {"tutorial13", "tutorial40"}) {
        Util::setOnlyButton(4);
        show(name);
        // The empty window is still on the layer right after show(), so it can be asked for its
        // text here. It goes once the time below has passed.
        EXPECT_EQ(shown()->shownText(), "") << name;
        harness->advance(PopupSlide::kSeconds + 0.1f);
        EXPECT_EQ(shown(), nullptr) << name;
        EXPECT_EQ(storedButtonId(), 4) << name;
    }
    // With both windows gone, nothing may be left behind that swallows the touch, so the button
    // gets it.
    harness->tap(kBelowWindow);
    EXPECT_EQ(presses, 1);
}
