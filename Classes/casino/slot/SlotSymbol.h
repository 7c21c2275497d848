// The slot machine's shared vocabulary: the five machines, the symbol kinds, the strip
// length and rows, the nine cells on view after a spin and the five pay lines. Pure data.
// Reels are numbered 1 to 3 where the machine's operations take a reel, and indexed 0 to 2
// in arrays; row offsets are -1 (upper row), 0 (centre) and +1 (lower row).
#pragma once

#include <array>
#include <map>

// The machines by value in yen (their stake and payout multiplier).
constexpr int kMachine100 = 100;
constexpr int kMachine1000 = 1000;
constexpr int kMachine5000 = 5000;
constexpr int kMachine10000 = 10000;
constexpr int kMachine50000 = 50000;

// The kind of a reel symbol; Dummy is no symbol (a reel still running, a missing cell).
enum class SlotSymbol : int {
    Dummy = 0,
    Seven = 1,
    Cherry = 2,
    Melon = 3,
    Bell = 4,
    Bar = 5,
    Replay = 6,
    Jackpot = 7,       // only while the machine has a jackpot pool
    JackpotChance = 8  // only in chance mode
};

constexpr int kReelCount = 3;
constexpr int kReelLength = 19;              // cells per strip
constexpr int kCentreRow = kReelLength / 2;  // row 9; rows 8 and 10 are above and below
constexpr int kSymbolKinds = 9;              // Dummy to JackpotChance
constexpr int kRowsOnView = 3;               // upper, centre and lower row

// The kinds of one strip by strip index (not by row); a missing cell reads as Dummy.
using StripKinds = std::array<SlotSymbol, kReelLength>;
// Number of cells of each kind (as int) in a strip; an absent kind counts 0.
using KindCount = std::map<int, int>;

// The name the machine writes in its logs ("dummy", "Seven", ... "JackpotChance").
const char* slotSymbolName(SlotSymbol kind);
// The kind of an int from a cell record; anything outside 0 to 8 is Dummy.
SlotSymbol slotSymbolOf(int kind);

// The nine cells on view: the kind in each reel's upper, centre and lower row.
struct SlotWindow {
    std::array<std::array<SlotSymbol, kRowsOnView>, kReelCount> cells{};  // [reel][offset + 1]

    SlotSymbol at(int reelIndex, int offset) const { return cells[reelIndex][offset + 1]; }
    void set(int reelIndex, int offset, SlotSymbol kind) { cells[reelIndex][offset + 1] = kind; }
};

// One pay line: the row offset on each reel and the lowest line mode that plays it.
struct PayLine {
    std::array<int, kReelCount> offsets;  // row offset on reels 1, 2, 3
    int minLineMode;                      // active when m_lineMode is at least this
};

constexpr int kPayLineCount = 5;
// Line 1 the centre row, 2 the lower row, 3 the upper row, 4 and 5 the diagonals.
constexpr std::array<PayLine, kPayLineCount> kPayLines = {{
    {{0, 0, 0}, 1},
    {{1, 1, 1}, 2},
    {{-1, -1, -1}, 2},
    {{1, 0, -1}, 3},
    {{-1, 0, 1}, 3},
}};

constexpr int kMinLineMode = 1;  // one line
constexpr int kMaxLineMode = 3;  // five lines

// True when line (1 to 5) plays under the line mode (1, 2 or 3).
bool isPayLineActive(int line, int lineMode);
