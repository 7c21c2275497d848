// Timers on the virtual clock: first call, rescheduling, order, self-unscheduling, pausing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

// Schedules callbacks on nodes of a running scene, steps the harness and counts or logs what
// fired. Harness frames last a sixtieth of a second, so 0.5 s means 30 frames. A timer is
// identified by its target together with its key, and rescheduling and unscheduling go by that
// pair. SetUp runs the scene first, because node timers stand still off the running scene.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        harness.run(scene);
    }
    Harness harness;
    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

struct IntervalCase {
    // Seconds; 0 means once a frame.
    float interval;
    int frames;      // frames stepped after scheduling
    int expectCalls;
};

class IntervalTimerTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

// Several cases sit on the boundary frame: 29 frames give no call at 0.5 s, 30 give one. A
// sixtieth has no exact float value, so summed steps must still count as reaching the interval.
TEST_P(IntervalTimerTest, FirstCallComesOneIntervalAfterScheduling) {
    const IntervalCase c = GetParam();
    int count = 0;
    scene->schedule([&](float) { ++count; }, "tick", c.interval);
    harness.frames(c.frames);
    EXPECT_EQ(count, c.expectCalls);
}

INSTANTIATE_TEST_SUITE_P(Intervals, IntervalTimerTest,
                         ::testing::Values(IntervalCase{0.5f, 29, 0}, IntervalCase{0.5f, 30, 1},
                                           IntervalCase{0.5f, 59, 1}, IntervalCase{0.5f, 60, 2},
                                           IntervalCase{0.1f, 6, 1}, IntervalCase{0, 1, 1},
                                           IntervalCase{0, 5, 5}, IntervalCase{2.0f, 120, 1}));

TEST_F(SchedulerTest, RepeatAndDelayCountCalls) {
    int repeated = 0, once = 0;
    scene->schedule([&](float) { ++repeated; }, "rep", 0.1f, 2);  // first call + 2 repeats
    scene->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // 0.25 s is 15 frames, so the single call is due in the next one.
    harness.frames(14);
    EXPECT_EQ(once, 0);
    harness.frames(1);
    EXPECT_EQ(once, 1);
    harness.frames(60);
    // The calls fall due at frames 6, 12 and 18. Later frames add none, and a finished timer gives
    // up its key.
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("rep"));
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesTheInterval) {
    int count = 0;
    scene->schedule([&](float) { ++count; }, "tick", 1.0f);
    // Half of the 1 s interval passes, and rescheduling keeps that elapsed time.
    harness.frames(30);
    scene->schedule([&](float) { count += 100; }, "tick", 0.5f);  // same key: interval only
    harness.frames(1);
    EXPECT_EQ(count, 1);  // 31 frames elapsed >= 0.5 s: the original callback ran once
    // The count covers the whole scheduler, so the second call added no timer beside the first.
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, ShorteningAnOverdueIntervalFiresOnceThenKeepsTheNewPace) {
    std::vector<int> firedAt;  // frame numbers
    int frame = 0;
    scene->schedule([&](float) { firedAt.push_back(frame); }, "tick", 1.0f);
    for (; frame < 54; ++frame) harness.frames(1);  // 0.9 s of the 1 s interval
    // 0.9 s has already passed, nine times the new interval, yet the backlog must collapse into a
    // single call.
    scene->schedule([](float) {}, "tick", 0.1f);
    for (; frame < 54 + 30; ++frame) harness.frames(1);
    ASSERT_GE(firedAt.size(), 2u);
    EXPECT_EQ(firedAt.front(), 54) << "overdue: fires in the next frame";
    // The first gap is five frames, not six: call 54 comes after 55 frames, which is nine
    // intervals of six frames with one frame carried over.
    for (size_t i = 1; i < firedAt.size(); ++i)
        EXPECT_GE(firedAt[i] - firedAt[i - 1], 5) << "call " << i << " came a frame after the last";
    EXPECT_EQ(firedAt.size(), 6u);  // then every 0.1 s (six frames): 59, 65, 71, 77, 83
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInSchedulingOrder) {
    // The keys are out of alphabetical order, so a scheduler that walked its timers by key would
    // fail. key is captured by value because the loop variable changes before the callbacks run.
    for (const char* key : {"c", "a", "b"}) scene->schedule([&, key](float) { calls.push_back(key); }, key, 0.5f);
    harness.frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    scene->schedule([&](float) {
        calls.push_back("first");
        // The callback goes on using its captures after this, so the scheduler must keep the
        // running callback alive until it returns.
        scene->unschedule("first");
        scene->unschedule("second");
        // A timer added during a frame first runs in the next, so three frames give two calls of
        // third. Second is removed before its turn and never runs.
        scene->schedule([&](float) { calls.push_back("third"); }, "third", 0);
    }, "first", 0);
    scene->schedule([&](float) { calls.push_back("second"); }, "second", 0);
    harness.frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(SchedulerTest, TimersRunOnHiddenNodesAndPauseOffTheRunningScene) {
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    int hiddenCalls = 0, detachedCalls = 0;
    hidden->schedule([&](float) { ++hiddenCalls; }, "t", 0);
    Node* detached = Node::create();
    // It has no parent yet, so this reference carries it through the pool drains below.
    detached->retain();
    detached->schedule([&](float) { ++detachedCalls; }, "t", 0);
    harness.frames(3);
    EXPECT_EQ(hiddenCalls, 3);
    EXPECT_EQ(detachedCalls, 0);
    scene->addChild(detached);
    harness.frames(2);
    EXPECT_EQ(detachedCalls, 2);
    // Passing false keeps the timer, which pauses again with its node off the scene.
    detached->removeFromParentAndCleanup(false);
    harness.frames(2);
    EXPECT_EQ(detachedCalls, 2);
    detached->release();
}

TEST_F(SchedulerTest, CleanupEndsTimersAndNonNodeTargetsWork) {
    Node* child = Node::create();
    scene->addChild(child);
    int childCalls = 0, targetCalls = 0;
    child->schedule([&](float) { ++childCalls; }, "t", 0);
    int target = 0;
    // The target is just an address used as identity; it need not be a node.
    Director::getInstance()->getScheduler()->schedule([&](float) { ++targetCalls; }, &target, "t", 0);
    harness.frames(1);
    // Removal with cleanup ends the child's timer after its single call.
    child->removeFromParent();
    harness.frames(2);
    EXPECT_EQ(childCalls, 1);
    EXPECT_EQ(targetCalls, 3);
    // Must come before the locals go out of scope: the timer holds the address of target and its
    // callback a reference to targetCalls.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(&target);
}
