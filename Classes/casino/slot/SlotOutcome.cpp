/*
 * Decides which strip cells are rewritten as reels stop and whether a reach becomes a chance. At a
 * first stop matchAssist gives a number of cells and assistCells picks them on a strip. At a
 * second stop otherStoppedReel supplies the partner for findReach, the kind found goes to
 * drawReach, and a chance takes its cells from chanceRigCells. The methods return indices and
 * leave the strip itself to the caller.
 */
#include "casino/slot/SlotOutcome.h"

namespace {

// Assist factor f without and with a mode running.
constexpr float kAssist5000[2] = {0.1f, 0.2f};
constexpr float kAssist1000[2] = {0.4f, 0.5f};
constexpr float kAssist100[2] = {0.5f, 0.7f};

constexpr float kItemFactorSmall = 0.2f;
constexpr float kItemFactorMedium = 0.3f;
constexpr float kItemFactorLarge = 0.4f;

constexpr double kRoundUp = 0.9;    // added before truncation
constexpr double kItemBoost = 1.5;  // the item step's last factor
constexpr int kChanceDrawMax = 10;  // the chance draw is 1 to 10
constexpr int kChanceNumber = 7;    // the number that makes a chance
constexpr int kEvenCells = 2;       // stride over the even strip indices

// The 10000 and 50000 machines: no assist, no Bar chance.
bool isTopMachine(int denomination) {
    return denomination == kMachine10000 || denomination == kMachine50000;
}

// (int)((double)(single-precision a x b) + 0.9)
int roundedProduct(int count, float factor) {
    // The product must stay in single precision, as it can decide the result: 3 x 0.7f is about
    // 2.0999999, which gives 2 after adding 0.9, not 3.
    const float product = static_cast<float>(count) * factor;
    return static_cast<int>(static_cast<double>(product) + kRoundUp);
}

// Appends to cells, which carries over from one pass to the next, so n limits the total of both
// passes and the search for c keeps an index from entering twice. The size is cast to int so that
// a negative n would add nothing.
void rewritePass(const StripKinds& strip, SlotSymbol kind, int n, int step,
                 std::vector<int>& cells) {
    for (int c = 0; c < kReelLength && static_cast<int>(cells.size()) < n; c += step) {
        if (strip[c] == SlotSymbol::Dummy || strip[c] == kind) continue;
        bool taken = false;
        for (int done : cells) taken = taken || done == c;
        if (!taken) cells.push_back(c);
    }
}

}  // namespace

float SlotOutcome::assistFactor(int denomination, bool modeRunning) {
    const int mode = modeRunning ? 1 : 0;
    if (isTopMachine(denomination)) return 0.0f;
    if (denomination == kMachine5000) return kAssist5000[mode];
    if (denomination == kMachine1000) return kAssist1000[mode];
    // Any denomination not named above uses the factors of the 100 machine.
    return kAssist100[mode];
}

float SlotOutcome::itemFactor(int useItem) {
    switch (useItem) {
        case kItemAssistSmall:
            return kItemFactorSmall;
        case kItemAssistMedium:
            return kItemFactorMedium;
        case kItemAssistLarge:
            return kItemFactorLarge;
        default:
            return 0.0f;
    }
}

int SlotOutcome::matchAssist(SlotSymbol kind, const KindCount& counts, int denomination,
                             bool modeRunning, int useItem) {
    if (kind == SlotSymbol::Seven || kind == SlotSymbol::JackpotChance) return 0;
    // A factor of 0 would not be enough here, since the item step below works on count + n and
    // could still yield cells.
    if (isTopMachine(denomination)) return 0;
    auto found = counts.find(static_cast<int>(kind));
    const int count = found == counts.end() ? 0 : found->second;
    int n = roundedProduct(count, assistFactor(denomination, modeRunning));
    const float e = itemFactor(useItem);
    if (e > 0.0f) {
        // The item step replaces n instead of adding to it. With 4 cells on the 1000 machine, no
        // mode and item 201: 4 x 0.4 gives 2, then (4 + 2) x 0.2 gives 2, and x 1.5 makes 3. A
        // count of 0 stays 0 throughout.
        n = roundedProduct(count + n, e);
        n = static_cast<int>(n * kItemBoost);
    }
    return n;
}

// On a strip of 19 cells, all of other kinds, n = 12 takes the ten even indices 0 to 18 and then 1
// and 3. Fewer than n come back when the strip runs out of cells to change.
std::vector<int> SlotOutcome::assistCells(const StripKinds& strip, SlotSymbol kind, int n) {
    std::vector<int> cells;
    if (kind == SlotSymbol::Dummy) return cells;
    rewritePass(strip, kind, n, kEvenCells, cells);  // even strip indices first
    rewritePass(strip, kind, n, 1, cells);           // then any cell
    return cells;
}

int SlotOutcome::otherStoppedReel(int reel, const std::array<bool, kReelCount>& stopped) {
    for (int other = 1; other <= kReelCount; ++other) {
        if (other != reel && stopped[other - 1]) return other;
    }
    return 0;
}

// The result counts from 0, unlike the reel numbers from 1 that otherStoppedReel and findReach
// use.
int SlotOutcome::runningReelIndex(const std::array<bool, kReelCount>& stopped) {
    for (int i = 0; i < kReelCount; ++i) {
        if (!stopped[i]) return i;
    }
    return -1;
}

SlotSymbol SlotOutcome::findReach(const SlotWindow& window, int lineMode, int reelA, int reelB) {
    // This also takes the 0 that otherStoppedReel returns at a first stop, which then reads as no
    // reach.
    if (reelA < 1 || reelA > kReelCount || reelB < 1 || reelB > kReelCount) {
        return SlotSymbol::Dummy;
    }
    for (int line = 1; line <= kPayLineCount; ++line) {
        if (!isPayLineActive(line, lineMode)) continue;
        const PayLine& payLine = kPayLines[line - 1];
        const SlotSymbol a = window.at(reelA - 1, payLine.offsets[reelA - 1]);
        const SlotSymbol b = window.at(reelB - 1, payLine.offsets[reelB - 1]);
        if (a == b && a != SlotSymbol::Dummy) return a;
    }
    return SlotSymbol::Dummy;
}

bool SlotOutcome::isChanceAllowed(SlotSymbol kind, int denomination, bool modeRunning) {
    if (modeRunning) return false;
    if (kind == SlotSymbol::Seven || kind == SlotSymbol::JackpotChance) return false;
    return !(kind == SlotSymbol::Bar && isTopMachine(denomination));
}

ReachKind SlotOutcome::drawReach(SlotSymbol kind, int denomination, bool modeRunning,
                                 const RandomSource& random) {
    const int r = random(1, kChanceDrawMax);
    const bool chance = r == kChanceNumber && isChanceAllowed(kind, denomination, modeRunning);
    return chance ? ReachKind::Chance : ReachKind::Reach;
}

// Unlike assistCells this has no limit and no second pass, so odd cells keep their symbols.
std::vector<int> SlotOutcome::chanceRigCells(const StripKinds& strip, SlotSymbol kind) {
    std::vector<int> cells;
    if (kind == SlotSymbol::Dummy) return cells;
    for (int c = 0; c < kReelLength; c += kEvenCells) {
        if (strip[c] != SlotSymbol::Dummy && strip[c] != kind) cells.push_back(c);
    }
    return cells;
}
