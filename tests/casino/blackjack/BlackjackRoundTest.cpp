// A round at the table: the opening deal's timing and blocker, the hand choice, HIT and
// STAND, the natural that wins at once, the busts that end without the dealer, the push
// that pays the bet back at once, and the wins credited only at collection.
#include <gtest/gtest.h>

#include <climits>

#include "casino/blackjack/BlackjackResult.h"
#include "tests/casino/blackjack/BlackjackPlayFixture.h"

using namespace engine;

// The fixture serves as it is. In the rounds below that back hand 1, a script feeds draws in this
// order: the dealer's open card, hand 1's first card, hand 2's first card, hand 1's second, any
// HIT, hand 2's further cards, then the dealer's hole card. Each card takes two values, so one
// missing value shifts every later card.
class BlackjackRoundTest : public BlackjackPlayFixture {};

TEST_F(BlackjackRoundTest, TheOpeningDealLaysFourCardsUnderItsBlockerThenOpensTheChoice) {
    ASSERT_NE(bet(), nullptr);
    // The slide takes about 0.5 s of this step, so the deal's own clock lags the tap by that much:
    // 0.55 + 3 * 0.5 + 0.6 = 2.65 s after the tap is 2.15 s into the deal, and the last step ends
    // at 2.3 s.
    harness->advance(0.55f);  // the popup's slide, then the deal starts
    EXPECT_EQ(table->getRoundCount(), 1);
    ASSERT_NE(node(kTagPopup), nullptr) << "the blocker";
    EXPECT_NE(card(3, 1), nullptr);
    EXPECT_EQ(card(1, 1), nullptr);
    // Each half second lays one more card: the dealer's first, hand 1's, hand 2's, then the
    // dealer's second. Checking that the next card is still absent pins the order as well as the
    // pace.
    harness->advance(0.5f);
    EXPECT_NE(card(1, 1), nullptr);
    EXPECT_EQ(card(2, 1), nullptr);
    harness->advance(0.5f);
    EXPECT_NE(card(2, 1), nullptr);
    harness->advance(0.5f);
    EXPECT_NE(card(3, 2), nullptr);
    EXPECT_TRUE(faceUp(card(3, 1)));
    EXPECT_FALSE(faceUp(card(1, 1)));
    EXPECT_FALSE(faceUp(card(3, 2)));
    EXPECT_FALSE(table->isHandChoiceOpen());
    harness->advance(0.6f);
    EXPECT_NE(node(kTagPopup), nullptr) << "still dealing at 2.15 s";
    harness->advance(0.15f);
    EXPECT_EQ(node(kTagPopup), nullptr);
    EXPECT_TRUE(table->isHandChoiceOpen());
    EXPECT_TRUE(node(kTagChoiceMarker)->isVisible());
    EXPECT_TRUE(hasText(node(kTagDealerBubble), text(blackjack::kTextChooseHand)));
    // The dealer has two cards on the table but one in the hand, since the hole card gets its rank
    // only when it turns.
    EXPECT_EQ(table->getHand(3).size(), 1u);
    EXPECT_TRUE(table->getHand(1).empty()) << "a face-down card is drawn when it turns";
}

TEST_F(BlackjackRoundTest, ATouchOutsideBothFramesKeepsTheChoiceAndOneInBothBacksHand1) {
    ASSERT_NE(dealToChoice(), nullptr);
    harness->tap(Vec2(160, 470));
    EXPECT_TRUE(table->isHandChoiceOpen());
    Node* frame1 = node(kTagHand1Frame);
    Node* frame2 = node(kTagHand2Frame);
    // With frame 2 moved to 20 right of frame 1, a tap 60 right of frame 1's position is 40 right
    // of frame 2's, so it falls in both frames and the choice has to settle on one.
    frame2->setPosition(frame1->getPositionX() + 20, frame1->getPositionY());
    harness->tap(Vec2(frame1->getPositionX() + 60, frame1->getPositionY()));
    EXPECT_FALSE(table->isHandChoiceOpen());
    EXPECT_EQ(table->getChosenHand(), 1);
    EXPECT_EQ(node(kTagChoiceMarker), nullptr);
}

