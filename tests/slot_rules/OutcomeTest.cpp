// Outcome shaping: the assist's n by machine, mode, kind and item; the cells it rewrites;
// the reach test on the active lines; the chance draw and the cells a chance rigs.
#include <gtest/gtest.h>

#include <algorithm>

#include "casino/slot/SlotOutcome.h"
#include "casino/slot/SlotReelStrip.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using S = SlotSymbol;

const KindCount kTemplateCounts = SlotReelStrip::countKinds(kReelStripTemplate);

struct AssistCase {
    int denomination;
    bool mode;
    SlotSymbol kind;
    int item;
    int n;
};

const AssistCase kAssistCases[] = {
    // No item: the assist by machine and mode over the template's counts, 3 (Cherry, Melon,
    // Replay), 4 (Bell) and 2 (Bar, Jackpot).
    {100, false, S::Cherry, 0, 2},
    {100, true, S::Cherry, 0, 2},  // 3 x 0.7f + 0.9 gives 2
    {1000, false, S::Melon, 0, 2},
    {1000, true, S::Replay, 0, 2},
    {5000, false, S::Cherry, 0, 1},
    {5000, true, S::Melon, 0, 1},
    {100, false, S::Bell, 0, 2},
    {100, true, S::Bell, 0, 3},
    {1000, false, S::Bell, 0, 2},
    {1000, true, S::Bell, 0, 2},
    {5000, false, S::Bell, 0, 1},
    {5000, true, S::Bell, 0, 1},
    {100, false, S::Bar, 0, 1},
    {100, true, S::Jackpot, 0, 2},
    {1000, false, S::Bar, 0, 1},
    {1000, true, S::Jackpot, 0, 1},
    {5000, false, S::Bar, 0, 1},
    {5000, true, S::Jackpot, 0, 1},
    {0, false, S::Cherry, 0, 2},  // any other value plays as 100
    // No assist.
    {100, false, S::Seven, 0, 0},
    {100, true, S::JackpotChance, 0, 0},
    {100, false, S::Seven, 203, 0},
    {10000, false, S::Cherry, 0, 0},
    {50000, true, S::Bell, 203, 0},
    {100, false, S::Dummy, 0, 0},
    // Item 203: 3 everywhere, 4 for Bell on the 100 and 1000 machines.
    {100, false, S::Cherry, 203, 3},
    {100, true, S::Bar, 203, 3},
    {1000, false, S::Replay, 203, 3},
    {5000, true, S::Jackpot, 203, 3},
    {100, false, S::Bell, 203, 4},
    {100, true, S::Bell, 203, 4},
    {1000, true, S::Bell, 203, 4},
    {5000, false, S::Bell, 203, 3},
    // Item 202: counts of 3 give 3. Item 201: counts of 3 give 1, less than with no item.
    {100, false, S::Cherry, 202, 3},
    {5000, false, S::Melon, 202, 3},
    {100, false, S::Cherry, 201, 1},
    {1000, true, S::Replay, 201, 1},
    // Another item has no item step.
    {100, false, S::Cherry, 101, 2},
};

class MatchAssist : public ::testing::TestWithParam<AssistCase> {};

TEST_P(MatchAssist, CellsPerRunningReel) {
    const AssistCase& c = GetParam();
    EXPECT_EQ(SlotOutcome::matchAssist(c.kind, kTemplateCounts, c.denomination, c.mode, c.item),
              c.n);
}

INSTANTIATE_TEST_SUITE_P(SlotRules, MatchAssist, ::testing::ValuesIn(kAssistCases));

TEST(SlotAssist, SinglePrecisionDecidesThreeTimesSevenTenths) {
    EXPECT_EQ(SlotOutcome::assistFactor(100, true), 0.7f);
    // The factor's single-precision product must stay below 2.1 before the 0.9 is added.
    EXPECT_LT(double(3.0f * SlotOutcome::assistFactor(100, true)) + 0.9, 3.0);
    EXPECT_EQ(SlotOutcome::assistFactor(10000, false), 0.0f);
    EXPECT_EQ(SlotOutcome::itemFactor(202), 0.3f);
    EXPECT_EQ(SlotOutcome::itemFactor(0), 0.0f);
}

