/*
 * Checks how sequences, spawns and repeats share out time among their steps, down to the exact
 * frame. Probe is placed as a step of its own and notes the frame number and the node's x, so a
 * test can tell both when a step ran and what had landed before it. Expected frame numbers count
 * from the start of the test, at 60 frames a second unless a test passes its own step. A few
 * compile-time checks cover which argument lists the variadic factories accept.
 */
#include <vector>

#include "ActionFixture.h"

using namespace engine;
using namespace engine_actions_test;

namespace {

// Records the frame and the node's x each time it runs.
struct Probe {
    // Filled together with `xs`: entry i of both belongs to the same call.
    std::vector<uint64_t> frames;  // frame numbers of the calls
    std::vector<float> xs;         // node x at each call
    // The returned action holds plain pointers to this Probe and to the node, so the Probe must
    // neither move nor die while frames that may call it are run.
    CallFunc* at(Node* n) {
        return CallFunc::create([this, n] {
            frames.push_back(Director::getInstance()->getFrameCount());
            xs.push_back(n->getPosition().x);
        });
    }
};

using CompositeTest = ActionFixture;

TEST_F(CompositeTest, CallFuncAtTheEndRunsInTheFrameTheMoveLands) {
    Probe probe;
    node->runAction(Sequence::create(MoveTo::create(0.5f, {110, 20}), probe.at(node)));
    // 29 frames are about 0.483 s, just short of the 0.5 s move.
    frames(29);
    EXPECT_TRUE(probe.frames.empty());
    frames(1);
    ASSERT_EQ(probe.frames.size(), 1u);
    EXPECT_EQ(probe.frames[0], 30u);
    EXPECT_EQ(probe.xs[0], 110) << "the move had landed when the call ran";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, NextStepGetsTheRestOfTheCrossingFrame) {
    node->runAction(
        Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})));
    // The third frame runs from 0.4 s to 0.6 s across the boundary at 0.5 s. The 0.1 s left over
    // is a fifth of the second move, so y is 20 + 100 / 5 = 40.
    frames(3, 0.2f);  // 0.6 s: the second move has had 0.1 s
    EXPECT_EQ(node->getPosition().x, 110);
    EXPECT_NEAR(node->getPosition().y, 40, 1e-3);
    frames(2, 0.2f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 120));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, InstantStepsOnABoundaryRunInOrderInThatFrame) {
    std::vector<int> order;
    auto mark = [&order](int i) { return CallFunc::create([&order, i] { order.push_back(i); }); };
    node->runAction(Sequence::createWithArray({mark(1), DelayTime::create(0.5f), mark(2),
                                               Hide::create(), mark(3), DelayTime::create(0),
                                               mark(4), MoveBy::create(0.5f, {10, 0}), mark(5)}));
    // mark(1) stands before the delay, so it runs in the first frame.
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Frame 30 ends the delay. The marks, Hide and the zero delay take no time, so the sequence
    // runs on until it meets the next move.
    frames(29);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(node->isVisible());
    frames(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(node->getPosition().x, 20);
}

TEST_F(CompositeTest, DurationsAddUpAndBadListsGiveNull) {
    // The call has no duration but still counts as a step: 0.25 + 0.5 + 0 + 1 = 1.75 s in 4 steps.
    Sequence* s = Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, {1, 1}),
                                   CallFunc::create([] {}), DelayTime::create(1));
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getDuration(), 1.75f);
    EXPECT_EQ(s->getStepCount(), 4u);
    // Its static type is a valid action pointer, so the compiler lets it through and create has to
    // refuse it while running.
    FiniteTimeAction* missing = nullptr;  // a null known only at run time
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), missing), nullptr);
    EXPECT_EQ(Sequence::createWithArray({}), nullptr);
    EXPECT_EQ(Spawn::create(missing), nullptr);
}

// A literal null in the list (the old terminator) and an empty list do not compile.
template <typename... Args>
concept SequenceAccepts = requires(Args... args) { Sequence::create(args...); };
// A requires-expression turns a call that would not compile into false, so the refused lists can
// be asserted without breaking the build.
template <typename... Args>
concept SpawnAccepts = requires(Args... args) { Spawn::create(args...); };
static_assert(SequenceAccepts<MoveBy*, DelayTime*>);
static_assert(!SequenceAccepts<MoveBy*, std::nullptr_t>);
static_assert(!SequenceAccepts<>);
static_assert(SpawnAccepts<MoveBy*>);
static_assert(!SpawnAccepts<MoveBy*, FadeTo*, std::nullptr_t>);
// An argument that is no action pointer is refused as well.
static_assert(!SpawnAccepts<int>);

