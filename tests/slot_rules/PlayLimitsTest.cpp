// The limits of a visit: machine and stake, line modes, the start button's checks in order
// (item tutorial, free spin, money, store), uploads, leaving, and the modes' count-down.
#include <gtest/gtest.h>

#include "casino/slot/SlotPlayLimits.h"

namespace {

TEST(SlotMachine, UnknownStoredValuesPlayAsTheHundredYenMachine) {
    // An absent "slot_no" (0) once left a denomination of 0 that paid every win 0.
    const int cases[][2] = {{100, 100},     {1000, 1000}, {5000, 5000}, {10000, 10000},
                            {50000, 50000}, {0, 100},     {-1, 100},    {500, 100}};
    // Each pair is a stored value and the expected result. 500 lies between two machines and still
    // gives 100, so the lookup matches exact values and does not round.
    for (const auto& c : cases) {
        EXPECT_EQ(SlotPlayLimits::denominationOf(c[0]), c[1]) << c[0];
        // The bet has to fall back in the same way as the denomination, or a bad stored value
        // could spin for nothing or for a negative amount.
        EXPECT_EQ(SlotPlayLimits::betOf(c[0]), c[1]) << c[0];
    }
}

TEST(SlotMachine, LineModesCycleAndSetTheStake) {
    EXPECT_EQ(SlotPlayLimits::nextLineMode(1), 2);
    EXPECT_EQ(SlotPlayLimits::nextLineMode(2), 3);
    // The cycle wraps to 1, not 0, because the mode multiplies the bet: 50000 in mode 3 costs
    // 150000, and a mode of 0 would cost nothing.
    EXPECT_EQ(SlotPlayLimits::nextLineMode(3), 1);
    EXPECT_EQ(SlotPlayLimits::stakeOf(1000, 1), 1000);
    EXPECT_EQ(SlotPlayLimits::stakeOf(1000, 2), 2000);
    EXPECT_EQ(SlotPlayLimits::stakeOf(50000, 3), 150000);
}

TEST(SlotStart, LockedWhileSpinningOrInTheTutorial) {
    EXPECT_TRUE(SlotPlayLimits::isStartLocked(true, false));
    EXPECT_TRUE(SlotPlayLimits::isStartLocked(false, true));
    EXPECT_FALSE(SlotPlayLimits::isStartLocked(false, false));
}

// A player at the 1000 machine on three lines, tutorials seen, money for a few spins.
class StartPressTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes to this do not leak. Fields that
    // SetUp leaves alone keep the defaults of StartPress, which the tests take to be zero or
    // false.
    StartPress press;
    void SetUp() override {
        press.itemTutorialSeen = true;
        press.money = 10000;
        press.bet = 1000;
        // Line mode 2 doubles the bet, so a paid spin costs 2000 and the 10000 above covers five.
        press.lineMode = 2;
    }
    // Deciding leaves the press as it was. A test that wants the state after a spin has to set the
    // new money or count itself.
    StartDecision decide() const { return SlotPlayLimits::decideStart(press); }
};

TEST_F(StartPressTest, APaidSpinTakesTheStakeAndTheFirstSpendsTheAction) {
    StartDecision d = decide();
    EXPECT_EQ(d.action, StartAction::PaidSpin);
    EXPECT_EQ(d.cost, 2000);
    EXPECT_EQ(d.money, 8000);
    EXPECT_EQ(d.playCount, 1);
    EXPECT_TRUE(d.spendsAction);
    EXPECT_EQ(d.upload, 0);
    // Only this flag changes, so the second decision shows that the action depends on it and not
    // on the play count, which is still 0.
    press.isPlayed = true;
    EXPECT_FALSE(decide().spendsAction);
}

TEST_F(StartPressTest, ExactMoneySpinsAndOneYenLessIsShort) {
    press.money = 2000;
    StartDecision d = decide();
    EXPECT_EQ(d.action, StartAction::PaidSpin);
    EXPECT_EQ(d.money, 0);
    // A refused press hands back the money and the play count as they came in, so a caller can
    // store the result without checking the action first.
    press.money = 1999;
    d = decide();
    EXPECT_EQ(d.action, StartAction::MoneyShort);
    EXPECT_EQ(d.money, 1999);
    EXPECT_EQ(d.playCount, 0);
    EXPECT_FALSE(d.spendsAction);
}

TEST_F(StartPressTest, ShortInAModeWithAVideoReadyOffersFreePlays) {
    press.money = 0;
    press.adMovieReady = true;
    EXPECT_EQ(decide().action, StartAction::MoneyShort);  // no mode
    // Either mode is enough for the offer, so each is tried with the other at 0. The offer needs
    // three things together: short money, a running mode and a ready video.
    press.feverCount = 4;
    EXPECT_EQ(decide().action, StartAction::VideoOffer);
    press.feverCount = 0;
    press.chanceCount = 2;
    EXPECT_EQ(decide().action, StartAction::VideoOffer);
    press.adMovieReady = false;
    EXPECT_EQ(decide().action, StartAction::MoneyShort);
}

TEST_F(StartPressTest, EveryFifthPaidSpinUploadsFiveStakes) {
    // Each pair is the count before the press and the expected upload. The spin being started is
    // included: a count of 4 makes this the fifth, and five stakes of 2000 give 10000.
    const int uploads[][2] = {{3, 0}, {4, 10000}, {5, 0}, {9, 10000}, {14, 10000}, {15, 0}};
    for (const auto& c : uploads) {
        press.playCount = c[0];
        EXPECT_EQ(decide().upload, c[1]) << "after " << c[0] << " paid spins";
    }
}

