// Visitors in the room: the door's timing, the visit's draw and money, the result popup and
// the answer, the lucky visits of item 2 and the door tutorial.
#include <gtest/gtest.h>

#include <climits>

#include "economy/ItemSelectLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/room/RoomFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

// Each test sets the level, purse and visitor rows before it calls buildRoom, so that the room
// starts from them. Tests that cross a reload ask room() again, because the reload puts a new
// scene in place of the old one.
class VisitTest : public RoomFixture {
protected:
    // Closes the open popup with its OK and lets it slide out.
    void closePopup() {
        // The popup slides in, so its button is looked up only after the slide. A failed ASSERT
        // here ends only this helper: the calling test runs on and reports its own failures as
        // well.
        harness->advance(0.55f);
        ASSERT_NE(popupButton(), nullptr);
        harness->tap(popupButton());
        harness->advance(0.55f);
    }
};

TEST_F(VisitTest, TheDoorRingsEveryTenSecondsAndLeavesAfterFive) {
    Util::setLevel(3);
    buildRoom();
    // 9.9 s and then 10.1 s bracket the ring at ten seconds. The checks that follow fall at 15.1
    // s, when the door has gone again, and at 20.1 s, when the next one stands there. So the ten
    // seconds run from ring to ring, not from the moment the door leaves.
    harness->advance(9.9f);
    EXPECT_EQ(onBackground(RoomTag::kDoor), nullptr);
    harness->advance(0.2f);
    Node* door = onBackground(RoomTag::kDoor);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(effects("interphone01.mp3"), 1u);
    EXPECT_EQ(door->getLocalZOrder(), 10);
    harness->advance(5);
    EXPECT_EQ(onBackground(RoomTag::kDoor), nullptr);
    harness->advance(5);
    EXPECT_NE(onBackground(RoomTag::kDoor), nullptr);
}

TEST_F(VisitTest, AtLevelOneTheVisitorDashesIn) {
    Util::setLevel(1);
    buildRoom();
    // Calling the timer's callback directly brings the door without waiting out the ten seconds.
    room()->visitorTimer(0);
    EXPECT_EQ(effects("dash.mp3"), 1u);
}

TEST_F(VisitTest, AGiftAtLevelFiveFollowsTheMonthsAmountEvenAboveASmallerDebt) {
    Util::setLevel(5);
    // The debt is set low so that the two possible bases differ: 10 percent of the month's 50000
    // is 5000, while 10 percent of the debt would be only 100. The purse must therefore go from
    // 100 to 5100.
    Util::setSyakin(1000);
    Util::setMoney(100);
    setVisitors({{1, 10}});
    buildRoom();
    openDoor();
    EXPECT_EQ(Util::getMoney(), 5100);  // the money changes at the tap
    EXPECT_EQ(room()->getVisitorMoney(), 5000);
    EXPECT_EQ(room()->getRoomState(), RoomState::kRequested);
    ASSERT_NE(onBackground(RoomTag::kVisitor), nullptr);
    EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)), "たのもう");
    tapRoom();
    // The first room tap swaps the greeting bubble for the result popup.
    EXPECT_EQ(onBackground(RoomTag::kBubble), nullptr);
    Node* panel = onBackground(RoomTag::kPopup)->getChildByTag(RoomTag::kPanel);
    EXPECT_EQ(firstText(panel),
              Util::formatText(room()->getTexts().get(1), Util::formatNumber(5000)));
    // The state has already moved on while the popup is still open, so the tap after closing it
    // starts the reload and does not repeat the result.
    EXPECT_EQ(room()->getRoomState(), RoomState::kLeaving);
    // Closing the popup shows his answer untapped; the next tap sends him off.
    closePopup();
    EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)), "さらば");
    // The old scene's pointer is kept to tell the two rooms apart. It is read only before the 1.4
    // s that cover the reload; afterwards only its address is compared.
    RoomScene* first = room();
    tapRoom();
    EXPECT_EQ(first->getRoomState(), RoomState::kReloading);
    tapRoom();  // during the reload nothing more happens
    EXPECT_EQ(first->getRoomState(), RoomState::kReloading);
    harness->advance(1.4f);
    EXPECT_NE(room(), first);
}

TEST_F(VisitTest, ATakerTakesHisShareTruncated) {
    Util::setMoney(1234);
    setVisitors({{2, -10}});
    buildRoom();
    openDoor();
    // A taker's share comes from the purse, not from the month's amount: 10 percent of 1234 is
    // 123.4, truncated to 123, which leaves 1111.
    EXPECT_EQ(Util::getMoney(), 1111);
    EXPECT_EQ(room()->getVisitorMoney(), -123);
    tapRoom();
    // Text 2 is the taker's line and gets the amount without its sign, 123 rather than -123. Text
    // 1 belongs to a gift and text 3 to nobody.
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)),
              Util::formatText(room()->getTexts().get(2), Util::formatNumber(123)));
}

