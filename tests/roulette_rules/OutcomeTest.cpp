// The final pocket of each grade, the ball's hops, the hand-over after the gauge and the
// share post.
#include <gtest/gtest.h>

#include <climits>

#include "WheelFixture.h"
#include "casino/roulette/RouletteGauge.h"
#include "casino/roulette/RouletteOutcome.h"

using namespace RouletteRules;

namespace {

class GoalTest : public testing::Test {
protected:
    void SetUp() override { table = builtWheel(); }

    // Pockets after the candidate where the ball settles (negative: before it).
    int settledAfter(int hitNo, int stopNo) const {
        // Both numbers must be on the wheel, because wheelIndexOf gives -1 for others and that
        // would pass for a place here. Adding kPocketCount before the remainder keeps the steps
        // from going negative: from index 17 to index 0 is (0 - 17 + 18) % 18 = 1.
        int from = wheelIndexOf(hitNo), to = wheelIndexOf(stopNo);
        int steps = (to - from + kPocketCount) % kPocketCount;
        // More than half a turn forwards is read as the shorter way back, so 17 steps become -1;
        // exactly 9 stays positive.
        return steps > kPocketCount / 2 ? steps - kPocketCount : steps;
    }

    WheelTable table;
};

}  // namespace

// The final pocket, in pockets after the candidate, for a bet on a number (7) and on RED
// (candidate 7): grade, offset, draw for grade none.
TEST_F(GoalTest, FinalPocketByGradeAndOffset) {
    struct Case {
        int area;
        int wheelDiff;
        int grade;
        int draw;
        int after;
        bool win;
    };
    // The ball settles move - wheelDiff pockets after the candidate. With offset 2 and draw 46 the
    // move is -1, so it lands at -1 - 2 = -3. A yellow press with offset 2 would need the move 2
    // to reach the number 7, but ends with the move 1, one pocket short.
    const Case cases[] = {
        // a number: only the candidate wins
        {7, 0, kGradeYellow, 0, 0, true},
        {7, -1, kGradeYellow, 0, 0, true},
        {7, 1, kGradeYellow, 0, 0, true},
        {7, 2, kGradeYellow, 0, -1, false},
        {7, 0, kGradeGreen, 0, 0, true},
        {7, -1, kGradeGreen, 0, 0, true},
        {7, 1, kGradeGreen, 0, -1, false},
        {7, 2, kGradeGreen, 0, -2, false},
        {7, 0, kGradeNone, 45, 0, true},
        {7, 0, kGradeNone, 46, -1, false},
        {7, 0, kGradeNone, 91, 1, false},
        {7, 0, kGradeNone, 100, 2, false},
        {7, -1, kGradeNone, 1, 1, false},
        {7, -1, kGradeNone, 90, 0, true},
        {7, -1, kGradeNone, 99, 2, false},
        {7, -1, kGradeNone, 100, 3, false},
        {7, 1, kGradeNone, 45, -1, false},
        {7, 1, kGradeNone, 90, -2, false},
        {7, 1, kGradeNone, 91, 0, true},
        {7, 1, kGradeNone, 100, 1, false},
        {7, 2, kGradeNone, 45, -2, false},
        {7, 2, kGradeNone, 46, -3, false},
        {7, 2, kGradeNone, 99, -1, false},
        {7, 2, kGradeNone, 100, 0, true},
        // RED: the pockets two from the candidate share its colour
        {41, 1, kGradeGreen, 0, -2, true},
        {41, 2, kGradeGreen, 0, -2, true},
        {41, 2, kGradeYellow, 0, -2, true},
        {41, 1, kGradeYellow, 0, 0, true},
        {41, 0, kGradeNone, 46, -1, false},
        {41, 0, kGradeNone, 100, 2, true},
        {41, -1, kGradeNone, 1, 1, false},
        {41, -1, kGradeNone, 100, 3, false},
        {41, 2, kGradeNone, 1, -2, true},
        {41, 2, kGradeNone, 90, -3, false},
        // column III (7, 8, 9): no searched pocket is covered, so the search falls back
        {23, 2, kGradeYellow, 0, -1, false},
        {23, 2, kGradeGreen, 0, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " offset " << c.wheelDiff
                                        << " grade " << c.grade << " draw " << c.draw);
        std::vector<int> covered = hitNoCheck(table, c.area);
        // The 0 before the draw is the number left by an earlier gauge. It matters to the bomb
        // grades, and no row here is a bomb.
        GoalOutcome goal = settleGoal(c.grade, table, covered, 7, c.wheelDiff, 0, c.draw);
        EXPECT_FALSE(goal.bomb);
        EXPECT_EQ(settledAfter(7, goal.stopNo), c.after);
        // Putting the returned move through getStopNo again checks that the outcome's number and
        // its move describe the same stop.
        EXPECT_EQ(goal.stopNo, getStopNo(table, 7, c.wheelDiff, goal.move));
        EXPECT_EQ(goal.win, c.win);
    }
}

