// Computer players' areas, the player's stacks and loose chips, and the payout piles.
#include <gtest/gtest.h>

#include <set>

#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteChips.h"

using namespace RouletteRules;

// Checks the arithmetic that turns bets and payouts into chips on the table, with no nodes or
// timers involved. A computer player's draw becomes an area beside the player's own, and a chip
// count becomes a list of drops, each with a tag, a resting place, a depth and a delay. Full
// stacks or piles come first and the remainder lies loose, either on the first stack or on the
// bare area. The order in the lists matters, since the last chip decides when the game goes on.
TEST(WipeBetArea, DrawsMapToAreas) {
    struct Case {
        int draw;
        int player;
        int area;
    };
    // Draws 1 to 18 are the numbers themselves, 19 to 24 become 21 to 26, 25 to 27 become 31 to
    // 33, and 28 and 29 become 41 and 42. On the player's area the first of a kind steps up and
    // the last steps down, which keeps the bet within its kind.
    const Case cases[] = {
        {1, 5, 1},
        {18, 5, 18},
        {19, 5, 21},
        {24, 5, 26},
        {25, 5, 31},
        {27, 5, 33},
        {28, 5, 41},
        {29, 5, 42},
        // the player's own area passes to its neighbour
        {18, 18, 17},
        {24, 26, 25},
        {29, 42, 41},
        {19, 21, 22},
        {1, 1, 2},
        {27, 33, 32},
        {25, 31, 32},
        {28, 41, 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wipeBetArea(c.draw, c.player), c.area) << c.draw << " beside " << c.player;
    }
    // One past the last valid draw gives no area instead of running on into unused codes.
    EXPECT_EQ(wipeBetArea(30, 5), kNoArea);
}

TEST(WipeBetArea, NeverThePlayersAreaAlwaysTheSameKind) {
    const int areas[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                         16, 17, 18, 21, 22, 23, 24, 25, 26, 31, 32, 33, 41, 42};
    for (int player : areas) {
        std::set<int> seen;
        for (int draw = kWipeAreaDrawMin; draw <= kWipeAreaDrawMax; ++draw) {
            int area = wipeBetArea(draw, player);
            // Player area 0 matches no draw, so this gives the plain mapping to compare the kind
            // with.
            int drawn = wipeBetArea(draw, 0);
            EXPECT_NE(area, player) << draw;
            EXPECT_EQ(areaKindOf(area), areaKindOf(drawn)) << draw;
            seen.insert(area);
        }
        // There are 29 areas and as many draws. The draw that would hit the player's area doubles
        // up on a neighbour, which leaves 28 different results.
        EXPECT_EQ(seen.size(), 28u) << "every other area can be drawn, beside " << player;
    }
}

TEST(PlayerChips, TenChipsMakeOneStack) {
    PlayerChips bet = playerChips(10, {100, 200});
    ASSERT_EQ(bet.chips.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const ChipDrop& chip = bet.chips[k];
        // Within a stack the tag grows by 10 for each chip, and the units digit is left for the
        // number of the stack. The whole stack shares one delay and one depth, taken from its base
        // and not from the height of the chip.
        EXPECT_EQ(chip.tag, 2000 + 10 * k);
        EXPECT_FLOAT_EQ(chip.rest.x, 100);
        EXPECT_FLOAT_EQ(chip.rest.y, 200 + 4 * k);
        EXPECT_EQ(chip.z, 100);
        EXPECT_FLOAT_EQ(chip.delay, 0.4f);
    }
    EXPECT_EQ(bet.chips.back().tag, 2090) << "the top chip ends the bet";
    EXPECT_FLOAT_EQ(bet.pauseAfterLast, 0) << "the computer bets follow at once";
    EXPECT_EQ(playerBaseTag(10), 2000);
}

