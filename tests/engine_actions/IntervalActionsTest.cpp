/*
 * Checks the values that timed actions give a node, partway through and at the end. A table row
 * sets the node up, makes an action and names one value to read; one shared test probes that value
 * at a frame inside the action and then demands the exact end value in the landing frame. Ease
 * cases work alike, but test the curve as a plain function before the action that uses it. Single
 * tests cover rounding of frame steps, fading a colour layer and blinking.
 */
#include <cmath>
#include <functional>

#include "ActionFixture.h"

using namespace engine;
using namespace engine_actions_test;

namespace {

// One interval action from the fixture's start state: position (10, 20), scale 1,
// rotation 0, opacity 255, white; `prepare` may change that first.
struct IntervalCase {
    const char* name;
    // Runs before the action is made and started, so relative actions begin from what it sets.
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    std::function<float(const Node*)> read;
    // Must be less than endFrame, as the test steps endFrame - 1 - probeFrame frames after the
    // probe.
    int probeFrame;  // a frame inside the action
    float probe;     // value at probeFrame (within 1e-3)
    // The duration times 60, for example 0.5 s gives 30.
    int endFrame;    // frame in which it lands
    // Compared without tolerance, so it has to be written as the action computes it, such as 2 *
    // 0.3f for a scale.
    float end;       // exact value from endFrame on
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

const auto posX = [](const Node* n) -> float { return n->getPosition().x; };
const auto posY = [](const Node* n) -> float { return n->getPosition().y; };
const auto scaleX = [](const Node* n) -> float { return n->getScaleX(); };
const auto scaleY = [](const Node* n) -> float { return n->getScaleY(); };
const auto rotation = [](const Node* n) -> float { return n->getRotation(); };
const auto rotationY = [](const Node* n) -> float { return n->getRotationY(); };
const auto opacity = [](const Node* n) -> float { return n->getOpacity(); };
const auto red = [](const Node* n) -> float { return n->getColor().r; };
// For rows that start from the fixture's state as it is.
const auto none = [](Node*) {};

// Probe values follow from the share of time passed. MoveTo at frame 15 of 30 is halfway from 10
// to 110, so 60. RotateYBy at frame 3 of 15 has turned a fifth of 90, so -90 + 18 = -72. FadeOut
// at frame 15 of 60 keeps three quarters of 255, 191.25, read as 191. JumpBy is at the top of its
// single hop at half time, 20 + 10 = 30.
const IntervalCase kIntervalCases[] = {
    {"MoveTo", none, [] { return MoveTo::create(0.5f, Vec2(110, 20)); }, posX, 15, 60, 30, 110},
    {"MoveBy", none, [] { return MoveBy::create(0.5f, Vec2(100, -40)); }, posY, 15, 0, 30, -20},
    {"ScaleTo", none, [] { return ScaleTo::create(0.5f, 3); }, scaleX, 15, 2, 30, 3},
    {"ScaleToAxes", none, [] { return ScaleTo::create(1.0f, 1, 0.1f); }, scaleY, 30, 0.55f, 60,
     0.1f},
    {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(0.5f, 0.3f); }, scaleY,
     15, 1.3f, 30, 2 * 0.3f},
    {"RotateTo", none, [] { return RotateTo::create(0.5f, 270); }, rotation, 15, 135, 30, 270},
    {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(0.5f, -360); },
     rotation, 15, -150, 30, -330},
    {"RotateYTo", none, [] { return RotateYTo::create(0.5f, 180); }, rotationY, 15, 90, 30, 180},
    {"RotateYBy", [](Node* n) { n->setRotationY(-90); },
     [] { return RotateYBy::create(0.25f, 90); }, rotationY, 3, -72, 15, 0},
    {"JumpBy", none, [] { return JumpBy::create(0.5f, Vec2(0, 0), 10, 1); }, posY, 15, 30, 30, 20},
    // Two hops over 1 s: at t = 0.25 the first hop peaks above the straight path.
    {"JumpTo", none, [] { return JumpTo::create(1.0f, Vec2(40, 60), 8, 2); }, posY, 15, 38, 60, 60},
    {"FadeTo", none, [] { return FadeTo::create(0.5f, 55); }, opacity, 15, 155, 30, 55},
    {"FadeOut", none, [] { return FadeOut::create(1.0f); }, opacity, 15, 191, 60, 0},
    {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.0f); }, opacity, 12,
     51, 60, 255},
    {"TintTo", none, [] { return TintTo::create(1.0f, 55, 100, 255); }, red, 15, 205, 60, 55},
    {"DelayTime", none, [] { return DelayTime::create(0.5f); }, posX, 15, 10, 30, 10},
};

