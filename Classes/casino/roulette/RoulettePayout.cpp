/*
 * Works out stake, shown rate, payout and new money by plain arithmetic without shared state;
 * stake and payout are multiplied in 64 bits and then clamped.
 */
#include "casino/roulette/RoulettePayout.h"

#include <cstdint>

#include "casino/roulette/RouletteGauge.h"
#include "state/IntRange.h"

namespace RouletteRules {

namespace {

constexpr int kDoubling = 2;

}  // namespace

int stakeOf(int chipValue, int chipNum) {
    return clampToInt(int64_t(chipValue) * chipNum);
}

int shownRate(int rate, int useItemNo) {
    return useItemNo == kItemDoublePayout ? rate * kDoubling : rate;
}

int payoutAmount(int rate, int chipValue, int chipNum, int useItemNo) {
    // Widening the first factor makes both multiplications 64-bit. The clamp comes after the
    // doubling, so that is covered too.
    int64_t amount = int64_t(rate) * chipValue * chipNum;
    if (useItemNo == kItemDoublePayout) amount *= kDoubling;
    return clampToInt(amount);
}

int moneyAfterPayout(int money, int payout) {
    return clampedSum(money, payout);
}

}  // namespace RouletteRules
