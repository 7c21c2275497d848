// The round's single deck. A card is drawn when it is turned face up: each attempt draws a
// rank, then a suit, and tries again while that card is already out. After 52 attempts the
// card is taken anyway, so a round can hold two equal cards (kept on purpose: the deck never
// runs dry). Each draw site adds one rule: the items on hand 1's first card, the dealer's
// bust redraw on floors 2 and 3 for his face-up cards, nothing for the hole card.
#pragma once

#include <map>

#include "casino/blackjack/BlackjackItems.h"
#include "casino/blackjack/BlackjackRules.h"
#include "state/RandomSource.h"

namespace blackjack {

// Suit (1-4) to rank (1-13) to a drawn flag; emptied at each deal.
using UsedCards = std::map<int, std::map<int, bool>>;

constexpr int kDeckAttemptLimit = 52;  // above this many attempts a drawn card is taken again

// The most dealer cards put back on a floor (2 on floor 2, 4 on floor 3, none on floor 1).
int dealerRedrawLimit(int floor);

// A card dealt face up to target (kHand1, kHand2 or the dealer). A dealer card whose rank
// number (ace 1, jack 11, queen 12, king 13) would take dealerHand's total past 21 goes
// back into the deck, up to the floor's limit. The card is marked in deck.
Card drawFaceUpCard(UsedCards& deck, int target, int floor, const Hand& dealerHand,
                    const RandomSource& random = tableRandom());
// A hand's face-down first card, turned. On hand 1 an item in force forces the rank: 302
// to random(11, 13), 303 to an ace; the suit is drawn as usual.
Card drawFirstCard(UsedCards& deck, int target, int activeItem, int itemRoundsLeft,
                   const RandomSource& random = tableRandom());
// The dealer's hole card: never put back.
Card drawHoleCard(UsedCards& deck, const RandomSource& random = tableRandom());

}  // namespace blackjack
