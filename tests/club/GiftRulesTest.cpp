// The gift's arithmetic: points and thanks per favourite, the quiz decision on its draws, the
// carry of points into levels and the right answer.
#include <gtest/gtest.h>

#include "club/GiftRules.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// First, second and third favourite in this order. Goods 2 and 4 are in none of the places and
// serve as other goods.
const GiftRules::Favourites kFavourites{3, 5, 1};

TEST(GiftRulesTest, FavouritesEarnTheirPointsWithoutADraw) {
    struct Case {
        int goods, points, thanks;
    };
    for (const Case& c : {Case{3, 30, 5}, Case{5, 20, 4}, Case{1, 10, 3}}) {
        // An empty script, because a favourite's result is fixed. asked() holds the range of each
        // draw and so must stay empty.
        ScriptedRandom random({});
        const GiftRules::GiftPoints gift =
            GiftRules::giftPoints(c.goods, kFavourites, random.source());
        EXPECT_EQ(gift.points, c.points) << c.goods;
        EXPECT_EQ(gift.thanksLevel, c.thanks) << c.goods;
        EXPECT_TRUE(random.asked().empty()) << c.goods;
        // A favourite is told by the thanks level alone: 3 to 5 are favourites, 1 and 2 are not.
        EXPECT_TRUE(GiftRules::isFavourite(gift.thanksLevel));
    }
}

TEST(GiftRulesTest, OtherGoodsEarnFivePointsAndADrawnThanksOfOneOrTwo) {
    for (int drawn : {1, 2}) {
        ScriptedRandom random({drawn});
        const GiftRules::GiftPoints gift = GiftRules::giftPoints(2, kFavourites, random.source());
        EXPECT_EQ(gift.points, 5);
        EXPECT_EQ(gift.thanksLevel, drawn);
        ASSERT_EQ(random.asked().size(), 1u);
        EXPECT_EQ(random.asked()[0], std::make_pair(1, 2));
        EXPECT_FALSE(GiftRules::isFavourite(gift.thanksLevel));
    }
}

TEST(GiftRulesTest, TheFirstMatchingFavouriteWinsWhenTheyRepeat) {
    ScriptedRandom random({});
    // Goods 4 fills all three places and earns the first place's 30 points, neither the 10 of the
    // last nor a sum of 60.
    EXPECT_EQ(GiftRules::giftPoints(4, {4, 4, 4}, random.source()).points, 30);
}

TEST(GiftRulesTest, AQuizNeedsALevelOrARateAboveFiftyThenDrawsTwoOrFour) {
    // Rate 50 is not yet above fifty, and level -1, a hostess without a row, does not count as a
    // level. The decision falls before any draw.
    for (const auto& [level, rate] : {std::pair{0, 0}, std::pair{0, 50}, std::pair{-1, 50}}) {
        ScriptedRandom random({});
        EXPECT_FALSE(GiftRules::asksQuestion(level, rate, random.source())) << level << " " << rate;
        EXPECT_TRUE(random.asked().empty());
    }
    // Either condition is enough by itself: rate 51 at level 0, or level 1 at rate 0. Two of the
    // five draws then bring a quiz.
    for (const auto& [level, rate] : {std::pair{0, 51}, std::pair{1, 0}}) {
        for (int draw = 1; draw <= 5; ++draw) {
            ScriptedRandom random({draw});
            EXPECT_EQ(GiftRules::asksQuestion(level, rate, random.source()), draw == 2 || draw == 4)
                << level << " " << rate << " draw " << draw;
            EXPECT_EQ(random.asked().front(), std::make_pair(1, 5));
        }
    }
}

TEST(GiftRulesTest, PointsCarryOverWholeHundredsIntoLevels) {
    struct Case {
        int rate, points, newRate, gained;
    };
    // Sum, then split at the hundreds: 90 + 30 = 120 gives one level and leaves 20, while 50 + 250
    // = 300 gives three and leaves 0.
    for (const Case& c :
         {Case{90, 30, 20, 1}, Case{70, 30, 0, 1}, Case{60, 60, 20, 1}, Case{95, 5, 0, 1},
          Case{0, 5, 5, 0}, Case{99, 0, 99, 0}, Case{50, 250, 0, 3}}) {
        const GiftRules::Satisfaction after = GiftRules::addPoints(c.rate, c.points);
        EXPECT_EQ(after.rate, c.newRate) << c.rate << " + " << c.points;
        EXPECT_EQ(after.levelsGained, c.gained) << c.rate << " + " << c.points;
    }
}

TEST(GiftRulesTest, OnlyTheAnswerNumberedInRangeIsRight) {
    // Answers are numbered from 1 and buttons from 0, so answer 3 matches index 2. A number
    // outside 1 to 3 makes every button wrong.
    EXPECT_TRUE(GiftRules::isRightAnswer(1, 0, 3));
    EXPECT_TRUE(GiftRules::isRightAnswer(3, 2, 3));
    EXPECT_FALSE(GiftRules::isRightAnswer(2, 0, 3));
    for (int answerNo : {0, 4, -1})
        for (int index = 0; index < 3; ++index)
            EXPECT_FALSE(GiftRules::isRightAnswer(answerNo, index, 3)) << answerNo << " " << index;
}

}  // namespace
