// Amount, bet, total and title texts; the result popup's choices by code and streak; the
// share text; the floor notices; the credit near the int maximum.
#include <gtest/gtest.h>

#include <climits>

#include "casino/blackjack/BlackjackTexts.h"

using namespace blackjack;
using Code = BlackjackResultCode;

namespace {

// Each call builds a new table, so a test may overwrite rows without affecting the others. The
// placeholders matter more than the words: their kind and order must match the values that the
// text functions put in.
TextTable sampleTexts() {
    TextTable t;
    t.set(kTextBetPopupTitle, "%sでベット");
    t.set(kTextWinLine, "%s 勝ち！");
    t.set(kTextLossLine, "負け…");
    t.set(kTextPushLine, "引き分け");
    t.set(kTextNextStakeLine, "次は%s");
    t.set(kTextBust, "BUST");
    t.set(kTextDoubleUpTitle, "%s連勝中 %s");
    t.set(kTextFirstDoubleUpTitle, "%sに挑戦");
    t.set(kTextShareCollected, "%d連勝 %s #%s");
    t.set(kTextShareLost, "%d連勝で %s 失った #%s");
    t.set(kTextLockedFloor, "[クリア%d回]で開放 (今%d回)");
    t.set(kTextTenThousand, "万");
    t.set(kTextFloor1Name, "1階");
    t.set(kTextFloor2Name, "2階");
    t.set(kTextFloor3Name, "3階");
    return t;
}

}  // namespace

// Whole multiples of 10,000 are shown as their count and the word for ten thousand: 150,000 /
// 10,000 gives 15. Other amounts are written out in full with commas, so 25,000 is not shortened.
// Zero counts as a multiple, and a large count takes commas too.
TEST(BlackjackTexts, AmountText) {
    const TextTable t = sampleTexts();
    struct Case {
        int amount;
        const char* text;
    };
    const Case cases[] = {
        {20000, "2万"}, {150000, "15万"},        {25000, "25,000"},          {0, "0万"},
        {200, "200"},   {100000000, "10,000万"}, {199999998, "199,999,998"},
    };
    for (const Case& c : cases) EXPECT_EQ(amountText(t, c.amount), c.text) << c.amount;
}

// Bets follow the same split: 5,000 is written out, 10,000 is shortened.
TEST(BlackjackTexts, BetTextForEveryCoin) {
    const TextTable t = sampleTexts();
    struct Case {
        int bet;
        const char* text;
    };
    const Case cases[] = {
        {100, "100"},    {500, "500"},   {1000, "1,000"},
        {5000, "5,000"}, {10000, "1万"}, {50000, "5万"},
    };
    for (const Case& c : cases) EXPECT_EQ(betText(t, c.bet), c.text) << c.bet;
}

// The two-card 21 gets its own word, a three-card 21 shows the bare number, and an empty hand
// shows 0.
TEST(BlackjackTexts, TotalLabels) {
    const TextTable t = sampleTexts();
    EXPECT_EQ(totalLabelText(t, {1, 12}), "21 BLACKJACK!");
    EXPECT_EQ(totalLabelText(t, {10, 5, 8}), "23 BUST");
    EXPECT_EQ(totalLabelText(t, {7, 7, 7}), "21");
    EXPECT_EQ(totalLabelText(t, {}), "0");
}

// The streak is the number of the round about to be played, so the wins behind it are one fewer.
// Streak 1 has none and takes the separate first title; streak 2 shows 1 win.
TEST(BlackjackTexts, DoubleUpLinesAndTitles) {
    const TextTable t = sampleTexts();
    // A blackjack at 10,000 wins 30,000 and offers a first stake of 60,000.
    EXPECT_EQ(winLineText(t, 30000), "3万 勝ち！");
    EXPECT_EQ(nextStakeLineText(t, 60000), "次は6万");
    EXPECT_EQ(doubleUpTitleText(t, 1, 60000), "6万に挑戦");
    EXPECT_EQ(doubleUpTitleText(t, 2, 120000), "1連勝中 12万");
    EXPECT_EQ(doubleUpWinsText(2), "1");
}

// Only the collected results put the amount in the line. A lost double-up shows the same text as a
// lost hand, even though 240,000 is passed in.
TEST(BlackjackTexts, ResultMessages) {
    const TextTable t = sampleTexts();
    EXPECT_EQ(resultMessageText(t, Code::WinCollected, 150000), "15万 勝ち！");
    EXPECT_EQ(resultMessageText(t, Code::WinCollected, 200), "200 勝ち！");
    EXPECT_EQ(resultMessageText(t, Code::DoubleUpCollected, 240000), "24万 勝ち！");
    EXPECT_EQ(resultMessageText(t, Code::Lost, 0), "負け…");
    EXPECT_EQ(resultMessageText(t, Code::DoubleUpLost, 240000), "負け…");
    EXPECT_EQ(resultMessageText(t, Code::Push, 0), "引き分け");
}

// A collected streak counts its last round as won, a lost one does not. Streak 2 therefore reads 2
// when collected and 1 when lost.
TEST(BlackjackTexts, ShareTextNamesTheRoundsWon) {
    const TextTable t = sampleTexts();
    EXPECT_EQ(shareText(t, Code::DoubleUpCollected, 2, 240000), "2連勝 24万 #Zelvorin");
    EXPECT_EQ(shareText(t, Code::DoubleUpLost, 2, 120000), "1連勝で 12万 失った #Zelvorin");
}

