// The work scene on the headless harness against the stand-in server's clock: the check
// and its failures, the panel order, the start, the running shift with its taps and quick
// end, the pay-out with and without item 5, the tutorials and the forced work.
#include <gtest/gtest.h>

#include "economy/ItemNo.h"
#include "economy/WorkKeys.h"
#include "economy/WorkRules.h"
#include "economy/WorkScene.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

namespace {

// Takes the wording from the game's own text table, so the tests follow the table and not a copy
// of its text.
std::string workText(int key) {
    return Util::getText("worktext").get(key);
}

}  // namespace

// Most helpers need a running work scene. Popups hang in two places: popup() looks under the
// background, while the item question and the wing offer are children of the layer and are reached
// through sceneChild().
class WorkSceneTest : public EconomyFixture {
protected:
    Node* popup() const { return workChild(WorkNodeTag::kPopupDimmer); }
    // The start panel is recognised by one of its visible texts, so a hidden panel counts as not
    // shown.
    bool startPanelShown() const {
        return showsText(runningLayer(), workText(WorkTextKey::kStartSecond));
    }
    // Starts a shift of the player's level that ends in that many seconds.
    void recordShift(int remainingSeconds) {
        // Zero seconds records a shift that is over but unpaid. Call this before runWork(),
        // because the scene picks its panel from the recorded state once the clock reply is in.
        Util::setCurrentWorkNo(Util::getLevel());
        Util::setWorkEndTime(remainingSeconds);
    }
    // The end and quick-end menus can be present but hidden, so tests ask for their visibility,
    // not for null.
    Node* endButton() const { return workChild(WorkNodeTag::kEndMenu); }
    Node* quickEnd() const { return workChild(WorkNodeTag::kQuickEndMenu); }
    void tapWife() { harness->tap(workChild(WorkNodeTag::kWife)); }
    // All bubbles share one tag and a lookup by tag returns a single node, so the background's
    // children are counted instead.
    size_t bubbles() const {
        size_t n = 0;
        Node* bg = runningLayer()->getChildByTag(WorkNodeTag::kBackground);
        for (Node* child : bg->getChildren()) n += child->getTag() == WorkNodeTag::kTapBubble;
        return n;
    }
    Node* sceneChild(int tag) const { return runningLayer()->getChildByTag(tag); }
    // The wait lets the popup that follows, the pay or the item question, open before a test taps
    // it.
    void pressEnd() {
        harness->tap(menuItem(endButton()));
        harness->advance(0.6f);
    }
};

// --- Clock check ----------------------------------------------------------------------