TEST_F(VisitTest, NoTakerComesToAnEmptyPurse) {
    setVisitors({{2, -10}, {7, 0}, {3, 5}});
    // The draw is random, so one round could pass by luck with row 3 drawn first. The purse is
    // emptied again in each round because the gift of the round before has filled it.
    for (int i = 0; i < 5; ++i) {
        Util::setMoney(0);
        buildRoom();
        openDoor();
        // Of the three rows only number 3 has a rate above zero, so a positive amount means that
        // neither the taker nor the visitor with rate 0 was let in.
        EXPECT_GT(room()->getVisitorMoney(), 0);
    }
}

TEST_F(VisitTest, WithNoGivingRowAnOwedGiftBringsNobody) {
    Util::setMoney(0);
    setVisitors({{2, -10}, {7, 0}});
    buildRoom();
    openDoor();
    // An owed gift that no row can give ends as a visit by nobody: the state goes straight to
    // leaving, and the taker does not step in as a substitute.
    EXPECT_EQ(room()->getRoomState(), RoomState::kLeaving);
    EXPECT_EQ(onBackground(RoomTag::kVisitor), nullptr);
    EXPECT_EQ(Util::getMoney(), 0);
}

TEST_F(VisitTest, NobodyShowsTextThreeAtOnceAndTheNextTapReloads) {
    // The level does have a row here, but drawing number 4 puts neither a visitor nor a bubble in
    // the room.
    setVisitors({{4, 0}});
    buildRoom();
    openDoor();
    EXPECT_EQ(onBackground(RoomTag::kVisitor), nullptr);
    EXPECT_EQ(onBackground(RoomTag::kBubble), nullptr);
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)), room()->getTexts().get(3));
    // With no greeting to tap away, the popup opens with the door tap itself. Once it is closed, a
    // single room tap is enough to reload.
    EXPECT_EQ(room()->getRoomState(), RoomState::kLeaving);
    closePopup();
    RoomScene* first = room();
    tapRoom();
    harness->advance(1.4f);
    EXPECT_NE(room(), first);
}

TEST_F(VisitTest, ALevelWithoutVisitorsHasNobodyAtTheDoor) {
    // An empty list leaves nothing to draw from and must end like a drawn nobody, with text 3.
    setVisitors({});
    buildRoom();
    openDoor();
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)), room()->getTexts().get(3));
}

TEST_F(VisitTest, ADoorTapIsNotARoomTapAndASecondTapStartsNoSecondVisit) {
    Util::setMoney(1000);
    setVisitors({{1, 10}});
    buildRoom();
    room()->visitorTimer(0);
    Node* item = onBackground(RoomTag::kDoor)->getChildren().front();
    // The point is taken while the door still stands, and the tap then goes to the bare position.
    // Had the same touch also counted as a room tap, the state would already be kLeaving instead
    // of kRequested.
    const Vec2 at = testing_support::Harness::worldCenter(item);
    harness->tap(at);
    EXPECT_EQ(room()->getRoomState(), RoomState::kRequested);  // not moved on by the same tap
    const int money = Util::getMoney();
    // The money changed with the first call. A second call must neither pay the 10 percent again
    // nor restart the visit.
    room()->visit();  // the door's callback once more
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_EQ(room()->getRoomState(), RoomState::kRequested);
    // No further door while the visit lasts.
    harness->advance(11);
    // Eleven seconds are longer than the ring interval and shorter than the interval plus the
    // door's five seconds, so a timer still running would have its door on show now.
    EXPECT_EQ(onBackground(RoomTag::kDoor), nullptr);
}

TEST_F(VisitTest, AfterADoorTapNoNavigationButtonCanBePressed) {
    setVisitors({{1, 10}});
    buildRoom();
    Node* navigation = room()->getChildByTag(RoomTag::kNavigation);
    openDoor();
    EXPECT_FALSE(navigation->isVisible());
    Menu* menu = nullptr;
    // The menu is found by its type. A failed cast sets the pointer back to null, so after the
    // loop it is null unless a Menu was found.
    for (Node* child : navigation->getChildren())
        if ((menu = dynamic_cast<Menu*>(child))) break;
    ASSERT_NE(menu, nullptr);
    // The taps land where the hidden buttons lie. A button that still reacted would have changed
    // the scene within the second that follows.
    for (Node* button : menu->getChildren()) harness->tap(button);
    harness->advance(1);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
    EXPECT_NE(room(), nullptr);
}

