/*
 * Answers the questions about bet areas, tables and chip entry from the arguments alone, with no
 * state kept. Rates and names both start from areaKindOf, which sorts a code by range, so a change
 * to the ranges reaches both. The table functions share the same clear thresholds, and the entry
 * check reports the first rule a typed text breaks.
 */
#include "casino/roulette/RouletteAreas.h"

#include <cstdint>

#include "state/Util.h"

namespace RouletteRules {

namespace {

constexpr int kNoneBase = 50;  // codes from here name and cover nothing

constexpr int kNumberRate = 18;
constexpr int kColumnRate = 6;
constexpr int kRowRate = 3;
constexpr int kColourRate = 2;

// Column I is the Latin letter; II to VI are the Roman numeral characters.
constexpr const char* kColumnNames[] = {"I", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ"};
constexpr const char* kRowNames[] = {"A", "B", "C"};
constexpr const char* kColourNames[] = {"RED", "BLACK"};

constexpr int kTable2 = 2;
constexpr int kTable3 = 3;
constexpr int kChipValue1 = 500;
constexpr int kChipValue2 = 5000;
constexpr int kChipValue3 = 50000;
constexpr int kClearsForTable2 = 2;
constexpr int kClearsForTable3 = 5;

constexpr const char* kCountCharacters = "0123456789 \t";

// The name of the index-th area of a kind; an index off the kind's list takes the first.
template <size_t N>
std::string nameIn(const char* const (&names)[N], int index) {
    // Indexes count from 1, so code 23 gives 3 and "Ⅲ", while 20 and 29 give 0 and 9 and fall back
    // to "I".
    return names[index >= 1 && index <= int(N) ? index - 1 : 0];
}

// The decimal number at the start of the text (digits only, so never negative).
int leadingCount(const std::string& text) {
    // Has no overflow check of its own: checkChipCount limits the text to five characters first,
    // so 99999 is the largest result.
    int count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        count = count * 10 + (c - '0');
    }
    return count;
}

}  // namespace

AreaKind areaKindOf(int code) {
    // The tests must stay in ascending order, as each relies on the ones before it; zero and
    // negative codes count as numbers.
    if (code < kColumnBase) return AreaKind::Number;
    if (code < kRowBase) return AreaKind::Column;
    if (code < kColourBase) return AreaKind::Row;
    if (code < kNoneBase) return AreaKind::Colour;
    return AreaKind::None;
}

int areaRate(int code) {
    switch (areaKindOf(code)) {
        case AreaKind::Number:
            return kNumberRate;
        case AreaKind::Column:
            return kColumnRate;
        case AreaKind::Row:
            return kRowRate;
        case AreaKind::Colour:
        case AreaKind::None:
            break;
    }
    return kColourRate;
}

std::string areaName(int code) {
    switch (areaKindOf(code)) {
        case AreaKind::Number:
            return std::to_string(code);
        case AreaKind::Column:
            return nameIn(kColumnNames, code - kColumnBase);
        case AreaKind::Row:
            return nameIn(kRowNames, code - kRowBase);
        case AreaKind::Colour:
            return nameIn(kColourNames, code - kColourBase);
        case AreaKind::None:
            break;
    }
    return std::string();
}

int chipValue(int table) {
    if (table == kTable2) return kChipValue2;
    if (table == kTable3) return kChipValue3;
    return kChipValue1;
}

int requiredClears(int table) {
    if (table == kTable2) return kClearsForTable2;
    if (table == kTable3) return kClearsForTable3;
    return 0;
}

bool isTableOpen(int table, int clearCount, int armedItem) {
    return clearCount >= requiredClears(table) || armedItem == kEntryPassItem;
}

bool isPassOffered(int table, int clearCount, int passCount) {
    if (passCount <= 0) return false;
    if (table == kTable2) return clearCount < kClearsForTable2;
    // With fewer than 2 clears table 2 is still locked as well, so the pass is offered there and
    // not for table 3.
    if (table == kTable3) return clearCount >= kClearsForTable2 && clearCount < kClearsForTable3;
    return false;
}

ChipCountCheck checkChipCount(const std::string& text, int maxChips, int chipValue, int money,
                              bool firstGame) {
    ChipCountCheck check;
    if (text.empty()) {
        check.error = kErrorNotACount;
        return check;
    }
    std::string trimmed = Util::trim(text);
    // Blanks inside the text pass this test but end the number, so "1 0" is read as 1.
    if (trimmed.empty() || trimmed.find_first_not_of(kCountCharacters) != std::string::npos) {
        check.error = kErrorNotACount;
        return check;
    }
    if (Util::strlen_utf8(trimmed.c_str()) > kMaxEntryLength) {
        check.error = kErrorTooLong;
        return check;
    }
    check.count = leadingCount(trimmed);
    if (check.count <= 0) {
        check.error = kErrorNotACount;
    } else if (check.count > maxChips) {
        check.error = kErrorOverMaximum;
    } else {
        // Set before the money and tutorial checks, so a count refused by either still becomes the
        // scene's count.
        check.inRange = true;
        // Widened to 64 bits because 50,000 times a large count can exceed an int. A stake equal
        // to the money passes: 20 chips of 500 with 10,000.
        if (int64_t(chipValue) * check.count > money) {
            check.error = kErrorOverMoney;
        } else if (firstGame && check.count != kTutorialChips) {
            check.error = kErrorTutorialCount;
        }
    }
    return check;
}

bool canCancelChipEntry(bool firstGame, int chipValue, int money) {
    // The first game accepts only ten chips, so a player who cannot pay for them could never
    // confirm. At 500 a chip, cancel works with 4,999 but not with 5,000.
    return !firstGame || int64_t(chipValue) * kTutorialChips > money;
}

}  // namespace RouletteRules