TEST_F(WorkSceneTest, TheClockPassesWithinTenWholeMinutesEitherWay) {
    // The difference counts in whole minutes: 659 seconds is 10 minutes 59 and still passes, 660
    // is 11 whole minutes and fails. The sign makes no difference.
    const struct {
        int offset;
        bool passes;
    } cases[] = {{659, true}, {-659, true}, {660, false}, {-660, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Cleared for each case because a passing check leaves the flag as it was, so an earlier
        // failure would show up in the next case.
        Util::setTimeError(false);
        serverClockOff(c.offset);
        WorkScene* work = runWork();
        ASSERT_NE(work, nullptr);
        // A failed check stays pending, which keeps the start panel away.
        EXPECT_EQ(work->isTimeCheckPending(), !c.passes);
        EXPECT_EQ(startPanelShown(), c.passes);
        EXPECT_EQ(Util::isTimeError(), !c.passes);
        EXPECT_EQ(popup() != nullptr, !c.passes);
        if (!c.passes) {
            EXPECT_EQ(work->getErrorText(), workText(WorkTextKey::kClockOff));
            EXPECT_TRUE(showsText(popup(), workText(WorkTextKey::kErrorTitle)));
        }
    }
}

TEST_F(WorkSceneTest, RepliesThatAreNoTimeLeaveTheSceneWithoutAPanel) {
    // The three replies differ in what they leave behind: "-1" shows no popup, unreadable text
    // shows one without setting the flag, and a status of 500 does both. The check stays pending
    // after all of them.
    const struct {
        const char* body;
        int status;
        bool popup;  // the no-answer popup
        bool flag;   // "is_time_error" afterwards, starting false
    } cases[] = {
        {"-1", 200, false, false}, {"not a time", 200, true, false}, {"", 500, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Util::setTimeError(false);
        scriptClock(c.body, c.status);
        WorkScene* work = runWork();
        ASSERT_NE(work, nullptr);
        EXPECT_TRUE(work->isTimeCheckPending());
        EXPECT_FALSE(startPanelShown());
        EXPECT_EQ(popup() != nullptr, c.popup);
        EXPECT_EQ(Util::isTimeError(), c.flag);
        if (c.popup) {
            EXPECT_EQ(work->getErrorText(), workText(WorkTextKey::kNoAnswer));
        }
    }
}

TEST_F(WorkSceneTest, APassKeepsASetFlag) {
    // A pass opens the panel but does not clear an error recorded earlier.
    Util::setTimeError(true);
    runWork();
    EXPECT_TRUE(startPanelShown());
    EXPECT_TRUE(Util::isTimeError());
}

TEST_F(WorkSceneTest, AReplyUnderTheShopIsAppliedOnceItCloses) {
    // Run directly, not through runWork(), so that the SceneId can become kShop before the reply
    // is dealt with.
    harness->run(WorkScene::createScene());
    Util::setCurrentScene(SceneId::kShop);
    ASSERT_TRUE(waitForIdleNetwork());
    // The reply is already in, and a full second passes to show that the open shop holds it back.
    harness->advance(1.0f);
    EXPECT_FALSE(startPanelShown());
    EXPECT_TRUE(runningWork()->isTimeCheckPending());
    Util::setCurrentScene(SceneId::kWork);
    // The held reply is tried again after kClockWaitSeconds, and the small extra carries the
    // harness past that moment.
    harness->advance(WorkScene::kClockWaitSeconds + 0.05f);
    EXPECT_TRUE(startPanelShown());
    EXPECT_FALSE(runningWork()->isTimeCheckPending());
}

TEST_F(WorkSceneTest, AReplyAfterTheSceneIsGoneIsDropped) {
    // An hour off would set the error flag if the reply were applied, so a flag still false at the
    // end proves it was dropped.
    serverClockOff(3600);
    Util::setCurrentScene(SceneId::kWork);
    WorkScene::createScene();  // asks in init; never run, so it is gone before any reply
    harness->run(Scene::create());
    ASSERT_TRUE(waitFor([&] { return requestCount("api/gettime.php") > 0; }));
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_FALSE(Util::isTimeError());
}

TEST_F(WorkSceneTest, RemainingTimeReadsInHoursMinutesAndSeconds) {
    const TextTable texts = Util::getText("worktext");
    const struct {
        int seconds;
        const char* expected;
    } cases[] = {
        {3725, "1時間2分5秒"}, {3605, "1時間0分5秒"}, {125, "2分5秒"}, {59, "59秒"}, {0, "0秒"}};
    // Units above the largest one in use are left out, but a zero between two units is kept: 3605
    // is one hour, zero minutes and five seconds, while 59 shows seconds alone.
    for (const auto& c : cases) EXPECT_EQ(WorkRules::remainString(texts, c.seconds), c.expected);
}

// --- Panels ---------------------------------------------------------------------------

TEST_F(WorkSceneTest, ForcedWorkComesFirstThenAShiftThenTheStart) {
    // A finished shift and forced work are both recorded at first. The steps below take away one
    // reason at a time, and each new scene falls back to the next panel in order.
    recordShift(0);  // finished, unpaid
    Util::setForceWork(true);
    Util::setForceWorkEndTime(200);
    runWork();
    EXPECT_TRUE(showsText(runningLayer(), workText(WorkTextKey::kForcedTitle)));
    EXPECT_FALSE(endButton()->isVisible());

    // The shift recorded above is still there and now gets its panel.
    Util::setForceWork(false);
    runWork();
    EXPECT_TRUE(showsText(runningLayer(), workText(WorkTextKey::kShiftOver)));
    EXPECT_TRUE(endButton()->isVisible());

    recordShift(600);
    runWork();
    EXPECT_NE(workChild(WorkNodeTag::kWife), nullptr);
    EXPECT_TRUE(quickEnd()->isVisible());

    // Number 0 means that no shift is recorded, whatever end time is left over.
    Util::setCurrentWorkNo(0);
    runWork();
    EXPECT_TRUE(startPanelShown());
}

TEST_F(WorkSceneTest, PayIsAnEighthOfTheRepaymentInHundredsAndDoubledByItemFive) {
    // Index 4 is level 5, whose 6200 the pay-out tests below rely on. The doubling works on the
    // rounded amount, so item 5 makes it exactly 12400.
    const int expected[] = {600, 1200, 2500, 3700, 6200, 12500, 25000, 37500, 50000, 62500};
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(WorkRules::pay(level, false), expected[level - 1]) << level;
        EXPECT_EQ(WorkRules::pay(level, true), 2 * expected[level - 1]) << level;
    }
}

TEST_F(WorkSceneTest, StartRecordsTheShiftAndTheNewSceneCountsAfterItsBar) {
    Util::setActionCount(6);  // the shift is the week's last action
    runWork();
    harness->tap(menuItem(runningLayer()->getChildByTag(WorkNodeTag::kBackground)));
    // The shift takes its number from the player's level, which is 5 here, and that number later
    // decides the pay.
    EXPECT_EQ(Util::getCurrentWorkNo(), 5);
    EXPECT_EQ(Util::getActionCount(), 7);
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 30 * 60);
    // The start fades into a new work scene that asks for the time again, so the fade and then the
    // reply are waited for before its panel is checked.
    harness->advance(WorkScene::kSceneFadeSeconds + 0.1f);
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    ASSERT_NE(runningWork(), nullptr);  // no week-over switch from the new scene's bar
    EXPECT_NE(workChild(WorkNodeTag::kWife), nullptr);
}

