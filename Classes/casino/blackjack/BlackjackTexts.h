// The table's texts built from its "blackjack" text table: amounts, bets, totals, the
// double-up lines and title, the share text and the floor notices. Formats from the table
// go through the checked formatter, so a bad row shows unformatted and never crashes.
#pragma once

#include <string>
#include <utility>

#include "casino/blackjack/BlackjackResult.h"
#include "casino/blackjack/BlackjackRules.h"
#include "state/TextTable.h"

namespace blackjack {

// Keys of the "blackjack" text table.
enum BlackjackTextKey : int {
    kTextFloorChoiceTitle = 1,
    kTextBetPopupTitle = 2,  // %s: the floor's name
    kTextWinLine = 3,        // %s: the amount text of the sum won
    kTextLossLine = 4,
    kTextPushLine = 5,
    kTextNextStakeLine = 6,  // %s: the amount text of the next stake
    kTextDoubleUpButton = 7,
    kTextCollectButton = 8,
    kTextDoubleUpNote = 9,
    kTextBetCaption = 10,
    kTextSameBetButton = 11,
    kTextChangeBetButton = 12,
    kTextQuitButton = 13,
    kTextBust = 14,  // the word after a bust total
    kTextMoneyShort = 15,
    kTextChooseHand = 16,
    kTextDoubleUpTitle = 17,       // %s %s: rounds won, the stake's amount text
    kTextFirstDoubleUpTitle = 18,  // %s: the stake's amount text
    kTextHitAt21 = 20,
    kTextClosingNotice = 21,
    kTextShareCollected = 22,   // %d %s %s: rounds won, amount text, game title
    kTextShareLost = 23,        // the same after a lost round
    kTextLockedFloor = 24,      // %d %d: clear count needed, clear count now
    kTextTenThousand = 25,      // the word for ten thousand
    kTextVideoOffer = 26,       // the video retry's offer
    kTextVideoNotWatched = 27,  // the video ended early
    kTextFloor1Name = 28,
    kTextFloor2Name = 29,
    kTextFloor3Name = 30,
};

constexpr const char* kShareGameTitle = "Zelvorin";

// A whole multiple of 10,000 as its count of ten thousands with the word (2万, 0万),
// any other amount with thousands separators (25,000).
std::string amountText(const TextTable& texts, int amount);
// A bet from 10,000 up as its count of ten thousands with the word, a smaller one with
// separators: the coins' labels (100, 500, 1,000, 5,000, 1万, 5万).
std::string betText(const TextTable& texts, int bet);

// A hand's total label: "21 BLACKJACK!" for a natural, "23 <bust word>" when bust, else "18".
std::string totalLabelText(const TextTable& texts, const Hand& hand);

// The win and continue popups' first two lines, for the sum won and the next stake.
std::string winLineText(const TextTable& texts, int sumWon);
std::string nextStakeLineText(const TextTable& texts, int nextStake);
// The high/low round's title bar: the stake alone in round 1, the rounds won and the
// stake from round 2 on.
std::string doubleUpTitleText(const TextTable& texts, int streak, int stake);
// The rounds already won, as the title bar shows them (streak - 1).
std::string doubleUpWinsText(int streak);

// The result popup's message for a code (the win line carries the amount).
std::string resultMessageText(const TextTable& texts, BlackjackResultCode code, int amount);
// The share text of a code that offers sharing (see hasShareOffer).
std::string shareText(const TextTable& texts, BlackjackResultCode code, int streak, int amount);

// The floor's name (floor 1's for any other value) and the bet popup's title.
std::string floorNameText(const TextTable& texts, int floor);
std::string betPopupTitleText(const TextTable& texts, int floor);
// The notice for a locked floor, with the clear count it needs and the one reached.
std::string lockedFloorText(const TextTable& texts, int floor, int clearCount);
// The letters (UTF-8 characters, by index) strictly between the last "[" and the last "]";
// {0, 0} when either is missing or they are in the wrong order.
std::pair<size_t, size_t> bracketedLetters(const std::string& text);

}  // namespace blackjack
