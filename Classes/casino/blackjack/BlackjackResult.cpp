/*
 * Maps a result code, and for double-ups the streak, to the money and the look of the result
 * popup. The functions keep no state and can be called in any order. Which codes credit is decided
 * in resultCredits alone, and both the money and the winning look follow it.
 */
#include "casino/blackjack/BlackjackResult.h"

#include "state/IntRange.h"

namespace blackjack {

namespace {

constexpr float kPanelTall = 1.95f;    // a collected double-up of two rounds or more
constexpr float kPanelMiddle = 1.75f;  // a win, or a double-up ended with a share offer
constexpr float kPanelShort = 1.65f;   // a loss or a push without a share offer

constexpr ResultLook kWinLook = {"gamble_result1.png", true, "win_audience.mp3", true};
constexpr ResultLook kLossLook = {"gamble_result2.png", false, "lose.mp3", false};
constexpr ResultLook kPushLook = {"gamble_result3.png", false, "draw.mp3", false};

bool isDoubleUp(BlackjackResultCode code) {
    return code == BlackjackResultCode::DoubleUpCollected ||
           code == BlackjackResultCode::DoubleUpLost;
}

}  // namespace

bool resultCredits(BlackjackResultCode code) {
    return code == BlackjackResultCode::WinCollected ||
           code == BlackjackResultCode::DoubleUpCollected;
}

int moneyAfterResult(BlackjackResultCode code, int money, int amount) {
    // The amount of a lost double-up is the stake that is gone, so it must not be added; the code
    // decides, not the amount.
    return resultCredits(code) ? clampedSum(money, amount) : money;
}

float resultPanelHeightFactor(BlackjackResultCode code, int streak) {
    const bool shared = streak >= kShareMinStreak;
    switch (code) {
        case BlackjackResultCode::WinCollected:
            return kPanelMiddle;
        case BlackjackResultCode::DoubleUpCollected:
            // Sharing needs more height: a streak of 2 gives 1.95, a streak of 1 gives 1.75.
            return shared ? kPanelTall : kPanelMiddle;
        case BlackjackResultCode::DoubleUpLost:
            return shared ? kPanelMiddle : kPanelShort;
        default:
            return kPanelShort;
    }
}

bool hasShareOffer(BlackjackResultCode code, int streak) {
    return isDoubleUp(code) && streak >= kShareMinStreak;
}

int shareRoundsWon(BlackjackResultCode code, int streak) {
    // The streak counts rounds entered, the lost one included: losing the third round means two
    // won.
    return code == BlackjackResultCode::DoubleUpLost ? streak - 1 : streak;
}

ResultLook resultLook(BlackjackResultCode code) {
    if (resultCredits(code)) return kWinLook;
    if (code == BlackjackResultCode::Lost || code == BlackjackResultCode::DoubleUpLost) {
        return kLossLook;
    }
    return kPushLook;
}

bool canPlaySameBet(int money, int currentBet) {
    // Money equal to the bet is enough, leaving 0 once it is placed.
    return money >= currentBet;
}

}  // namespace blackjack
