// Card faces, card nodes and the items' rounds.
#include <gtest/gtest.h>

#include <set>

#include "casino/blackjack/BlackjackCards.h"
#include "casino/blackjack/BlackjackItems.h"

using namespace blackjack;

// Suits 2 and 3 differ in the numeral set and in the centre picture's last digit, while rank 12
// has no such digit.
TEST(BlackjackCards, FaceFramesBySuitAndRank) {
    CardFaceFrames f = cardFaceFrames(2, 7);
    EXPECT_EQ(f.numeral, "bj_number1_7.png");
    EXPECT_EQ(f.smallMark, "bj_mark1_2.png");
    EXPECT_EQ(f.centrePicture, "bj_mark3_7_1.png");
    EXPECT_EQ(f.largeMark, "bj_mark2_2.png");
    f = cardFaceFrames(3, 1);
    EXPECT_EQ(f.numeral, "bj_number2_1.png");
    EXPECT_EQ(f.centrePicture, "bj_mark3_1_2.png");
    f = cardFaceFrames(4, 12);
    EXPECT_EQ(f.centrePicture, "bj_mark3_12.png") << "face cards share one picture per rank";

    // The set folds the 52 × 4 = 208 names into the distinct ones: 2 × 13 numerals, 4 small and 4
    // large marks, and 2 × 10 + 3 centre pictures, so 57.
    std::set<std::string> parts;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            f = cardFaceFrames(suit, rank);
            parts.insert({f.numeral, f.smallMark, f.centrePicture, f.largeMark});
        }
    }
    EXPECT_EQ(parts.size(), 57u) << "26 numerals, 8 marks, 23 centre pictures";
}

TEST(BlackjackCards, TagsOrderAndPlaces) {
    EXPECT_EQ(cardTag(1, 1), 10001);
    EXPECT_EQ(cardTag(2, 3), 12003);
    EXPECT_EQ(cardTag(3, 2), kHoleCardTag);
    EXPECT_EQ(cardZOrder(1), 4);
    // Two cards of width 60 around 100: each shifted by 10, a third of a card apart.
    const float second = cardTargetX(100, 2, 60);
    // Card 1's own target is the centre, 100; taking off the shift of 10 gives 90. The gap to card
    // 2 at 110 is 20, a third of 60.
    const float first = cardTargetX(100, 1, 60) - cardShift(60);
    EXPECT_FLOAT_EQ(second, 110);
    EXPECT_FLOAT_EQ(first, 90);
}

// Hand 1's frame wins wherever both contain the point, and 0 means neither does, as at y 90 above
// frames 80 high.
TEST(BlackjackCards, TouchOnTheFramesBacksAHand) {
    const engine::Rect frame1(0, 0, 100, 80);
    const engine::Rect frame2(90, 0, 100, 80);  // overlaps hand 1's frame from x 90 to 100
    EXPECT_EQ(handAtPoint({50, 40}, frame1, frame2), 1);
    EXPECT_EQ(handAtPoint({95, 40}, frame1, frame2), 1) << "the overlap backs hand 1";
    EXPECT_EQ(handAtPoint({150, 40}, frame1, frame2), 2);
    EXPECT_EQ(handAtPoint({150, 90}, frame1, frame2), 0);
}

// Both variables are changed in place, and countItemRound returns true only for the choice that
// uses up the last round. Four choices leave 5 - 4 = 1; arming again sets the full count instead
// of adding to it.
TEST(BlackjackItems, AnItemLastsFiveChoicesAndASecondRestartsTheCount) {
    int item = 0;
    int rounds = 0;
    EXPECT_FALSE(countItemRound(item, rounds)) << "nothing in force";
    armItem(0, item, rounds);
    EXPECT_FALSE(isItemInForce(item, rounds));

    armItem(kItemFaceCard, item, rounds);
    for (int choice = 1; choice <= 4; ++choice) {
        EXPECT_FALSE(countItemRound(item, rounds)) << choice;
        EXPECT_TRUE(isItemInForce(item, rounds)) << choice;
    }
    EXPECT_EQ(rounds, 1);
    armItem(kItemAce, item, rounds);
    EXPECT_EQ(item, kItemAce);
    EXPECT_EQ(rounds, kItemRounds) << "the old item's rounds are lost";
    for (int choice = 1; choice <= 4; ++choice) EXPECT_FALSE(countItemRound(item, rounds));
    EXPECT_TRUE(countItemRound(item, rounds)) << "the fifth choice clears it";
    EXPECT_EQ(item, 0);
    EXPECT_EQ(rounds, 0);
    EXPECT_EQ(itemIconFrame(kItemShowCards), "icon_item301.png");
}
