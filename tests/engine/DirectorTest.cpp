// Scene changes: deferral, the later request winning, lifecycle order with and without a
// fade, input ignored during a fade, push and pop keeping the scene underneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

// Drives replacements, pushes, pops and fades through the Director a frame at a time and compares
// the resulting lifecycle calls with an expected list. RecordingScene appends its name and the
// hook to this shared log, from its destructor too, so the log also shows when the last reference
// to a scene goes. SetUp runs scene a and clears the log before and after, leaving a test with
// just the entries its own requests cause. Scene requests wait for a frame, so tests step the
// harness before they look at the outcome.
std::vector<std::string> events;

class RecordingScene : public Scene {
public:
    // The caller gets an autoreleased scene: unless something such as the Director retains it, it
    // is destroyed when the pool drains at the end of a frame.
    static RecordingScene* create(const std::string& name) {
        auto* s = new RecordingScene();
        s->init();
        s->name = name;
        s->autorelease();
        return s;
    }
    ~RecordingScene() override { events.push_back(name + ".destroyed"); }
    // As in the other hooks, the base call comes first, so the entry is logged after the engine's
    // own handling of the step.
    void onEnter() override {
        Scene::onEnter();
        events.push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        events.push_back(name + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        events.push_back(name + ".exitStart");
    }
    void onExit() override {
        Scene::onExit();
        events.push_back(name + ".exit");
    }
    std::string name;
};

using Events = std::vector<std::string>;

}  // namespace

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        harness.run(RecordingScene::create("a"));
        events.clear();
    }
    Director* director = Director::getInstance();
    Harness harness;
};

TEST_F(DirectorTest, ReplaceIsDeferredToTheEndOfTheFrameAndTheLaterRequestWins) {
    director->replaceScene(RecordingScene::create("b"));
    director->replaceScene(RecordingScene::create("c"));
    // Neither request has touched scene a yet, not even with exitStart.
    EXPECT_TRUE(events.empty());
    harness.frames(1);
    // b was never shown: it goes with the autorelease pool at the end of the frame.
    EXPECT_EQ(events, (Events{"a.exitStart", "a.exit", "a.destroyed", "c.enter", "c.enterDone",
                              "b.destroyed"}));
    EXPECT_EQ(static_cast<RecordingScene*>(director->getRunningScene())->name, "c");
}

TEST_F(DirectorTest, ReplaceFromInsideATimerIsSafe) {
    Scene* a = director->getRunningScene();
    // The running callback belongs to scene a, which the replacement destroys. Deferring the swap
    // to the end of the frame lets the callback return first.
    a->scheduleOnce([&](float) { director->replaceScene(RecordingScene::create("b")); }, 0.1f, "go");
    harness.advance(0.2f);
    EXPECT_EQ(static_cast<RecordingScene*>(director->getRunningScene())->name, "b");
}

TEST_F(DirectorTest, FadeRunsTheLifecycleAtStartMidpointAndEnd) {
    director->replaceScene(FadeTransition::create(1.0f, RecordingScene::create("b")));
    harness.frames(1);
    // The request's own frame only starts the fade: a is told it is leaving but has not exited,
    // and b has not entered.
    EXPECT_EQ(events, (Events{"a.exitStart"}));
    EXPECT_TRUE(director->isInTransition());
    harness.frames(29);  // 29 frames into the fade: still rising over the outgoing scene
    EXPECT_EQ(events.size(), 1u);
    // A linear rise gives 255 * 29 / 30, about 246, at this point.
    EXPECT_GT(director->getTransition()->overlayAlpha(), 240);
    harness.frames(1);  // 0.5 s: black, the incoming scene enters, the outgoing one goes
    // The outgoing scene exits before the incoming one enters, and is destroyed last.
    EXPECT_EQ(events, (Events{"a.exitStart", "a.exit", "b.enter", "a.destroyed"}));
    EXPECT_EQ(director->getTransition()->overlayAlpha(), 255);
    harness.frames(29);
    // 59 of the 60 fade frames have run, so b has entered but has not been told that the
    // transition finished.
    EXPECT_TRUE(director->isInTransition());
    harness.frames(1);  // 1.0 s
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(events.back(), "b.enterDone");
}

