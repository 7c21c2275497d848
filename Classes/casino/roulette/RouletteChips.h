// Chips on the roulette table: where a computer player bets, how the player's chips are
// stacked on the bet area, and the piles of payout chips a won bet gets. Positions are on
// the table picture; each chip is placed hidden above its resting place and dropped.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace RouletteRules {

// --- Computer bets ----------------------------------------------------------------------
inline constexpr int kWipePlayers = 3;
inline constexpr int kWipeAreaDrawMin = 1;  // the scene draws the area, then the chips
inline constexpr int kWipeAreaDrawMax = 29;
inline constexpr int kWipeChipsMin = 1;
inline constexpr int kWipeChipsMax = 10;
inline constexpr float kWipeBetDelaySeconds = 0.3f;  // after the player's chips are down

// The area of a computer bet for a draw of 1 to 29: 1-18 a number, 19-24 the columns,
// 25-27 the rows, 28-29 the colours; the player's own area passes to the next area of its
// kind, the last of a kind (18, 26, 33, 42) to the one before.
int wipeBetArea(int draw, int playerArea);

// --- One chip's drop --------------------------------------------------------------------
inline constexpr float kChipGap = 4.0f;            // height between chips in a stack
inline constexpr float kBetDropHeight = 30.0f;     // bet chips start this far above
inline constexpr float kPayoutDropHeight = 60.0f;  // payout chips start this far above
inline constexpr float kChipDropSeconds = 0.03f;
inline constexpr float kDepthBase = 300.0f;  // depth = trunc(300 - y of the stack)

struct ChipDrop {
    int tag;            // 0 for a payout chip, which has none
    engine::Vec2 rest;  // where it lands
    int z;              // drawing depth: lower stacks in front
    float delay;        // seconds before it shows and drops
};

// --- The player's bet -------------------------------------------------------------------
// Tags: chip k of full stack s 2000 + s + 10 * k; loose chip j 2100 + j.
inline constexpr int kStackTagBase = 2000;
inline constexpr int kLooseTagBase = 2100;
inline constexpr int kStackSize = 10;

struct PlayerChips {
    std::vector<ChipDrop> chips;  // full stacks, then loose chips; the last one ends the bet
    float pauseAfterLast;         // then the computer bets begin: 0 s, 0.4 s with loose chips
};
// chipNum chips on the area at `area`: stacks of ten (stack s at 0.4 + 0.2 * s s, offsets
// (0, 0), (-20, -10), (20, -10), (-10, 5), (30, 5)), then loose chips 0.06 s apart, from
// 0 s on the area or, with stacks, on top of stack 0 when the last stack lands.
PlayerChips playerChips(int chipNum, engine::Vec2 area);
// The tags of the player's chips, in the order above.
std::vector<int> playerChipTags(int chipNum);
// The chip a bet's payout piles stand on: stack 0's first chip, or the first loose chip.
int playerBaseTag(int chipNum);

// Computer player i (0 to 2): chip j tagged (i + 3) * 1000 + j, stacked on the area from
// 0.1 s, 0.06 s apart.
int wipeChipTag(int player, int chip);
std::vector<ChipDrop> wipeBetChips(int player, int chips, engine::Vec2 area);

// --- Payout piles -----------------------------------------------------------------------
enum class Bettor { Player, Computer };
inline constexpr int kPlayerPileSize = 150;
inline constexpr int kComputerPileSize = 30;
inline constexpr float kPayoutWaitWithoutLoose = 2.8f;  // the player's popup without loose chips

struct PayoutChips {
    std::vector<ChipDrop> piles;  // full piles: pile s drops at 1.2 + 0.2 * s s
    std::vector<ChipDrop> loose;  // loose chips from 2.0 s: the player's last at 2.8 s,
                                  // a computer player's 0.06 s apart
};
// `payout` chips (multiplier * chips) as full piles and loose chips beside `base` (the
// bettor's first chip): pile offsets (0, 0), (-20, -10), (20, -10), (-10, 5), (30, 5),
// (5, 10); loose chips on the base point, or on top of pile 0 when there are piles. Rules
// give at most six piles; a seventh would reuse the offsets from the first.
PayoutChips payoutChips(Bettor bettor, int payout, engine::Vec2 base);

// --- Lost chips -------------------------------------------------------------------------
inline constexpr float kLostPopDelaySeconds = 1.0f;  // then grow to 1.4, shrink to 0.1
inline constexpr float kLostGrowScale = 1.4f;
inline constexpr float kLostGrowSeconds = 0.4f;
inline constexpr float kLostShrinkScale = 0.1f;
inline constexpr float kLostShrinkSeconds = 0.1f;
inline constexpr float kLostPopupWaitSeconds = 2.0f;  // after the last chip has shrunk
// Won chips make way for the payout.
inline constexpr float kWonFadeDelaySeconds = 0.4f;
inline constexpr float kWonFadeSeconds = 0.6f;

}  // namespace RouletteRules
