// The high/low game: the face-up rank, the redraw limits, the face-down draw, the cut-in,
// the outcome and the stakes.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackDoubleUp.h"
#include "tests/support/ScriptedRandom.h"

using namespace blackjack;

// The limit is how many winning face-down cards may be thrown back, looked up by streak and floor.
// Streak 6 on floor 3 falls in the 5 to 7 row and gives 3, while floors 1 and 2 give 2 there.
TEST(BlackjackDoubleUp, RedrawLimitsByStreakAndFloor) {
    struct Row {
        int fromStreak;
        // Inclusive, like fromStreak, so the rows join without a gap: 4 closes the second row and
        // 5 opens the third. The last row samples up to 40 to show that the limit stays at 10 from
        // streak 12 on.
        int toStreak;
        int floor1;
        int floor2;
        int floor3;
    };
    const Row rows[] = {
        {1, 2, 0, 0, 0}, {3, 4, 0, 1, 2},   {5, 7, 2, 2, 3},
        {8, 9, 3, 3, 4}, {10, 11, 5, 5, 5}, {12, 40, 10, 10, 10},
    };
    for (const Row& row : rows) {
        for (int streak = row.fromStreak; streak <= row.toStreak; ++streak) {
            EXPECT_EQ(doubleUpRedrawLimits(streak, 1), row.floor1) << "streak " << streak;
            EXPECT_EQ(doubleUpRedrawLimits(streak, 2), row.floor2) << "streak " << streak;
            EXPECT_EQ(doubleUpRedrawLimits(streak, 3), row.floor3) << "streak " << streak;
        }
    }
    // Streak 0 lies below the table and gives no redraws, even on the third floor.
    EXPECT_EQ(doubleUpRedrawLimits(0, 3), 0);
}

