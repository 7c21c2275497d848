// The rules of the blackjack table, kept apart from its scene: cards, hand totals, the
// floors and their bets. Pure functions of their arguments and of one random source;
// nothing here touches nodes or save data. The neighbouring headers hold the rest of the rules:
//   BlackjackDeck.h      the round's single deck and its draws (items, dealer redraws)
//   BlackjackItems.h     the table's items and the rounds they stay in force
//   BlackjackCards.h     card face frames, card node tags and places
//   BlackjackJudge.h     what follows a turned card: next card, turn, WIN/LOSE/PUSH
//   BlackjackDoubleUp.h  the high/low game after a win
//   BlackjackResult.h    the result codes, the credit and the result popup's choices
//   BlackjackTexts.h     amount, bet, total, title, share and notice texts
#pragma once

#include <vector>

#include "state/RandomSource.h"

namespace blackjack {

// Every draw at the table takes a random source; left out, it is this one: the game's
// generator, or the source a test has put in its place.
const RandomSource& tableRandom();
// Puts source in place of the game's generator; an empty source puts the generator back.
void setTableRandom(RandomSource source);

// Ranks run from 1 (ace) to 13 (king); suits from 1 to 4.
constexpr int kAce = 1;
constexpr int kJack = 11;
constexpr int kQueen = 12;
constexpr int kKing = 13;
constexpr int kRankCount = 13;
constexpr int kSuitCount = 4;

constexpr int kBlackjackTotal = 21;    // the best total; above it a hand is bust
constexpr int kNaturalCardCount = 2;   // 21 in this many cards is blackjack
constexpr int kDealerStandTotal = 17;  // the dealer and the hand not backed stand from here

// Who a card goes to: hand 1, hand 2, or the dealer (any other target).
constexpr int kHand1 = 1;
constexpr int kHand2 = 2;
constexpr int kDealer = 3;

struct Card {
    int suit = 0;  // 1 to 4
    int rank = 0;  // 1 (ace) to 13 (king)
};

// The ranks of a hand's cards, in drawing order.
using Hand = std::vector<int>;

// The blackjack total: 2 to 9 at face value, 10 to king as 10, each ace 1 or 11.
int getTotal(std::vector<int> ranks);
// 21 in exactly two cards.
bool isNatural(const Hand& hand);
bool isBust(const Hand& hand);
// HIT is refused when the backed hand already stands at exactly 21.
bool isHitRefused(const Hand& backedHand);

// --- Floors ----------------------------------------------------------------------------
constexpr int kFloorCount = 3;

// The clear count that opens a floor: 0 for floor 1, 2 for floor 2, 5 for floor 3.
int floorUnlockClearCount(int floor);
bool isFloorOpen(int floor, int clearCount);

// The two bets of a floor in yen, the smaller first. Floors outside 1 to 3 bet as floor 1.
struct BetOptions {
    int smaller = 0;
    int larger = 0;
};
BetOptions betOptions(int floor);

}  // namespace blackjack