TEST(PlayerChips, TwentyFiveChipsStackTwiceWithFiveOnTop) {
    PlayerChips bet = playerChips(25, {100, 200});
    ASSERT_EQ(bet.chips.size(), 25u);
    const ChipDrop& stack1 = bet.chips[10];
    EXPECT_EQ(stack1.tag, 2001);
    EXPECT_FLOAT_EQ(stack1.rest.x, 80);
    EXPECT_FLOAT_EQ(stack1.rest.y, 190);
    // Depth is 300 minus the base height: 300 - 190 = 110 against 100 for stack 0.
    EXPECT_EQ(stack1.z, 110) << "the lower stack is drawn in front";
    EXPECT_FLOAT_EQ(stack1.delay, 0.6f);
    // Chip 19 is the tenth of stack 1, so its tag is 2000 + 10 * 9 + 1.
    EXPECT_EQ(bet.chips[19].tag, 2091);
    for (int j = 0; j < 5; ++j) {
        const ChipDrop& loose = bet.chips[20 + j];
        EXPECT_EQ(loose.tag, 2100 + j);
        EXPECT_FLOAT_EQ(loose.rest.x, 100);
        EXPECT_FLOAT_EQ(loose.rest.y, 200 + 4 * (10 + j)) << "on top of stack 0";
        EXPECT_EQ(loose.z, 100);
        // The loose chips begin together with the last stack, and the fifth follows at 0.6 + 4 *
        // 0.06 = 0.84 s.
        EXPECT_FLOAT_EQ(loose.delay, 0.6f + 0.06f * j);
    }
    EXPECT_FLOAT_EQ(bet.pauseAfterLast, 0.4f);
}

TEST(PlayerChips, SevenChipsLieLoose) {
    PlayerChips bet = playerChips(7, {100, 200});
    ASSERT_EQ(bet.chips.size(), 7u);
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(bet.chips[j].tag, 2100 + j);
        EXPECT_FLOAT_EQ(bet.chips[j].rest.y, 200 + 4 * j);
        // With no stack to wait for, the first loose chip drops at once.
        EXPECT_FLOAT_EQ(bet.chips[j].delay, 0.06f * j);
    }
    // The base tag names the bottom chip of the bet, which is a loose one when there are fewer
    // than ten chips and otherwise that of stack 0.
    EXPECT_EQ(playerBaseTag(7), 2100);
    EXPECT_EQ(playerChipTags(7), (std::vector<int>{2100, 2101, 2102, 2103, 2104, 2105, 2106}));
}

TEST(PlayerChips, FiftyChipsUseAllFiveStacks) {
    PlayerChips bet = playerChips(50, {0, 0});
    ASSERT_EQ(bet.chips.size(), 50u);
    const float dx[] = {0, -20, 20, -10, 30};
    const float dy[] = {0, -10, -10, 5, 5};
    for (int s = 0; s < 5; ++s) {
        // Every tenth entry is the bottom chip of a stack, so its resting place shows the offset
        // of that stack without any added height.
        EXPECT_EQ(bet.chips[10 * s].tag, 2000 + s);
        EXPECT_FLOAT_EQ(bet.chips[10 * s].rest.x, dx[s]);
        EXPECT_FLOAT_EQ(bet.chips[10 * s].rest.y, dy[s]);
        EXPECT_FLOAT_EQ(bet.chips[10 * s].delay, 0.4f + 0.2f * s);
    }
    // No chips give an empty list, so a caller must not take its last element unchecked.
    EXPECT_TRUE(playerChips(0, {0, 0}).chips.empty());
}

TEST(WipeBetChips, TagsAndDrops) {
    auto chips = wipeBetChips(2, 3, {50, 60});
    ASSERT_EQ(chips.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        // Each computer player has a block of 1,000 tags from 3000 on, so player 2 starts at 5000,
        // clear of the player's own tags in the 2000s.
        EXPECT_EQ(chips[j].tag, 5000 + j);
        EXPECT_FLOAT_EQ(chips[j].rest.y, 60 + 4 * j);
        EXPECT_EQ(chips[j].z, 240);
        EXPECT_FLOAT_EQ(chips[j].delay, 0.1f + 0.06f * j);
    }
    EXPECT_EQ(wipeChipTag(0, 0), 3000);
    EXPECT_EQ(wipeChipTag(1, 9), 4009);
}