TEST_F(GoalTest, RedAlwaysWinsOnTheCandidate) {
    // The areas take in each kind of bet: single numbers, groups of three, groups of six and the
    // two colours.
    for (int area : {1, 9, 18, 21, 26, 31, 33, 41, 42}) {
        for (int hitNo : hitNoCheck(table, area)) {
            for (int diff : {-1, 0, 1, 2}) {
                GoalOutcome goal =
                    settleGoal(kGradeRed, table, hitNoCheck(table, area), hitNo, diff, 0, 0);
                EXPECT_TRUE(goal.win) << area << " " << hitNo << " " << diff;
                EXPECT_EQ(goal.stopNo, hitNo);
                // The move equals the offset, which cancels the distance to the candidate: with
                // offset 2 the ball moves 2 and ends 2 - 2 = 0 pockets away.
                EXPECT_EQ(goal.move, diff);
            }
        }
    }
}

// Colours alternate, so every coloured grade wins a colour bet.
TEST_F(GoalTest, ColourBetWinsWithEveryColouredGrade) {
    for (int area : {41, 42}) {
        std::vector<int> covered = hitNoCheck(table, area);
        for (int hitNo : covered) {
            for (int diff : {-1, 0, 1, 2}) {
                for (int grade : {kGradeRed, kGradeYellow, kGradeGreen}) {
                    // Neighbouring pockets differ in colour, so a choice of two moves side by side
                    // is enough to reach a covered pocket. With offset 1 green takes the move -1,
                    // which ends two pockets before the candidate, on its colour.
                    EXPECT_TRUE(settleGoal(grade, table, covered, hitNo, diff, 0, 0).win)
                        << area << " " << hitNo << " " << diff << " " << grade;
                }
            }
        }
    }
}

TEST_F(GoalTest, BombKeepsTheLastNumberAndLoses) {
    // Candidate 7 with offset 0 lies on a covered pocket, so the loss below comes from the bomb
    // alone.
    std::vector<int> covered = hitNoCheck(table, 41);
    for (int grade = kGradeFirstBomb; grade <= kGradeLastBomb; ++grade) {
        GoalOutcome fresh = settleGoal(grade, table, covered, 7, 0, 0, 0);
        EXPECT_TRUE(fresh.bomb);
        EXPECT_FALSE(fresh.win);
        EXPECT_EQ(fresh.stopNo, 0) << "a first gauge names pocket 0";
        EXPECT_EQ(settleGoal(grade, table, covered, 7, 0, 13, 0).stopNo, 13)
            << "a second gauge keeps the first gauge's number";
        EXPECT_FALSE(gradeNeedsDraw(grade));
    }
}

TEST(NoneGrade, DrawBands) {
    struct Case {
        int draw;
        int move;
    };
    // The rows hold both ends of each band: 1 to 45 stays, 46 to 90 goes one back, 91 to 99 goes
    // one on and 100 alone goes two on. With equal chances from 1 to 100 that is 45, 45, 9 and 1
    // per cent.
    const Case cases[] = {{1, 0}, {45, 0}, {46, -1}, {90, -1}, {91, 1}, {99, 1}, {100, 2}};
    for (const Case& c : cases) EXPECT_EQ(noneMove(c.draw), c.move) << c.draw;
    // Grades outside 35 to 41 are settled by a draw. 34 and 42 are the direct neighbours of that
    // range.
    for (int grade : {0, 34, 42, -1, 99}) EXPECT_TRUE(gradeNeedsDraw(grade)) << grade;
    for (int grade : {35, 36, 37}) EXPECT_FALSE(gradeNeedsDraw(grade)) << grade;
}

