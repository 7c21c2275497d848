// The blackjack floor choice: locks by clear count and the locked-floor notice, tutorial 18
// until a floor is entered, the way back to the casino, the speech bubbles of the table.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "casino/CasinoScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/casino/CasinoFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

// Presses the floor buttons and checks which floors open, what a locked one says and when the
// tutorial stops coming back. button(), locked() and tutorial() look at the nodes directly under
// the table, so they describe the screen as it stands at the call. The lock cases run through a
// parameterised fixture derived from this one. The bubble tests derive from it as well but call
// showFloor() at once, because the bubbles belong to the table behind the choice.
class BlackjackFloorChoiceTest : public CasinoFixture {
protected:
    static constexpr float kEnterSeconds = 1.2f;  // bounce, then the first half of the fade

    // Floor 1 to 3, then the return button.
    MenuItemSprite* button(BlackjackScene* table, int index) {
        const std::vector<MenuItem*> items = menuItems(table->getTable());
        return index < int(items.size()) ? static_cast<MenuItemSprite*>(items[index]) : nullptr;
    }
    // The lock must be on both images, or it would vanish or appear while the button is held down.
    // One alone does not count as locked.
    static bool locked(MenuItemSprite* item) {
        return item->getNormalImage()->getChildByTag(kTagLock) &&
               item->getSelectedImage()->getChildByTag(kTagLock);
    }
    // The message is found by its type, the first one directly under the table; null means that no
    // tutorial is showing.
    MessageLayer* tutorial(BlackjackScene* table) {
        for (Node* child : table->getTable()->getChildren())
            if (auto* message = dynamic_cast<MessageLayer*>(child)) return message;
        return nullptr;
    }
};

// One clear count and whether floors 2 and 3 are open at it. Floor 1 has no field because it is
// open in all the cases.
struct LockCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    int clearCount;
    bool floor2Open;
    bool floor3Open;
};

class FloorLockTest : public BlackjackFloorChoiceTest,
                      public ::testing::WithParamInterface<LockCase> {};

TEST_P(FloorLockTest, LockedFloorsShowTheNoticeAndOpenOnesAreEntered) {
    const LockCase& c = GetParam();
    Util::setClearCount(c.clearCount);
    // Each floor gets a newly run table, since entering one or meeting its notice changes the
    // screen.
    for (int floor : {2, 3}) {
        const bool open = floor == 2 ? c.floor2Open : c.floor3Open;
        BlackjackScene* table = runTable();
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(locked(button(table, 0)));
        EXPECT_EQ(locked(button(table, floor - 1)), !open) << "floor " << floor;
        press(button(table, floor - 1), kEnterSeconds);
        harness->advance(0.8f);
        // The bet popup of an entered floor uses this same tag, so finding a node here means a
        // notice only when the floor is locked.
        Node* notice = table->getTable()->getChildByTag(kTagPopup);
        if (open) {
            EXPECT_EQ(table->getFloor(), floor);
            continue;
        }
        EXPECT_EQ(table->getFloor(), 0);
        ASSERT_NE(notice, nullptr);
        Node* panel = notice->getChildByTag(kTagPopupPanel);
        // The needed count comes first, 2 for floor 2 and 5 for floor 3, and then the player's own
        // count.
        const std::string expected = Util::formatText(
            table->getTexts().get(blackjack::kTextLockedFloor), floor == 2 ? 2 : 5, c.clearCount);
        EXPECT_TRUE(hasText(panel, expected)) << expected;
        // The OK button closes the notice; the floor choice stays.
        press(menuItems(panel).front());
        EXPECT_EQ(table->getTable()->getChildByTag(kTagPopup), nullptr);
        EXPECT_NE(button(table, 0), nullptr);
    }
}

