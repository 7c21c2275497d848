// The type-out label on the virtual clock: characters of one to four bytes per tick, the
// pinned top-left corner, restarting, showing the rest at once; only TTF labels type.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "ui/LabelRPG.h"

using namespace engine;

// Puts one type-out label in a running scene and moves the clock by hand, so that each test knows
// how many ticks have passed.
class LabelRPGTest : public ::testing::Test {
protected:
    static constexpr float kInterval = 0.05f;
    static constexpr Vec2 kAnchor{20, 500};

    void SetUp() override {
        scene = Scene::create();
        harness.run(scene);
        // The text and the centring passed here are meant to be dropped: the label must start
        // empty and aligned to the left and top.
        label = LabelRPG::createWithTTF({"fonts/DuvedaRazir.ttf", 16}, "not shown",
                                        TextHAlignment::CENTER, 0);
        ASSERT_NE(label, nullptr);
        scene->addChild(label);
        label->setOriginalPosition(kAnchor);
    }
    // Steps to the middle of the next tick interval: each call shows one more character.
    void nextTick() { harness.advance(kInterval); }
    // One and a half intervals, 0.075 s, pass the tick at 0.05 and stop halfway to the one at
    // 0.10. From there nextTick() goes to 0.125, so a small rounding error cannot add or lose a
    // tick.
    void firstTick() { harness.advance(kInterval * 1.5f); }

    testing_support::Harness harness;
    Scene* scene = nullptr;
    LabelRPG* label = nullptr;
};

TEST_F(LabelRPGTest, CreatedEmptyLeftAndTopAlignedAndNullWithoutTheFont) {
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::TOP);
    EXPECT_EQ(label->getPosition(), kAnchor);
    EXPECT_EQ(LabelRPG::createWithTTF({"fonts/missing.ttf", 16}, "", TextHAlignment::LEFT, 0),
              nullptr);
}

TEST_F(LabelRPGTest, JapaneseTypesOneCharacterPerTickUntilTheEnd) {
    label->setStringWithRunText("借金だ", kInterval);
    EXPECT_TRUE(label->isMessageRemain());
    EXPECT_EQ(label->getString(), "");  // nothing until the first tick
    firstTick();
    EXPECT_EQ(label->getString(), "借");
    nextTick();
    EXPECT_EQ(label->getString(), "借金");
    EXPECT_TRUE(label->isMessageRemain());
    nextTick();
    EXPECT_EQ(label->getString(), "借金だ");
    EXPECT_FALSE(label->isMessageRemain());
    // The last character does not stop the timer. It takes one more tick, which finds nothing left
    // to show.
    nextTick();
    EXPECT_FALSE(label->isScheduled(LabelRPG::kTimerKey));
    // Bytes are counted, not characters: three characters of three bytes each.
    EXPECT_EQ(label->getShownBytes(), 9u);
}

TEST_F(LabelRPGTest, OneTwoAndFourByteCharactersLandOnThreeTicks) {
    // Characters of 1, 2 and 4 bytes, so the count of shown bytes goes 1, 3, 7. A tick must not
    // stop inside a character.
    label->setStringWithRunText("a\xC3\xA9\xF0\x9F\x98\x80", kInterval);
    firstTick();
    EXPECT_EQ(label->getString(), "a");
    nextTick();
    EXPECT_EQ(label->getString(), "a\xC3\xA9");
    nextTick();
    EXPECT_EQ(label->getString(), "a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(label->getShownBytes(), 7u);
}

TEST_F(LabelRPGTest, ATruncatedLastCharacterNeverReadsPastTheEnd) {
    // The byte E3 announces three bytes but only two are left. The count must end at 3, the length
    // of the text, and not at 1 + 3 = 4.
    label->setStringWithRunText("a\xE3\x81", kInterval);
    firstTick();
    nextTick();
    EXPECT_EQ(label->getShownBytes(), 3u);
    EXPECT_FALSE(label->isMessageRemain());
}

TEST_F(LabelRPGTest, TheTopLeftCornerStaysPinnedBesideTheAnchor) {
    // Half the label's system font size, which is 12 here, and not half the TTF size of 16. The
    // corner therefore belongs at (26, 494).
    const float margin = label->getSystemFontSize() / 2;
    EXPECT_FLOAT_EQ(margin, 6);
    label->setStringWithRunText("借金まみれの\n父", kInterval);
    // Eight ticks for eight characters, the line break being the seventh. The box grows in width
    // and then in height, and its corner must hold through both.
    for (int i = 0; i < 8; ++i) {
        i == 0 ? firstTick() : nextTick();
        const Rect box = label->getBoundingBox();
        EXPECT_NEAR(box.origin.x, kAnchor.x + margin, 0.01) << i;
        // The y axis points up, so the top edge is the origin plus the height.
        EXPECT_NEAR(box.origin.y + box.size.height, kAnchor.y - margin, 0.01) << i;
    }
}

TEST_F(LabelRPGTest, AnEmptyTextStopsAtTheFirstTickAndKeepsWhatWasShown) {
    label->setStringWithRunText("前", kInterval);
    firstTick();
    label->setStringWithRunText("", kInterval);
    // An empty text has nothing remaining from the start, yet its timer is still there until the
    // first tick ends it. That tick must not wipe the old text.
    EXPECT_FALSE(label->isMessageRemain());
    firstTick();
    EXPECT_FALSE(label->isScheduled(LabelRPG::kTimerKey));
    EXPECT_EQ(label->getString(), "前");
}

TEST_F(LabelRPGTest, ASecondStartRestartsWithTheNewText) {
    label->setStringWithRunText("あいうえお", kInterval);
    firstTick();
    nextTick();
    EXPECT_EQ(label->getString(), "あい");
    label->setStringWithRunText("かき", kInterval);
    EXPECT_EQ(label->getShownBytes(), 0u);
    firstTick();
    EXPECT_EQ(label->getString(), "か");
}

TEST_F(LabelRPGTest, ShowAllMessageShowsTheRestAtOnceAndEndsTheTyping) {
    label->setStringWithRunText("借金まみれ", kInterval);
    firstTick();
    const Vec2 before = label->getPosition();
    label->showAllMessage();
    EXPECT_EQ(label->getString(), "借金まみれ");
    EXPECT_FALSE(label->isMessageRemain());
    // Five characters of three bytes make 15. The extra puts the count beyond the end of the text,
    // so nothing counts as remaining, and the next tick must cope with that.
    EXPECT_EQ(label->getShownBytes(), 15u + LabelRPG::kShowAllExtraBytes);
    EXPECT_EQ(label->getPosition(), before);
    nextTick();
    EXPECT_EQ(label->getString(), "借金まみれ");
    EXPECT_FALSE(label->isScheduled(LabelRPG::kTimerKey));
}

TEST_F(LabelRPGTest, ASystemFontLabelDoesNotType) {
    // Naming a system font makes this no longer a TTF label, so the start below must set neither a
    // text nor a timer.
    label->setSystemFontName("HiraKakuProN-W3");
    label->setStringWithRunText("借金", kInterval);
    EXPECT_FALSE(label->isMessageRemain());
    EXPECT_FALSE(label->isScheduled(LabelRPG::kTimerKey));
    firstTick();
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelRPGTest, TheTimerEndsWhenTheLabelLeaves) {
    label->setStringWithRunText("借金まみれ", kInterval);
    // Keeps the label alive after it leaves the scene, so that it can still be asked about its
    // timer.
    RefPtr<LabelRPG> held(label);
    label->removeFromParentAndCleanup(true);
    EXPECT_FALSE(label->isScheduled(LabelRPG::kTimerKey));
}