// The draw goes on while it yields a tie or a win that may still be redrawn, and stops at the
// first loss. Ranks compare by number with the ace as 1, so nothing is higher than a shown king
// and nothing is lower than a shown ace.
TEST(BlackjackDoubleUp, FaceDownDraw) {
    struct Case {
        const char* name;
        bool high;
        int shown;
        // Streak and floor together pick the limit from the table tested above. Streak 3 on floor
        // 3 allows 2, so with a 7 shown and HIGH chosen the 9 and the 10 are thrown back and the
        // 11 stands.
        int streak;
        int floor;
        // The ranks handed out in order. The last one is the card that must stay hidden, so a list
        // also says how far the draw has to run.
        std::vector<int> draws;
        int hidden;
        bool win;
        // Counts wins thrown back, not ties. With 7 shown and the draws 7, 9, 7, 10, both sevens
        // are ties, the 9 is the one redraw and the 10 stands.
        int redraws;
    };
    // clang-format off
    const Case cases[] = {
        {"round 1 stands at the first card", true, 7, 1, 3, {9}, 9, true, 0},
        {"round 2 never redraws", false, 7, 2, 3, {3}, 3, true, 0},
        {"a tie is drawn again, uncounted", true, 7, 1, 1, {7, 7, 2}, 2, false, 0},
        {"round 3 floor 1 never redraws", true, 7, 3, 1, {9}, 9, true, 0},
        {"round 3 floor 2 once", true, 7, 3, 2, {9, 10}, 10, true, 1},
        {"round 3 floor 3 twice", true, 7, 3, 3, {9, 10, 11}, 11, true, 2},
        {"a losing draw stands at once", true, 7, 3, 3, {9, 2}, 2, false, 1},
        {"ties do not use up the redraws", true, 7, 3, 2, {7, 9, 7, 10}, 10, true, 1},
        {"round 5 floor 1 twice", false, 7, 5, 1, {3, 4, 5}, 5, true, 2},
        {"round 12: the eleventh win stands", true, 2, 12, 1,
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 13, true, 10},
        {"round 12: a loss before it ends the draw", true, 2, 12, 2,
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, 1, false, 9},
        {"king up: HIGH always loses", true, 13, 1, 1, {13, 4}, 4, false, 0},
        {"king up: LOW always wins, redrawn into another win", false, 13, 3, 3, {4, 12, 1}, 1,
         true, 2},
        {"ace up: HIGH always wins", true, 1, 1, 1, {1, 2}, 2, true, 0},
        {"ace up: LOW always loses", false, 1, 12, 3, {1, 13}, 13, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        const HiddenDraw draw =
            drawDoubleUpHiddenCard(c.high, c.shown, c.streak, c.floor, random.source());
        EXPECT_EQ(draw.hiddenCard, c.hidden) << c.name;
        EXPECT_EQ(draw.win, c.win) << c.name;
        EXPECT_EQ(draw.redraws, c.redraws) << c.name;
        // An empty script shows that the draw went on to the last rank. Stopping too early would
        // leave some over.
        EXPECT_EQ(random.left(), 0u) << c.name;
        // Redraws and ties must ask for the full range again. Narrowing it to winning or losing
        // ranks could give the same card here but would change the odds.
        for (auto range : random.asked()) EXPECT_EQ(range, std::make_pair(1, 13)) << c.name;
    }
}

// Floors 1 and 2 take a single draw from 1 to 13. Floor 3 follows it with a draw from 1 to 3: on a
// 1 the first card gives way to a new one from 6 to 10, on a 2 it stays. So 13, 1, 6 shows the 6,
// and 13, 2 shows the 13.
TEST(BlackjackDoubleUp, ShownCardIsSometimesAMiddleRankOnFloorThree) {
    struct Case {
        int floor;
        std::vector<int> draws;
        int shown;
        // The ranges requested, in order. Checking them as well as the card catches a right result
        // drawn with the wrong odds.
        std::vector<std::pair<int, int>> asked;
    };
    const Case cases[] = {
        {1, {13}, 13, {{1, 13}}},
        {2, {1}, 1, {{1, 13}}},
        {3, {13, 2}, 13, {{1, 13}, {1, 3}}},
        {3, {13, 1, 6}, 6, {{1, 13}, {1, 3}, {6, 10}}},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(doubleUpShownCard(c.floor, random.source()), c.shown);
        EXPECT_EQ(random.asked(), c.asked);
    }
    ScriptedRandom suit({3});
    EXPECT_EQ(doubleUpSuit(suit.source()), 3);
    EXPECT_EQ(suit.asked()[0], std::make_pair(1, 4));
}

// The picture number is the streak divided by 5 and held at 4, so 20 and 25 share the last
// picture. Streak 0 is also a multiple of five and must still give none, as must a lost round.
TEST(BlackjackDoubleUp, CutInOnWonMultiplesOfFive) {
    struct Case {
        bool win;
        int streak;
        const char* picture;
    };
    const Case cases[] = {
        {true, 5, "hl_cutin1.png"},
        {true, 10, "hl_cutin2.png"},
        {true, 15, "hl_cutin3.png"},
        {true, 20, "hl_cutin4.png"},
        {true, 25, "hl_cutin4.png"},
        {false, 5, ""},
        {true, 4, ""},
        {true, 6, ""},
        {true, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string picture = doubleUpCutIn(c.win, c.streak);
        EXPECT_EQ(picture, c.picture) << c.streak;
        // The result waits half a second longer when there is a cut-in to show.
        EXPECT_FLOAT_EQ(doubleUpResultDelay(!picture.empty()), picture.empty() ? 1.5f : 2.0f);
    }
}

// A win is collected once the stake reaches 100,000,000, so 99,999,999 still plays on. A loss
// leads to the video offer when the retry is unused, the streak is above 1 and a video is ready.
// The three plain losses each lack one of these.
TEST(BlackjackDoubleUp, Outcome) {
    struct Case {
        const char* name;
        bool win;
        int stake;
        bool videoRetry;
        int streak;
        bool videoReady;
        DoubleUpOutcome outcome;
    };
    const Case cases[] = {
        {"won at exactly the cap", true, 100000000, true, 7, true, DoubleUpOutcome::Collect},
        {"won just below", true, 99999999, true, 7, true, DoubleUpOutcome::Continue},
        {"lost in round 1", false, 60000, true, 1, true, DoubleUpOutcome::Lost},
        {"lost in round 2 with a video", false, 120000, true, 2, true, DoubleUpOutcome::VideoOffer},
        {"no video ready", false, 120000, true, 2, false, DoubleUpOutcome::Lost},
        {"offer already answered", false, 120000, false, 3, true, DoubleUpOutcome::Lost},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doubleUpOutcome(c.win, c.stake, c.videoRetry, c.streak, c.videoReady), c.outcome)
            << c.name;
    }
}

TEST(BlackjackDoubleUp, StakesDoubleAndStayInRange) {
    EXPECT_EQ(doubleUpNextStake(30000), 60000);
    // The largest stake that can still continue below the cap doubles without reaching the int
    // limit.
    EXPECT_EQ(doubleUpNextStake(99999999), 199999998);
    // Twice 1,500,000,000 is 3,000,000,000, which does not fit an int, so the result is held at
    // the maximum instead of wrapping to a negative stake.
    EXPECT_EQ(doubleUpNextStake(1500000000), 2147483647);
}
