/*
 * Scores a settled window line by line and sums the result up for the scene. evaluate reads three
 * symbols per active line, lets evaluateLine classify them and stores each result under its line
 * number; inactive lines keep mark 0 and rate 0. From that array it then derives the best line,
 * the win and the hand-over. The remaining methods map a mark to its log name, sound and drawing,
 * and moneyAfterWin adds the win to the money.
 */
#include "casino/slot/SlotPayLines.h"

#include <algorithm>
#include <cstdint>

#include "state/IntRange.h"

namespace {

constexpr int kLastRowLine = 3;  // a lone Cherry pays on lines 1 to 3 only

struct PayEntry {
    SlotSymbol kind;
    int mark;
    int rate;
};

// Three of a kind.
constexpr PayEntry kThreeOfAKind[] = {
    {SlotSymbol::Seven, kTagAtariSeven, 100},
    {SlotSymbol::Cherry, kTagAtariCherry3, 5},
    {SlotSymbol::Melon, kTagAtariMelon, 20},
    {SlotSymbol::Bell, kTagAtariBell, 10},
    {SlotSymbol::Bar, kTagAtariBar, 50},
    {SlotSymbol::Replay, kTagAtariReplay, 0},
    {SlotSymbol::Jackpot, kTagAtariJackpot, 0},
    {SlotSymbol::JackpotChance, kTagAtariJackpotChance, 0},
};
constexpr int kCherryPairRate = 3;  // Cherry on reels 1 and 2
constexpr int kCherryOneRate = 1;   // Cherry on reel 1 alone

// Equal symbols; no symbol never matches.
bool same(SlotSymbol x, SlotSymbol y) {
    return x == y && x != SlotSymbol::Dummy;
}

bool hasMark(const SpinResult& result, int mark) {
    return std::any_of(result.lines.begin(), result.lines.end(),
                       [mark](const LineResult& line) { return line.mark == mark; });
}

}  // namespace

LineResult SlotPayLines::evaluateLine(int line, SlotSymbol a, SlotSymbol b, SlotSymbol c) {
    LineResult result;
    if (same(a, b) && same(b, c)) {
        for (const PayEntry& entry : kThreeOfAKind) {
            if (entry.kind == a) {
                result.mark = entry.mark;
                result.rate = entry.rate;
            }
        }
    } else if (same(a, b)) {
        if (a == SlotSymbol::Cherry) {
            result.mark = kTagAtariCherry2;
            result.rate = kCherryPairRate;
        } else {
            result.nearMiss = line == 1;
        }
    } else if (a == SlotSymbol::Cherry && line <= kLastRowLine) {
        result.mark = kTagAtariCherry1;
        result.rate = kCherryOneRate;
    } else if (same(a, c) || same(b, c)) {
        result.nearMiss = true;
    }
    return result;
}

SpinResult SlotPayLines::evaluate(const SlotWindow& window, int lineMode, int denomination,
                                  bool slamOpen, bool bangChance) {
    SpinResult result;
    int64_t rates = 0;
    for (int line = 1; line <= kPayLineCount; ++line) {
        if (!isPayLineActive(line, lineMode)) continue;
        const PayLine& payLine = kPayLines[line - 1];
        const SlotSymbol a = window.at(0, payLine.offsets[0]);
        const SlotSymbol b = window.at(1, payLine.offsets[1]);
        const SlotSymbol c = window.at(2, payLine.offsets[2]);
        // slamOpen is a local copy; clearing it lets near misses on later lines set slamFlag,
        // while those on earlier lines stay uncounted.
        if (slamOpen && same(a, b) && same(b, c)) {
            result.closesSlam = true;
            slamOpen = false;
        }
        LineResult& lineResult = result.lines[line - 1];
        lineResult = evaluateLine(line, a, b, c);
        if (lineResult.nearMiss && !slamOpen && bangChance) result.slamFlag = true;
        if (lineResult.mark != 0) result.anyMark = true;
        rates += lineResult.rate;
    }
    for (int line = 2; line <= kPayLineCount; ++line) {
        if (result.lines[line - 1].rate > result.lines[result.bestLine - 1].rate) {
            result.bestLine = line;
        }
    }
    result.bestMark = result.lines[result.bestLine - 1].mark;
    // Widened before multiplying so that the product can't overflow ahead of the clamp. Rates 5
    // and 3 on the 1000 machine pay 8,000.
    result.win = clampToInt(int64_t(denomination) * rates);
    // The names cross over: three Jackpot symbols lead to the chance mode, three JackpotChance
    // symbols to the payout. All lines are searched, since these marks have rate 0 and may not be
    // on the best line.
    if (hasMark(result, kTagAtariJackpot)) {
        result.handOver = SpinHandOver::JackpotChance;
    } else if (hasMark(result, kTagAtariJackpotChance)) {
        result.handOver = SpinHandOver::Jackpot;
    } else if (hasMark(result, kTagAtariReplay)) {
        result.handOver = SpinHandOver::Replay;
    }
    return result;
}

const char* SlotPayLines::markName(int mark) {
    switch (mark) {
        case kTagAtariSeven:
            return "kTagAtariSeven";
        case kTagAtariMelon:
            return "kTagAtariMelon";
        case kTagAtariBar:
            return "kTagAtariBar";
        case kTagAtariBell:
            return "kTagAtariBell";
        case kTagAtariCherry1:
            return "kTagAtariCherry1";
        case kTagAtariCherry2:
            return "kTagAtariCherry2";
        case kTagAtariCherry3:
            return "kTagAtariCherry3";
        default:
            return "Unknown";
    }
}

const char* SlotPayLines::winSound(int mark) {
    if (mark == kTagAtariSeven) return "fanfare.mp3";
    if (mark == kTagAtariMelon || mark == kTagAtariBar) return "trumpet1.mp3";
    // Relies on the Bell and the three Cherry marks being numbered 11 to 14 without a gap; a new
    // mark in between would get this sound too.
    if (mark >= kTagAtariBell && mark <= kTagAtariCherry3) return "jyaan2.mp3";
    return "";
}

bool SlotPayLines::drawsHitBar(int mark) {
    // Marks 15 to 17 draw the bar as well, although they pay nothing.
    return mark != 0 && mark != kTagAtariCherry1 && mark != kTagAtariCherry2;
}

int SlotPayLines::moneyAfterWin(int money, int win) {
    return clampedSum(money, win);
}
