// Hand totals, the natural, HIT at 21, floor locks and the floors' bets.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackRules.h"

using namespace blackjack;

// A single ace is raised from 1 to 11 when the total stays within 21. {1, 1, 9} becomes 11 + 1 + 9
// = 21, but {1, 1, 10} would reach 22 and so stays at 12. An empty hand totals 0.
TEST(BlackjackTotal, CountsFacesAsTenAndAcesAsElevenWhileTheyFit) {
    struct Case {
        Hand hand;
        int total;
    };
    const Case cases[] = {
        {{}, 0},
        {{2, 3}, 5},
        {{10, 11, 12}, 30},
        {{13, 1}, 21},     // king and ace
        {{1, 6}, 17},      // soft 17
        {{1, 6, 10}, 17},  // the ace falls back to 1
        {{1, 1}, 12},      // only one ace can be 11
        {{1, 1, 1, 1}, 14},
        {{1, 1, 9}, 21},
        {{1, 1, 10}, 12},
        {{1, 10, 1, 9}, 21},
        {{5, 5, 1}, 21},  // soft 21 in three cards
        {{9, 8, 7}, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getTotal(c.hand), c.total) << ::testing::PrintToString(c.hand);
    }
}

// Both conditions count: a total of 21 and exactly two cards.
TEST(BlackjackTotal, NaturalIsTwentyOneInTwoCardsOnly) {
    EXPECT_TRUE(isNatural({1, 13}));
    EXPECT_TRUE(isNatural({10, 1}));
    EXPECT_FALSE(isNatural({5, 5, 1})) << "three-card 21";
    EXPECT_FALSE(isNatural({7, 7, 7}));
    EXPECT_FALSE(isNatural({10, 10}));
    EXPECT_FALSE(isNatural({1}));
}

// A hit is refused at exactly 21, however it was reached. A bust hand of 25 is not refused, so
// isHitRefused cannot stand in for isBust.
TEST(BlackjackTotal, BustAndHitRefusal) {
    EXPECT_TRUE(isBust({10, 10, 2}));
    EXPECT_FALSE(isBust({1, 10, 10}));
    EXPECT_TRUE(isHitRefused({1, 10})) << "a natural";
    EXPECT_TRUE(isHitRefused({7, 7, 7}));
    EXPECT_TRUE(isHitRefused({1, 1, 9})) << "soft 21";
    EXPECT_FALSE(isHitRefused({10, 10}));
    EXPECT_FALSE(isHitRefused({10, 10, 5}));
}

// The rows sit on both sides of each threshold: 1 and 2 clears for floor 2, 4 and 5 for floor 3.
// Floor 1 is open from the start.
TEST(BlackjackFloors, OpenByClearCount) {
    struct Case {
        int clears;
        bool floor2;
        bool floor3;
    };
    const Case cases[] = {
        {0, false, false}, {1, false, false}, {2, true, false},
        {4, true, false},  {5, true, true},   {9, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(isFloorOpen(1, c.clears)) << c.clears;
        EXPECT_EQ(isFloorOpen(2, c.clears), c.floor2) << c.clears;
        EXPECT_EQ(isFloorOpen(3, c.clears), c.floor3) << c.clears;
    }
    EXPECT_EQ(floorUnlockClearCount(2), 2);
    EXPECT_EQ(floorUnlockClearCount(3), 5);
}

// Floor numbers outside 1 to 3, here 0 and 4, fall back to the bets of floor 1.
TEST(BlackjackFloors, EachFloorHasTwoBets) {
    struct Case {
        int floor;
        int smaller;
        int larger;
    };
    const Case cases[] = {
        {1, 100, 500}, {2, 1000, 5000}, {3, 10000, 50000}, {0, 100, 500}, {4, 100, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(betOptions(c.floor).smaller, c.smaller) << c.floor;
        EXPECT_EQ(betOptions(c.floor).larger, c.larger) << c.floor;
    }
}
