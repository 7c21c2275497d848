// The judgement of each turned card: who plays next, the settlement, the win's amount, the
// cut-in and the father's portrait; and what STAND leads to.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackJudge.h"

using namespace blackjack;

namespace {

// The stake of the table-driven rounds. Expected wins are written as multiples of it, so the 2x
// and 3x rates stay visible in the cases.
constexpr int kBet = 1000;

// The defaults mean that nothing follows from the card: no step, no settlement, no change of
// portrait. A bare Expect() is used as it stands for cards of the opening deal.
struct Expect {
    NextStep next = NextStep::None;
    // Compared only when the next step is HitCard, so the other builders can leave it at 0.
    int hitTarget = 0;
    BlackjackSettlement settlement = BlackjackSettlement::None;
    int amount = 0;
    bool cutIn = false;
    int portrait = 0;
    bool playerTurn = false;
};

struct Case {
    const char* name;
    int target;
    RoundState round;
    Expect expect;
};

// Builds the round as it stands after the judged card was turned, so that card is already in its
// hand. chosen is the backed hand, 1 or 2, and 0 appears while no hand is backed yet.
RoundState round(Hand hand1, Hand hand2, Hand dealer, int chosen, bool initialDeal = false) {
    return {std::move(hand1), std::move(hand2), std::move(dealer), chosen, initialDeal, kBet};
}

Expect hitNext(int target) {
    return {NextStep::HitCard, target};
}
Expect openDealer() {
    return {NextStep::OpenDealerCard};
}
// The portrait comes before the cut-in here, the reverse of the order in Expect, because most
// settlements leave the cut-in at its default.
Expect settled(BlackjackSettlement s, int amount, int portrait, bool cutIn = false) {
    return {NextStep::Settle, 0, s, amount, cutIn, portrait};
}
// No next step is expected, because play waits for the player's choice.
Expect turn() {
    Expect e;
    e.playerTurn = true;
    return e;
}
// Lays the bust portrait over another expectation. A bust of the backed hand changes the picture
// at once while the round may still go on, as in bustThen(hitNext(kHand2)).
Expect bustThen(Expect e) {
    e.portrait = kPortraitBust;
    return e;
}

void check(const Case& c) {
    const CardJudgement j = checkCard(c.target, c.round);
    EXPECT_EQ(j.next.kind, c.expect.next) << c.name;
    // For the other steps the target is left unchecked, since no hand or dealer is being dealt to.
    if (c.expect.next == NextStep::HitCard) {
        EXPECT_EQ(j.next.target, c.expect.hitTarget) << c.name;
    }
    EXPECT_EQ(j.settlement, c.expect.settlement) << c.name;
    EXPECT_EQ(j.amount, c.expect.amount) << c.name;
    EXPECT_EQ(j.cutIn, c.expect.cutIn) << c.name;
    EXPECT_EQ(j.portrait, c.expect.portrait) << c.name;
    EXPECT_EQ(j.playerTurn, c.expect.playerTurn) << c.name;
}

using BJ = BlackjackSettlement;

}  // namespace

// A natural on the backed hand settles at once at 3x, before the dealer plays. A bust does not end
// the round by itself: hand 2 still plays after hand 1, and the dealer still plays if hand 1
// stands. Only when both hands are bust is the loss settled without the dealer.
TEST(BlackjackJudge, BackedHand) {
    const Case cases[] = {
        {"a natural wins 3x at once, hole card untouched", kHand1, round({1, 13}, {5}, {9}, 1),
         settled(BJ::Win, 3 * kBet, kPortraitWin, true)},
        {"backed hand 2's natural", kHand2, round({10, 8}, {10, 1}, {9}, 2),
         settled(BJ::Win, 3 * kBet, kPortraitWin, true)},
        {"at 21 or less the player's turn", kHand1, round({10, 5}, {5}, {9}, 1), turn()},
        {"three-card 21 is no natural", kHand1, round({5, 6, 10}, {5}, {9}, 1), turn()},
        {"backed hand 1 busts: hand 2 plays", kHand1, round({10, 6, 9}, {5}, {9}, 1),
         bustThen(hitNext(kHand2))},
        {"backed hand 2 busts, hand 1 standing: the dealer plays", kHand2,
         round({10, 8}, {10, 6, 9}, {9}, 2), bustThen(openDealer())},
        {"both hands bust: lost without the dealer", kHand2, round({10, 6, 9}, {10, 5, 8}, {9}, 2),
         settled(BJ::Lose, 0, kPortraitBust)},
    };
    for (const Case& c : cases) check(c);
}

