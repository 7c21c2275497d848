/*
 * Checks how a node's actions start, stop, pause, reverse and get copied, and which arguments the
 * factories refuse. Most tests put actions on the fixture's node at (10, 20), step the director by
 * frames of 1/60 s and then read the node back. Frame counts therefore carry the meaning: a 0.5 s
 * action lands in its 30th frame, so tests look at frame 29 and then at frame 30. The round-trip
 * cases come from a table of factories, and the two tests without a fixture create actions but run
 * no frames.
 */
#include <functional>
#include <vector>

#include "ActionFixture.h"
#include "engine/base/Ref.h"

using namespace engine;
using namespace engine_actions_test;

namespace {

using InstantTest = ActionFixture;

TEST_F(InstantTest, ZeroDelayFinishesAtTheNextFrame) {
    int calls = 0;
    node->runAction(DelayTime::create(0));
    node->runAction(
        Sequence::create(DelayTime::create(0), CallFunc::create([&calls] { ++calls; })));
    // Both are counted as soon as runAction returns, although neither has been stepped yet.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(calls, 0) << "nothing runs before the next frame";
    // A zero delay uses up no time, so the call behind it runs in this same frame and both actions
    // are gone by its end.
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantTest, ShowHidePlaceAndCallFuncNInASequence) {
    Node* seen = nullptr;
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create(),
                                     Place::create({5, 6}),
                                     CallFuncN::create([&seen](Node* n) { seen = n; })));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    // Frame 30 ends the 0.5 s delay. Show, Place and CallFuncN take no time, so they follow in
    // that same frame.
    frames(29);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(seen, node);
}

TEST_F(InstantTest, RemoveSelfInASequenceFreesTheNodeMidFrame) {
    // Does not keep the node alive, so it turns false once the scene's reference is dropped.
    WeakRef<Node> watched(node);
    int after = 0;
    Node* other = Node::create();
    scene->addChild(other);
    int otherCalls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), RemoveSelf::create(),
                                     CallFunc::create([&after] { ++after; })));
    // Never ends by itself, so the node is removed while a second action of its own is still
    // running.
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    // Its delay ends in frame 30, the frame in which the node is removed, to show that the removal
    // does not cut that frame short for others.
    other->runAction(Sequence::create(DelayTime::create(0.5f),
                                      CallFunc::create([&otherCalls] { ++otherCalls; })));
    frames(29);
    EXPECT_TRUE(watched);
    frames(1);
    EXPECT_FALSE(watched) << "removed with clean-up and released";
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(after, 0) << "clean-up stopped the rest of the sequence";
    EXPECT_EQ(otherCalls, 1) << "other nodes' actions ran in the same frame";
    // The node is gone and `node` dangles from frame 30 on. These frames assert nothing, but would
    // step over anything left behind by its actions.
    frames(10);
}

TEST_F(InstantTest, StopByTagLeavesTheNodeWhereItWasAndOthersRunning) {
    Action* move = MoveBy::create(1.0f, {60, 0});
    move->setTag(3);
    node->runAction(move);
    node->runAction(FadeOut::create(1.0f));
    frames(30);
    EXPECT_EQ(node->getActionByTag(3), move);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    node->stopActionByTag(4);  // unknown: nothing happens
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(3);
    // Read after the stop, so the later comparison shows that no further step moved the node.
    const float x = node->getPosition().x;
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(node->getPosition().x, x);
    // The fade was not stopped: 30 + 30 frames complete its 1 s.
    EXPECT_EQ(node->getOpacity(), 0);
}

// --- Pausing off the running scene ----------------------------------------------------

using PauseTest = ActionFixture;

TEST_F(PauseTest, ActionsWaitWhileTheNodeIsOffTheSceneAndResumeAfter) {
    // Holds the node while it has no parent; otherwise the removal below would drop the scene's
    // reference to it.
    RefPtr<Node> kept(node);
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    frames(10);
    const float x = node->getPosition().x;
    // False keeps the actions with the node. Removal with clean-up would end them, and nothing
    // would be left to resume.
    node->removeFromParentAndCleanup(false);
    // Longer than the whole move, so time counted while away would show up as a finished move
    // afterwards.
    frames(40);
    EXPECT_EQ(node->getPosition().x, x);
    scene->addChild(node);
    // 10 frames before the removal and 19 now make 29 of the 30 needed; the next one lands at 10 +
    // 30 = 40.
    frames(19);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition().x, 40);
}

TEST_F(PauseTest, ANodeNotYetOnTheSceneStartsWhenAdded) {
    RefPtr<Node> fresh(Node::create());  // alive past the pool's drain
    fresh->runAction(MoveTo::create(0.5f, {50, 0}));
    // Long enough to finish the move, had it started without a scene.
    frames(30);
    EXPECT_EQ(fresh->getPosition(), Vec2(0, 0));
    scene->addChild(fresh.get());
    frames(30);
    EXPECT_EQ(fresh->getPosition(), Vec2(50, 0));
}

TEST_F(PauseTest, ThePushedOverSceneWaitsUntilPoppedBackTo) {
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    frames(10);
    Director::getInstance()->pushScene(Scene::create());
    frames(1);  // the push lands at the end of this frame: 11 frames of progress
    const float x = node->getPosition().x;
    // With the 11 frames already done, 20 more would have finished the move if it were still being
    // stepped.
    frames(20);
    EXPECT_EQ(node->getPosition().x, x);
    Director::getInstance()->popScene();
    // The pop also takes effect at the end of its frame, so the move gains nothing here.
    frames(1);
    EXPECT_EQ(node->getPosition().x, x);
    // 11 + 18 = 29 frames of progress, one short of landing.
    frames(18);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition().x, 40);
}

