// The spin's draw, the wheel's turns and stopped orientation, the ball's spiral and the
// number frame's labels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "WheelFixture.h"
#include "casino/roulette/RouletteSpin.h"

using namespace RouletteRules;

TEST(WheelOffset, BandsAtTheirEdges) {
    struct Case {
        int covered;
        int draw;
        int offset;
    };
    // The rows hold the first and last draw of each band, so a bound that is off by one fails.
    // With one covered number the bands are 1 to 14, 15 to 18 and 19 to 20. Offset -1 occurs only
    // with 3, 6 or 9 covered.
    const Case cases[] = {
        {1, 1, 2},  {1, 14, 2}, {1, 15, 1}, {1, 18, 1},  {1, 19, 0},  {1, 20, 0},  {3, 1, 2},
        {3, 6, 2},  {3, 7, 1},  {3, 14, 1}, {3, 15, -1}, {3, 16, -1}, {3, 17, 0},  {3, 20, 0},
        {6, 1, 2},  {6, 2, 2},  {6, 3, 1},  {6, 8, 1},   {6, 9, -1},  {6, 13, -1}, {6, 14, 0},
        {6, 20, 0}, {9, 1, 2},  {9, 2, 1},  {9, 6, 1},   {9, 7, -1},  {9, 14, -1}, {9, 15, 0},
        {9, 20, 0}, {0, 1, 0},  {2, 1, 0},  // no bet covers these counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wheelOffset(c.covered, c.draw), c.offset)
            << c.covered << " covered, draw " << c.draw;
    }
}

// Each draw from 1 to 20 is one chance in twenty.
TEST(WheelOffset, ChancesByBetKind) {
    struct Case {
        int covered;
        std::map<int, int> percent;  // offset -> %
    };
    const Case cases[] = {
        {1, {{2, 70}, {1, 20}, {0, 10}}},
        {3, {{2, 30}, {1, 40}, {-1, 10}, {0, 20}}},
        {6, {{2, 10}, {1, 30}, {-1, 25}, {0, 35}}},
        {9, {{2, 5}, {1, 25}, {-1, 40}, {0, 30}}},
    };
    for (const Case& c : cases) {
        std::map<int, int> percent;
        for (int draw = kOffsetDrawMin; draw <= kOffsetDrawMax; ++draw) {
            // A missing offset starts at 0 and grows by 5 a draw: with 9 covered, draws 7 to 14
            // bring -1 to 8 * 5 = 40. An unexpected offset would add a key of its own and fail the
            // comparison of the maps.
            percent[wheelOffset(c.covered, draw)] += 5;
        }
        EXPECT_EQ(percent, c.percent) << c.covered << " covered";
    }
}

TEST(SpinDraw, CandidateIsTheCoveredNumberAtTheIndex) {
    WheelTable table = builtWheel();
    std::vector<int> red = hitNoCheck(table, 41);
    for (int i = 0; i < int(red.size()); ++i) {
        SpinDraw draw = spinDraw(table, red, i, 7);
        EXPECT_EQ(draw.hitNo, red[i]);
        EXPECT_EQ(draw.hitPos, pocketPos(table, red[i]));
        // Red covers nine numbers, and with nine covered 7 is the first draw that gives -1.
        EXPECT_EQ(draw.wheelDiff, -1);
    }
    // With nothing covered there is no element to pick at index 0. Both results are 0, which is
    // neither a number nor a position on the wheel.
    SpinDraw none = spinDraw(table, {}, 0, 1);
    EXPECT_EQ(none.hitNo, 0);
    EXPECT_EQ(none.hitPos, 0);
}

TEST(LastTurn, WorkedTurns) {
    EXPECT_EQ(lastTurn(0, 170), -520) << "candidate 4";
    // With offset 2 the pointer's pocket lies two pockets of 20 degrees before the candidate, at
    // 190 - 40 = 150, and the wheel turns 10 degrees less than that.
    EXPECT_EQ(lastTurn(2, 190), -140) << "candidate 9";
    EXPECT_EQ(lastTurn(-1, 350), -360) << "candidate 1";
    // The skip's -160 and the spin's -520 differ by one full turn, so the wheel stands the same
    // way after both.
    EXPECT_EQ(stoppedRotation(0, 170), -160);
}