// The hand that is not backed draws up to 16 and stands from 17, soft 17 included. Its natural
// pays nothing and merely passes play on. With initialDeal set, even a 12 draws no card, since the
// deal itself decides what comes next.
TEST(BlackjackJudge, TheOtherHandPlaysItself) {
    const Case cases[] = {
        {"hand 1 hits on 16", kHand1, round({10, 6}, {5}, {9}, 2), hitNext(kHand1)},
        {"hand 1 stands on soft 17: backed hand 2 gets its card", kHand1,
         round({1, 6}, {5}, {9}, 2), hitNext(kHand2)},
        {"hand 1's natural only stands", kHand1, round({1, 10}, {5}, {9}, 2), hitNext(kHand2)},
        {"hand 1 busts: hand 2 gets its card", kHand1, round({10, 6, 8}, {5}, {9}, 2),
         hitNext(kHand2)},
        {"hand 2 hits on 16", kHand2, round({10, 8}, {10, 6}, {9}, 1), hitNext(kHand2)},
        {"hand 2 stands on 17: the hole card", kHand2, round({10, 8}, {10, 7}, {9}, 1),
         openDealer()},
        {"hand 2 busts, backed hand 1 standing: the dealer plays", kHand2,
         round({10, 8}, {10, 6, 9}, {9}, 1), openDealer()},
        {"hand 2 busts after backed hand 1 bust: lost", kHand2,
         round({10, 6, 9}, {10, 6, 9}, {9}, 1), settled(BJ::Lose, 0, kPortraitBust)},
        {"no hit while the opening cards are dealt", kHand1, round({10, 2}, {5}, {9}, 2, true),
         Expect()},
    };
    for (const Case& c : cases) check(c);
}

// The dealer draws to 16 and stands from 17, then is compared with the backed hand alone. A bust
// of that hand is looked at first, so 25 against the dealer's 24 still loses. On equal totals of
// 21 a dealer's natural beats three cards, while three cards against three cards is a push.
TEST(BlackjackJudge, Dealer) {
    const Case cases[] = {
        {"hits on 16", kDealer, round({10, 8}, {10, 7}, {10, 6}, 1), hitNext(kDealer)},
        {"the first card makes no hit during the deal", kDealer, round({}, {}, {5}, 0, true),
         Expect()},
        {"soft 17 stands: 18 wins 2x", kDealer, round({10, 8}, {10, 7}, {1, 6}, 1),
         settled(BJ::Win, 2 * kBet, kPortraitWin)},
        {"20 against 20 is a push", kDealer, round({10, 10}, {10, 7}, {10, 10}, 1),
         settled(BJ::Push, 0, 0)},
        {"above the hand loses", kDealer, round({10, 8}, {10, 7}, {10, 9}, 1),
         settled(BJ::Lose, 0, kPortraitLose)},
        {"dealer bust: the standing hand wins", kDealer, round({10, 2}, {10, 7}, {10, 6, 8}, 1),
         settled(BJ::Win, 2 * kBet, kPortraitWin)},
        {"dealer bust: a bust backed hand still loses", kDealer,
         round({10, 6, 9}, {10, 7}, {10, 6, 8}, 1), settled(BJ::Lose, 0, kPortraitBust)},
        {"three-card 21 loses to the dealer's natural", kDealer,
         round({10, 8}, {5, 6, 10}, {1, 10}, 2), settled(BJ::Lose, 0, kPortraitLose)},
        {"21 against a three-card 21 pushes", kDealer, round({7, 7, 7}, {5}, {10, 5, 6}, 1),
         settled(BJ::Push, 0, 0)},
        {"a bust backed hand loses to a standing dealer", kDealer,
         round({10, 6, 9}, {10, 8}, {10, 7}, 1), settled(BJ::Lose, 0, kPortraitBust)},
    };
    for (const Case& c : cases) check(c);
}

// Total, natural and bust describe the hand whose card was turned, backed or not, so its label can
// be drawn from the same judgement.
TEST(BlackjackJudge, TotalsAndNaturalOfTheTarget) {
    CardJudgement j = checkCard(kHand1, round({1, 10}, {5}, {9}, 2));
    EXPECT_EQ(j.total, 21);
    EXPECT_TRUE(j.blackjack) << "the other hand's natural shows too";
    // Hand 1 is backed and hand 2 reaches 10 + 5 + 8 = 23, so the bust flag is set while the
    // portrait stays at 0.
    j = checkCard(kHand2, round({10}, {10, 5, 8}, {9}, 1));
    EXPECT_EQ(j.total, 23);
    EXPECT_TRUE(j.bust);
    EXPECT_EQ(j.portrait, 0) << "only the backed hand's bust changes the portrait";
}

// Play runs in a fixed order: hand 1, hand 2, dealer. Standing on hand 1 therefore deals to hand
// 2, and standing on hand 2 opens the dealer's card.
TEST(BlackjackJudge, StandPassesPlayOn) {
    EXPECT_EQ(standStep(kHand1).kind, NextStep::HitCard);
    EXPECT_EQ(standStep(kHand1).target, kHand2);
    EXPECT_EQ(standStep(kHand2).kind, NextStep::OpenDealerCard);
}

// The flag selects 3x instead of 2x. Twice 1,100,000,000 is 2,200,000,000 and passes the int
// maximum, so the amount is held there and cannot turn negative.
TEST(BlackjackJudge, WinAmountIsHeldToTheIntRange) {
    EXPECT_EQ(winAmount(50000, true), 150000);
    EXPECT_EQ(winAmount(100, false), 200);
    EXPECT_EQ(winAmount(1100000000, false), 2147483647);
    EXPECT_EQ(winAmount(2147483647, true), 2147483647);
}