TEST_F(CompositeTest, SpawnRunsInParallelAndLastsAsLongAsTheLongest) {
    Spawn* spawn = Spawn::create(MoveTo::create(0.5f, {110, 20}), FadeTo::create(1.0f, 0));
    EXPECT_EQ(spawn->getDuration(), 1.0f);
    Probe probe;
    node->runAction(Sequence::create(spawn, probe.at(node)));
    frames(30);
    EXPECT_EQ(node->getPosition().x, 110);
    // Halfway, 255 fades to 127.5; the tolerance of 1 accepts either way of rounding.
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    frames(29);
    EXPECT_TRUE(probe.frames.empty());
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    // The probe waits for the longer part, the fade that ends in frame 60, not for the move that
    // ended in frame 30.
    EXPECT_EQ(probe.frames, (std::vector<uint64_t>{60}));
}

TEST_F(CompositeTest, ParallelRelativeMovesAddUp) {
    // Relative moves must add their own share to the position; if they wrote an absolute one, the
    // last would win. x gets 10 + 100 - 10 = 100 and y gets 20 + 50 = 70, as the jump's height is
    // back to 0 on landing.
    node->runAction(Spawn::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 50}),
                                  JumpBy::create(0.5f, {-10, 0}, 30, 2)));
    frames(30);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100);
    EXPECT_FLOAT_EQ(node->getPosition().y, 70);
}

TEST_F(CompositeTest, RepeatLandsEveryPassAndEndsAfterAllPasses) {
    Probe probe;
    Repeat* repeat =
        Repeat::create(Sequence::create(MoveBy::create(0.5f, {100, 0}), probe.at(node)), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    node->runAction(repeat);
    frames(89);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    // The probe runs at the end of every pass, 30 frames apart.
    EXPECT_EQ(probe.frames, (std::vector<uint64_t>{30, 60, 90}));
    // A pass starts where the one before it ended, giving 110, 210 and 310.
    EXPECT_EQ(probe.xs, (std::vector<float>{110, 210, 310}));
    EXPECT_EQ(node->getPosition().x, 310);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatOfScaleStepsLikeTheButtonPulse) {
    const float steps[] = {1.03f, 0.97f, 1.0f};
    node->runAction(Repeat::create(
        Sequence::create(ScaleTo::create(0.1f, steps[0]), ScaleTo::create(0.1f, steps[1]),
                         ScaleTo::create(0.1f, steps[2])),
        2));
    // 0.1 s is 6 frames, so the first scale step has just landed.
    frames(6);
    EXPECT_NEAR(node->getScale(), 1.03f, 1e-4);
    // 36 frames in total: 2 passes of 3 steps of 6 frames.
    frames(30);
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatOfAnInstantRunsAllPassesInOneFrame) {
    int calls = 0;
    // A pass of zero length uses no time, so the passes still to do fit into the same frame.
    node->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), 4));
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatForeverKeepsItsBeatUntilStopped) {
    Probe probe;
    Action* forever =
        RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), probe.at(node)));
    forever->setTag(7);
    node->runAction(forever);
    frames(600);  // ten seconds
    ASSERT_EQ(probe.frames.size(), 20u);
    for (size_t i = 0; i < probe.frames.size(); ++i) {
        // Passes are 30 frames long, so the last of the 20, with i = 19, ends in frame 600. A
        // rounding error carried from pass to pass would in time shift the beat by a frame.
        EXPECT_EQ(probe.frames[i], 30 * (i + 1));
        EXPECT_EQ(probe.xs[i], 10 + 10.0f * float(i + 1));
    }
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    frames(60);
    EXPECT_EQ(probe.frames.size(), 20u);
}

TEST_F(CompositeTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    // With no last pass to reach, running on within one frame would never end, so an instant gets
    // one pass a frame.
    node->runAction(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeTest, BlinkingForeverAsFadeOutAndIn) {
    node->runAction(
        RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(30);
    // 254 is accepted too, for rounding at the turn from fade-in to the next fade-out.
    EXPECT_GE(node->getOpacity(), 254);
    frames(15);
    // Frame 75 is halfway through the second fade-out: 255 / 2 = 127.5.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
}

TEST_F(CompositeTest, AStepThatStopsItsSequenceEndsIt) {
    int after = 0;
    // The second step stops the sequence from inside that sequence's own step, so it must notice
    // this before going on to the third.
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}),
                                     CallFunc::create([this] { node->stopAllActions(); }),
                                     CallFunc::create([&after] { ++after; })));
    frames(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, AStepMayRunANewChainThatStartsNextFrame) {
    Probe probe;
    // The new chain is added while the node's actions are being stepped. It must wait for the next
    // frame, even though its delay is zero.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, &probe] {
                                         node->runAction(Sequence::create(DelayTime::create(0),
                                                                          probe.at(node)));
                                     })));
    frames(30);
    EXPECT_TRUE(probe.frames.empty());
    frames(1);
    EXPECT_EQ(probe.frames, (std::vector<uint64_t>{31}));
}

}  // namespace