TEST_F(BlackjackRoundTest, EachHandsTotalFollowsItsFirstCardAsItTurns) {
    script({5, 1, /*hand 1*/ 1, 1, /*hand 2*/ 9, 2});
    ASSERT_NE(dealToChoice(), nullptr);
    // The totals are read as label strings, so this checks what the player sees and not only the
    // hand's value.
    auto total = [&](int tag) { return static_cast<Label*>(node(tag))->getString(); };
    EXPECT_EQ(total(kTagDealerTotal), "5");
    EXPECT_EQ(total(kTagHand1Total), "0") << "both first cards still face down";
    chooseHand(2);
    harness->advance(0.6f);  // the turn, before hand 1's second card
    ASSERT_TRUE(faceUp(card(1, 1)));
    // A lone ace shows as 11, not 1. Hand 1's total moves although hand 2 was backed, because both
    // first cards turn after the choice.
    EXPECT_EQ(total(kTagHand1Total), "11");
    EXPECT_EQ(total(kTagHand2Total), "9");
}

TEST_F(BlackjackRoundTest, ANaturalOnTheBackedHandOffersThreeTimesTheBetWithTheHoleCardDown) {
    // Hand 1 gets an ace and a king, 11 + 10 = 21 in two cards, so the round stops before hand 2's
    // second card and the hole card. The offer is 3 * 100 = 300.
    script({5, 1, /*hand 1*/ 1, 1, /*hand 2*/ 9, 2, /*hand 1's second*/ 13, 3});
    ASSERT_NE(dealToChoice(), nullptr);
    chooseHand(1);
    ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
    EXPECT_TRUE(hasText(panel(), blackjack::winLineText(table->getTexts(), 3 * kBet)));
    EXPECT_FALSE(faceUp(card(3, 2)));
    EXPECT_EQ(card(2, 2), nullptr) << "hand 2 is not played";
    EXPECT_EQ(Util::getMoney(), kStartMoney - kBet) << "nothing is credited at the offer";
    EXPECT_GE(effects("bj_cut_in"), 1u);
}

TEST_F(BlackjackRoundTest, BothHandsBustLoseWithoutTheDealer) {
    // Hand 1 goes 10 + 6 = 16, then a king makes 26. Hand 2 then plays itself: 10 + 6 = 16 draws
    // again, and its king makes 26 too. With both hands over 21 the dealer has nothing to beat, so
    // the hole card stays down.
    script({5, 1, 10, 1, 10, 2, 6, 1, /*HIT*/ 13, 1, /*hand 2*/ 6, 2, 13, 2});
    ASSERT_NE(dealToChoice(), nullptr);
    chooseHand(1);
    ASSERT_TRUE(waitFor([&] { return table->isPlayerTurn(); }));
    harness->tap(playButton(0));
    ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
    EXPECT_TRUE(hasText(panel(), text(blackjack::kTextLossLine)));
    EXPECT_FALSE(faceUp(card(3, 2)));
    EXPECT_EQ(table->getHand(2).size(), 3u);
    EXPECT_EQ(Util::getMoney(), kStartMoney - kBet);
}

TEST_F(BlackjackRoundTest, APushPaysTheBetBackAtOnceThenShowsCode3) {
    // Hand 1 stands at 20, hand 2 ends at 10 + 8 = 18, and the dealer's 10 and king make 20, a tie
    // with the backed hand.
    script({10, 1, 10, 2, 10, 3, 10, 4, /*hand 2*/ 8, 1, /*hole*/ 13, 1});
    ASSERT_NE(dealToChoice(), nullptr);
    chooseHand(1);
    ASSERT_TRUE(waitFor([&] { return table->isPlayerTurn(); }));
    harness->tap(playButton(1));
    // The bet was taken before the deal, so the money can equal kStartMoney again only once the
    // refund has come.
    ASSERT_TRUE(waitFor([&] { return Util::getMoney() == kStartMoney; }));
    EXPECT_EQ(panel(), nullptr) << "the refund comes before the popup";
    ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }, 1.6f));
    EXPECT_TRUE(hasText(panel(), text(blackjack::kTextPushLine)));
    harness->advance(1);
    EXPECT_EQ(Util::getMoney(), kStartMoney) << "code 3 credits nothing more";
}

