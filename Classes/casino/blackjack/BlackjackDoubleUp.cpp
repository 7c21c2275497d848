#include "casino/blackjack/BlackjackDoubleUp.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "state/IntRange.h"
#include "state/TextFormat.h"

namespace blackjack {

namespace {

constexpr int kStakeFactor = 2;  // a right guess doubles the stake

constexpr int kMiddleRankOdds = 3;  // floor 3: one face-up card in this many is a middle rank
constexpr int kMiddleRankLow = 6;
constexpr int kMiddleRankHigh = 10;

constexpr int kCutInEvery = 5;     // rounds between cut-ins
constexpr int kCutInPictures = 4;  // the last picture serves every later multiple

// One redraw test: from round minStreak on, a winning card is drawn again while fewer than
// allowance + 1 redraws were made (allowance -1: no test on that floor). Tried in order;
// the allowances fall with the streak, so the first test whose round is reached decides.
struct RedrawTest {
    int minStreak;
    int floor1;
    int floor2;
    int floor3;
};
constexpr int kNoTest = -1;
constexpr RedrawTest kRedrawTests[] = {
    {12, 9, 9, 9}, {10, 4, 4, 4}, {8, 2, 2, 3}, {5, 1, 1, 2}, {3, kNoTest, 0, 1},
};

int allowance(const RedrawTest& test, int floor) {
    if (floor == 3) return test.floor3;
    if (floor == 2) return test.floor2;
    return test.floor1;
}

bool shouldRedraw(int streak, int floor, int redrawCount) {
    for (const RedrawTest& test : kRedrawTests) {
        if (streak >= test.minStreak && redrawCount <= allowance(test, floor)) return true;
    }
    return false;
}

}  // namespace

int doubleUpNextStake(int sumWon) {
    return clampToInt(int64_t(sumWon) * kStakeFactor);
}

int doubleUpShownCard(int floor, const RandomSource& random) {
    int shown = random(kAce, kRankCount);
    if (floor == 3 && random(1, kMiddleRankOdds) == 1) {
        shown = random(kMiddleRankLow, kMiddleRankHigh);
    }
    return shown;
}

int doubleUpSuit(const RandomSource& random) {
    return random(1, kSuitCount);
}

int doubleUpRedrawLimits(int streak, int floor) {
    int limit = 0;
    while (shouldRedraw(streak, floor, limit)) ++limit;
    return limit;
}

HiddenDraw drawDoubleUpHiddenCard(bool highChosen, int shownCard, int streak, int floor,
                                  const RandomSource& random) {
    HiddenDraw draw;
    while (true) {
        draw.hiddenCard = random(kAce, kRankCount);
        if (draw.hiddenCard == shownCard) continue;
        draw.win = highChosen == (draw.hiddenCard > shownCard);
        if (!draw.win || !shouldRedraw(streak, floor, draw.redraws)) return draw;
        engine::log("try count %d over! %d", streak, draw.redraws);
        ++draw.redraws;
    }
}

std::string doubleUpCutIn(bool win, int streak) {
    if (!win || streak <= 0 || streak % kCutInEvery != 0) return "";
    const int picture = std::min(streak / kCutInEvery, kCutInPictures);
    return TextFormat::format("hl_cutin%d.png", {picture});
}

float doubleUpResultDelay(bool cutIn) {
    return cutIn ? kDoubleUpCutInResultDelaySeconds : kDoubleUpResultDelaySeconds;
}

DoubleUpOutcome doubleUpOutcome(bool win, int stake, bool videoRetryAvailable, int streak,
                                bool videoReady) {
    if (win) {
        return stake >= kDoubleUpStakeCap ? DoubleUpOutcome::Collect : DoubleUpOutcome::Continue;
    }
    if (videoRetryAvailable && streak >= kDoubleUpVideoMinStreak && videoReady) {
        return DoubleUpOutcome::VideoOffer;
    }
    return DoubleUpOutcome::Lost;
}

}  // namespace blackjack