TEST(SlotAssist, EvenCellsFirstSkippingTheKindAndMissingCells) {
    StripKinds strip = kReelStripTemplate;  // Cherry on cells 0, 1, 2
    EXPECT_EQ(SlotOutcome::assistCells(strip, S::Cherry, 2), (std::vector<int>{4, 6}));
    strip[4] = S::Dummy;  // a missing cell is neither rewritten nor counted
    EXPECT_EQ(SlotOutcome::assistCells(strip, S::Cherry, 3), (std::vector<int>{6, 8, 10}));
    EXPECT_EQ(SlotOutcome::assistCells(strip, S::Cherry, 0), std::vector<int>{});
    EXPECT_EQ(SlotOutcome::assistCells(strip, S::Dummy, 3), std::vector<int>{});
}

TEST(SlotAssist, OddCellsOnlyOnceTheEvenOnesHoldTheKind) {
    StripKinds strip;
    strip.fill(S::Bell);
    for (int c = 0; c < kReelLength; c += 2) strip[c] = S::Melon;
    strip[3] = S::Melon;
    // Even cells are all Melon already; the full pass takes odd cells, skipping cell 3.
    EXPECT_EQ(SlotOutcome::assistCells(strip, S::Melon, 3), (std::vector<int>{1, 5, 7}));
    // Fewer cells than n: every other cell once, and no endless pass.
    strip[1] = S::Melon;
    std::vector<int> all = SlotOutcome::assistCells(strip, S::Melon, 100);
    EXPECT_EQ(all, (std::vector<int>{5, 7, 9, 11, 13, 15, 17}));
}

TEST(SlotStops, OtherStoppedAndRunningReels) {
    using Stops = std::array<bool, 3>;
    EXPECT_EQ(SlotOutcome::otherStoppedReel(2, Stops{false, true, false}), 0);  // first stop
    EXPECT_EQ(SlotOutcome::otherStoppedReel(1, Stops{true, true, true}), 2);
    EXPECT_EQ(SlotOutcome::otherStoppedReel(2, Stops{true, true, true}), 1);
    EXPECT_EQ(SlotOutcome::otherStoppedReel(3, Stops{false, true, true}), 2);
    EXPECT_EQ(SlotOutcome::runningReelIndex(Stops{true, false, true}), 1);
    EXPECT_EQ(SlotOutcome::runningReelIndex(Stops{false, true, false}), 0);
    EXPECT_EQ(SlotOutcome::runningReelIndex(Stops{true, true, true}), -1);
}

// Reels 1 and 3 stopped; reel 2 still running (Dummy).
SlotWindow window(std::array<SlotSymbol, 3> reel1, std::array<SlotSymbol, 3> reel3) {
    SlotWindow w;
    for (int offset = -1; offset <= 1; ++offset) {
        w.set(0, offset, reel1[offset + 1]);
        w.set(2, offset, reel3[offset + 1]);
    }
    return w;
}

struct ReachCase {
    const char* name;
    SlotWindow window;  // upper, centre, lower per reel
    int lineMode;
    SlotSymbol reach;
};