TEST_F(DirectorTest, OutgoingSceneKeepsRunningUntilCovered) {
    int ticks = 0;
    director->getRunningScene()->schedule([&](float) { ++ticks; }, "tick", 0);
    director->replaceScene(FadeTransition::create(1.0f, RecordingScene::create("b")));
    // Runs past the midpoint on purpose: the last nine frames must add no ticks, because a has
    // gone by then.
    harness.frames(40);
    EXPECT_EQ(ticks, 31);  // the request's frame plus 30 fade frames up to the midpoint
}

TEST_F(DirectorTest, InputIsIgnoredDuringAFade) {
    int touches = 0;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) { ++touches; return true; };
    Scene* b = RecordingScene::create("b");
    // The listener is tied to b before b is on screen. No frame may be stepped between creating b
    // and handing it to the fade, or the pool would free it.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, b);
    director->replaceScene(FadeTransition::create(1.0f, b));
    // The request's frame plus 39 fade frames is 0.65 s, past the midpoint. Scene b has already
    // entered, so its listener would hear the tap if the fade did not block input.
    harness.frames(40);
    harness.tap({10, 10});
    EXPECT_EQ(touches, 0);
    // Brings the total to at least 70 frames; the fade needs 61 with the request's frame.
    harness.frames(30);
    harness.tap({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, PushKeepsTheSceneUnderneathAliveAndPopReturnsToIt) {
    Scene* a = director->getRunningScene();
    Node* marker = Node::create();
    a->addChild(marker, 0, 42);
    director->pushScene(RecordingScene::create("b"));
    harness.frames(1);
    // There is no a.destroyed: the Director keeps the covered scene, though it goes through the
    // same exit hooks as a replaced one.
    EXPECT_EQ(events, (Events{"a.exitStart", "a.exit", "b.enter", "b.enterDone"}));
    EXPECT_EQ(director->getSceneCount(), 2u);
    events.clear();
    director->popScene();
    harness.frames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    // The same child under the same tag shows that a was kept whole and not rebuilt.
    EXPECT_EQ(a->getChildByTag(42), marker);
    EXPECT_EQ(events, (Events{"b.exitStart", "b.exit", "a.enter", "a.enterDone", "b.destroyed"}));
}

TEST_F(DirectorTest, FadeCanReplaceAPushedSceneKeepingTheDepth) {
    director->pushScene(RecordingScene::create("b"));
    harness.frames(1);
    director->replaceScene(FadeTransition::create(0.5f, RecordingScene::create("c")));
    // 0.6 s is 36 frames, enough for the request's frame and the 30 of the fade.
    harness.advance(0.6f);
    // c takes the place of b on the stack, so a stays underneath and the pop below returns to it.
    EXPECT_EQ(director->getSceneCount(), 2u);
    director->popScene();
    harness.frames(1);
    EXPECT_EQ(static_cast<RecordingScene*>(director->getRunningScene())->name, "a");
}

TEST_F(DirectorTest, StoppedDirectorSkipsFramesUntilStarted) {
    int ticks = 0;
    director->getRunningScene()->schedule([&](float) { ++ticks; }, "tick", 0);
    director->stopAnimation();
    harness.frames(5);
    EXPECT_EQ(ticks, 0);
    director->startAnimation();
    harness.frames(5);
    // Skipped frames are not made up: the count is 5, not 10.
    EXPECT_EQ(ticks, 5);
}

TEST_F(DirectorTest, ExactFitMapsFramePixelsToDesignUnits) {
    director->setFrameSize(640, 1136);
    director->setDesignResolutionSize(320, 568);
    // Both axes scale by 0.5. Frame pixels count down from the top while design units count up
    // from the bottom, so y 0 becomes 568.
    const Vec2 p = director->convertToDesign({640, 0});  // top-right pixel
    EXPECT_FLOAT_EQ(p.x, 320);
    EXPECT_FLOAT_EQ(p.y, 568);
    EXPECT_EQ(director->getVisibleSize(), Size(320, 568));
}

TEST_F(DirectorTest, MicrosecondsFollowTheFrameClockUnderTheHarness) {
    const int64_t start = Clock::microseconds();
    harness.advance(0.5f);
    // The exact value matters: 30 frames of a rounded 16,667 microseconds would add up to 500,010.
    EXPECT_EQ(Clock::microseconds() - start, 500000);
}
