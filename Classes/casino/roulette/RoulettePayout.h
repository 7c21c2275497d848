// The payout of a won roulette bet and what it does to the money. Amounts are reckoned in
// 64 bits and held to the int range, so that no win is lost to an overflow.
#pragma once

namespace RouletteRules {

// The stake of a bet in yen: chip value * chips.
int stakeOf(int chipValue, int chipNum);

// The multiplier shown for a win: the area's rate, doubled with the double-payout item.
int shownRate(int rate, int useItemNo);

// The payout of a win in yen: rate * chip value * chips, doubled with the double-payout
// item (at most 18 * 50,000 * 50 * 2 = 90,000,000), held to the int range.
int payoutAmount(int rate, int chipValue, int chipNum, int useItemNo);

// The money after a payout: the sum in 64 bits, held at 2,147,483,647 (the shared clampedSum).
int moneyAfterPayout(int money, int payout);

}  // namespace RouletteRules