TEST(PayoutChips, PilesAndLooseChips) {
    struct Case {
        Bettor bettor;
        int payout;
        size_t piles;  // full piles
        size_t loose;
    };
    // A bet of 50 chips at 18 times pays 900, six piles of 150, and a computer's ten chips at most
    // 180, six piles of 30. Six pile places are therefore enough for both.
    const Case cases[] = {
        {Bettor::Player, 900, 6, 0},                                  // 50 chips on a number
        {Bettor::Player, 20, 0, 20},                                  // 10 chips on red
        {Bettor::Player, 151, 1, 1},  {Bettor::Computer, 180, 6, 0},  // 10 chips on a number
        {Bettor::Computer, 9, 0, 9},                                  // 3 chips on a row
        {Bettor::Computer, 31, 1, 1}, {Bettor::Player, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PayoutChips chips = payoutChips(c.bettor, c.payout, {0, 0});
        size_t pileSize = c.bettor == Bettor::Player ? 150 : 30;
        EXPECT_EQ(chips.piles.size(), c.piles * pileSize) << c.payout;
        EXPECT_EQ(chips.loose.size(), c.loose) << c.payout;
    }
}

TEST(PayoutChips, PileOffsetsTimesAndDepths) {
    PayoutChips chips = payoutChips(Bettor::Player, 900, {100, 200});
    const engine::Vec2 offsets[] = {{0, 0}, {-20, -10}, {20, -10}, {-10, 5}, {30, 5}, {5, 10}};
    for (int s = 0; s < 6; ++s) {
        // A pile fills 150 entries from bottom to top, so pile s starts at 150 * s and ends 149
        // places later, 596 units higher.
        const ChipDrop& bottom = chips.piles[150 * s];
        const ChipDrop& top = chips.piles[150 * s + 149];
        EXPECT_FLOAT_EQ(bottom.rest.x, 100 + offsets[s].x) << s;
        EXPECT_FLOAT_EQ(bottom.rest.y, 200 + offsets[s].y) << s;
        EXPECT_FLOAT_EQ(top.rest.y, 200 + offsets[s].y + 4 * 149) << s;
        // Depth again follows the base of the pile: the offset -10 gives 110, in front of the
        // first pile at 100, and the offset 10 gives 90, behind it.
        EXPECT_EQ(bottom.z, int(300 - (200 + offsets[s].y))) << s;
        EXPECT_FLOAT_EQ(top.delay, 1.2f + 0.2f * s) << s;
    }
}

TEST(PayoutChips, LooseChipTimesByBettor) {
    PayoutChips player = payoutChips(Bettor::Player, 20, {100, 200});
    for (int j = 0; j < 19; ++j) EXPECT_FLOAT_EQ(player.loose[j].delay, 2.0f) << j;
    // The player's last chip is held back by 0.8 s and has to stay last in the list.
    EXPECT_FLOAT_EQ(player.loose[19].delay, 2.8f) << "the last opens the popup";
    EXPECT_FLOAT_EQ(player.loose[19].rest.y, 200 + 4 * 19);
    EXPECT_EQ(player.loose[19].z, 100);

    PayoutChips computer = payoutChips(Bettor::Computer, 9, {100, 200});
    // A computer's loose chips drop one by one instead, the ninth at 2.0 + 8 * 0.06 = 2.48 s, with
    // no extra wait at the end.
    for (int j = 0; j < 9; ++j) EXPECT_FLOAT_EQ(computer.loose[j].delay, 2.0f + 0.06f * j) << j;

    PayoutChips onTop = payoutChips(Bettor::Computer, 31, {100, 200});
    // Payout 31 fills one pile of 30, so the single loose chip rests at height index 30, that is
    // 120 units above the base.
    EXPECT_FLOAT_EQ(onTop.loose[0].rest.y, 200 + 4 * 30) << "loose chips top pile 0";
}
