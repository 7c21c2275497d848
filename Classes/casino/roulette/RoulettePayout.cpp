#include "casino/roulette/RoulettePayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "casino/roulette/RouletteGauge.h"

namespace RouletteRules {

namespace {

constexpr int kDoubling = 2;

int heldToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

int stakeOf(int chipValue, int chipNum) {
    return heldToInt(int64_t(chipValue) * chipNum);
}

int shownRate(int rate, int useItemNo) {
    return useItemNo == kItemDoublePayout ? rate * kDoubling : rate;
}

int payoutAmount(int rate, int chipValue, int chipNum, int useItemNo) {
    int64_t amount = int64_t(rate) * chipValue * chipNum;
    if (useItemNo == kItemDoublePayout) amount *= kDoubling;
    return heldToInt(amount);
}

int moneyAfterPayout(int money, int payout) {
    return heldToInt(int64_t(money) + payout);
}

}  // namespace RouletteRules
