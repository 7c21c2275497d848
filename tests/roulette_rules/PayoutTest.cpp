// Stakes, payouts and the money after a win, held to the int range.
#include <gtest/gtest.h>

#include <climits>

#include "casino/roulette/RouletteGauge.h"
#include "casino/roulette/RoulettePayout.h"

using namespace RouletteRules;

TEST(Payout, AmountAndShownRate) {
    struct Case {
        int rate;
        int chipValue;
        int chipNum;
        int item;
        int amount;
        int shown;
    };
    const Case cases[] = {
        {18, 50000, 50, kItemDoublePayout, 90000000, 36},  // the largest win
        {18, 50000, 50, 0, 45000000, 18},
        {2, 500, 1, 0, 1000, 2},
        {2, 500, 10, kItemWidenDouble, 10000, 2},  // a gauge item pays nothing more
        {6, 5000, 12, 0, 360000, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(payoutAmount(c.rate, c.chipValue, c.chipNum, c.item), c.amount) << c.amount;
        EXPECT_EQ(shownRate(c.rate, c.item), c.shown) << c.amount;
    }
    EXPECT_EQ(payoutAmount(18, INT_MAX, 50, kItemDoublePayout), INT_MAX) << "held, not wrapped";
    EXPECT_EQ(stakeOf(5000, 12), 60000);
}

// A 32-bit sum past the int maximum turned negative, which the money store drops.
TEST(Payout, MoneyIsHeldAtTheIntMaximum) {
    struct Case {
        int money;
        int payout;
        int after;
    };
    const Case cases[] = {
        {30000, 1000, 31000},
        {2100000000, 90000000, INT_MAX},
        {INT_MAX - 1000, 1000, INT_MAX},
        {INT_MAX - 999, 1000, INT_MAX},
        {INT_MAX, 0, INT_MAX},
        {0, 90000000, 90000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moneyAfterPayout(c.money, c.payout), c.after) << c.money << " + " << c.payout;
    }
}
