// The room's tap machine, its bubbles and queues, its message popup and the wife's talk.
#include <gtest/gtest.h>

#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/room/RoomFixture.h"

using namespace engine;

class RoomTapTest : public RoomFixture {};

// One tap: the mode, state and purse before it, and the state and popup call expected after it.
struct TapCase {
    bool repayment;
    int state;
    int money;  // the player's money; the due amount is 20,000 at level 3
    int debt;
    int stateAfter;
    const char* seam;  // the payment popup asked for, "" for none
    const char* name;
};

class RoomTapTableTest : public RoomFixture, public ::testing::WithParamInterface<TapCase> {};

// RecordingRoom replaces the popups with entries in calls, so the decision made by the tap is
// checked without opening any of them.
TEST_P(RoomTapTableTest, ATapActsByModeAndState) {
    const TapCase& c = GetParam();
    Util::setMoney(c.money);
    Util::setSyakin(c.debt);
    store()->setBoolForKey("isHensai", c.repayment);
    RecordingRoom* recording = buildRecordingRoom();
    harness->advance(1);  // past the collector's entrance
    // Drops the entrance call that repayment mode recorded during the wait, leaving only what the
    // tap causes.
    recording->calls.clear();
    recording->setRoomState(c.state);
    tapRoom();
    EXPECT_EQ(recording->getRoomState(), c.stateAfter);
    if (*c.seam)
        EXPECT_EQ(recording->calls, std::vector<std::string>{c.seam});
    else
        EXPECT_TRUE(recording->calls.empty());
}

// The due amount is the smaller of 20000 and the debt. With 19999 the tap asks for the refusal,
// with 20000 for the normal payment; when the due amount equals the whole debt, as with 20000 or
// 5000, it asks for the final one. Only state 1 in repayment mode reacts, and it moves on to 7;
// the other rows must stay as they are.
INSTANTIATE_TEST_SUITE_P(
    States, RoomTapTableTest,
    ::testing::Values(TapCase{true, 1, 19999, 1000000, 7, "showHensaiNG_Confirm", "oneYenShort"},
                      TapCase{true, 1, 20000, 1000000, 7, "showHensaiOK_Confirm",
                              "payWithMoreDebt"},
                      TapCase{true, 1, 20000, 20000, 7, "showAllHensaiComfirm", "payOffTheDebt"},
                      TapCase{true, 1, 5000, 5000, 7, "showAllHensaiComfirm", "smallDebt"},
                      TapCase{true, 0, 100000, 1000000, 0, "", "idle"},
                      TapCase{true, 7, 100000, 1000000, 7, "", "popupOpen"},
                      TapCase{true, 15, 100000, 1000000, 15, "", "visitStateInRepayment"},
                      TapCase{false, 1, 100000, 1000000, 1, "", "decidingInNormalMode"},
                      TapCase{false, 14, 100000, 1000000, 14, "", "reloading"},
                      TapCase{false, 13, 100000, 1000000, 13, "", "noVisitNoLeave"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomTapTest, BirdLinesComeFirstAndEachReplacesTheBubble) {
    buildRoom();
    // Bare nodes with the right tags are enough as speakers, since a bubble is only shown when its
    // speaker is on the background.
    auto* visitor = Node::create();
    background()->addChild(visitor, 2, RoomTag::kVisitor);
    auto* bird = Node::create();
    background()->addChild(bird, 2, RoomTag::kBird);
    // Puts up a bubble before the first tap, so that even the first queued line has one to
    // replace.
    room()->showFukidashi("奥さんの話", RoomTag::kWife);
    room()->getBirdTalks() = {"鳥1", "鳥2"};
    room()->getVisitorTalks() = {"客1"};
    for (const char* expected : {"鳥1", "鳥2", "客1"}) {
        tapRoom();
        int bubbles = 0;
        for (Node* child : background()->getChildren())
            bubbles += child->getTag() == RoomTag::kBubble;
        EXPECT_EQ(bubbles, 1);
        EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)), expected);
    }
    // With both queues drained there is no further line to show.
    EXPECT_FALSE(room()->checkTalkQue());
}

TEST_F(RoomTapTest, ABubbleWithoutItsSpeakerIsNotShown) {
    buildRoom();
    room()->showFukidashi("だれ？", RoomTag::kBird);
    EXPECT_EQ(onBackground(RoomTag::kBubble), nullptr);
}

TEST_F(RoomTapTest, TheMessagePopupSlidesInAndItsOkShowsAQueuedLine) {
    buildRoom();
    // The line queued later belongs to the visitor, and without this node its bubble would not
    // appear.
    background()->addChild(Node::create(), 2, RoomTag::kVisitor);
    room()->showMessagePopup("結果", {0, 0, 255});
    Node* dimmer = onBackground(RoomTag::kPopup);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), RoomScene::kPopupZ);
    Node* panel = dimmer->getChildByTag(RoomTag::kPanel);
    ASSERT_NE(panel, nullptr);
    // Past the end of the slide, when the panel must rest at half the dimmer's height.
    harness->advance(0.55f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), dimmer->getContentSize().height / 2);
    EXPECT_EQ(firstText(panel), "結果");
    // Queued while the popup is open, so the line can only come up once OK has closed it.
    room()->getVisitorTalks().push_back("またね");
    harness->tap(popupButton());
    harness->tap(popupButton());  // the second press does nothing
    // One sound for two presses shows that the second was ignored.
    EXPECT_EQ(effects("infl.mp3"), 1u);
    harness->advance(0.55f);
    EXPECT_EQ(onBackground(RoomTag::kPopup), nullptr);
    EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)), "またね");
}

