// Outcome shaping at the stops of a spin: the match assist after the first stop (how many
// cells of the running reels take the stopped centre symbol, and which), the reach test on
// two stopped reels, the one-in-ten chance draw and the cells a chance rigs.
// Reel numbers are 1 to 3; strip indices 0 to 18; a missing cell reads as Dummy.
#pragma once

#include <vector>

#include "casino/slot/SlotSymbol.h"
#include "state/RandomSource.h"

// The slot items that shape outcomes for the rest of a visit.
constexpr int kItemAssistSmall = 201;
constexpr int kItemAssistMedium = 202;
constexpr int kItemAssistLarge = 203;

// What a reach at the second stop turns into.
enum class ReachKind { Reach, Chance };

class SlotOutcome {
public:
    // --- Match assist (first stop) ---------------------------------------------------
    // The single-precision factor f of the machine; 0 on the 10000 and 50000 machines.
    static float assistFactor(int denomination, bool modeRunning);
    // The item factor e of 201, 202 or 203; 0 for any other item (no item step).
    static float itemFactor(int useItem);
    // n, the cells to rewrite on each running reel when the first stopped reel shows kind in
    // its centre row: count x f in single precision, widened, + 0.9, truncated; then the
    // item step. 0 for Seven and JackpotChance and on the machines without an assist.
    static int matchAssist(SlotSymbol kind, const KindCount& counts, int denomination,
                           bool modeRunning, int useItem);
    // The strip indices of one running reel to rewrite to kind, in order: even indices
    // first, then a pass over all (which can only add odd ones), at most n in all. Cells
    // already of that kind and missing cells are skipped and not counted.
    static std::vector<int> assistCells(const StripKinds& strip, SlotSymbol kind, int n);

    // --- Stops ------------------------------------------------------------------------
    // The other stopped reel at a second stop: for reel 1 the first stopped of 2 and 3, for
    // reel 2 of 1 and 3, for reel 3 of 1 and 2; 0 when none has stopped (a first stop).
    static int otherStoppedReel(int reel, const std::array<bool, kReelCount>& stopped);
    // The index (0 to 2) of the first reel not yet stopped; -1 when all have stopped.
    static int runningReelIndex(const std::array<bool, kReelCount>& stopped);
    // The kind of the first active pay line on which reels reelA and reelB show the same
    // symbol (lines in order); Dummy when there is none. Also the slow-down's test.
    static SlotSymbol findReach(const SlotWindow& window, int lineMode, int reelA, int reelB);

    // --- Chance (second stop) ---------------------------------------------------------
    // Whether a reach of this kind may become a chance: never in a mode, never for Seven or
    // JackpotChance, never for Bar on the 10000 and 50000 machines.
    static bool isChanceAllowed(SlotSymbol kind, int denomination, bool modeRunning);
    // Draws 1 to 10 (always, so the draws keep their order); 7 is a chance where allowed.
    static ReachKind drawReach(SlotSymbol kind, int denomination, bool modeRunning,
                               const RandomSource& random = gameRandom());
    // The strip indices of the running reel that a chance rewrites to the reach kind: every
    // even index whose cell is of another kind.
    static std::vector<int> chanceRigCells(const StripKinds& strip, SlotSymbol kind);
};