TEST_F(WorkSceneTest, StartWithAShiftRecordedSpendsNothing) {
    runWork();
    // The shift is recorded behind the back of a start panel already on screen. The press must
    // neither replace shift 2 with 5 nor spend an action.
    Util::setCurrentWorkNo(2);
    harness->tap(menuItem(runningLayer()->getChildByTag(WorkNodeTag::kBackground)));
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(Util::getCurrentWorkNo(), 2);
    EXPECT_EQ(harness->runningScene()->getChildren().front(), runningWork());
}

TEST_F(WorkSceneTest, PayIsByTheShiftsLevelAndBookedOnceAsThePopupOpens) {
    recordShift(0);
    // The shift keeps number 5, so it pays 6200 and not the 25000 of level 7.
    Util::setLevel(7);  // moved up since the start
    runWork();
    pressEnd();
    // The money and the cleared shift are checked while the popup is still open, so the booking
    // does not depend on how the popup is closed.
    EXPECT_EQ(Util::getMoney(), 30000 + 6200);
    EXPECT_EQ(Util::getCurrentWorkNo(), 0);
    EXPECT_TRUE(showsText(popup(), Util::formatText(workText(WorkTextKey::kPayOut), "6,200")));
    harness->tap(menuItem(popup()));
    harness->tap(menuItem(popup()));  // a second press while it slides out
    // The popup's slide and the scene fade run one after the other before the room is there.
    harness->advance(0.6f + WorkScene::kSceneFadeSeconds);
    EXPECT_EQ(Util::getMoney(), 30000 + 6200);
    EXPECT_NE(dynamic_cast<RoomScene*>(runningLayer()), nullptr);
}

TEST_F(WorkSceneTest, ThePayStopsAtTheMostMoneyCanHold) {
    recordShift(0);
    // Adding 6200 would pass the largest signed 32-bit value by 5553, so the sum stops at that
    // value and does not wrap to a negative one.
    Util::setMoney(2147483000);
    runWork();
    pressEnd();
    EXPECT_EQ(Util::getMoney(), 2147483647);
}

