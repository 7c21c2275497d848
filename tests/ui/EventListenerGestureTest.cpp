// The gesture listener on the virtual clock: one table of touches and the one outcome
// each yields; a second finger, cancels, bad thresholds, the availability report, clones,
// and a node that leaves mid-touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Harness.h"
#include "ui/EventListenerGesture.h"

using namespace engine;

namespace {

constexpr Vec2 kStart{100, 200};

// One step of a touch: down, move by (dx, dy) from the start, hold for seconds, up, cancel.
struct Step {
    enum Kind { Down, Move, Hold, Up, Cancel } kind;
    // What the two numbers mean depends on the kind: Move reads both as dx and dy, Hold reads a as
    // seconds, and Down, Up and Cancel ignore them.
    float a = 0, b = 0;
};
Step down() {
    return {Step::Down};
}
Step move(float dx, float dy) {
    return {Step::Move, dx, dy};
}
Step hold(float seconds) {
    return {Step::Hold, seconds};
}
Step up() {
    return {Step::Up};
}
Step cancel() {
    return {Step::Cancel};
}

// One row of the table: the thresholds to set, the touch to play and the callback names expected,
// in order. An empty outcome means that no callback may run.
struct GestureCase {
    const char* name;
    float longTapSeconds;  // 0: the default
    float swipeDistance;   // 0: the default
    std::vector<Step> steps;
    std::vector<std::string> outcome;
};

// GoogleTest prints a parameter through this operator, so a failure shows the row's name instead
// of its raw bytes. It must stay in GestureCase's own namespace to be found.
std::ostream& operator<<(std::ostream& out, const GestureCase& c) {
    return out << c.name;
}

// Puts one gesture listener on a node of a running scene. The callbacks append words to events,
// play() drives the touches through the harness, and a test then compares events with the sequence
// it expects. The pointers to the scene, node and listener own nothing, so a test that takes the
// listener away and still uses it must hold a reference of its own.
class GestureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.run(scene);
        node = Node::create();
        scene->addChild(node);
        gesture = EventListenerGesture::create();
        record(gesture, "");
        // Tying the listener to the node means that it goes when the node leaves the scene, which
        // the two tests of a node leaving mid-touch rely on.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            gesture, node);
    }
    // The callbacks write to this fixture's events and ignore the touch position. A swipe is
    // recorded with its direction's number, such as "swipe4" for a move to the right.
    void record(EventListenerGesture* listener, const std::string& prefix) {
        listener->onTap = [this, prefix](Vec2) { events.push_back(prefix + "tap"); };
        listener->onLongTapBegan = [this, prefix](Vec2) { events.push_back(prefix + "longBegan"); };
        listener->onLongTapEnded = [this, prefix](Vec2) { events.push_back(prefix + "longEnded"); };
        listener->onSwipe = [this, prefix](EventListenerGesture::SwipeDirection d) {
            events.push_back(prefix + "swipe" + std::to_string(int(d)));
        };
    }
    // Plays the steps in order with one finger. The variable at keeps the last moved-to position,
    // so that an Up or Cancel happens where the finger is and adds no movement of its own.
    void play(const std::vector<Step>& steps, int id = 0) {
        Vec2 at = kStart;
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Down:
                    harness.touchDown(kStart, id);
                    break;
                case Step::Move:
                    // Offsets count from kStart and do not add up: move(11, 0) and then move(60,
                    // 5) leaves the finger at (160, 205), not at (171, 205).
                    at = kStart + Vec2{s.a, s.b};
                    harness.touchMove(at, id);
                    break;
                case Step::Hold:
                    harness.advance(s.a);
                    break;
                case Step::Up:
                    harness.touchUp(at, id);
                    break;
                case Step::Cancel:
                    // The cancel goes in through the Director's own queue, and a frame is run
                    // after it so that it has been handled before the next step.
                    Director::getInstance()->queueTouch(Director::TouchPhase::Cancelled, id, at);
                    harness.frames(1);
                    break;
            }
        }
    }
    // The listener itself is the scheduler's target for its step, so this tells one listener's
    // step from another's. It needs a pointer to a listener that still exists.
    static bool stepScheduled(const EventListenerGesture* listener) {
        return Director::getInstance()->getScheduler()->isScheduled(EventListenerGesture::kStepKey,
                                                                    listener);
    }

    testing_support::Harness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
    EventListenerGesture* gesture = nullptr;
    std::vector<std::string> events;
};

