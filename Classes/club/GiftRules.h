// The arithmetic of a gift, apart from its drawing: the points and thanks level a goods earns
// from how much the hostess likes it, whether a quiz follows, how points become satisfaction
// levels, and which quiz answer is right.
#pragma once

#include "state/RandomSource.h"

namespace GiftRules {

inline constexpr int kLevelPoints = 100;     // points of one satisfaction level
inline constexpr int kFirstCutInThanks = 3;  // thanks levels 3 to 5 are her favourites
inline constexpr int kBestThanks = 5;        // her first favourite's
inline constexpr int kQuizMultiplier = 2;    // a right answer doubles the gift's points
inline constexpr int kQuizRateAbove = 50;    // a rate above this may bring a quiz
inline constexpr int kQuizDrawMax = 5;       // a quiz on draws 2 and 4 of 1 to 5

// The hostess's three favourite goods, first to third.
struct Favourites {
    int first = 0;
    int second = 0;
    int third = 0;
};

struct GiftPoints {
    int points = 0;
    int thanksLevel = 0;  // 1 to 5
};

// First favourite 30 points and thanks 5, second 20 and 4, third 10 and 3; any other goods
// 5 points and thanks 1 or 2, drawn.
GiftPoints giftPoints(int goodsNo, const Favourites& favourites, const RandomSource& random);
// A favourite's thanks level shows a cut-in and may bring a quiz.
bool isFavourite(int thanksLevel);
// Her level above 0 or her rate above 50, then two draws of five; nothing is drawn otherwise.
bool asksQuestion(int level, int rate, const RandomSource& random);

struct Satisfaction {
    int rate = 0;          // points towards the next level, 0 to 99
    int levelsGained = 0;  // whole hundreds reached
};
// The rate after adding the points; the hundreds carry over into levels.
Satisfaction addPoints(int rate, int points);
// The rate that addPoints turned into rate with those points and levels gained.
int rateBefore(int rate, int points, int levelsGained);

// The answer at index (from 0) is right when it is the answerNo-th (from 1) of count; an
// answerNo out of range makes every answer wrong.
bool isRightAnswer(int answerNo, int index, int count);

}  // namespace GiftRules
