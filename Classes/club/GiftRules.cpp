/*
 * Pure functions over numbers: nothing is stored, and chance comes in through the RandomSource
 * passed by the caller. addPoints and rateBefore are inverses and must change together.
 */
#include "club/GiftRules.h"

namespace {

constexpr int kFirstPoints = 30, kFirstThanks = 5;
constexpr int kSecondPoints = 20, kSecondThanks = 4;
constexpr int kThirdPoints = 10, kThirdThanks = 3;
constexpr int kOtherPoints = 5, kOtherThanksMin = 1, kOtherThanksMax = 2;
constexpr int kQuizDraws[] = {2, 4};

}  // namespace

GiftRules::GiftPoints GiftRules::giftPoints(int goodsNo, const Favourites& favourites,
                                            const RandomSource& random) {
    // Checked from first to third, so goods listed twice earn the higher reward.
    if (goodsNo == favourites.first) return {kFirstPoints, kFirstThanks};
    if (goodsNo == favourites.second) return {kSecondPoints, kSecondThanks};
    if (goodsNo == favourites.third) return {kThirdPoints, kThirdThanks};
    return {kOtherPoints, random(kOtherThanksMin, kOtherThanksMax)};
}

bool GiftRules::isFavourite(int thanksLevel) {
    return thanksLevel >= kFirstCutInThanks;
}

bool GiftRules::asksQuestion(int level, int rate, const RandomSource& random) {
    // Level 0 with rate 50 stops here; rate 51 or level 1 goes on to the draw.
    if (level <= 0 && rate <= kQuizRateAbove) return false;
    const int draw = random(1, kQuizDrawMax);
    for (int asking : kQuizDraws)
        if (draw == asking) return true;
    return false;
}

GiftRules::Satisfaction GiftRules::addPoints(int rate, int points) {
    const int total = rate + points;
    if (total < kLevelPoints) return {total, 0};
    // A total of 250 gives two levels and leaves a rate of 50.
    return {total % kLevelPoints, total / kLevelPoints};
}

int GiftRules::rateBefore(int rate, int points, int levelsGained) {
    return rate + levelsGained * kLevelPoints - points;
}

bool GiftRules::isRightAnswer(int answerNo, int index, int count) {
    // With three answers, answerNo 2 matches index 1. The range test keeps answerNo 0 from
    // matching an index of -1.
    return answerNo >= 1 && answerNo <= count && index == answerNo - 1;
}