TEST_F(BlackjackRoundTest, HitAt21DealsNothingSaysSoAndKeepsTheTurnAndTwoQuickHitsDealOne) {
    // Hand 1 starts at 5 + 6 = 11, and the single scripted HIT card brings it to exactly 21.
    script({5, 1, 5, 2, 9, 1, 6, 1, /*HIT*/ 10, 1});
    ASSERT_NE(dealToChoice(), nullptr);
    chooseHand(1);
    ASSERT_TRUE(waitFor([&] { return table->isPlayerTurn(); }));
    harness->tap(playButton(0));
    // No time passes between the two taps, so the second meets the first HIT still in progress.
    // Were it accepted, the hand would hold a fourth card.
    harness->tap(playButton(0));
    ASSERT_TRUE(waitFor([&] { return table->isPlayerTurn(); }));
    EXPECT_EQ(table->getHand(1), (blackjack::Hand{5, 6, 10}));
    harness->advance(0.5f);

    harness->tap(playButton(0));
    Node* bubble = node(kTagFatherBubble);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_TRUE(hasText(bubble, text(blackjack::kTextHitAt21)));
    EXPECT_TRUE(table->isPlayerTurn());
    // The two steps bracket the bubble's life of about 2 s: still shown after 1.9 s, gone after
    // 2.1 s.
    harness->advance(1.9f);
    EXPECT_TRUE(bubble->isVisible());
    harness->advance(0.2f);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(card(1, 4), nullptr);
    EXPECT_EQ(table->getHand(1).size(), 3u);
}

TEST_F(BlackjackRoundTest, OnlyCollectedWinsCreditAndACreditHoldsAtTheIntMaximum) {
    using Code = blackjack::BlackjackResultCode;
    struct Case {
        Code code;
        int credited;
    };
    for (const Case& c : {Case{Code::WinCollected, 1000}, Case{Code::Lost, 0}, Case{Code::Push, 0},
                          Case{Code::DoubleUpCollected, 1000}, Case{Code::DoubleUpLost, 0}}) {
        ASSERT_NE(bet(), nullptr);
        // The money is set after the bet, so the stake already taken does not enter the sums: a
        // collected win gives 5000 + 1000 = 6000.
        Util::setMoney(5000);
        table->showResult(int(c.code), 1000);
        EXPECT_EQ(Util::getMoney(), 5000 + c.credited) << int(c.code);
    }
    // Only 100 is left below the limit, so adding 150000 as a plain int would overflow. The credit
    // has to stop at INT_MAX.
    Util::setMoney(INT_MAX - 100);
    table->showResult(int(Code::DoubleUpCollected), 150000);
    EXPECT_EQ(Util::getMoney(), INT_MAX);
}

TEST_F(BlackjackRoundTest, APushNearTheIntMaximumHoldsThere) {
    script({10, 1, 10, 2, 10, 3, 10, 4, 8, 1, 13, 1});
    ASSERT_NE(dealToChoice(), nullptr);
    // The bet of 100 is already paid, so its refund would pass the limit by 90. The draws are
    // those of a 20 to 20 push, which takes this through the refund and not through showResult's
    // credit.
    Util::setMoney(INT_MAX - 10);
    chooseHand(1);
    ASSERT_TRUE(waitFor([&] { return table->isPlayerTurn(); }));
    harness->tap(playButton(1));
    ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
    EXPECT_EQ(Util::getMoney(), INT_MAX);
}