const ReachCase kReachCases[] = {
    {"centre", window({S::Bell, S::Seven, S::Bar}, {S::Melon, S::Seven, S::Cherry}), 1, S::Seven},
    {"lowerInMode1", window({S::Bell, S::Melon, S::Bar}, {S::Seven, S::Cherry, S::Bar}), 1,
     S::Dummy},
    {"lowerInMode2", window({S::Bell, S::Melon, S::Bar}, {S::Seven, S::Cherry, S::Bar}), 2, S::Bar},
    {"diagonalInMode2", window({S::Bell, S::Melon, S::Bar}, {S::Bar, S::Cherry, S::Bell}), 2,
     S::Dummy},
    {"diagonalInMode3", window({S::Bell, S::Melon, S::Bar}, {S::Bar, S::Cherry, S::Seven}), 3,
     S::Bar},
    {"firstLineWins", window({S::Replay, S::Melon, S::Bar}, {S::Melon, S::Melon, S::Replay}), 3,
     S::Melon},
    {"nothing", window({S::Bell, S::Melon, S::Bar}, {S::Cherry, S::Replay, S::Seven}), 3, S::Dummy},
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reach, FirstActiveLineWithAPair) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(SlotOutcome::findReach(c.window, c.lineMode, 1, 3), c.reach);
    EXPECT_EQ(SlotOutcome::findReach(c.window, c.lineMode, 3, 1), c.reach);
}

INSTANTIATE_TEST_SUITE_P(SlotRules, Reach, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotReach, RunningReelsAndBadNumbersMakeNoReach) {
    SlotWindow w;  // every cell Dummy: reels still running
    EXPECT_EQ(SlotOutcome::findReach(w, 3, 1, 2), S::Dummy);
    w = window({S::Bell, S::Bell, S::Bell}, {S::Bell, S::Bell, S::Bell});
    EXPECT_EQ(SlotOutcome::findReach(w, 3, 0, 3), S::Dummy);
    EXPECT_EQ(SlotOutcome::findReach(w, 3, 1, 4), S::Dummy);
}

struct ChanceCase {
    SlotSymbol kind;
    int denomination;
    bool mode;
    bool allowed;
};

const ChanceCase kChanceCases[] = {
    {S::Cherry, 100, false, true},         {S::Bar, 5000, false, true},
    {S::Replay, 50000, false, true},       {S::Bar, 10000, false, false},
    {S::Bar, 50000, false, false},         {S::Seven, 100, false, false},
    {S::JackpotChance, 100, false, false}, {S::Bell, 100, true, false},
};

class Chance : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(Chance, OnlySevenOfTheDrawWhereAllowed) {
    const ChanceCase& c = GetParam();
    EXPECT_EQ(SlotOutcome::isChanceAllowed(c.kind, c.denomination, c.mode), c.allowed);
    ScriptedRandom random({7, 6, 1, 10});
    EXPECT_EQ(SlotOutcome::drawReach(c.kind, c.denomination, c.mode, random.source()),
              c.allowed ? ReachKind::Chance : ReachKind::Reach);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SlotOutcome::drawReach(c.kind, c.denomination, c.mode, random.source()),
                  ReachKind::Reach);
    }
    EXPECT_EQ(random.left(), 0u);  // a draw is made even where no chance can come
    EXPECT_EQ(random.asked().back(), std::make_pair(1, 10));
}

INSTANTIATE_TEST_SUITE_P(SlotRules, Chance, ::testing::ValuesIn(kChanceCases));

TEST(SlotChance, RigsEveryEvenCellOfAnotherKind) {
    StripKinds strip = kReelStripTemplate;
    strip[8] = S::Dummy;  // a missing cell is skipped
    std::vector<int> cells = SlotOutcome::chanceRigCells(strip, S::Melon);
    EXPECT_EQ(cells, (std::vector<int>{0, 2, 6, 10, 12, 14, 16, 18}));  // 4 is Melon already
    for (int c : cells) strip[c] = S::Melon;
    strip[8] = S::Bell;
    // At least ten Melon, and the odd cells keep other kinds to stop on.
    EXPECT_GE(std::count(strip.begin(), strip.end(), S::Melon), 10);
    EXPECT_EQ(strip[1], S::Cherry);
    EXPECT_EQ(SlotOutcome::chanceRigCells(strip, S::Dummy), std::vector<int>{});
}

}  // namespace