TEST_F(RoomTapTest, TheWifeSpeaksForThreeSecondsOnlyWhenSheIsAloneAndShown) {
    buildRoom();
    Node* wife = onBackground(RoomTag::kWife);
    ASSERT_NE(wife, nullptr);
    // Whether she speaks is left to chance, so each condition gets 30 tries. The bubble is removed
    // after every try, which makes each one count by itself.
    const auto ticks = [&] {
        int spoke = 0;
        for (int i = 0; i < 30; ++i) {
            room()->wifeTalkTimer(0);
            spoke += onBackground(RoomTag::kBubble) != nullptr;
            room()->delFukidashi();
        }
        return spoke;
    };
    EXPECT_GT(ticks(), 10);
    // From here one obstacle at a time is set up and taken away again: hidden, a door, a visitor.
    // Each alone has to bring the count to zero.
    wife->setVisible(false);
    EXPECT_EQ(ticks(), 0);
    wife->setVisible(true);
    auto* door = Node::create();
    background()->addChild(door, 10, RoomTag::kDoor);
    EXPECT_EQ(ticks(), 0);
    door->removeFromParent();
    background()->addChild(Node::create(), 2, RoomTag::kVisitor);
    EXPECT_EQ(ticks(), 0);
    // With the last obstacle gone the timer is called until chance lets her speak, which gives a
    // fresh bubble to time.
    background()->removeChildByTag(RoomTag::kVisitor);
    while (!onBackground(RoomTag::kBubble)) room()->wifeTalkTimer(0);
    EXPECT_EQ(firstText(onBackground(RoomTag::kBubble)).empty(), false);
    // Checks at 2.9 s and 3.1 s enclose the three seconds the bubble stays.
    harness->advance(2.9f);
    EXPECT_NE(onBackground(RoomTag::kBubble), nullptr);
    harness->advance(0.2f);
    EXPECT_EQ(onBackground(RoomTag::kBubble), nullptr);
}

// The two cases differ in the child: forced work hides the wife alone, a shift hides both.
TEST_F(RoomTapTest, TheWifeIsHiddenWhileForcedWorkOrAShiftRuns) {
    Util::setForceWork(true);
    Util::setForceWorkEndTime(600);
    buildRoom();
    EXPECT_FALSE(onBackground(RoomTag::kWife)->isVisible());
    EXPECT_TRUE(onBackground(RoomTag::kChild)->isVisible());
    Util::setForceWork(false);
    Util::setCurrentWorkNo(1);
    buildRoom();
    EXPECT_FALSE(onBackground(RoomTag::kWife)->isVisible());
    EXPECT_FALSE(onBackground(RoomTag::kChild)->isVisible());
}

TEST_F(RoomTapTest, ForcedWorkOverShowsItsPopupAtHalfASecondAndOkFadesToANewRoom) {
    Util::setForceWork(true);
    // A negative end time means the forced work is already over when the room is built.
    Util::setForceWorkEndTime(-5);
    RoomScene* first = buildRoom();
    harness->advance(0.45f);
    EXPECT_EQ(onBackground(RoomTag::kPopup), nullptr);
    harness->advance(0.1f);
    ASSERT_NE(onBackground(RoomTag::kPopup), nullptr);
    // The flag is cleared and the timer stopped by the time the popup shows, so it cannot come up
    // a second time.
    EXPECT_FALSE(Util::isForceWork());
    EXPECT_FALSE(first->isScheduled(RoomScene::kForceWorkTimerKey));
    EXPECT_EQ(firstText(onBackground(RoomTag::kPopup)), first->getTexts().get(4));
    harness->advance(0.5f);
    harness->tap(popupButton());
    // Counted from the tap: at 0.45 s the panel is still sliding out, at 0.55 s the fade has
    // begun, at 2.85 s it is still going, and at 3.15 s the 0.5 s slide and the 2.5 s fade are
    // both over.
    harness->advance(0.45f);
    EXPECT_EQ(room(), first);  // the slide-out, then the 2.5 s fade
    harness->advance(0.1f);
    EXPECT_TRUE(fading());
    harness->advance(2.3f);
    EXPECT_TRUE(fading());
    harness->advance(0.3f);
    ASSERT_NE(room(), nullptr);
    // OK leads to a newly built room and not back to the same one.
    EXPECT_NE(room(), first);
}

TEST_F(RoomTapTest, ForcedWorkStillRunningShowsNothingAndKeepsWatching) {
    Util::setForceWork(true);
    Util::setForceWorkEndTime(600);
    buildRoom();
    // Well beyond the half second at which a finished term would show its popup; the timer has to
    // stay scheduled so that the end is noticed later.
    harness->advance(3);
    EXPECT_EQ(onBackground(RoomTag::kPopup), nullptr);
    EXPECT_TRUE(room()->isScheduled(RoomScene::kForceWorkTimerKey));
}