class IntervalActionTest : public ActionFixture,
                           public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalActionTest, ProbeValueThenExactEndInItsFrame) {
    const IntervalCase& c = GetParam();
    c.prepare(node);
    // A refused action would make the checks below meaningless, so the test ends here on null.
    ASSERT_NE(node->runAction(c.make()), nullptr);

    frames(c.probeFrame);
    EXPECT_NEAR(c.read(node), c.probe, 1e-3);
    // Goes up to the frame just before landing, where the action must still be running.
    frames(c.endFrame - 1 - c.probeFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early";
    frames(1);
    EXPECT_EQ(c.read(node), c.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Further frames must leave the value alone once the action is gone.
    frames(10);
    EXPECT_EQ(c.read(node), c.end);
}

INSTANTIATE_TEST_SUITE_P(EndValues, IntervalActionTest, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame rate whose steps fall short of the duration by rounding still lands in time.
TEST_F(ActionFixture, ShortFallingFrameStepsStillLand) {
    const float dt = 0.7f / 7;  // 0.1 as a float sums just below 0.7 in seven steps
    node->runAction(MoveTo::create(0.7f, {80, 20}));
    // The seven steps add up to slightly less than 0.7, so the end check needs some slack; an
    // exact comparison would leave the move running for one more frame.
    frames(7, dt);
    EXPECT_EQ(node->getPosition().x, 80);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, FadeOnColorLayerClearsItsAlpha) {
    ColorLayer* layer = ColorLayer::create({0, 0, 0, 255}, 320, 568);
    scene->addChild(layer);
    layer->runAction(FadeOut::create(0.5f));
    frames(30);
    // The fade has to reach the alpha in the layer's own colour, not just an opacity kept beside
    // it.
    EXPECT_EQ(layer->getColor4B().a, 0);
}

TEST_F(ActionFixture, BlinkTogglesBySliceAndRestoresVisibility) {
    // Two blinks in 1 s give slices of 30 frames, hidden in the first half and visible in the
    // second: frame 6 is hidden, 18 visible, 36 hidden again and 54 visible.
    node->runAction(Blink::create(1.0f, 2));
    const struct {
        int frame;     // absolute frame
        bool visible;  // expected
    } probes[] = {{6, false}, {18, true}, {36, false}, {54, true}, {60, true}};
    for (const auto& p : probes) {
        // Steps by the distance from the current frame, 12 frames from 6 to 18, so the probes must
        // be in rising order.
        frames(int(p.frame - frameNo()));
        EXPECT_EQ(node->isVisible(), p.visible) << "frame " << p.frame;
    }

    node->setVisible(false);
    node->runAction(Blink::create(1.0f, 3));
    // Stops a third of the way through, so the visibility must come from the stop and not from a
    // normal end.
    frames(20);
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible()) << "stopping restores the visibility at start";
}

// --- Eases ----------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    float (*curve)(float);
    ActionInterval* (*wrap)(ActionInterval*);
    // Should fall on a whole frame of a 1 s action: 0.25 is frame 15.
    float t;          // progress
    double expected;  // the curve's value, worked out by hand
};

// Gives the table one common signature, as pointers to functions with different return types do
// not convert into each other.
ActionInterval* backOut(ActionInterval* a) {
    return EaseBackOut::create(a);
}
ActionInterval* backInOut(ActionInterval* a) {
    return EaseBackInOut::create(a);
}

// back out: (t-1)^2 ((s+1)(t-1) + s) + 1, s = 1.70158
// back in-out: s = 1.70158 * 1.525; u = 2t; u < 1: u^2((s+1)u - s)/2,
//              else u -= 2: u^2((s+1)u + s)/2 + 1
const EaseCase kEaseCases[] = {
    {"BackOut25", EaseBackOut::curve, backOut, 0.25f, 0.817409688},
    {"BackOut50", EaseBackOut::curve, backOut, 0.5f, 1.0876975},
    {"BackOut75", EaseBackOut::curve, backOut, 0.75f, 1.064136563},
    {"BackInOut25", EaseBackInOut::curve, backInOut, 0.25f, -0.09968184375},
    {"BackInOut50", EaseBackInOut::curve, backInOut, 0.5f, 0.5},
    {"BackInOut75", EaseBackInOut::curve, backInOut, 0.75f, 1.09968184375},
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseTest : public ActionFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, CurveValueAndEasedMoveAtThatFrame) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-6);

    // Starting from 0 makes x simply 100 times the curve. BackOut50 overshoots to about 108.77,
    // and BackInOut25 goes back to about -9.97, behind the start.
    node->setPosition(0, 0);
    node->runAction(c.wrap(MoveTo::create(1.0f, {100, 0})));
    // Rounded rather than cut off, so a product just below a whole number does not lose a frame.
    frames(int(std::lround(c.t * 60)));
    EXPECT_NEAR(node->getPosition().x, 100 * c.expected, 1e-3);
    frames(int(60 - frameNo()));
    EXPECT_EQ(node->getPosition().x, 100) << "the eased move lands exactly";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BackCurves, EaseTest, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseCurves, EndPointsAreExact) {
    // The curves share one function type, so a braced list can hold them; EaseBackIn is checked
    // here although the table has no row for it.
    for (auto curve : {EaseBackIn::curve, EaseBackOut::curve, EaseBackInOut::curve}) {
        EXPECT_EQ(curve(0), 0);
        EXPECT_EQ(curve(1), 1);
    }
}

}  // namespace
