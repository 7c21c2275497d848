// What follows each card turned face up at the table. Hands play in the order hand 1,
// hand 2, dealer; the player plays the backed hand with HIT and STAND, the other hand and
// the dealer hit at 16 or less and stand from 17, soft totals included. A natural on the
// backed hand wins at once at 3x the bet; any other win pays 2x (the bet back plus as much).
// Nothing is credited here: a win goes to the double-up offer, and a push returns the bet at
// once through clampedSum (state/IntRange.h).
#pragma once

#include "casino/blackjack/BlackjackRules.h"

namespace blackjack {

// How the backed hand's round ends.
enum class BlackjackSettlement { None, Win, Lose, Push };

// The father's portrait pictures.
constexpr int kPortraitStart = 1;
constexpr int kPortraitWin = 2;
constexpr int kPortraitLose = 3;
constexpr int kPortraitBust = 4;

constexpr float kSettleDelaySeconds = 1.5f;  // from the deciding card to the next popup
constexpr int kWinFactor = 2;                // an ordinary win returns twice the bet
constexpr int kNaturalWinFactor = 3;         // a natural on the backed hand, three times

// The next move of the play.
enum class NextStep {
    None,            // wait: the player's turn, or the opening deal
    HitCard,         // deal `target` a card face up
    OpenDealerCard,  // turn the hole card
    Settle,          // settle the backed hand after kSettleDelaySeconds
};

struct Step {
    NextStep kind = NextStep::None;
    int target = 0;  // for HitCard: kHand1, kHand2 or kDealer
};

// The round as the judgement sees it.
struct RoundState {
    Hand hand1;
    Hand hand2;
    Hand dealer;
    int chosenHand = 0;        // the backed hand, 1 or 2
    bool initialDeal = false;  // the opening cards are still being dealt: no automatic hit
    int currentBet = 0;        // yen
};

struct CardJudgement {
    int total = 0;           // the target's total
    bool blackjack = false;  // the target holds a natural (any hand: the label shows it)
    bool bust = false;
    Step next;
    BlackjackSettlement settlement = BlackjackSettlement::None;
    int amount = 0;           // a WIN's sum for the double-up offer: 2x or 3x the bet
    bool cutIn = false;       // the blackjack cut-in plays (a natural on the backed hand)
    int portrait = 0;         // the portrait to show now; 0 leaves it as it is
    bool playerTurn = false;  // HIT and STAND are accepted again
};

// The judgement of the card just turned for target (kHand1, kHand2, anything else the dealer).
CardJudgement checkCard(int target, const RoundState& round);

// What STAND on the backed hand leads to: hand 2's second card, or the hole card.
Step standStep(int chosenHand);

// The sum a win hands to the double-up offer, held to the int range.
int winAmount(int currentBet, bool natural);

}  // namespace blackjack