TEST_F(VisitTest, TheFirstVisitWaitsForItsTapAndAlwaysGives) {
    // A zero in tutorial16 marks the first visit as still to come. The purse is well filled, so
    // the gift is owed to the first visit and not to an empty purse.
    Util::setUserDefaultInt("tutorial16", 0);
    Util::setMoney(50000);
    setVisitors({{2, -10}, {1, 10}});
    buildRoom();
    harness->advance(10.1f);
    Node* door = onBackground(RoomTag::kDoor);
    ASSERT_NE(door, nullptr);
    Node* arrow = onBackground(RoomTag::kDoorArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible());
    // The arrow is there from the ring on but hidden, and shows itself about a second later.
    harness->advance(1.05f);
    EXPECT_TRUE(arrow->isVisible());
    MessageLayer* message = nullptr;
    for (Node* child : background()->getChildren())
        if ((message = dynamic_cast<MessageLayer*>(child))) break;
    ASSERT_NE(message, nullptr);
    // By now the door has stood for more than seven seconds, past the five after which an ordinary
    // one leaves.
    harness->advance(6);
    EXPECT_NE(onBackground(RoomTag::kDoor), nullptr);  // still waiting
    message->removeFromParent();
    harness->tap(onBackground(RoomTag::kDoor)->getChildren().front());
    EXPECT_EQ(onBackground(RoomTag::kDoorArrow), nullptr);
    // The door tap itself closes the tutorial: the arrow goes, only_button_id is back at 0 and
    // tutorial16 is set, so the next visit is no longer the first.
    EXPECT_EQ(store()->getIntegerForKey("only_button_id"), 0);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial16"), 1);
    EXPECT_GT(room()->getVisitorMoney(), 0);
}

TEST_F(VisitTest, ThreeLuckyVisitsRingEveryTwoSecondsGiveAndCountDown) {
    Util::setUserItem(2, 1);
    Util::setUserDefaultInt("lucky_visitor_count", 3);
    setVisitors({{2, -10}, {7, 0}, {1, 10}, {3, 5}});
    // Each round builds a new room instead of playing its visit to the end. The count left over
    // therefore has to live in the stored value, not in the scene.
    for (int left = 2; left >= 0; --left) {
        buildRoom();
        ASSERT_NE(column(), nullptr);
        // The column stays hidden while lucky visits remain and comes back in the room built after
        // the last one.
        EXPECT_FALSE(column()->isVisible());
        harness->advance(1.9f);
        EXPECT_EQ(onBackground(RoomTag::kDoor), nullptr);
        harness->advance(0.2f);
        ASSERT_NE(onBackground(RoomTag::kDoor), nullptr);
        harness->tap(onBackground(RoomTag::kDoor)->getChildren().front());
        EXPECT_GT(room()->getVisitorMoney(), 0);
        // The count drops at the door tap, so leaving the room in the middle of a visit would not
        // give that visit back.
        EXPECT_EQ(Util::getUserDefaultInt("lucky_visitor_count"), left);
    }
    buildRoom();
    EXPECT_TRUE(column()->isVisible());
    // With the count at 0 the short interval is over: no door at 2.1 s, but one at 10.1 s as in an
    // ordinary room.
    harness->advance(2.1f);
    EXPECT_EQ(onBackground(RoomTag::kDoor), nullptr);
    harness->advance(8);
    EXPECT_NE(onBackground(RoomTag::kDoor), nullptr);
}

TEST_F(VisitTest, OnTheShortScreenTheDoorTheVisitorAndHisBubbleStayInView) {
    Director* director = Director::getInstance();
    // The 2:3 screen is set before the room is built, so that the room is laid out for it.
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(320, 480);
    setVisitors({{1, 10}});
    buildRoom();
    room()->visitorTimer(0);
    Node* door = onBackground(RoomTag::kDoor);
    ASSERT_NE(door, nullptr);
    // Only the centre of a node is tested, in design coordinates of 320 by 480. Its edges may
    // still reach past the screen.
    const auto inView = [](const Node* node) {
        const Vec2 at = testing_support::Harness::worldCenter(node);
        return at.x > 0 && at.x < 320 && at.y > 0 && at.y < 480;
    };
    EXPECT_TRUE(inView(door->getChildren().front()));
    harness->tap(door->getChildren().front());
    ASSERT_NE(onBackground(RoomTag::kVisitor), nullptr);
    EXPECT_TRUE(inView(onBackground(RoomTag::kVisitor)));
    EXPECT_TRUE(inView(onBackground(RoomTag::kBubble)));
    tapRoom();
    harness->advance(0.55f);
    EXPECT_TRUE(inView(popupButton()));
}

TEST_F(VisitTest, AGiftToAFullPurseStopsAtTheIntMaximum) {
    Util::setLevel(10);
    // Only 100 fits below the maximum, so adding 50000 directly would overflow the int. The purse
    // stops at INT_MAX while getVisitorMoney still reports the full gift.
    Util::setMoney(INT_MAX - 100);
    setVisitors({{1, 10}});
    buildRoom();
    openDoor();
    EXPECT_EQ(room()->getVisitorMoney(), 50000);
    EXPECT_EQ(Util::getMoney(), INT_MAX);
}

TEST_F(VisitTest, AtALevelOutsideTheTableTheDoorAndItsPopupStillWork) {
    Util::setLevel(0);
    buildRoom();
    openDoor();  // no visitor comes at level 0
    ASSERT_NE(onBackground(RoomTag::kPopup), nullptr);
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)), room()->getTexts().get(3));
    // The status bar is checked as well, because the room has to be built completely even when the
    // level has no row in the table.
    ASSERT_NE(room()->getChildByTag(RoomTag::kStatusBar), nullptr);
}