// The whole spin (five full turns, then the last) and the skip's orientation both bring
// the pocket that getStopNo(0) reads under the pointer; the last step always turns the
// same way.
TEST(LastTurn, StoppedWheelShowsThePointersPocket) {
    WheelTable table = builtWheel();
    for (const Pocket& candidate : kWheelPockets) {
        for (int offset : {-1, 0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << candidate.no << " offset " << offset);
            int top = getStopNo(table, candidate.no, offset, 0);
            int spun = lastTurn(offset, candidate.pos) + int(kFullTurnDegrees) * 5;
            EXPECT_EQ(pointerPos(spun), pocketPos(table, top));
            EXPECT_EQ(pointerPos(stoppedRotation(offset, candidate.pos)), pocketPos(table, top));
            // The last step has to turn the wheel, and by less than two full turns: an angle of 0
            // would fail here.
            EXPECT_LT(lastTurn(offset, candidate.pos), 0);
            EXPECT_GT(lastTurn(offset, candidate.pos), -720);
        }
    }
    float seconds = kLastTurnSeconds;
    for (float s : kFullTurnSeconds) seconds += s;
    // The full turns and the last turn together take 16.6 seconds, so a change to one of the times
    // shows here. The tolerance covers the float sum.
    EXPECT_NEAR(seconds, 16.6f, 1e-4f);
}

TEST(Ball, SpiralMakes199MovesInFiveBands) {
    float angle = kBallStartAngle;
    std::map<float, int> movesAtRadius;
    int moves = 0;
    while (!isBallRunOver(angle)) {
        // The radius is counted before the angle moves on, so a move belongs to the band it starts
        // in. The radii are fixed values, not results of a calculation, which lets them serve as
        // float keys.
        ++movesAtRadius[ballStep(angle).radius];
        angle = nextBallAngle(angle);
        ++moves;
        // Without this guard a step that no longer brought the angle to its end would keep the
        // loop running for ever.
        ASSERT_LT(moves, 1000);
    }
    EXPECT_EQ(moves, 199);
    EXPECT_EQ(movesAtRadius,
              (std::map<float, int>{{130, 40}, {120, 31}, {100, 53}, {90, 41}, {80, 34}}));
    // From 1.57, 71 steps of 0.2 lead to -12.63, 53 of 0.12 to -18.99, 41 of 0.08 to -22.27 and 34
    // of 0.04 to -23.63, the first angle past the end.
    EXPECT_NEAR(angle, -23.63, 0.005);
}

TEST(Ball, RadiusAndStepByBand) {
    struct Case {
        float angle;
        float radius;
        float step;
    };
    // The pairs enclose the band edges near -6.3, -12.6, -18.9 and -22.2. The radii 130 and 120
    // share the step 0.2, so at the first edge only the radius changes.
    const Case cases[] = {
        {1.57f, 130, 0.2f},    {-6.29f, 130, 0.2f},   {-6.31f, 120, 0.2f},  {-12.59f, 120, 0.2f},
        {-12.61f, 100, 0.12f}, {-18.89f, 100, 0.12f}, {-18.91f, 90, 0.08f}, {-22.19f, 90, 0.08f},
        {-22.21f, 80, 0.04f},  {-23.6f, 80, 0.04f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ballStep(c.angle).radius, c.radius) << c.angle;
        EXPECT_EQ(ballStep(c.angle).step, c.step) << c.angle;
    }
    EXPECT_FALSE(isBallRunOver(-23.59f));
    EXPECT_TRUE(isBallRunOver(-23.61f));
}

TEST(Ball, TargetCirclesTheCentre) {
    engine::Vec2 target = ballTarget(kBallStartAngle, {320, 568});
    EXPECT_NEAR(target.x, 320 + std::cos(1.57) * 130, 1e-3);
    EXPECT_NEAR(target.y, 568 + std::sin(1.57) * 130, 1e-3);
    // -23 lies in the innermost band, so the distance from the centre must be 80 whatever the
    // direction.
    engine::Vec2 inner = ballTarget(-23.0f, {0, 0});
    EXPECT_NEAR(std::hypot(inner.x, inner.y), 80, 1e-3);
}

TEST(NumberFrame, LabelsSpreadByCount) {
    const float width = 300;
    // The first and last labels lie equally far from the middle, 150: 40 for three labels, 100 for
    // six and 80 for nine. Spread evenly, that puts three or six labels 40 apart and nine labels
    // 20 apart.
    EXPECT_EQ(coveredLabelX(1, 0, width), 150);
    EXPECT_EQ(coveredLabelX(3, 0, width), 110);
    EXPECT_EQ(coveredLabelX(3, 2, width), 190);
    EXPECT_EQ(coveredLabelX(6, 0, width), 50);
    EXPECT_EQ(coveredLabelX(6, 5, width), 250);
    EXPECT_EQ(coveredLabelX(9, 0, width), 70);
    EXPECT_EQ(coveredLabelX(9, 8, width), 230);
}
