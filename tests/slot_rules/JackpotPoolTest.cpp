// The jackpot pool: replies of the pool fetch, the counter from arrival to the pool, the
// winner label's text, the chance count at a start and the payout of the pool.
#include <gtest/gtest.h>

#include <climits>

#include "casino/slot/SlotJackpotPool.h"

namespace {

// One reply of the pool fetch and what must come of it. An empty optional means no pool is known,
// which differs from a pool of 0: the body "0" has to yield 0.
struct PoolCase {
    const char* body;
    bool succeeded;
    std::optional<int> pool;
};

// Blanks and tabs around the digits are tolerated and reading ends at an inner blank, so "12 34"
// gives 12. A trailing line break, a sign or a letter refuses the whole body, and so does
// 2147483648, one more than an int holds. These rows have no names, so inserting one shifts the
// index in the later tests' names.
const PoolCase kPoolCases[] = {
    {"12345", true, 12345},
    {" 42", true, 42},
    {"42\t", true, 42},
    {"0", true, 0},
    {"2147483647", true, INT_MAX},
    {"12 34", true, 12},
    {"12345", false, std::nullopt},
    {"", true, std::nullopt},
    {" \t", true, std::nullopt},
    {"abc", true, std::nullopt},
    {"-999", true, std::nullopt},
    {"-1", true, std::nullopt},
    {"12345\n", true, std::nullopt},
    {"2147483648", true, std::nullopt},
    {"99999999999999999999999", true, std::nullopt},
    {"1e5", true, std::nullopt},
};

class PoolReply : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolReply, PoolOrNoJackpot) {
    // The row holds the body first, while parsePool takes the success flag first.
    const PoolCase& c = GetParam();
    EXPECT_EQ(SlotJackpotPool::parsePool(c.succeeded, c.body), c.pool) << '"' << c.body << '"';
}

INSTANTIATE_TEST_SUITE_P(SlotRules, PoolReply, ::testing::ValuesIn(kPoolCases));

// The scene's order: the shown amount is set, one tick runs on the old pool, then the new
// pool is taken.
struct Counter {
    int pool = 0;
    int shown = 0;
    // While chance or fever is above 0, its text replaces the amount and the climb rests.
    int chance = 0;
    int fever = 0;
    std::string text = "0";

    // The tick has to come before the new pool is stored. On a first pool of 12345 it sees the old
    // pool 0, so the start amount 10345 is shown unchanged; with the order swapped the first text
    // would already be ¥10,355.
    void arrive(int v) {
        shown = SlotJackpotPool::shownOnArrival(pool, v);
        tick();
        pool = v;
    }
    void tick() {
        CounterTick t = SlotJackpotPool::counterTick(shown, pool, chance, fever);
        shown = t.shown;
        text = t.text;
    }
};

TEST(SlotCounter, AFirstPoolClimbsFrom2000Below) {
    Counter counter;
    counter.arrive(12345);
    EXPECT_EQ(counter.text, "¥10,345");
    // Each tick adds 10, so the gap of 2000 takes 200 ticks: 199 lead to 12335 and the next one
    // reaches the pool.
    for (int i = 0; i < 199; ++i) counter.tick();
    EXPECT_EQ(counter.shown, 12335);
    counter.tick();
    EXPECT_EQ(counter.text, "¥12,345");
    counter.tick();
    EXPECT_EQ(counter.shown, 12345);  // and stays there
}

TEST(SlotCounter, ASmallFirstPoolStartsAtZero) {
    Counter counter;
    // 1500 - 2000 would be negative, so the start is held at 0.
    counter.arrive(1500);
    EXPECT_EQ(counter.text, "¥0");
    counter.tick();
    EXPECT_EQ(counter.text, "¥10");
}

TEST(SlotCounter, ALaterPoolStartsFromTheOldOneAndMayEndAbove) {
    Counter counter;
    counter.arrive(12345);
    for (int i = 0; i < 200; ++i) counter.tick();
    counter.arrive(13000);
    EXPECT_EQ(counter.text, "¥12,345");
    // The step is not cut at the pool: 65 ticks lead from 12345 to 12995, the 66th to 13005, and
    // the remaining 34 change nothing because the pool is passed.
    for (int i = 0; i < 100; ++i) counter.tick();
    EXPECT_EQ(counter.shown, 13005);
    // A lower pool: the counter jumps to the old pool and stays above the new one.
    counter.shown = 0;
    counter.arrive(9000);
    EXPECT_EQ(counter.shown, 13000);
    counter.tick();
    EXPECT_EQ(counter.text, "¥13,000");
}

TEST(SlotCounter, AfterAPayoutThePoolCountsFrom2000BelowAgain) {
    Counter counter;
    counter.arrive(5000);
    // The 2000 rule applies only from an old pool of 0. With 5000 left here, the next arrival
    // would start at 5000 instead of 8000 - 2000 = 6000.
    counter.pool = 0;  // paid out
    counter.shown = 0;
    counter.arrive(8000);
    EXPECT_EQ(counter.text, "¥6,000");
}

TEST(SlotCounter, ModeTextsStandInTheLabel) {
    Counter counter;
    counter.pool = 20000;
    counter.shown = 100;
    // Both counts are set on purpose: the chance text comes first, and the fever text shows once
    // the chance count is 0.
    counter.chance = 3;
    counter.fever = 10;
    counter.tick();
    EXPECT_EQ(counter.text, "チャンス あと3回");
    EXPECT_EQ(counter.shown, 100);  // no climb in a mode
    counter.chance = 0;
    counter.tick();
    EXPECT_EQ(counter.text, "フィーバー！ あと10回");
    counter.fever = 0;
    counter.tick();
    EXPECT_EQ(counter.text, "¥110");
}

