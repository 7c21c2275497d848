// Pay lines: the marks and rates of a line, the active lines per mode, the best line, the
// win, the slam offer after a chance, the hand-over and the money addition.
#include <gtest/gtest.h>

#include <climits>

#include "casino/slot/SlotPayLines.h"

namespace {

using S = SlotSymbol;

// Symbols a, b and c lie on reels 1, 2 and 3 of the numbered line. The rate multiplies the
// machine's denomination, and nearMiss marks a pair that lacks its third symbol.
struct LineCase {
    int line;
    SlotSymbol a, b, c;
    int mark;
    int rate;
    bool nearMiss;
};

// Cherry counts from reel 1 onward, so Bell, Cherry, Cherry pays nothing. A lone Cherry pays on
// rows 1 to 3 but not on diagonals 4 and 5, which share their reel 1 cell with a row. Replay and
// the two jackpot kinds have rate 0 but a mark of their own, so a win of 0 does not prove that
// nothing formed.
const LineCase kLineCases[] = {
    // Cherry on lines 1 and 4.
    {1, S::Cherry, S::Cherry, S::Cherry, kTagAtariCherry3, 5, false},
    {1, S::Cherry, S::Cherry, S::Bell, kTagAtariCherry2, 3, false},
    {1, S::Cherry, S::Bell, S::Cherry, kTagAtariCherry1, 1, false},
    {1, S::Bell, S::Cherry, S::Cherry, 0, 0, true},
    {4, S::Cherry, S::Cherry, S::Cherry, kTagAtariCherry3, 5, false},
    {4, S::Cherry, S::Cherry, S::Bell, kTagAtariCherry2, 3, false},
    {4, S::Cherry, S::Bell, S::Cherry, 0, 0, true},
    {4, S::Bell, S::Cherry, S::Cherry, 0, 0, true},
    {3, S::Cherry, S::Melon, S::Bar, kTagAtariCherry1, 1, false},
    {5, S::Cherry, S::Melon, S::Bar, 0, 0, false},
    // Three of a kind.
    {2, S::Seven, S::Seven, S::Seven, kTagAtariSeven, 100, false},
    {1, S::Melon, S::Melon, S::Melon, kTagAtariMelon, 20, false},
    {5, S::Bar, S::Bar, S::Bar, kTagAtariBar, 50, false},
    {3, S::Bell, S::Bell, S::Bell, kTagAtariBell, 10, false},
    {1, S::Replay, S::Replay, S::Replay, kTagAtariReplay, 0, false},
    {1, S::Jackpot, S::Jackpot, S::Jackpot, kTagAtariJackpot, 0, false},
    {4, S::JackpotChance, S::JackpotChance, S::JackpotChance, kTagAtariJackpotChance, 0, false},
    // Pairs: reels 1 and 2 are a near miss on line 1 only.
    {1, S::Bell, S::Bell, S::Bar, 0, 0, true},
    {2, S::Bell, S::Bell, S::Bar, 0, 0, false},
    {2, S::Bell, S::Bar, S::Bell, 0, 0, true},
    {5, S::Bar, S::Bell, S::Bell, 0, 0, true},
    {1, S::Bell, S::Bar, S::Melon, 0, 0, false},
    // No symbol forms nothing.
    {1, S::Dummy, S::Dummy, S::Dummy, 0, 0, false},
};

class Line : public ::testing::TestWithParam<LineCase> {};

TEST_P(Line, MarkRateAndNearMiss) {
    const LineCase& c = GetParam();
    LineResult result = SlotPayLines::evaluateLine(c.line, c.a, c.b, c.c);
    EXPECT_EQ(result.mark, c.mark);
    EXPECT_EQ(result.rate, c.rate);
    EXPECT_EQ(result.nearMiss, c.nearMiss);
}

INSTANTIATE_TEST_SUITE_P(SlotRules, Line, ::testing::ValuesIn(kLineCases));

// A window of Bell, Melon and Bar rows that forms nothing, with lines written over it.
class Spin : public ::testing::Test {
protected:
    SlotWindow window;

