// How a round ends: the result codes, which of them credit their amount, and the choices
// the result popup makes from the code and the double-up streak (panel height, share
// offer, picture, colour and sound). The bet was paid when placed, so a credit of twice
// the bet returns it plus an even-money win; a round credits at most once.
#pragma once

namespace blackjack {

enum class BlackjackResultCode : int {
    WinCollected = 1,       // won, collected at the first offer: the win
    Lost = 2,               // lost: 0
    Push = 3,               // push (the bet was already returned): 0
    DoubleUpCollected = 4,  // collected after won high/low rounds, or at the cap: the stake
    DoubleUpLost = 5,       // a high/low round lost: its stake, which is lost
};

constexpr int kShareMinStreak = 2;  // high/low rounds entered before sharing is offered

// Codes 1 and 4 add their amount to the money.
bool resultCredits(BlackjackResultCode code);
// The money after the result's credit, added in 64 bits and held at the int maximum.
int moneyAfterResult(BlackjackResultCode code, int money, int amount);

// The result panel's height as a multiple of its image's height.
float resultPanelHeightFactor(BlackjackResultCode code, int streak);

// Sharing is offered after a collected or lost double-up of at least two rounds.
bool hasShareOffer(BlackjackResultCode code, int streak);
// The high/low rounds won that the share text names: streak for code 4, streak - 1 for 5.
int shareRoundsWon(BlackjackResultCode code, int streak);

// What the popup shows for a code.
struct ResultLook {
    const char* picture;  // "gamble_result1.png" win, "2" loss, "3" push
    bool win;             // the message is red for a win, blue otherwise
    const char* sound;    // "win_audience.mp3", "lose.mp3" or "draw.mp3"
    bool fireworks;       // the win's fireworks follow the panel
};
ResultLook resultLook(BlackjackResultCode code);

// The same-bet button is offered (and acts) only while the money covers the bet.
bool canPlaySameBet(int money, int currentBet);

}  // namespace blackjack
