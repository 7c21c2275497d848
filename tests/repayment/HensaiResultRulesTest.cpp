// The result's rules without a scene: the lines of each outcome and the moving-house talk,
// read through a text table whose texts are their keys.
#include <gtest/gtest.h>

#include "repayment/HensaiResultRules.h"
#include "repayment/HensaiResultType.h"

using namespace HensaiResultRules;

namespace {

// Checks the result rules as plain functions from values to values, with no scene, clock or stored
// state. Tables of cases cover which text keys an outcome plays and whether it ends the game, then
// which closing line ends the moving-house talk. The talk table is built from a text table in
// which each text is its own key number, so a cell shows which key filled it.
struct LinesCase {
    int resultType;
    int debt;
    int level;
    std::vector<int> keys;
    bool gameOver;
};

TEST(HensaiResultRulesTest, LinesByOutcomeDebtAndLevel) {
    // A debt of 0 or less counts as cleared, so -3 gives the same lines as 0. Outcomes 1 to 3 have
    // their own lines; other values, such as 7 and 0, fall in with -1. Only for those does the
    // level decide: 0 or below ends the game.
    const LinesCase cases[] = {
        {1, 1, 5, {41, 45, 46}, false},
        {1, 0, 5, {41, 42, 43, 44}, false},
        {1, -3, 5, {41, 42, 43, 44}, false},
        {2, 1, 5, {47, 48, 46}, false},
        {2, 0, 5, {47, 48, 49, 43, 44}, false},
        {3, 1, 5, {50, 51, 52, 53}, false},
        {3, 0, 5, {50, 51, 49, 43, 44}, false},
        {-1, 500, 1, {54, 58, 59, 60, 61, 62, 63}, false},
        {-1, 500, 0, {54, 55, 56, 57}, true},
        {-1, 500, -2, {54, 55, 56, 57}, true},
        {7, 0, 4, {54, 58, 59, 60, 61, 62, 63}, false},
        {0, 0, 0, {54, 55, 56, 57}, true},
    };
    for (const LinesCase& c : cases) {
        const ResultLines lines = resultLineKeys(c.resultType, c.debt, c.level);
        EXPECT_EQ(lines.keys, c.keys) << "type " << c.resultType << " debt " << c.debt;
        EXPECT_EQ(lines.gameOver, c.gameOver) << "type " << c.resultType << " level " << c.level;
    }
}

TEST(HensaiResultRulesTest, MovingTalkGroupsTakeTheirKeysAndGroupZeroIsFixed) {
    TextTable keys;
    for (int key = 1; key <= 63; ++key) keys.set(key, std::to_string(key));
    const MovingTalkTable talk = movingTalkTable(keys);
    ASSERT_EQ(talk.size(), 10u);
    EXPECT_EQ(talk[0][kTalkWish], "そろそろ引っ越ししたいな。");
    // Groups 1 to 5 have four keys each and repeat the third as the fifth line. From group 6 on
    // the fifth line has its own key, so group 6 starts at 21 and group 9 at 36.
    EXPECT_EQ(talk[1], (std::vector<std::string>{"1", "2", "3", "4", "3"}));
    EXPECT_EQ(talk[5], (std::vector<std::string>{"17", "18", "19", "20", "19"}));
    EXPECT_EQ(talk[6], (std::vector<std::string>{"21", "22", "23", "24", "25"}));
    EXPECT_EQ(talk[9], (std::vector<std::string>{"36", "37", "38", "39", "40"}));
    // A level below 0 has no group of its own: it talks as level 0.
    EXPECT_EQ(movingTalkGroup(-1), 0);
    // Levels above the last group are held at 9.
    EXPECT_EQ(movingTalkGroup(12), 9);
}

TEST(HensaiResultRulesTest, TheClosingLineNeedsTheClearsOfTheStartLevel) {
    struct Case {
        bool movedUp;
        int startLevel;
        int clears;
        int line;
    };
    // Start level 5 needs no clears, 6 needs one and 9 needs four; with fewer, the locked line is
    // used. Having moved up is decided first, so its line comes even with 0 clears.
    const Case cases[] = {
        {false, 5, 0, kTalkStayed},       {false, 6, 0, kTalkStayedLocked},
        {false, 6, 1, kTalkStayed},       {false, 9, 3, kTalkStayedLocked},
        {false, 9, 4, kTalkStayed},       {true, 6, 0, kTalkMovedUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(closingTalkLine(c.movedUp, c.startLevel, c.clears), c.line)
            << "start " << c.startLevel << " clears " << c.clears;
}

}  // namespace
