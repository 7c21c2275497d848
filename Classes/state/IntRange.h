// Sums and products of game amounts (money, wings, stakes) worked out in 64 bits and held
// to the int range, so that a payout on a full purse stops at the int maximum instead of
// wrapping to a negative sum that the save would refuse.
#pragma once

#include <cstdint>

// The value held to the int range.
int clampToInt(int64_t value);
// a + b, held to the int range.
int clampedSum(int a, int b);