// The counts stand on both sides of the two limits: 1 and 2 for floor 2, 4 and 5 for floor 3, with
// 0 as the lowest.
INSTANTIATE_TEST_SUITE_P(Blackjack, FloorLockTest,
                         ::testing::Values(LockCase{"none_cleared", 0, false, false},
                                           LockCase{"one_clear", 1, false, false},
                                           LockCase{"two_clears", 2, true, false},
                                           LockCase{"four_clears", 4, true, false},
                                           LockCase{"five_clears", 5, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BlackjackFloorChoiceTest, TheNoticeColoursTheNeededCountBlue) {
    Util::setClearCount(1);
    BlackjackScene* table = runTable();
    // Index 2 is floor 3, which needs five clears and is locked at one.
    press(button(table, 2), kEnterSeconds);
    Node* panel = table->getTable()->getChildByTag(kTagPopup)->getChildByTag(kTagPopupPanel);
    Label* label = nullptr;
    for (Node* child : panel->getChildren())
        if (auto* l = dynamic_cast<Label*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    const std::string text = label->getString();
    const std::vector<std::string> letters = Util::getOneChara(text);
    // A half-open range of letter positions: first is inside it, end is just past it. It counts
    // characters, not bytes, as the Japanese ones take several bytes in UTF-8.
    const auto [first, end] = blackjack::bracketedLetters(text);
    ASSERT_LT(first, end);
    EXPECT_NE(text.find("[クリア5回]"), std::string::npos) << text;
    for (size_t i = 0; i < letters.size(); ++i) {
        Sprite* letter = label->getLetter(int(i));
        // Some characters may have no sprite of their own; they are skipped but still count in i,
        // which keeps the positions in step with the range.
        if (!letter) continue;
        const bool blue = letter->getColor() == Color3B{0, 0, 255};
        // Compared in both directions, so a blue letter outside the brackets fails just as an
        // uncoloured one inside does.
        EXPECT_EQ(blue, i >= first && i < end) << i << " " << letters[i];
    }
}

TEST_F(BlackjackFloorChoiceTest, TutorialEighteenReturnsUntilAFloorIsEntered) {
    Util::setUserDefaultInt("tutorial18", 0);
    BlackjackScene* table = runTable();
    MessageLayer* message = tutorial(table);
    ASSERT_NE(message, nullptr);
    harness->advance(0.6f);
    EXPECT_EQ(message->shownText(), Util::getText("messagetext").get(47));
    readTutorial(message);
    press(button(table, 3), 0.4f);  // return
    EXPECT_NE(running<CasinoScene>(), nullptr);
    // Reading the message does not set the flag, and neither does returning to the casino, so the
    // next visit shows it again.
    EXPECT_EQ(Util::getUserDefaultInt("tutorial18"), 0);
    EXPECT_EQ(commandCount("show_interstitial"), 0u);

    table = runTable();
    ASSERT_NE(tutorial(table), nullptr);
    readTutorial(tutorial(table));
    press(button(table, 0), kEnterSeconds);
    // Entering a floor is what sets the flag, and the table run after it has no tutorial.
    EXPECT_EQ(Util::getUserDefaultInt("tutorial18"), 1);
    EXPECT_EQ(tutorial(runTable()), nullptr);
}

TEST_F(BlackjackFloorChoiceTest, TheReturnButtonLeavesAtOnceAndAFloorPressActsOnce) {
    BlackjackScene* table = runTable();
    harness->tap(button(table, 0));
    harness->tap(button(table, 3));  // swallowed by the blocker
    harness->advance(kEnterSeconds);
    EXPECT_EQ(running<BlackjackScene>(), table);
    EXPECT_EQ(table->getFloor(), 1);
    // A single sound confirms that the second press was not taken up at all, besides having led
    // nowhere.
    EXPECT_EQ(effects("infl.mp3"), 1u);
}

class BlackjackBubbleTest : public BlackjackFloorChoiceTest {
protected:
    // The base must be set up before a table can be run. showFloor() then skips the floor choice
    // and its animation.
    void SetUp() override {
        BlackjackFloorChoiceTest::SetUp();
        table = runTable();
        table->showFloor(1, true);
    }
    Node* bubble(int tag) { return table->getTable()->getChildByTag(tag); }
    std::string bubbleText(int tag) {
        return static_cast<Label*>(bubble(tag)->getChildByTag(kTagBubbleLabel))->getString();
    }
    BlackjackScene* table = nullptr;
};

TEST_F(BlackjackBubbleTest, OneBubbleAtATimeAndANewTextCancelsThePendingHide) {
    EXPECT_FALSE(bubble(kTagDealerBubble)->isVisible());
    EXPECT_FALSE(bubble(kTagFatherBubble)->isVisible());
    // The second argument picks the father's bubble over the dealer's, and the third asks for the
    // bubble to hide by itself after a while.
    table->showFukidashi("first", true, true);
    EXPECT_TRUE(bubble(kTagFatherBubble)->isVisible());
    EXPECT_EQ(bubbleText(kTagFatherBubble), "first");
    harness->advance(1.0f);
    table->showFukidashi("second", true, false);
    // 2.5 s after "first", whose hide would have come by now: the dealer's bubble below is gone
    // within 2.1 s. Still being visible shows that "second" cancelled it.
    harness->advance(1.5f);
    EXPECT_TRUE(bubble(kTagFatherBubble)->isVisible());
    // Switching speakers hides the other bubble at once, with no frames run before the check.
    table->showFukidashi("dealer", false, true);
    EXPECT_FALSE(bubble(kTagFatherBubble)->isVisible());
    EXPECT_TRUE(bubble(kTagDealerBubble)->isVisible());
    harness->advance(2.1f);
    EXPECT_FALSE(bubble(kTagDealerBubble)->isVisible());
    table->showFukidashi("dealer", false, false);
    table->showFukidashi("", true, false);
    EXPECT_FALSE(bubble(kTagDealerBubble)->isVisible());
    EXPECT_FALSE(bubble(kTagFatherBubble)->isVisible());
}