class GestureTableTest : public GestureFixture,
                         public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTableTest, EachTouchYieldsOneOutcome) {
    const GestureCase& c = GetParam();
    // A zero in the row must not reach the setters, which refuse zero and log it. Skipping the
    // call is what leaves the default in force.
    if (c.longTapSeconds > 0) gesture->setLongTapThreshouldSeconds(c.longTapSeconds);
    if (c.swipeDistance > 0) gesture->setSwipeThreshouldDistance(c.swipeDistance);
    play(c.steps);
    EXPECT_EQ(events, c.outcome);
    // Each row ends in an up or a cancel, so by now the timer that watches for a long tap has to
    // be gone, whatever the outcome was.
    EXPECT_FALSE(stepScheduled(gesture));
}

// The distance is cut to a whole number and must exceed the threshold: by default 10.9 counts as
// 10 and stays a tap, while 11 is a swipe. With a threshold of 70, 70 is a tap and 71 a swipe.
// Equal parts, as in (-20, 20), go to the horizontal direction. A row's name becomes part of the
// test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Touches, GestureTableTest,
    ::testing::Values(
        GestureCase{"tap", 0, 0, {down(), hold(0.05f), up()}, {"tap"}},
        GestureCase{"longTapDefault", 0, 0, {down(), hold(0.3f), up()}, {"longBegan", "longEnded"}},
        GestureCase{"heldUnderOneSecond", 1.0f, 70, {down(), hold(0.8f), up()}, {"tap"}},
        GestureCase{
            "heldOverOneSecond", 1.0f, 70, {down(), hold(1.2f), up()}, {"longBegan", "longEnded"}},
        GestureCase{"ten", 0, 0, {down(), move(10, 0), up()}, {"tap"}},
        GestureCase{"truncatedToTen", 0, 0, {down(), move(10.9f, 0), up()}, {"tap"}},
        GestureCase{"elevenRight", 0, 0, {down(), move(11, 0), up()}, {"swipe4"}},
        GestureCase{"elevenLeft", 0, 0, {down(), move(-11, 0), up()}, {"swipe3"}},
        GestureCase{"elevenUp", 0, 0, {down(), move(0, 11), up()}, {"swipe1"}},
        GestureCase{"elevenDown", 0, 0, {down(), move(0, -11), up()}, {"swipe2"}},
        GestureCase{"seventy", 1.0f, 70, {down(), move(0, -70), up()}, {"tap"}},
        GestureCase{"seventyOneDown", 1.0f, 70, {down(), move(0, -71), up()}, {"swipe2"}},
        GestureCase{"seventyOneLeft", 1.0f, 70, {down(), move(-71, 0), up()}, {"swipe3"}},
        GestureCase{"tieIsHorizontal", 0, 0, {down(), move(-20, 20), up()}, {"swipe3"}},
        GestureCase{"swipeReportedOnce",
                    0,
                    0,
                    {down(), move(11, 0), move(60, 5), hold(0.3f), move(0, 90), up()},
                    {"swipe4"}},
        GestureCase{"noSwipeAfterALongTap",
                    0,
                    0,
                    {down(), hold(0.3f), move(80, 0), up()},
                    {"longBegan", "longEnded"}},
        GestureCase{"cancelled", 0, 0, {down(), hold(0.05f), cancel()}, {}},
        GestureCase{"cancelledLongTap", 0, 0, {down(), hold(0.3f), cancel()}, {"longBegan"}},
        GestureCase{"afterACancel", 0, 0, {down(), cancel(), down(), hold(0.05f), up()}, {"tap"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureFixture, ASecondFingerIsNotClaimed) {
    harness.touchDown(kStart, 0);
    harness.touchDown({200, 300}, 1);
    // This move of 60 is well over the default swipe distance, so a listener that followed the
    // second finger would record "swipe4" here.
    harness.touchMove({260, 300}, 1);
    harness.touchUp({260, 300}, 1);
    EXPECT_TRUE(events.empty());
    // The first finger's touch has to survive the second's coming and going, and still ends as a
    // tap.
    harness.touchUp(kStart, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"tap"}));
}