// --- Clone and reverse ----------------------------------------------------------------

struct RoundTrip {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A factory, not an action, because the test needs two fresh ones: one to run and clone, one
    // for the twin.
    std::function<FiniteTimeAction*()> make;
};

// GoogleTest picks this up by argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

// Cases must have a reverse and be short enough for the test's 120 frames there and back. The
// longest is Repeat: 3 x 0.25 s, doubled to 1.5 s, or 90 frames.
const RoundTrip kRoundTrips[] = {
    {"MoveBy",
     [] {
         return MoveBy::create(0.5f, {64, -32});
     }},
    {"ScaleBy", [] { return ScaleBy::create(0.5f, 4, 0.5f); }},
    {"RotateBy", [] { return RotateBy::create(0.5f, 90); }},
    {"RotateYBy", [] { return RotateYBy::create(0.5f, -90); }},
    {"JumpBy",
     [] {
         return JumpBy::create(0.5f, {16, 8}, 20, 3);
     }},
    {"FadeOut", [] { return FadeOut::create(0.5f); }},
    {"Hide", [] { return Hide::create(); }},
    {"Sequence",
     [] {
         // The reverse has to run the steps backwards and turn Hide into Show, or the node would
         // stay hidden.
         return Sequence::create(MoveBy::create(0.25f, {8, 0}), Hide::create(),
                                 RotateBy::create(0.25f, 45));
     }},
    {"Spawn",
     [] {
         // The parts have different lengths: the move ends at 0.25 s, the fade at 0.5 s.
         return Spawn::create(MoveBy::create(0.25f, {8, 0}), FadeOut::create(0.5f));
     }},
    {"Repeat",
     [] {
         return Repeat::create(MoveBy::create(0.25f, {0, 16}), 3);
     }},
    {"EaseBackOut",
     [] {
         return EaseBackOut::create(MoveBy::create(0.5f, {32, 0}));
     }},
    {"EaseBackInOut", [] { return EaseBackInOut::create(ScaleBy::create(0.5f, 2)); }},
};

class RoundTripTest : public ActionFixture, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, ReverseUndoesAndCloneRepeatsTheChange) {
    RefPtr<FiniteTimeAction> action(GetParam().make());  // cloned after it has run
    ASSERT_TRUE(action);
    // Sequence::create takes finite-time actions, so the result is narrowed first; a missing
    // reverse also ends up as null here.
    auto* back = dynamic_cast<FiniteTimeAction*>(action->reverse());
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(action.get(), back));
    frames(120);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getScaleY(), 1);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_EQ(node->getRotationY(), 0);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);

    Node* twin = Node::create();
    // Same start as the node, which the reverse has just brought back to (10, 20).
    twin->setPosition(10, 20);
    scene->addChild(twin);
    // The source has already run once. State carried over from that run would make the node end up
    // somewhere other than the twin.
    node->runAction(action->clone());
    twin->runAction(GetParam().make());
    frames(120);
    EXPECT_EQ(node->getPosition(), twin->getPosition());
    EXPECT_EQ(node->getScaleX(), twin->getScaleX());
    EXPECT_EQ(node->getRotation(), twin->getRotation());
    EXPECT_EQ(node->getOpacity(), twin->getOpacity());
    EXPECT_EQ(node->isVisible(), twin->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Actions, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActionReverse, AbsoluteActionsHaveNone) {
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    // Scaling by 0 cannot be undone, since no factor brings the old scale back.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // One step without a reverse is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), Place::create({0, 0}))->reverse(),
              nullptr);
    EXPECT_EQ(FadeIn::create(1)->reverse()->getDuration(), 1);
    // No frame runs in this test, so the pool is drained by hand.
    AutoreleasePool::getInstance().drain();
}

// --- Bad arguments --------------------------------------------------------------------

TEST(ActionCreate, BadArgumentsGiveNull) {
    const float nan = std::nanf("");
    // Wrapped in lambdas so that creation happens inside the loop, where a failure can be tied to
    // its index.
    const std::function<Action*()> bad[] = {
        [] { return MoveBy::create(-1, {}); },
        [&] { return MoveTo::create(nan, {}); },
        [] { return ScaleTo::create(INFINITY, 1); },
        [] { return RotateBy::create(-0.1f, 90); },
        [] { return JumpBy::create(1, {}, 10, 0); },
        [] { return JumpTo::create(-1, {}, 10, 1); },
        [] { return FadeTo::create(-1, 0); },
        [] { return TintTo::create(-1, 0, 0, 0); },
        [] { return Blink::create(1, 0); },
        [] { return DelayTime::create(-0.5f); },
        [] { return CallFunc::create(nullptr); },
        [] { return CallFuncN::create(nullptr); },
        [] { return Repeat::create(nullptr, 3); },
        [] { return Repeat::create(DelayTime::create(1), 0); },
        [] { return RepeatForever::create(nullptr); },
        [] { return EaseBackOut::create(nullptr); },
        [] { return EaseBackInOut::create(nullptr); },
    };
    // The index counts from 0 in list order, so "case 4" is the JumpBy with zero jumps.
    for (size_t i = 0; i < std::size(bad); ++i) EXPECT_EQ(bad[i](), nullptr) << "case " << i;
    AutoreleasePool::getInstance().drain();
}

}  // namespace
