/*
 * Decides how a game ends once the gauge has given a grade, with functions that keep no state and
 * work on their arguments alone. gradeNeedsDraw is asked first, as settleGoal takes the draw.
 * settleGoal turns the grade into a move, looks up the number that move leads to and calls it won
 * if the bet covers it; a bomb and red skip that lookup. The move then selects the ball's hops,
 * the grade the cut-in, and the win decides in handOverAfterGoal between result and retry.
 */
#include "casino/roulette/RouletteOutcome.h"

#include <algorithm>
#include <climits>

#include "casino/roulette/RouletteGauge.h"
#include "state/Util.h"

namespace RouletteRules {

namespace {

constexpr int kMoveBack = -1;
constexpr int kMoveOn = 1;
constexpr int kMoveOn2 = 2;

// Grade none: draws up to `last` give `move`.
struct NoneBand {
    int last;
    int move;
};
// Must stay in rising order, as the first band that reaches the draw is taken: a draw of 60 passes
// 45, stops at 90 and gives -1.
constexpr NoneBand kNoneBands[] = {{45, 0}, {90, kMoveBack}, {99, kMoveOn}, {100, kMoveOn2}};

constexpr int kRetryEvery = 3;

// Each list adds up to the ball's whole way: (24, -6) for move 0, (-22, -6) for back, (66, -23)
// for one on and (97, -49) for two on.
constexpr engine::Vec2 kHops0[] = {{5, 1}, {5, -1}, {5, -1}, {5, -2}, {4, -3}};
constexpr engine::Vec2 kHopsBack[] = {{-5, 1}, {-5, -1}, {-4, -1}, {-4, -2}, {-4, -3}};
constexpr engine::Vec2 kHopsOn[] = {{5, 1}, {5, -1}, {5, -1}, {5, -2}, {4, -3},
                                    {9, 2}, {9, -2}, {8, -3}, {8, -6}, {8, -8}};
constexpr engine::Vec2 kHopsOn2[] = {{5, 1}, {5, -1}, {5, -1}, {5, -2}, {5, -3},
                                     {9, 2}, {9, -2}, {8, -3}, {8, -6}, {8, -8},
                                     {6, 4}, {6, -4}, {6, -6}, {6, -8}, {6, -12}};

constexpr CutIn kBombCutIn = {"roulette_cutin4.png", "roulette_cutinoyaji4.png", nullptr};
constexpr CutIn kRedCutIn = {"roulette_cutin3.png", "roulette_cutinoyaji3.png",
                             "ojisancutin3.plist"};
constexpr CutIn kYellowCutIn = {"roulette_cutin2.png", "roulette_cutinoyaji2.png",
                                "ojisancutin2.plist"};
constexpr CutIn kGreenCutIn = {"roulette_cutin1.png", "roulette_cutinoyaji1.png",
                               "ojisancutin1.plist"};
constexpr CutIn kNoneCutIn = {"roulette_cutin5.png", "roulette_cutinoyaji5.png", nullptr};

bool isCovered(const std::vector<int>& covered, int no) {
    return std::find(covered.begin(), covered.end(), no) != covered.end();
}

// The first move of the list whose pocket the bet covers; fallback when none is.
int firstCovered(std::initializer_list<int> moves, int fallback, const WheelTable& table,
                 const std::vector<int>& covered, int hitNo, int wheelDiff) {
    // The order is the priority: when the pockets at 0 and -1 are both covered, 0 is taken.
    for (int move : moves) {
        if (isCovered(covered, getStopNo(table, hitNo, wheelDiff, move))) return move;
    }
    // Both callers pass a fallback that was also in the list, so it leads to an uncovered pocket
    // and a loss.
    return fallback;
}

// Offsets of -1, 0 and 1 are followed as they are. At 2 the ball does not go that far; the pockets
// at 0, -1 and 1 are searched instead.
int yellowMove(const WheelTable& table, const std::vector<int>& covered, int hitNo, int wheelDiff) {
    switch (wheelDiff) {
        case kMoveBack:
            return kMoveBack;
        case kMoveOn:
            return kMoveOn;
        case kMoveOn2:
            return firstCovered({0, kMoveBack, kMoveOn}, kMoveOn, table, covered, hitNo, wheelDiff);
        default:
            return 0;
    }
}

// Stricter than yellow: at an offset of 1 it does not follow the offset but tries only 0 and -1.
int greenMove(const WheelTable& table, const std::vector<int>& covered, int hitNo, int wheelDiff) {
    switch (wheelDiff) {
        case kMoveBack:
            return kMoveBack;
        case kMoveOn:
        case kMoveOn2:
            return firstCovered({0, kMoveBack}, 0, table, covered, hitNo, wheelDiff);
        default:
            return 0;
    }
}

}  // namespace

// Has to agree with the last branch of settleGoal. A grade that ends in noneMove but is denied
// here would come with a draw of 0, which gives move 0 each time.
bool gradeNeedsDraw(int grade) {
    return !isBombGrade(grade) && grade != kGradeRed && grade != kGradeYellow &&
           grade != kGradeGreen;
}

int noneMove(int draw) {
    for (const NoneBand& band : kNoneBands) {
        if (draw <= band.last) return band.move;
    }
    return kMoveOn2;
}

GoalOutcome settleGoal(int grade, const WheelTable& table, const std::vector<int>& covered,
                       int hitNo, int wheelDiff, int previousStopNo, int noneDraw) {
    GoalOutcome outcome;
    // Returns before any lookup, so a bomb loses even when the bet covers the number that is kept.
    if (isBombGrade(grade)) {
        outcome.bomb = true;
        outcome.stopNo = previousStopNo;
        return outcome;
    }
    if (grade == kGradeRed) {
        outcome.move = wheelDiff;
        outcome.stopNo = hitNo;
        outcome.win = true;
        return outcome;
    }
    if (grade == kGradeYellow) {
        outcome.move = yellowMove(table, covered, hitNo, wheelDiff);
    } else if (grade == kGradeGreen) {
        outcome.move = greenMove(table, covered, hitNo, wheelDiff);
    } else {
        outcome.move = noneMove(noneDraw);
    }
    outcome.stopNo = getStopNo(table, hitNo, wheelDiff, outcome.move);
    outcome.win = isCovered(covered, outcome.stopNo);
    return outcome;
}

// The span points into constant arrays that last as long as the program, so callers may keep it.
std::span<const engine::Vec2> ballHops(int move) {
    switch (move) {
        case 0:
            return kHops0;
        case kMoveBack:
            return kHopsBack;
        case kMoveOn:
            return kHopsOn;
        case kMoveOn2:
            return kHopsOn2;
        default:
            return {};
    }
}

CutIn cutInFor(int grade) {
    if (isBombGrade(grade)) return kBombCutIn;
    switch (grade) {
        case kGradeRed:
            return kRedCutIn;
        case kGradeYellow:
            return kYellowCutIn;
        case kGradeGreen:
            return kGreenCutIn;
        default:
            return kNoneCutIn;
    }
}

HandOver handOverAfterGoal(bool win, int playCount) {
    if (win) return {false, playCount};
    if (playCount % kRetryEvery == 0) return {true, playCount};
    // Held at INT_MAX, since adding one there would overflow.
    return {false, playCount < INT_MAX ? playCount + 1 : playCount};
}

std::string postText(const std::string& text29, int debt, const std::string& text30,
                     const std::string& text31) {
    return text29 + Util::formatNumber(debt) + text30 + " " + text31 + "\n  #" + kGameTitle +
           " \n ";
}

}  // namespace RouletteRules