    void SetUp() override {
        // The table is written as seen on screen, upper row first, hence the index by row and then
        // reel. No row or diagonal holds a pair, and there is no Cherry, so a mark or near miss in
        // a test comes from the symbols it adds.
        const S rows[3][3] = {{S::Melon, S::Bar, S::Bell},
                              {S::Bell, S::Replay, S::Melon},
                              {S::Bar, S::Melon, S::Seven}};
        for (int reel = 0; reel < 3; ++reel) {
            for (int offset = -1; offset <= 1; ++offset) {
                window.set(reel, offset, rows[offset + 1][reel]);
            }
        }
    }
    // Lines count from 1 and kPayLines from 0. Rows and diagonals share cells, so a later call can
    // overwrite part of an earlier line; the three rows never touch one another.
    void putLine(int line, S a, S b, S c) {
        const PayLine& payLine = kPayLines[line - 1];
        window.set(0, payLine.offsets[0], a);
        window.set(1, payLine.offsets[1], b);
        window.set(2, payLine.offsets[2], c);
    }
};

TEST_F(Spin, TheEmptyWindowFormsNothing) {
    // After the line mode and the denomination come two flags: whether this is the slam re-spin,
    // and whether a chance came this spin. The chance is on here, so the unset slam flag shows
    // that the base window has no near miss.
    SpinResult result = SlotPayLines::evaluate(window, 3, 100, false, true);
    EXPECT_FALSE(result.anyMark);
    EXPECT_FALSE(result.slamFlag);
    EXPECT_EQ(result.win, 0);
    EXPECT_EQ(result.handOver, SpinHandOver::None);
}

TEST_F(Spin, OneLineModePlaysTheCentreRowOnly) {
    putLine(2, S::Seven, S::Seven, S::Seven);
    SpinResult result = SlotPayLines::evaluate(window, 1, 1000, false, false);
    EXPECT_EQ(result.win, 0);
    EXPECT_EQ(result.lines[1].mark, 0);  // an inactive line keeps 0
    result = SlotPayLines::evaluate(window, 2, 1000, false, false);
    EXPECT_EQ(result.win, 100000);
}

TEST_F(Spin, BellsOnLineOneAndALoneCherryPayElevenTimes) {
    putLine(1, S::Bell, S::Bell, S::Bell);
    // The lines add up: Bell pays 10 and the Cherry 1, times 1000. The Cherry's corner also starts
    // a diagonal, and paying it there too would give 12000.
    window.set(0, 1, S::Cherry);  // reel 1 of line 2
    SpinResult result = SlotPayLines::evaluate(window, 3, 1000, false, false);
    EXPECT_EQ(result.win, 11000);
    EXPECT_EQ(result.bestLine, 1);
    EXPECT_EQ(result.bestMark, kTagAtariBell);
    EXPECT_STREQ(SlotPayLines::winSound(result.bestMark), "jyaan2.mp3");
    EXPECT_TRUE(SlotPayLines::drawsHitBar(kTagAtariBell));
    EXPECT_FALSE(SlotPayLines::drawsHitBar(result.lines[1].mark));
}

TEST_F(Spin, SevensOnADiagonalAreTheBigWin) {
    putLine(4, S::Seven, S::Seven, S::Seven);
    SpinResult result = SlotPayLines::evaluate(window, 3, 1000, false, false);
    EXPECT_EQ(result.win, 100000);
    EXPECT_EQ(result.bestLine, 4);
    EXPECT_TRUE(SlotPayLines::isBigWin(result.bestMark));
    EXPECT_STREQ(SlotPayLines::winSound(result.bestMark), "fanfare.mp3");
    EXPECT_STREQ(SlotPayLines::markName(result.bestMark), "kTagAtariSeven");
}

TEST_F(Spin, ALaterLineMustPayStrictlyMoreToBeBest) {
    putLine(2, S::Bell, S::Bell, S::Bell);
    putLine(3, S::Bell, S::Bell, S::Bell);
    // Both rows pay 10 x 100 and both count towards the win, but the tie leaves the earlier line
    // as the best one.
    SpinResult result = SlotPayLines::evaluate(window, 2, 100, false, false);
    EXPECT_EQ(result.bestLine, 2);
    EXPECT_EQ(result.win, 2000);
}

TEST_F(Spin, ReplayPaysNothingAndSpinsAgain) {
    putLine(3, S::Replay, S::Replay, S::Replay);
    SpinResult result = SlotPayLines::evaluate(window, 3, 1000, false, false);
    EXPECT_EQ(result.win, 0);
    // anyMark is what tells this spin from a losing one, as the win is 0 in both.
    EXPECT_TRUE(result.anyMark);
    EXPECT_EQ(result.handOver, SpinHandOver::Replay);
    EXPECT_STREQ(SlotPayLines::winSound(kTagAtariReplay), "");
    EXPECT_STREQ(SlotPayLines::markName(kTagAtariReplay), "Unknown");
}

TEST_F(Spin, JackpotWithReplayStartsTheChanceAndNoFreeSpin) {
    putLine(2, S::Replay, S::Replay, S::Replay);
    putLine(3, S::Jackpot, S::Jackpot, S::Jackpot);
    EXPECT_EQ(SlotPayLines::evaluate(window, 3, 100, false, false).handOver,
              SpinHandOver::JackpotChance);
    putLine(3, S::JackpotChance, S::JackpotChance, S::JackpotChance);
    EXPECT_EQ(SlotPayLines::evaluate(window, 3, 100, false, false).handOver, SpinHandOver::Jackpot);
    putLine(2, S::Jackpot, S::Jackpot, S::Jackpot);
    EXPECT_EQ(SlotPayLines::evaluate(window, 3, 100, false, false).handOver,
              SpinHandOver::JackpotChance);
}

TEST_F(Spin, ANearMissAfterAChanceOffersTheSlam) {
    // Reels 1 and 3 match around a Bar, which makes the near miss.
    putLine(1, S::Bell, S::Bar, S::Bell);
    SpinResult result = SlotPayLines::evaluate(window, 1, 100, false, true);
    EXPECT_TRUE(result.slamFlag);
    EXPECT_TRUE(result.offersSlam());
    EXPECT_EQ(result.win, 0);
    // No chance this spin: no slam.
    EXPECT_FALSE(SlotPayLines::evaluate(window, 1, 100, false, false).offersSlam());
    // A lone Cherry on reel 1 of an active row pays 1 and prevents it.
    window.set(0, -1, S::Cherry);
    result = SlotPayLines::evaluate(window, 2, 100, false, true);
    EXPECT_TRUE(result.slamFlag);
    EXPECT_FALSE(result.offersSlam());
    EXPECT_EQ(result.win, 100);
}

TEST_F(Spin, DuringTheSlamReSpinNoNearMissCountsAndATripleClosesIt) {
    putLine(1, S::Bell, S::Bar, S::Bell);
    // This window set the flag in an ordinary spin. In the re-spin it must not, or one slam could
    // lead to the next.
    SpinResult result = SlotPayLines::evaluate(window, 1, 100, true, true);
    EXPECT_FALSE(result.slamFlag);
    EXPECT_FALSE(result.closesSlam);
    putLine(1, S::Bar, S::Bar, S::Bar);
    result = SlotPayLines::evaluate(window, 1, 100, true, false);
    EXPECT_TRUE(result.closesSlam);
    EXPECT_EQ(result.win, 5000);
    // A pair is no three of a kind: the slam game stays open.
    putLine(1, S::Cherry, S::Cherry, S::Bell);
    // Two Cherries do pay 3 times, so a win alone is not what closes the slam.
    EXPECT_FALSE(SlotPayLines::evaluate(window, 1, 100, true, false).closesSlam);
}

TEST_F(Spin, TheWinIsOnTheDenominationNotTheStake) {
    putLine(1, S::Melon, S::Melon, S::Melon);
    // Melon pays 20 x 50000 = 1,000,000. Playing five lines instead of one leaves the win
    // unchanged, since the other lines form nothing.
    EXPECT_EQ(SlotPayLines::evaluate(window, 1, 50000, false, false).win, 1000000);
    EXPECT_EQ(SlotPayLines::evaluate(window, 3, 50000, false, false).win, 1000000);
}

TEST(SlotMoney, AWinHoldsTheMoneyAtTheIntMaximum) {
    // Money 2,140,000,000 plus 10,000,000 once became 2,000,000,000, less than before.
    EXPECT_EQ(SlotPayLines::moneyAfterWin(2140000000, 10000000), INT_MAX);
    // The sum of two maxima does not fit an int, so the limit has to be applied without adding in
    // int first. The next case lands exactly on the maximum, and the last stays below it and is
    // paid in full.
    EXPECT_EQ(SlotPayLines::moneyAfterWin(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(SlotPayLines::moneyAfterWin(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(SlotPayLines::moneyAfterWin(1000, 25000000), 25001000);
}

// The sounds come in groups: Melon and Bar share the trumpet, while the Cherry marks share the
// lower sound with Bell. They are C strings, so EXPECT_STREQ is needed to compare text rather than
// addresses.
TEST(SlotSounds, BestLineSoundByMark) {
    EXPECT_STREQ(SlotPayLines::winSound(kTagAtariMelon), "trumpet1.mp3");
    EXPECT_STREQ(SlotPayLines::winSound(kTagAtariBar), "trumpet1.mp3");
    EXPECT_STREQ(SlotPayLines::winSound(kTagAtariCherry1), "jyaan2.mp3");
    EXPECT_STREQ(SlotPayLines::winSound(kTagAtariCherry3), "jyaan2.mp3");
    EXPECT_STREQ(SlotPayLines::winSound(0), "");
    EXPECT_STREQ(SlotPayLines::winSound(kTagAtariJackpot), "");
}

}  // namespace
