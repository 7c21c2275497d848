// The pay lines of a settled spin: the mark and rate of each active line, the near misses
// that open the slam game after a chance, the best line, the win and the hand-over to the
// jackpot chance, the jackpot payout or a free Replay spin. Amounts are reckoned in 64 bits
// and held to the int range.
#pragma once

#include "casino/slot/SlotSymbol.h"

// Marks: 8 to 14 are the tags of the pay-table pictures on the machine body; 15 to 17 have
// no picture and only steer the hand-over.
constexpr int kTagAtariSeven = 8;
constexpr int kTagAtariMelon = 9;
constexpr int kTagAtariBar = 10;
constexpr int kTagAtariBell = 11;
constexpr int kTagAtariCherry1 = 12;
constexpr int kTagAtariCherry2 = 13;
constexpr int kTagAtariCherry3 = 14;
constexpr int kTagAtariJackpot = 15;
constexpr int kTagAtariJackpotChance = 16;
constexpr int kTagAtariReplay = 17;

// The result of one line; both 0 for an inactive line or a line without a result.
struct LineResult {
    int mark = 0;           // kTagAtari... of the line
    int rate = 0;           // multiple of the denomination
    bool nearMiss = false;  // no mark, but two equal symbols as a near miss
};

// What the result check does after paying, the first that applies.
enum class SpinHandOver { None, JackpotChance, Jackpot, Replay };

struct SpinResult {
    std::array<LineResult, kPayLineCount> lines{};  // lines 1 to 5
    bool closesSlam = false;  // three of a kind while the slam game was open: close it first
    bool slamFlag = false;    // a near miss that counts (a chance this spin, no slam open)
    bool anyMark = false;     // some active line has a mark, 15 to 17 included
    int bestLine = 1;         // the first line with the highest rate (1 to 5)
    int bestMark = 0;         // that line's mark
    int win = 0;              // denomination x the sum of the line rates
    SpinHandOver handOver = SpinHandOver::None;

    // No mark but a counted near miss: the slam game opens instead of any payout.
    bool offersSlam() const { return !anyMark && slamFlag; }
};

class SlotPayLines {
public:
    // One line (1 to 5) showing a, b, c on reels 1, 2, 3.
    static LineResult evaluateLine(int line, SlotSymbol a, SlotSymbol b, SlotSymbol c);
    // The lines that lineMode plays, in order. slamOpen is m_isSlotBank (a three of a kind
    // closes the slam game before the lines after it), bangChance m_isBangChance.
    static SpinResult evaluate(const SlotWindow& window, int lineMode, int denomination,
                               bool slamOpen, bool bangChance);

    // The log name of a mark, "kTagAtariSeven" to "kTagAtariCherry3", else "Unknown".
    static const char* markName(int mark);
    // The best line's sound: "fanfare.mp3", "trumpet1.mp3" or "jyaan2.mp3"; "" for none.
    static const char* winSound(int mark);
    // Whether a winning line is drawn with the hit bar and its cells pop (not for the
    // lone and double Cherry).
    static bool drawsHitBar(int mark);
    // Three Sevens: the big-win banner.
    static bool isBigWin(int mark) { return mark == kTagAtariSeven; }

    // The money after a win: the sum held at 2,147,483,647 (the shared clamped add).
    static int moneyAfterWin(int money, int win);
};
