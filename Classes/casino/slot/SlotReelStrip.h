// The three reel strips of a spin, rebuilt at every start: the template, the high-stake
// and mode rewrites (fever, chance), beginners' luck, Replay in place of Jackpot while the
// machine has no pool, and the shuffle. The scene turns each strip index into a cell.
#pragma once

#include "casino/slot/SlotSymbol.h"
#include "state/RandomSource.h"

// The kinds of strip indices 0 to 18 before any rewrite.
constexpr StripKinds kReelStripTemplate = {
    SlotSymbol::Cherry,  SlotSymbol::Cherry, SlotSymbol::Cherry, SlotSymbol::Melon,
    SlotSymbol::Melon,   SlotSymbol::Melon,  SlotSymbol::Bell,   SlotSymbol::Bell,
    SlotSymbol::Bell,    SlotSymbol::Bell,   SlotSymbol::Bar,    SlotSymbol::Bar,
    SlotSymbol::Replay,  SlotSymbol::Replay, SlotSymbol::Replay, SlotSymbol::Jackpot,
    SlotSymbol::Jackpot, SlotSymbol::Seven,  SlotSymbol::Seven};

// The machine's fields that a build reads.
struct StripConditions {
    int denomination = 100;          // the machine's value in yen
    int feverCount = 0;              // fever spins left
    int chanceCount = 0;             // chance spins left
    int playCount = 0;               // paid spins started on this visit
    bool beginnersLuckOver = false;  // the named int "slot_beginers_lack" is not 0
    int jackpotPool = 0;             // the server's pool for this machine; 0 = no jackpot
};

// The built strips, ready to be laid out.
struct ReelStrips {
    std::array<StripKinds, kReelCount> reels{};  // by reel index, then strip index
    KindCount kindCount;  // counted before the mode rewrites: what m_kindCount holds
};

class SlotReelStrip {
public:
    // All three strips, reel index 0 to 2 in turn (the draws come in that order): the
    // chance cell from 0 to 18, then the shuffle's draws.
    static ReelStrips build(const StripConditions& conditions,
                            const RandomSource& random = gameRandom());
    // Beginners' luck strips (neither mode running): play counts 0, 3, 9, 15 and every
    // sixth after, until the player's first jackpot chance.
    static bool isBeginnersLuck(const StripConditions& conditions);
    // For n = 0 to 18 in order, swap cell n with cell (a draw from 0 to INT_MAX, modulo 19).
    static void shuffle(StripKinds& strip, const RandomSource& random);
    // The number of cells of each kind.
    static KindCount countKinds(const StripKinds& strip);

private:
    // One strip; counts receives its kinds as counted before the mode rewrite.
    static StripKinds buildReel(int reelIndex, const StripConditions& conditions,
                                const RandomSource& random, KindCount& counts);
};
