/*
 * Decides what follows a turned card from a snapshot of the round, which it reads but does not
 * change. checkCard handles the dealer, a bust, the backed hand and the other hand in that order,
 * and returns a CardJudgement for the caller to carry out. A next step left at None means waiting.
 * Outcomes are written through settle, which also picks the portrait and the sum of a win.
 */
#include "casino/blackjack/BlackjackJudge.h"

#include <cstdint>

#include "state/IntRange.h"

namespace blackjack {

namespace {

constexpr int kHitAtMost = kDealerStandTotal - 1;  // the automatic players hit up to this

Step hit(int target) {
    return {NextStep::HitCard, target};
}

Step openDealer() {
    return {NextStep::OpenDealerCard, 0};
}

// The dealer stands: the backed hand wins, loses or pushes against him.
BlackjackSettlement settleAgainstDealer(const Hand& backed, const Hand& dealer) {
    const int player = getTotal(backed);
    const int house = getTotal(dealer);
    // A dealer bust pays the backed hand only if it is not bust itself.
    if (house > kBlackjackTotal) {
        return player <= kBlackjackTotal ? BlackjackSettlement::Win : BlackjackSettlement::Lose;
    }
    // Tested before the totals are compared: a dealer's natural beats a backed 21 of more cards,
    // which would otherwise push.
    if (isNatural(dealer)) return BlackjackSettlement::Lose;
    if (player > kBlackjackTotal) return BlackjackSettlement::Lose;
    if (house > player) return BlackjackSettlement::Lose;
    if (house < player) return BlackjackSettlement::Win;
    return BlackjackSettlement::Push;
}

void settle(CardJudgement& j, BlackjackSettlement outcome, const RoundState& round, bool backedBust,
            bool natural) {
    j.next = {NextStep::Settle, 0};
    j.settlement = outcome;
    switch (outcome) {
        case BlackjackSettlement::Win:
            j.portrait = kPortraitWin;
            // The amount is filled in for a win alone: a bet of 100 gives 200, or 300 with a
            // natural. Otherwise it stays 0.
            j.amount = winAmount(round.currentBet, natural);
            j.cutIn = natural;
            break;
        case BlackjackSettlement::Lose:
            j.portrait = backedBust ? kPortraitBust : kPortraitLose;
            break;
        default:
            break;
    }
}

const Hand& handOf(int target, const RoundState& round) {
    if (target == kHand1) return round.hand1;
    if (target == kHand2) return round.hand2;
    return round.dealer;
}

}  // namespace

CardJudgement checkCard(int target, const RoundState& round) {
    const bool isHand = target == kHand1 || target == kHand2;
    const Hand& hand = handOf(target, round);
    const Hand& backed = round.chosenHand == kHand2 ? round.hand2 : round.hand1;
    const bool backedBust = isBust(backed);

    CardJudgement j;
    j.total = getTotal(hand);
    j.blackjack = isNatural(hand);
    j.bust = j.total > kBlackjackTotal;
    if (isHand && target == round.chosenHand && j.bust) j.portrait = kPortraitBust;

    if (!isHand) {
        if (j.total <= kHitAtMost) {
            // During the opening deal the step stays None, so a low total does not set off a hit
            // before the opening cards are out.
            if (!round.initialDeal) j.next = hit(kDealer);
        } else {
            settle(j, settleAgainstDealer(backed, round.dealer), round, backedBust, false);
        }
        return j;
    }
    if (j.bust) {
        if (target == kHand1) {
            // Hand 2 still plays when hand 1 is bust, even if hand 1 is the backed one; its loss
            // is settled later.
            j.next = hit(kHand2);
        } else if (isBust(round.hand1)) {
            // With both hands bust the backed one is among them, so the round is lost whichever
            // was chosen.
            settle(j, BlackjackSettlement::Lose, round, backedBust, false);  // dealer never plays
        } else {
            j.next = openDealer();
        }
        return j;
    }
    if (target == round.chosenHand) {
        if (j.blackjack) {
            // The win is settled without looking at the dealer's hand.
            settle(j, BlackjackSettlement::Win, round, false, true);
        } else {
            j.playerTurn = true;
        }
        return j;
    }
    // The hand not backed plays itself.
    if (j.total <= kHitAtMost) {
        // At 16 the hand takes another card; at 17 play moves on to hand 2 or the dealer.
        if (!round.initialDeal) j.next = hit(target);
    } else {
        j.next = target == kHand1 ? hit(kHand2) : openDealer();
    }
    return j;
}

Step standStep(int chosenHand) {
    return chosenHand == kHand1 ? hit(kHand2) : openDealer();
}

int winAmount(int currentBet, bool natural) {
    // The product is formed in 64 bits before clamping: 1,500,000,000 times 2 is 3,000,000,000,
    // which an int cannot hold.
    return clampToInt(int64_t(currentBet) * (natural ? kNaturalWinFactor : kWinFactor));
}

}  // namespace blackjack