TEST_F(WorkSceneTest, ItemFiveYesDoublesThePayAndNoKeepsTheItem) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        // Money, item and shift are set afresh for each answer, because a pay-out changes the
        // money and clears the shift, and a yes uses up the item.
        Util::setMoney(30000);
        Util::setUserItem(ItemNo::kWorkBento, 1);
        recordShift(0);
        runWork();
        pressEnd();
        // The question hangs on the layer, so popup() would not find it. The pay popup that
        // follows is under the background again.
        Node* question = sceneChild(WorkNodeTag::kPopupDimmer);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getLocalZOrder(), WorkScene::kPopupZ);
        EXPECT_TRUE(showsText(question, workText(WorkTextKey::kItemQuestion)));
        // The first menu item is yes and the second is no.
        harness->tap(menuItem(question, yes ? 0 : 1));
        harness->advance(0.6f);
        EXPECT_EQ(Util::getUserItemNum(ItemNo::kWorkBento), yes ? 0 : 1);
        EXPECT_EQ(Util::getMoney(), 30000 + (yes ? 12400 : 6200));
        EXPECT_NE(popup(), nullptr);
    }
}

// --- Running shift --------------------------------------------------------------------

TEST_F(WorkSceneTest, ATapOnTheWifeTakesASecondAndShowsABubble) {
    recordShift(100);
    runWork();
    tapWife();
    // A tap moves the shift's end one second closer, so two taps take 100 to 98.
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 99);
    tapWife();
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 98);
    EXPECT_EQ(bubbles(), 2u);
    harness->tap(Vec2{5, 300});  // beside her
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 98);
    EXPECT_EQ(bubbles(), 2u);
    // Bubbles remove themselves, and after 2.1 seconds none of the two is left.
    harness->advance(2.1f);
    EXPECT_EQ(bubbles(), 0u);
}

TEST_F(WorkSceneTest, TheLastSecondTappedAwayFinishesAtOnceAndNoneLeftDoesNothing) {
    // One second is the edge case: the tap itself must switch to the finished panel, as no time is
    // advanced before the buttons are checked.
    recordShift(1);
    runWork();
    tapWife();
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 0);
    EXPECT_TRUE(endButton()->isVisible());
    EXPECT_FALSE(quickEnd()->isVisible());
    EXPECT_TRUE(showsText(runningLayer(), workText(WorkTextKey::kShiftOver)));
    tapWife();
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 0);
    // This is still the first tap's bubble, since a tap with no time left adds none.
    EXPECT_EQ(bubbles(), 1u);
}

TEST_F(WorkSceneTest, QuickEndCostsAWingPerStartedFiveMinutes) {
    // Rounds up to the next five minutes: 300 seconds is one block, 301 starts a second, and 3600
    // is twelve blocks.
    const int cases[][2] = {{1, 1}, {300, 1}, {301, 2}, {3600, 12}};
    for (const auto& c : cases) EXPECT_EQ(WorkRules::quickEndCost(c[0]), c[1]) << c[0];
}

