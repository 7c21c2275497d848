// Strip builds: the symbol counts of each machine and mode, beginners' luck by play count,
// Replay for Jackpot without a pool, the chance cell, the shuffle and its generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "casino/slot/SlotReelStrip.h"
#include "state/Util.h"
#include "tests/support/ScriptedRandom.h"

namespace {

constexpr int kPool = 50000;

// Shuffle draws that leave a strip in its order: cell n swaps with itself.
std::vector<int> keptOrder() {
    std::vector<int> draws;
    for (int n = 0; n < kReelLength; ++n) draws.push_back(n);
    return draws;
}

// The draws of a three-reel build: per reel the chance cell, if given, then its shuffle.
std::vector<int> buildDraws(std::vector<int> chanceCells = {}) {
    std::vector<int> draws;
    for (int reel = 0; reel < 3; ++reel) {
        if (!chanceCells.empty()) draws.push_back(chanceCells[reel]);
        for (int n : keptOrder()) draws.push_back(n);
    }
    return draws;
}

// Counts in the order Seven, Cherry, Melon, Bell, Bar, Replay, Jackpot, JackpotChance.
using Counts = std::array<int, 8>;

Counts countsOf(const StripKinds& strip) {
    Counts counts{};
    for (SlotSymbol kind : strip) {
        if (kind != SlotSymbol::Dummy) ++counts[static_cast<int>(kind) - 1];
    }
    return counts;
}

struct StripCase {
    const char* name;
    StripConditions conditions;
    std::array<Counts, 3> reels;  // without the chance cell
};

StripConditions machine(int denomination, int fever, int chance, int pool = kPool) {
    StripConditions c;
    c.denomination = denomination;
    c.feverCount = fever;
    c.chanceCount = chance;
    c.beginnersLuckOver = true;  // plain strips outside the modes
    c.jackpotPool = pool;
    return c;
}

const Counts kTemplate = {2, 3, 3, 4, 2, 3, 2, 0};
const Counts kLowMode = {2, 8, 3, 4, 2, 0, 0, 0};

const StripCase kStripCases[] = {
    {"plain100", machine(100, 0, 0), {kTemplate, kTemplate, kTemplate}},
    {"plain50000", machine(50000, 0, 0), {kTemplate, kTemplate, kTemplate}},
    {"noPool",
     machine(1000, 0, 0, 0),
     {Counts{2, 3, 3, 4, 2, 5, 0, 0}, Counts{2, 3, 3, 4, 2, 5, 0, 0},
      Counts{2, 3, 3, 4, 2, 5, 0, 0}}},
    {"fever100", machine(100, 10, 0), {kLowMode, kLowMode, kLowMode}},
    {"fever1000", machine(1000, 1, 0), {kLowMode, kLowMode, kLowMode}},
    {"fever5000", machine(5000, 3, 0), {kLowMode, kLowMode, kLowMode}},
    {"fever10000",
     machine(10000, 10, 0),
     {Counts{2, 8, 3, 4, 2, 0, 0, 0}, Counts{2, 2, 3, 9, 3, 0, 0, 0},
      Counts{2, 6, 3, 6, 2, 0, 0, 0}}},
    {"fever50000NoPool",
     machine(50000, 10, 0, 0),
     {Counts{2, 8, 3, 4, 2, 0, 0, 0}, Counts{2, 2, 3, 9, 3, 0, 0, 0},
      Counts{2, 6, 3, 6, 2, 0, 0, 0}}},
    {"feverOverChance",
     machine(10000, 2, 5),
     {Counts{2, 8, 3, 4, 2, 0, 0, 0}, Counts{2, 2, 3, 9, 3, 0, 0, 0},
      Counts{2, 6, 3, 6, 2, 0, 0, 0}}},
};

class StripCounts : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripCounts, EachReelHoldsItsKinds) {
    const StripCase& c = GetParam();
    ScriptedRandom random(buildDraws());
    ReelStrips strips = SlotReelStrip::build(c.conditions, random.source());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(countsOf(strips.reels[i]), c.reels[i]) << "reel " << i;
    // Counted before the mode rewrites: the template's counts whatever the mode.
    EXPECT_EQ(strips.kindCount,
              (KindCount{{1, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 2}, {6, 3}, {7, 2}}));
}