TEST(BallHops, StepsAndTotals) {
    struct Case {
        int move;
        size_t steps;
        engine::Vec2 total;
    };
    // Even the move 0 carries the ball, by 24 and -6 in 5 steps, and the moves 1 and 2 take 5
    // steps more each. The sums are compared exactly, so hop values that add up with a rounding
    // error would fail.
    const Case cases[] = {
        {0, 5, {24, -6}}, {-1, 5, {-22, -6}}, {1, 10, {66, -23}}, {2, 15, {97, -49}}};
    for (const Case& c : cases) {
        auto hops = ballHops(c.move);
        engine::Vec2 total{0, 0};
        for (engine::Vec2 p : hops) total = {total.x + p.x, total.y + p.y};
        EXPECT_EQ(hops.size(), c.steps) << c.move;
        EXPECT_EQ(total.x, c.total.x) << c.move;
        EXPECT_EQ(total.y, c.total.y) << c.move;
    }
    // A move outside -1 to 2 gives no hops at all, not those of another move.
    EXPECT_TRUE(ballHops(3).empty());
}

TEST(CutIn, PicturesByGrade) {
    EXPECT_STREQ(cutInFor(38).banner, "roulette_cutin4.png");
    // The cut-in of 41 names no particle file, so the field has to be tested for nullptr before it
    // is used.
    EXPECT_EQ(cutInFor(41).particle, nullptr);
    EXPECT_STREQ(cutInFor(kGradeRed).particle, "ojisancutin3.plist");
    EXPECT_STREQ(cutInFor(kGradeYellow).character, "roulette_cutinoyaji2.png");
    EXPECT_STREQ(cutInFor(kGradeGreen).particle, "ojisancutin1.plist");
    EXPECT_STREQ(cutInFor(0).banner, "roulette_cutin5.png");
    // 77 is no known grade and shares the banner of 0.
    EXPECT_STREQ(cutInFor(77).banner, "roulette_cutin5.png");
}

TEST(HandOver, RetryOfferByPlayCount) {
    struct Case {
        bool win;
        int count;
        bool retry;
        int after;
    };
    // A loss at a count divisible by 3 offers a retry and leaves the count alone; any other loss
    // adds 1. So 1 becomes 2, 2 becomes 3, and at 3 the offer comes. A win offers nothing and
    // changes nothing. INT_MAX leaves 1 when divided by 3, so its loss would add 1, and the count
    // is held.
    const Case cases[] = {
        {false, 0, true, 0},
        {false, 1, false, 2},
        {false, 2, false, 3},
        {false, 3, true, 3},
        {false, 6, true, 6},
        {true, 0, false, 0},
        {true, 1, false, 1},
        {true, 3, false, 3},
        {false, INT_MAX, false, INT_MAX},  // held, never wrapped
    };
    for (const Case& c : cases) {
        HandOver next = handOverAfterGoal(c.win, c.count);
        EXPECT_EQ(next.retryOffer, c.retry) << c.win << " " << c.count;
        EXPECT_EQ(next.playCount, c.after) << c.win << " " << c.count;
    }
}

TEST(PostText, DebtGroupedAndTitleTagged) {
    // The debt follows the first text without a space, while a fixed space parts the second text
    // from the third.
    EXPECT_EQ(postText("A", 98765, "B", "C"), "A98,765B C\n  #Zelvorin \n ");
    EXPECT_EQ(postText("", 0, "", ""), "0 \n  #Zelvorin \n ");
    // The percent signs would be taken for conversions if one of the texts served as a printf
    // format.
    EXPECT_EQ(postText("%s", 1000000, "%d", "%n"), "%s1,000,000%d %n\n  #Zelvorin \n ")
        << "texts are taken as they are";
}
