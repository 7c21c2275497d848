// Segment widths, where the parts lie, the grade of a marker position and the sweep time.
#include <gtest/gtest.h>

#include <cmath>

#include "casino/roulette/RouletteGauge.h"

using namespace RouletteRules;

TEST(GaugeWidths, ByBetAndItem) {
    struct Case {
        int area;
        int item;
        float red;
        float yellow;
        float green;
    };
    // Each width is the bet's base times the item's factor. Areas 41 and 42 have the base 9, 14,
    // 19: item 101 makes it 1.3 times as wide (11.7, 18.2, 24.7) and item 102 1.5 times (13.5, 21,
    // 28.5). Item 103 doubles the number bet's 4, 9, 14.
    const Case cases[] = {
        {7, 0, 4, 9, 14},
        {7, 103, 8, 18, 28},
        {41, 101, 11.7f, 18.2f, 24.7f},
        {21, 0, 5, 10, 15},
        {33, 0, 8, 13, 18},
        {42, 102, 13.5f, 21, 28.5f},
        {41, kItemDoublePayout, 9, 14, 19},  // the double payout widens nothing
        {0, 0, 4, 9, 14},
        {50, 103, 8, 18, 28},  // codes of no kind: as a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " item " << c.item);
        GaugeWidths w = gaugeWidths(c.area, c.item);
        EXPECT_FLOAT_EQ(w.red, c.red);
        EXPECT_FLOAT_EQ(w.yellow, c.yellow);
        EXPECT_FLOAT_EQ(w.green, c.green);
        // One constant serves for all rows: neither the bet nor the item changes the width of a
        // bomb.
        EXPECT_FLOAT_EQ(w.bomb, 10);
    }
}

TEST(GaugeParts, CentresAlongTheBar) {
    // A bar 200 wide centred at 320: its left end at 220.
    auto parts = gaugeParts(320, 200, gaugeWidths(7, 0));
    struct Case {
        int grade;
        float centre;
        float width;
    };
    // From the left end the bombs 38 to 41 lie at 20, 80, 130 and 180, and red, yellow and green
    // at 150, 100 and 50. The order is the one in which a marker is tested, not the order along
    // the bar.
    const Case order[] = {{38, 240, 10}, {39, 300, 10}, {40, 350, 10}, {41, 400, 10},
                          {35, 370, 4},  {36, 320, 9},  {37, 270, 14}};
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].grade, order[i].grade) << i;
        EXPECT_FLOAT_EQ(parts[i].centreX, order[i].centre) << order[i].grade;
        EXPECT_FLOAT_EQ(parts[i].width, order[i].width) << order[i].grade;
    }
    // The lookup goes by grade: red is the fifth entry and lies at 220 + 150.
    EXPECT_FLOAT_EQ(partCentreX(parts, kGradeRed), 370);
}

TEST(GaugeGrade, EdgesCountAsInside) {
    auto parts = gaugeParts(100, 200, gaugeWidths(7, 0));  // left end at 0
    struct Case {
        float x;
        int grade;
    };
    // A part reaches half its width to either side of its centre. Bomb 38 at 20 covers 15 to 25,
    // green at 50 covers 43 to 57, yellow at 100 covers 95.5 to 104.5 and red at 150 covers 148 to
    // 152. The gaps between them give kGradeNone.
    const Case cases[] = {
        {0, kGradeNone},  // a press at once: the marker at the left end
        {14.9f, kGradeNone},
        {15, 38},
        {20, 38},
        {25, 38},
        {25.1f, kGradeNone},
        {43, 37},
        {57, 37},
        {57.1f, kGradeNone},
        {80, 39},
        {95.5f, 36},
        {104.5f, 36},
        {130, 40},
        {147.9f, kGradeNone},
        {148, 35},
        {150, 35},
        {152, 35},
        {152.1f, kGradeNone},
        {185, 41},
        {200, kGradeNone},
    };
    for (const Case& c : cases) EXPECT_EQ(gaugeGrade(parts, c.x), c.grade) << c.x;
}

// On a bar narrow enough for parts to overlap, the earlier part in test order wins.
TEST(GaugeGrade, OverlapsGoToTheEarlierPart) {
    // All seven parts start on the same spot, so only their order in the array decides. Each step
    // below moves the current winners to 100, where a half width of 5 no longer reaches 0, and the
    // next entry takes the marker.
    std::array<GaugePart, 7> parts = {{{38, 0, 10},
                                       {39, 0, 10},
                                       {40, 0, 10},
                                       {41, 0, 10},
                                       {35, 0, 10},
                                       {36, 0, 10},
                                       {37, 0, 10}}};
    EXPECT_EQ(gaugeGrade(parts, 0), 38);
    parts[0].centreX = 100;
    EXPECT_EQ(gaugeGrade(parts, 0), 39) << "the next bomb";
    // Part 0 is already away; with the other three bombs gone, index 4 is the first entry that
    // still covers 0.
    for (int i = 1; i < 4; ++i) parts[i].centreX = 100;
    EXPECT_EQ(gaugeGrade(parts, 0), kGradeRed) << "a bomb before red, red before yellow";
    parts[4].centreX = 100;
    EXPECT_EQ(gaugeGrade(parts, 0), kGradeYellow) << "yellow before green";
    parts[5].centreX = 100;
    EXPECT_EQ(gaugeGrade(parts, 0), kGradeGreen);
}

TEST(Gauge, SweepTimeAndBombs) {
    EXPECT_FLOAT_EQ(sweepSeconds(3), 0.5f);
    EXPECT_FLOAT_EQ(sweepSeconds(2), 0.6f);
    EXPECT_FLOAT_EQ(sweepSeconds(1), 0.7f);
    // 0 sweeps in the same time as 1, the slowest time tested.
    EXPECT_FLOAT_EQ(sweepSeconds(0), 0.7f);
    for (int grade : {38, 39, 40, 41}) EXPECT_TRUE(isBombGrade(grade)) << grade;
    // 37 and 42 are the direct neighbours of the bomb grades, so a bound that is off by one shows
    // here.
    for (int grade : {0, 35, 36, 37, 42}) EXPECT_FALSE(isBombGrade(grade)) << grade;
    EXPECT_FLOAT_EQ(wideningFactor(4), 1.0f);
}

TEST(Gauge, RetryBallWhereTheSpiralEnded) {
    // The expected place is the point at angle -23.6 on the circle of radius 80 round the given
    // centre, shifted by -4 and -70. The tolerance covers float results compared with double
    // cosines and sines.
    engine::Vec2 ball = retryBallPosition({320, 568});
    EXPECT_NEAR(ball.x, 320 + std::cos(-23.6) * 80 - 4, 1e-3);
    EXPECT_NEAR(ball.y, 568 + std::sin(-23.6) * 80 - 70, 1e-3);
}
