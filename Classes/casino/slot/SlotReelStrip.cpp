#include "casino/slot/SlotReelStrip.h"

#include <climits>
#include <utility>

namespace {

constexpr int kHighStakeAbove =
    kMachine5000;                     // machines dearer than this rewrite their modes apart
constexpr int kHighStakeBarReel = 1;  // in a mode, this reel's first cell turns Bar
constexpr int kHighStakeBarCell = 0;
constexpr int kBeginnersLuckPeriod = 3;   // every third play count (0 and odd ones only)
constexpr int kBeginnersLuckStride = 3;   // Jackpot on cells 0, 3, 6, ... 18
constexpr int kShuffleDrawMax = INT_MAX;  // the shuffle draws non-negative ints

// What Replay and Jackpot become on a high-stake machine, by reel index.
constexpr SlotSymbol kFeverReplay[kReelCount] = {SlotSymbol::Cherry, SlotSymbol::Bell,
                                                 SlotSymbol::Cherry};
constexpr SlotSymbol kFeverJackpot[kReelCount] = {SlotSymbol::Cherry, SlotSymbol::Bell,
                                                  SlotSymbol::Bell};
constexpr SlotSymbol kChanceReplay[kReelCount] = {SlotSymbol::Cherry, SlotSymbol::Bar,
                                                  SlotSymbol::Cherry};
constexpr SlotSymbol kChanceJackpot[kReelCount] = {SlotSymbol::Cherry, SlotSymbol::Bell,
                                                   SlotSymbol::Cherry};

void replaceKind(StripKinds& strip, SlotSymbol from, SlotSymbol to) {
    for (SlotSymbol& kind : strip) {
        if (kind == from) kind = to;
    }
}

// Replay and Jackpot rewritten for a running mode; cheaper machines make both Cherry.
void rewriteForMode(StripKinds& strip, bool highStake, SlotSymbol replayTo, SlotSymbol jackpotTo) {
    replaceKind(strip, SlotSymbol::Replay, highStake ? replayTo : SlotSymbol::Cherry);
    replaceKind(strip, SlotSymbol::Jackpot, highStake ? jackpotTo : SlotSymbol::Cherry);
}

}  // namespace

ReelStrips SlotReelStrip::build(const StripConditions& conditions, const RandomSource& random) {
    ReelStrips strips;
    for (int i = 0; i < kReelCount; ++i) {
        // Each reel counts afresh, so the last reel's counts are the ones that stay.
        strips.reels[i] = buildReel(i, conditions, random, strips.kindCount);
    }
    return strips;
}

StripKinds SlotReelStrip::buildReel(int reelIndex, const StripConditions& conditions,
                                    const RandomSource& random, KindCount& counts) {
    StripKinds strip = kReelStripTemplate;
    const bool fever = conditions.feverCount > 0;
    const bool chance = conditions.chanceCount > 0;
    const bool highStake = conditions.denomination > kHighStakeAbove;
    if (highStake && (fever || chance) && reelIndex == kHighStakeBarReel) {
        strip[kHighStakeBarCell] = SlotSymbol::Bar;
    }
    counts = countKinds(strip);

    if (fever) {
        rewriteForMode(strip, highStake, kFeverReplay[reelIndex], kFeverJackpot[reelIndex]);
    } else if (chance) {
        rewriteForMode(strip, highStake, kChanceReplay[reelIndex], kChanceJackpot[reelIndex]);
        strip[random(0, kReelLength - 1)] = SlotSymbol::JackpotChance;
    } else if (isBeginnersLuck(conditions)) {
        for (int c = 0; c < kReelLength; c += kBeginnersLuckStride) strip[c] = SlotSymbol::Jackpot;
    }

    if (conditions.jackpotPool <= 0) replaceKind(strip, SlotSymbol::Jackpot, SlotSymbol::Replay);
    shuffle(strip, random);
    return strip;
}

bool SlotReelStrip::isBeginnersLuck(const StripConditions& conditions) {
    if (conditions.feverCount > 0 || conditions.chanceCount > 0) return false;
    const int count = conditions.playCount;
    const bool zeroOrOdd = count == 0 || count % 2 != 0;
    return zeroOrOdd && !conditions.beginnersLuckOver && count % kBeginnersLuckPeriod == 0;
}

void SlotReelStrip::shuffle(StripKinds& strip, const RandomSource& random) {
    for (int n = 0; n < kReelLength; ++n) {
        int r = random(0, kShuffleDrawMax) % kReelLength;
        if (r < 0) r += kReelLength;  // a source that strays below 0 still names a cell
        std::swap(strip[n], strip[r]);
    }
}

KindCount SlotReelStrip::countKinds(const StripKinds& strip) {
    KindCount counts;
    for (SlotSymbol kind : strip) ++counts[static_cast<int>(kind)];
    return counts;
}