TEST(SlotCounter, TheClimbHoldsAtTheIntMaximum) {
    // Only 3 remain to the pool, so a plain step of 10 would overflow the int.
    CounterTick tick = SlotJackpotPool::counterTick(INT_MAX - 3, INT_MAX, 0, 0);
    EXPECT_EQ(tick.shown, INT_MAX);
    EXPECT_EQ(tick.text, "¥2,147,483,647");
}

struct WinnerCase {
    const char* name;
    std::string body;
    std::optional<std::string> shown;
};

// The byte order mark and outer blanks go before the test for "-1". The limit of 20 counts
// characters, not bytes: the 23 kana of cutTo20 keep 20, which are 60 bytes. badTail has its
// control character in place 26, beyond the cut, and is still refused, so the check must cover the
// whole body.
const WinnerCase kWinnerCases[] = {
    {"plain", "やまだ", "やまだ"},
    {"byteOrderMark", "\xEF\xBB\xBFやまだ", "やまだ"},
    {"surroundingBlanks", " taro\r\n", "taro"},
    {"none", "-1", std::nullopt},
    {"noneAfterMark", "\xEF\xBB\xBF-1", std::nullopt},
    {"maintenance", "-999", std::nullopt},
    {"empty", "", std::nullopt},
    {"controlCharacter", "ta\x1bro", std::nullopt},
    {"innerLineBreak", "<html>\n<body>", std::nullopt},
    {"delete", "taro\x7f", std::nullopt},
    {"c1Control", "ta\xC2\x85ro", std::nullopt},
    {"brokenUtf8", "ta\xE3\x81", std::nullopt},
    {"loneContinuation", "\x81taro", std::nullopt},
    {"overlong", "\xC0\xAF", std::nullopt},
    {"surrogate", "\xED\xA0\x80", std::nullopt},
    {"cutTo20", "あいうえおかきくけこさしすせそたちつてとなにぬ",
     "あいうえおかきくけこさしすせそたちつてと"},
    {"exactly20", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
    {"badTail", std::string(25, 'a') + "\x01", std::nullopt},
    {"percent", "%s%n%d", "%s%n%d"},
};

class Winner : public ::testing::TestWithParam<WinnerCase> {};

TEST_P(Winner, NameShownOrNothing) {
    const WinnerCase& c = GetParam();
    EXPECT_EQ(SlotJackpotPool::winnerName(c.body), c.shown);
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(SlotRules, Winner, ::testing::ValuesIn(kWinnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotWinner, TheNameIsAnArgumentOfText14) {
    const std::string format = "前回の当選者 %s さん";
    EXPECT_EQ(SlotJackpotPool::winnerText(true, 0, 0, "%s%n", format), "前回の当選者 %s%n さん");
    // A misfit text shows as it stands, never reading an argument that is not there.
    EXPECT_EQ(SlotJackpotPool::winnerText(true, 0, 0, "taro", "%d %s"), "%d %s");
}

TEST(SlotWinner, NothingForAFailedFetchOrInAMode) {
    const std::string format = "当選者 %s";
    EXPECT_EQ(SlotJackpotPool::winnerText(true, 0, 0, "taro", format), "当選者 taro");
    EXPECT_EQ(SlotJackpotPool::winnerText(false, 0, 0, "taro", format), std::nullopt);
    EXPECT_EQ(SlotJackpotPool::winnerText(true, 1, 0, "taro", format), std::nullopt);
    EXPECT_EQ(SlotJackpotPool::winnerText(true, 0, 5, "taro", format), std::nullopt);
    EXPECT_EQ(SlotJackpotPool::winnerText(true, 0, 0, "-999", format), std::nullopt);
}

TEST(SlotJackpot, ChanceCountWaitsForTheFirstTutorial) {
    EXPECT_EQ(SlotJackpotPool::chanceCountAtStart(0, false), 0);
    EXPECT_EQ(SlotJackpotPool::chanceCountAtStart(0, true), kJackpotChanceSpins);
    // The literal 5 does not follow kJackpotChanceSpins, so a change of that constant means
    // checking this line too.
    EXPECT_EQ(SlotJackpotPool::chanceCountAtStart(2, true), 5);
}

TEST(SlotJackpot, PayoutHoldsAtTheIntMaximum) {
    // The sum 2,500,000,000 exceeds an int, so the money stops at the maximum while the amount
    // still reports the full pool.
    JackpotPayout payout = SlotJackpotPool::payJackpot(2000000000, 500000000);
    EXPECT_EQ(payout.money, INT_MAX);  // once 2,000,000,000
    EXPECT_EQ(payout.amount, 500000000);
    EXPECT_TRUE(payout.sendsClaim);
    EXPECT_TRUE(payout.offersShare);
    payout = SlotJackpotPool::payJackpot(1000, 987654);
    EXPECT_EQ(payout.money, 988654);
}

TEST(SlotJackpot, AnEmptyPoolIsNeitherClaimedNorOfferedForSharing) {
    JackpotPayout payout = SlotJackpotPool::payJackpot(1000, 0);
    EXPECT_EQ(payout.money, 1000);
    EXPECT_EQ(payout.amount, 0);
    EXPECT_FALSE(payout.sendsClaim);
    EXPECT_FALSE(payout.offersShare);
}

}  // namespace
