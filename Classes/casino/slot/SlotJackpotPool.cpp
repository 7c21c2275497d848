/*
 * Turns server replies and the machine's counts into pool amounts, label texts and payouts. Each
 * method works from its arguments alone and hands the result back, so the caller keeps the shown
 * amount between ticks and passes it in again. A pool reply goes through parsePool, shownOnArrival
 * picks the counter's start, and counterTick then moves it towards the pool. Winner replies pass
 * from winnerText to winnerName, which checks them character by character before they reach a
 * label.
 */
#include "casino/slot/SlotJackpotPool.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "casino/slot/SlotPayLines.h"
#include "state/IntRange.h"
#include "state/Util.h"

namespace {

constexpr const char* kNoPoolBody = "-1";
// No sign or decimal point is listed, so a negative or fractional number is refused before any
// conversion.
constexpr const char* kPoolCharacters = "0123456789 \t";
constexpr const char* kPoolBlanks = " \t";
constexpr int kCounterHeadStart = 2000;  // a first pool is counted up from this far below
constexpr int kCounterStep = 10;         // per tick
constexpr const char* kChanceCounterFormat = "チャンス あと%d回";
constexpr const char* kFeverCounterFormat = "フィーバー！ あと%d回";
constexpr const char* kMoneyPrefix = "¥";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kNoWinnerBody = "-1";
constexpr const char* kMaintenanceBody = "-999";
constexpr int kWinnerMaxCharacters = 20;

// The length of the valid UTF-8 character at text[pos] that is no control character
// (C0, DEL, C1); 0 when there is none.
size_t printableCharacterLength(const std::string& text, size_t pos) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // as ASCII below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length = 0;
    uint32_t code = 0;
    // The ranges leave out continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which could only
    // start overlong forms, and 0xF5 upwards, which lie past U+10FFFF.
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E3 83 81 gives 0x3, then 0xC3, then 0x30C1.
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    // The lead ranges alone don't exclude these: E0 80 80 decodes to 0 and F4 90 80 80 to
    // 0x110000.
    if (overlong || surrogate || code > 0x10FFFF || control) return 0;
    return length;
}

}  // namespace

std::optional<int> SlotJackpotPool::parsePool(bool succeeded, const std::string& body) {
    if (!succeeded || body == kNoPoolBody) return std::nullopt;
    if (body.find_first_not_of(kPoolCharacters) != std::string::npos) return std::nullopt;
    const size_t digits = body.find_first_not_of(kPoolBlanks);
    if (digits == std::string::npos) return std::nullopt;
    const long long value = std::strtoll(body.c_str() + digits, nullptr, 10);
    // strtoll saturates on overflow, so an overlong run of digits still lands above INT_MAX and is
    // refused here.
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int SlotJackpotPool::shownOnArrival(int oldPool, int newPool) {
    if (oldPool != 0) return oldPool;
    // A first pool of 12,000 starts at 10,000 and climbs for 200 ticks; one of 1,500 starts at 0.
    return newPool < kCounterHeadStart ? 0 : newPool - kCounterHeadStart;
}

CounterTick SlotJackpotPool::counterTick(int shown, int pool, int chanceCount, int feverCount) {
    CounterTick tick;
    tick.shown = shown;
    if (chanceCount > 0) {
        tick.text = Util::formatText(kChanceCounterFormat, chanceCount);
    } else if (feverCount > 0) {
        tick.text = Util::formatText(kFeverCounterFormat, feverCount);
    } else {
        // While a mode text is up the amount stands still, and the climb resumes from there. From
        // 1,995 with a pool of 2,000 one tick gives 2,005, and the counter then stops.
        if (shown < pool) tick.shown = clampedSum(shown, kCounterStep);
        tick.text = kMoneyPrefix + Util::formatNumber(tick.shown);
    }
    return tick;
}

std::optional<std::string> SlotJackpotPool::winnerName(const std::string& body) {
    std::string name = body;
    // The mark has to go first, or it would hide leading blanks from the trim and keep "-1" from
    // matching.
    if (name.rfind(kByteOrderMark, 0) == 0) name.erase(0, kByteOrderMark.size());
    name = Util::trim(name);
    if (name.empty() || name == kNoWinnerBody || name == kMaintenanceBody) return std::nullopt;
    size_t cut = name.size();
    size_t pos = 0;
    for (int characters = 0; pos < name.size(); ++characters) {
        const size_t length = printableCharacterLength(name, pos);
        if (length == 0) return std::nullopt;
        // The cut falls on a character boundary, at the start of character 21, and the loop runs
        // on so that a bad byte further back still rejects the name. With 25 three-byte
        // characters, cut is 60 of 75 bytes; with exactly 20 nothing is cut.
        if (characters == kWinnerMaxCharacters) cut = std::min(cut, pos);
        pos += length;
    }
    name.resize(cut);
    return name;
}

std::optional<std::string> SlotJackpotPool::winnerText(bool succeeded, int feverCount,
                                                       int chanceCount, const std::string& body,
                                                       const std::string& format) {
    if (!succeeded || feverCount > 0 || chanceCount > 0) return std::nullopt;
    std::optional<std::string> name = winnerName(body);
    if (!name) return std::nullopt;
    return Util::formatText(format, *name);
}

int SlotJackpotPool::chanceCountAtStart(int chanceCount, bool tutorialSeen) {
    return tutorialSeen ? kJackpotChanceSpins : chanceCount;
}

JackpotPayout SlotJackpotPool::payJackpot(int money, int pool) {
    JackpotPayout payout;
    // A negative pool pays 0 and so leaves the claim and the share off. The amount stays the full
    // pool even where the money hits its ceiling.
    payout.amount = pool > 0 ? pool : 0;
    payout.money = SlotPayLines::moneyAfterWin(money, payout.amount);
    payout.sendsClaim = payout.amount > 0;
    payout.offersShare = payout.amount > 0;
    return payout;
}