TEST_F(WorkSceneTest, QuickEndChargesTheShownCostOrOffersWings) {
    // 301 seconds costs 2 wings, the smallest time at that price, so a few seconds less would
    // already cost 1.
    recordShift(301);
    runWork();
    harness->tap(menuItem(quickEnd()));
    harness->advance(0.6f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(showsText(popup(), "2"));
    // One wing short: the offer opens on the layer, the question stays open beneath it, and
    // nothing is charged.
    Util::setGoldWing(1);
    harness->tap(menuItem(popup(), 0));
    EXPECT_NE(sceneChild(WorkNodeTag::kGoldWingAsk), nullptr);
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(Util::getGoldWing(), 1);
    sceneChild(WorkNodeTag::kGoldWingAsk)->removeFromParent();

    Util::setGoldWing(5);
    // About 291 seconds are left now, which would cost 1 if worked out again. The question showed
    // 2, so 5 wings become 3.
    Clock::advance(10);  // time passes: the cost stays the one shown
    harness->tap(menuItem(popup(), 0));
    EXPECT_EQ(Util::getGoldWing(), 3);
    EXPECT_LT(Util::getCurrentWorkRemainSec(), 1);
    // The running scene needs a moment to notice the end, close the question and bring up the end
    // button.
    harness->advance(1.1f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(endButton()->isVisible());
}

TEST_F(WorkSceneTest, AShiftThatEndedUnderTheQuestionCostsNothing) {
    // The shift has 5 seconds left when the question opens and the clock then jumps 10, so it is
    // over before the yes. The question closes without a charge and without an offer.
    recordShift(5);
    runWork();
    harness->tap(menuItem(quickEnd()));
    harness->advance(0.6f);
    Clock::advance(10);
    harness->tap(menuItem(popup(), 0));
    harness->advance(0.6f);
    EXPECT_EQ(Util::getGoldWing(), 5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(sceneChild(WorkNodeTag::kGoldWingAsk), nullptr);
}

TEST_F(WorkSceneTest, TutorialTwentyOnTheFirstRunningVisitAndThirtyOnALaterOne) {
    // The fixture marks these as seen, so they are cleared to let the tutorials appear.
    for (const char* name : {"tutorial20", "tutorial30"}) Util::setUserDefaultInt(name, 0);
    recordShift(600);
    runWork();
    // Counts the message layers directly under the background, which tells a waiting tutorial from
    // one on screen.
    auto tutorials = [&] {
        size_t n = 0;
        for (Node* child : runningLayer()->getChildByTag(WorkNodeTag::kBackground)->getChildren())
            n += dynamic_cast<MessageLayer*>(child) != nullptr;
        return n;
    };
    // Tutorial 20 comes after a delay, so it is absent at first and present 3.1 seconds later. It
    // also leaves the shop as the button allowed.
    EXPECT_EQ(tutorials(), 0u);
    harness->advance(3.1f);
    EXPECT_EQ(tutorials(), 1u);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial20"), 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial30"), 0);
    EXPECT_TRUE(Util::isOnlyButton(ButtonId::kShop));

    // Tutorial 30 needs a later visit, with 20 already seen, and shows without a wait. The third
    // visit shows neither.
    runWork();
    EXPECT_EQ(tutorials(), 1u);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial30"), 1);
    runWork();
    EXPECT_EQ(tutorials(), 0u);
}

// --- Forced work ----------------------------------------------------------------------

TEST_F(WorkSceneTest, ForcedWorkAfterAHundredSecondsShowsAThirdAndTwoHundredLeft) {
    Util::setForceWork(true);
    // With 200 seconds left, 100 of 300 have passed, so the bar fills a third of the frame's width
    // less 6. The same 200 seconds read as 3 minutes 20.
    Util::setForceWorkEndTime(200);
    runWork();
    Node* frame = workChild(WorkNodeTag::kGaugeFrame);
    ASSERT_NE(frame, nullptr);
    Node* bar = frame->getChildByTag(WorkNodeTag::kGaugeBar);
    EXPECT_NEAR(bar->getContentSize().width, (frame->getContentSize().width - 6) / 3, 0.01);
    EXPECT_TRUE(showsText(runningLayer(), "3分20秒"));
    EXPECT_FALSE(endButton()->isVisible());
    // Moving the clock changes nothing on screen by itself. The frames that follow let the scene
    // see the end, clear the flag and show the end button.
    Clock::advance(200);
    harness->advance(0.6f);
    EXPECT_FALSE(Util::isForceWork());
    EXPECT_TRUE(endButton()->isVisible());
    EXPECT_TRUE(showsText(runningLayer(), workText(WorkTextKey::kForcedOver)));
}

TEST_F(WorkSceneTest, ForcedWorkAlreadyOverShowsItsEndAndClearsTheFlag) {
    Util::setForceWork(true);
    // A negative value puts the end 10 seconds in the past, so the finished panel comes straight
    // away without a countdown.
    Util::setForceWorkEndTime(-10);
    runWork();
    EXPECT_FALSE(Util::isForceWork());
    EXPECT_TRUE(showsText(runningLayer(), workText(WorkTextKey::kForcedOver)));
    EXPECT_TRUE(endButton()->isVisible());
    // No shift is recorded, so the press pays nothing and fades straight to the room.
    harness->tap(menuItem(endButton()));
    harness->advance(WorkScene::kSceneFadeSeconds + 0.1f);
    EXPECT_NE(dynamic_cast<RoomScene*>(runningLayer()), nullptr);
}