TEST_F(GestureFixture, ThresholdsOfZeroOrLessAreRefusedAndLogged) {
    for (float bad : {0.0f, -1.0f}) {
        ::testing::internal::CaptureStderr();
        // Both setters run within one capture of stderr, so the two messages are looked for in the
        // same string. The searches match the messages letter for letter, their spelling included.
        gesture->setLongTapThreshouldSeconds(bad);
        gesture->setSwipeThreshouldDistance(bad);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(
            logged.find(
                "setLongTapThreshouldSeconds : EventListenerGesture::LongTapThreshouldTime can set "
                "over 0.0f!"),
            std::string::npos);
        EXPECT_NE(
            logged.find(
                "setSwipeThreshouldDistance : EventListenerGesture::setSwipeThreshouldDistance can "
                "set over 0.0f!"),
            std::string::npos);
        // The refused value must leave the old one in place, which here is still the default as
        // nothing else has set it.
        EXPECT_FLOAT_EQ(gesture->getLongTapThreshouldSeconds(),
                        EventListenerGesture::kDefaultLongTapSeconds);
        EXPECT_FLOAT_EQ(gesture->getSwipeThreshouldDistance(),
                        EventListenerGesture::kDefaultSwipeDistance);
    }
}

TEST_F(GestureFixture, WithoutItsBeganHandlerTheListenerReportsItselfInvalid) {
    EXPECT_TRUE(gesture->checkAvailable());
    // The count below must be exactly one, so assertions that failed earlier are cleared first.
    clearFailedAssertions();
    EventListenerGesture* broken = EventListenerGesture::create();
    broken->onTouchBegan = nullptr;
    EXPECT_FALSE(broken->checkAvailable());
    EXPECT_EQ(failedAssertionCount(), 1);
    EXPECT_EQ(lastFailedAssertion(), "Invalid EventListenerGesture!");
}

TEST_F(GestureFixture, ACloneKeepsCallbacksAndThresholdsAndFollowsItsOwnTouches) {
    // Removing the listener from the dispatcher below could otherwise free it, and it is still
    // asked about its step after that.
    RefPtr<EventListenerGesture> original(gesture);
    gesture->setLongTapThreshouldSeconds(1.0f);
    gesture->setSwipeThreshouldDistance(70);
    // The clone takes the recording callbacks along, so its outcomes land in the same events list.
    EventListenerGesture* copy = gesture->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getLongTapThreshouldSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(copy->getSwipeThreshouldDistance(), 70);
    Director::getInstance()->getEventDispatcher()->removeEventListener(gesture);
    Node* other = Node::create();
    scene->addChild(other);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(copy,
                                                                                          other);

    harness.touchDown(kStart);
    EXPECT_TRUE(stepScheduled(copy));
    EXPECT_FALSE(stepScheduled(gesture));  // the original hears nothing of the clone's touch
    // A move of 60 and a hold of 0.5 seconds stay under the copied 70 and 1.0 but over the
    // defaults, so a single "tap" proves that the clone works with the copied thresholds.
    harness.touchMove(kStart + Vec2{60, 0});
    harness.advance(0.5f);
    harness.touchUp(kStart + Vec2{60, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"tap"}));
}

TEST_F(GestureFixture, ANodeLeavingMidTouchEndsTheStepWithoutACallback) {
    // The listener leaves with its node. This reference keeps it alive so that its step can still
    // be looked up.
    RefPtr<EventListenerGesture> held(gesture);
    harness.touchDown(kStart);
    EXPECT_TRUE(stepScheduled(gesture));
    node->removeFromParentAndCleanup(true);
    // Long enough for a long tap at the default threshold, so a step that had gone on would have
    // recorded "longBegan".
    harness.advance(0.3f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(stepScheduled(gesture));
}

TEST_F(GestureFixture, TheStepEndsWithTheListener) {
    // Counted before the touch, so that the listener's step is not part of the number compared at
    // the end.
    const size_t timersBefore = Director::getInstance()->getScheduler()->timerCount();
    // A weak reference watches the listener without keeping it alive. A RefPtr here would defeat
    // the test, which needs the listener to be destroyed in the middle of a touch.
    WeakRef<EventListenerGesture> watched(gesture);
    harness.touchDown(kStart);
    node->removeFromParentAndCleanup(true);  // the dispatcher lets go of the listener
    harness.frames(1);
    EXPECT_FALSE(watched);
    harness.advance(0.3f);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), timersBefore);
    EXPECT_TRUE(events.empty());
}

}  // namespace