INSTANTIATE_TEST_SUITE_P(SlotRules, StripCounts, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChanceCase {
    int denomination;
    std::array<Counts, 3> reels;  // before the chance cell
};

const ChanceCase kChanceCases[] = {
    {100, {kLowMode, kLowMode, kLowMode}},
    {5000, {kLowMode, kLowMode, kLowMode}},
    {10000,
     {Counts{2, 8, 3, 4, 2, 0, 0, 0}, Counts{2, 2, 3, 6, 6, 0, 0, 0},
      Counts{2, 8, 3, 4, 2, 0, 0, 0}}},
    {50000,
     {Counts{2, 8, 3, 4, 2, 0, 0, 0}, Counts{2, 2, 3, 6, 6, 0, 0, 0},
      Counts{2, 8, 3, 4, 2, 0, 0, 0}}},
};

class ChanceStrips : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(ChanceStrips, OneJackpotChanceCellReplacesTheDrawnCell) {
    const ChanceCase& c = GetParam();
    ScriptedRandom random(buildDraws({0, 12, 18}));  // the drawn cell of reels 1, 2 and 3
    ReelStrips strips = SlotReelStrip::build(machine(c.denomination, 0, 4), random.source());
    const int drawn[3] = {0, 12, 18};
    for (int i = 0; i < 3; ++i) {
        const StripKinds& strip = strips.reels[i];
        EXPECT_EQ(strip[drawn[i]], SlotSymbol::JackpotChance);
        EXPECT_EQ(std::count(strip.begin(), strip.end(), SlotSymbol::JackpotChance), 1);
        Counts expected = c.reels[i];
        // The drawn cells held Cherry (cell 0), Replay made Cherry or Bar (cell 12) and
        // Seven (cell 18).
        SlotSymbol replaced = i == 0                  ? SlotSymbol::Cherry
                              : i == 2                ? SlotSymbol::Seven
                              : c.denomination > 5000 ? SlotSymbol::Bar
                                                      : SlotSymbol::Cherry;
        --expected[static_cast<int>(replaced) - 1];
        ++expected[7];
        EXPECT_EQ(countsOf(strip), expected) << "reel " << i;
    }
    EXPECT_EQ(random.left(), 0u);
    EXPECT_EQ(random.asked()[0], std::make_pair(0, 18));
    EXPECT_EQ(random.asked()[1], std::make_pair(0, INT_MAX));
}

INSTANTIATE_TEST_SUITE_P(SlotRules, ChanceStrips, ::testing::ValuesIn(kChanceCases));

struct LuckCase {
    int playCount;
    bool over;  // "slot_beginers_lack" already 1
    int pool;
    bool luck;
};

const LuckCase kLuckCases[] = {
    {0, false, kPool, true},  {3, false, kPool, true},  {9, false, kPool, true},
    {15, false, kPool, true}, {6, false, kPool, false}, {12, false, kPool, false},
    {1, false, kPool, false}, {5, false, kPool, false}, {0, true, kPool, false},
    {3, true, kPool, false},  {3, false, 0, true},
};

class BeginnersLuck : public ::testing::TestWithParam<LuckCase> {};

TEST_P(BeginnersLuck, EightJackpotsOrTenReplaysPerReel) {
    const LuckCase& c = GetParam();
    StripConditions conditions;
    conditions.playCount = c.playCount;
    conditions.beginnersLuckOver = c.over;
    conditions.jackpotPool = c.pool;
    ScriptedRandom random(buildDraws());
    ReelStrips strips = SlotReelStrip::build(conditions, random.source());
    EXPECT_EQ(SlotReelStrip::isBeginnersLuck(conditions), c.luck);
    for (const StripKinds& strip : strips.reels) {
        Counts counts = countsOf(strip);
        if (!c.luck) {
            EXPECT_EQ(counts[6], c.pool ? 2 : 0);
        } else if (c.pool) {
            EXPECT_EQ(counts, (Counts{1, 2, 2, 2, 2, 2, 8, 0}));
        } else {
            EXPECT_EQ(counts, (Counts{1, 2, 2, 2, 2, 10, 0, 0}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SlotRules, BeginnersLuck, ::testing::ValuesIn(kLuckCases));

TEST(SlotStrip, ModesHaveNoBeginnersLuck) {
    StripConditions conditions;
    conditions.playCount = 3;
    conditions.jackpotPool = kPool;
    conditions.feverCount = 1;
    EXPECT_FALSE(SlotReelStrip::isBeginnersLuck(conditions));
    conditions.feverCount = 0;
    conditions.chanceCount = 1;
    EXPECT_FALSE(SlotReelStrip::isBeginnersLuck(conditions));
}

TEST(SlotStrip, ScriptedShuffleGivesAKnownStrip) {
    // Draws that are multiples of 19 all name cell 0: each cell n swaps with cell 0, which
    // turns the strip right by one.
    StripKinds strip = kReelStripTemplate;
    std::vector<int> draws;
    for (int n = 0; n < kReelLength; ++n) draws.push_back(19 * n);
    ScriptedRandom multiples(draws);
    SlotReelStrip::shuffle(strip, multiples.source());
    EXPECT_EQ(strip[0], kReelStripTemplate[18]);
    for (int c = 1; c < kReelLength; ++c) EXPECT_EQ(strip[c], kReelStripTemplate[c - 1]);

    // One swap each, partners from all 19 cells: 18 with 0 first, then 0 with 18.
    strip = kReelStripTemplate;
    ScriptedRandom there({18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0});
    SlotReelStrip::shuffle(strip, there.source());
    EXPECT_EQ(strip, kReelStripTemplate);
    ScriptedRandom once({18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    SlotReelStrip::shuffle(strip, once.source());
    EXPECT_EQ(strip[0], SlotSymbol::Seven);
    EXPECT_EQ(strip[18], SlotSymbol::Cherry);
}

TEST(SlotStrip, NegativeDrawsStillNameACell) {
    StripKinds strip = kReelStripTemplate;
    SlotReelStrip::shuffle(strip, [](int, int) { return -1; });  // cell 18 each time
    EXPECT_EQ(countsOf(strip), kTemplate);
}

// The standard source shuffles from the game's seeded generator: a seed replays its
// strips, and other seeds give others (the C library's unseeded draw gave one order).
TEST(SlotStrip, StandardShuffleFollowsTheGameSeed) {
    StripConditions conditions = machine(100, 0, 0);
    Util::seedRand(1234);
    ReelStrips first = SlotReelStrip::build(conditions);
    Util::seedRand(1234);
    ReelStrips again = SlotReelStrip::build(conditions);
    EXPECT_EQ(first.reels, again.reels);
    int differing = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Util::seedRand(seed);
        differing += SlotReelStrip::build(conditions).reels != first.reels;
    }
    EXPECT_EQ(differing, 5);
    for (const StripKinds& strip : first.reels) EXPECT_EQ(countsOf(strip), kTemplate);
}

}  // namespace
