// The high/low game after a won round: the player stakes the whole win on whether a
// face-down card is higher or lower than a face-up one (ace lowest, king highest). Each
// card is drawn freely, outside the round's deck. The house edge is kept on purpose: from
// the third round (the fifth on floor 1) a face-down card that would make the player win
// is drawn again, up to doubleUpRedrawLimits times.
#pragma once

#include <string>

#include "casino/blackjack/BlackjackRules.h"

namespace blackjack {

constexpr int kDoubleUpStakeCap = 100000000;              // a round won at this stake is collected
constexpr float kDoubleUpResultDelaySeconds = 1.5f;       // from the reveal to the outcome
constexpr float kDoubleUpCutInResultDelaySeconds = 2.0f;  // the same when a cut-in plays
constexpr int kDoubleUpVideoMinStreak = 2;  // a lost round from this number on may be retried

// The stake a double-up plays for after a sum was won (the win, or a won round's stake):
// twice that sum, held to the int range.
int doubleUpNextStake(int sumWon);

// The face-up card's rank: random(1, 13); on floor 3 then, one time in three
// (random(1, 3) gives 1), a middle rank random(6, 10) instead.
int doubleUpShownCard(int floor, const RandomSource& random = tableRandom());
// The suit of a turned double-up card, for its picture only.
int doubleUpSuit(const RandomSource& random = tableRandom());

// The most times a winning face-down card is drawn again in round `streak` on `floor`.
int doubleUpRedrawLimits(int streak, int floor);

struct HiddenDraw {
    int hiddenCard = 0;  // the face-down card's rank
    bool win = false;    // the guess was right
    int redraws = 0;     // winning cards drawn again
};

// Draws the face-down card against shownCard; a tie is drawn again and not counted.
HiddenDraw drawDoubleUpHiddenCard(bool highChosen, int shownCard, int streak, int floor,
                                  const RandomSource& random = tableRandom());

// The cut-in of a won round whose number is a multiple of 5: "hl_cutin1.png" at 5 up to
// "hl_cutin4.png" from 20; empty for any other round or a loss.
std::string doubleUpCutIn(bool win, int streak);
float doubleUpResultDelay(bool cutIn);

// Where a revealed round leads.
enum class DoubleUpOutcome {
    Collect,     // won at the cap: the result popup (code 4) at once
    Continue,    // won below the cap: the continue popup
    VideoOffer,  // lost, and a video may repeat the round
    Lost,        // lost: the result popup (code 5)
};
DoubleUpOutcome doubleUpOutcome(bool win, int stake, bool videoRetryAvailable, int streak,
                                bool videoReady);

}  // namespace blackjack