// A row whose placeholders do not match the values in kind and number is shown as it is.
// Formatting it anyway would read arguments of the wrong type or ones that were never passed.
TEST(BlackjackTexts, BadRowsShowUnformatted) {
    TextTable t = sampleTexts();
    t.set(kTextWinLine, "%d 勝ち");
    t.set(kTextLockedFloor, "%s だけ");
    t.set(kTextShareLost, "%d %d %d");
    EXPECT_EQ(winLineText(t, 30000), "%d 勝ち");
    EXPECT_EQ(lockedFloorText(t, 2, 1), "%s だけ");
    EXPECT_EQ(shareText(t, Code::DoubleUpLost, 3, 10000), "%d %d %d");
    EXPECT_EQ(amountText(TextTable(), 20000), "2") << "a missing word leaves it out";
}

TEST(BlackjackTexts, FloorNamesAndNotices) {
    const TextTable t = sampleTexts();
    EXPECT_EQ(betPopupTitleText(t, 3), "3階でベット");
    // An unknown floor number falls back to the name of floor 1.
    EXPECT_EQ(floorNameText(t, 7), "1階");
    // Floor 3 needs 5 clears and the player has 4, so the notice carries both numbers, the needed
    // one first.
    const std::string notice = lockedFloorText(t, 3, 4);
    EXPECT_EQ(notice, "[クリア5回]で開放 (今4回)");
    // The pair is the first letter after the opening bracket and the position of the closing one,
    // which is not included. Positions count characters, not bytes: the five letters between the
    // brackets take 1 to 5, and the bracket closes at 6.
    EXPECT_EQ(bracketedLetters(notice), std::make_pair(size_t(1), size_t(6)));
    // With two bracketed parts the last one is found: d is at 6 and the closing bracket at 8.
    EXPECT_EQ(bracketedLetters("a[b]c[de]"), std::make_pair(size_t(6), size_t(8)));
    EXPECT_EQ(bracketedLetters("no brackets"), std::make_pair(size_t(0), size_t(0)));
    // Brackets in the wrong order count as none and give the empty range.
    EXPECT_EQ(bracketedLetters("]wrong["), std::make_pair(size_t(0), size_t(0)));
}

TEST(BlackjackResult, PanelHeightAndShareOfferByCodeAndStreak) {
    struct Case {
        Code code;
        int streak;
        float factor;
        bool share;
        int roundsWon;
    };
    const Case cases[] = {
        {Code::WinCollected, 0, 1.75f, false, 0},
        {Code::Lost, 0, 1.65f, false, 0},
        {Code::Push, 0, 1.65f, false, 0},
        {Code::DoubleUpCollected, 1, 1.75f, false, 1},
        {Code::DoubleUpCollected, 2, 1.95f, true, 2},
        {Code::DoubleUpLost, 1, 1.65f, false, 0},
        {Code::DoubleUpLost, 2, 1.75f, true, 1},
        {Code::DoubleUpLost, 6, 1.75f, true, 5},
    };
    for (const Case& c : cases) {
        const int code = int(c.code);
        EXPECT_FLOAT_EQ(resultPanelHeightFactor(c.code, c.streak), c.factor) << code << c.streak;
        EXPECT_EQ(hasShareOffer(c.code, c.streak), c.share) << code << c.streak;
        // Rounds won are compared only where sharing is offered, so the value in the other rows
        // has no effect.
        if (c.share) {
            EXPECT_EQ(shareRoundsWon(c.code, c.streak), c.roundsWon) << code;
        }
    }
}

// Losses leave the money alone even when an amount is passed, as with the 240,000 here. INT_MAX -
// 100 plus 200 would overflow and is held at the maximum, while INT_MAX - 200 plus 200 lands on it
// exactly.
TEST(BlackjackResult, OnlyCollectedWinsCreditAndTheCreditHoldsAtTheIntMaximum) {
    EXPECT_EQ(moneyAfterResult(Code::WinCollected, 1000, 150000), 151000);
    EXPECT_EQ(moneyAfterResult(Code::DoubleUpCollected, 0, 240000), 240000);
    EXPECT_EQ(moneyAfterResult(Code::DoubleUpLost, 1000, 240000), 1000);
    EXPECT_EQ(moneyAfterResult(Code::Lost, 1000, 0), 1000);
    EXPECT_EQ(moneyAfterResult(Code::Push, 1000, 0), 1000);
    EXPECT_EQ(moneyAfterResult(Code::WinCollected, INT_MAX - 100, 200), INT_MAX);
    EXPECT_EQ(moneyAfterResult(Code::DoubleUpCollected, 2147000000, 199999998), INT_MAX);
    EXPECT_EQ(moneyAfterResult(Code::WinCollected, INT_MAX - 200, 200), INT_MAX);
}

TEST(BlackjackResult, LookAndSameBet) {
    EXPECT_STREQ(resultLook(Code::WinCollected).picture, "gamble_result1.png");
    EXPECT_TRUE(resultLook(Code::DoubleUpCollected).fireworks);
    EXPECT_STREQ(resultLook(Code::DoubleUpLost).sound, "lose.mp3");
    EXPECT_FALSE(resultLook(Code::Lost).win);
    EXPECT_STREQ(resultLook(Code::Push).picture, "gamble_result3.png");
    // A code outside the known results still gets a usable look, here with the sound draw.mp3.
    EXPECT_STREQ(resultLook(BlackjackResultCode(9)).sound, "draw.mp3");
    // The money comes first, then the bet. Having exactly the bet is enough; one less is not.
    EXPECT_TRUE(canPlaySameBet(1000, 1000));
    EXPECT_FALSE(canPlaySameBet(999, 1000));
}