TEST_F(StartPressTest, TheFiftyFirstPaidPressClosesTheStoreOutsideChanceMode) {
    // The limit looks at the count before the press, so 49 still lets the fiftieth spin through
    // and 50 refuses the next.
    press.playCount = 49;
    EXPECT_EQ(decide().action, StartAction::PaidSpin);
    press.playCount = 50;
    StartDecision d = decide();
    EXPECT_EQ(d.action, StartAction::StoreClosed);
    EXPECT_EQ(d.money, 10000);
    press.feverCount = 3;
    EXPECT_EQ(decide().action, StartAction::StoreClosed);  // fever is no exception
    press.feverCount = 0;
    press.chanceCount = 3;
    d = decide();
    EXPECT_EQ(d.action, StartAction::PaidSpin);
    EXPECT_EQ(d.playCount, 51);
    // Money is tested first: short money shows its message even with the store closed.
    press.chanceCount = 0;
    press.money = 0;
    EXPECT_EQ(decide().action, StartAction::MoneyShort);
}

TEST_F(StartPressTest, AFreeSpinTakesNothingAndCountsNothing) {
    // No money and a count of 50 would each stop a paid press, so a free spin here proves that it
    // is decided before both checks.
    press.freePlay = 3;
    press.money = 0;
    press.playCount = 50;
    StartDecision d = decide();
    EXPECT_EQ(d.action, StartAction::FreeSpin);
    EXPECT_EQ(d.freePlay, 2);
    EXPECT_EQ(d.money, 0);
    EXPECT_EQ(d.playCount, 50);
    EXPECT_EQ(d.upload, 0);
    EXPECT_TRUE(d.spendsAction);  // the visit's first spin, free or paid
}

TEST_F(StartPressTest, TheItemTutorialComesAfterFivePaidSpinsBeforeAllElse) {
    press.itemTutorialSeen = false;
    press.playCount = 4;
    EXPECT_EQ(decide().action, StartAction::PaidSpin);
    // Free spins and empty money are set as well, to show that the tutorial wins over both and
    // uses up neither.
    press.playCount = 5;
    press.freePlay = 2;
    press.money = 0;
    StartDecision d = decide();
    EXPECT_EQ(d.action, StartAction::ItemTutorial);
    EXPECT_EQ(d.freePlay, 2);
    EXPECT_EQ(d.money, 0);
    // A running mode holds the tutorial back, and the press falls through to the next check, which
    // finds the two free spins still there.
    press.chanceCount = 1;  // not in a mode
    EXPECT_EQ(decide().action, StartAction::FreeSpin);
}

TEST(SlotStart, TheItemTutorialGivesItem203ToAPlayerWithoutOne) {
    EXPECT_EQ(SlotPlayLimits::itemTutorialStock(0), 1);
    // A negative stock is raised to 1 like an empty one, while a stock of 3 is not topped up.
    EXPECT_EQ(SlotPlayLimits::itemTutorialStock(-2), 1);
    EXPECT_EQ(SlotPlayLimits::itemTutorialStock(3), 3);
}

TEST(SlotLeave, InterstitialOnlyAfterASpinWithTutorial28Seen) {
    EXPECT_TRUE(SlotPlayLimits::showsInterstitialOnLeave(true, 1));
    EXPECT_FALSE(SlotPlayLimits::showsInterstitialOnLeave(false, 1));
    EXPECT_FALSE(SlotPlayLimits::showsInterstitialOnLeave(true, 0));
}

// One row of the table: the counts before the spin, then what the countdown should return. Whether
// a mode was counted is not stored, as the test derives it from the starting counts.
struct CountdownCase {
    int fever, chance, playCount;
    int feverAfter, chanceAfter;
    // The item bar needs both modes over and a play count below 50.
    bool feverEnded, modesOver, itemBar;
};

// A count of 0 stays at 0 and does not report an ended fever. In the row 1, 3, 3 both modes drop
// in the same spin: fever ends at 0 but chance still has 2, so the modes are not over and the bar
// stays hidden.
const CountdownCase kCountdownCases[] = {
    {0, 0, 10, 0, 0, false, true, true},  {0, 0, 49, 0, 0, false, true, true},
    {0, 0, 50, 0, 0, false, true, false}, {10, 0, 3, 9, 0, false, false, false},
    {1, 0, 3, 0, 0, true, true, true},    {0, 1, 3, 0, 0, false, true, true},
    {1, 3, 3, 0, 2, true, false, false},  {0, 5, 60, 0, 4, false, false, false},
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ModesCountOneSpinDown) {
    const CountdownCase& c = GetParam();
    ModeCountdown d = SlotPlayLimits::countDownModes(c.fever, c.chance, c.playCount);
    EXPECT_EQ(d.feverCount, c.feverAfter);
    EXPECT_EQ(d.chanceCount, c.chanceAfter);
    EXPECT_EQ(d.feverCounted, c.fever > 0);
    EXPECT_EQ(d.chanceCounted, c.chance > 0);
    EXPECT_EQ(d.feverEnded, c.feverEnded);
    EXPECT_EQ(d.modesOver, c.modesOver);
    EXPECT_EQ(d.showsItemBar, c.itemBar);
}

INSTANTIATE_TEST_SUITE_P(SlotRules, Countdown, ::testing::ValuesIn(kCountdownCases));

}  // namespace
