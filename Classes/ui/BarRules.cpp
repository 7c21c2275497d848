/*
 * Works out the bars' figures from plain values, without keeping state or touching any node.
 */
#include "ui/BarRules.h"

#include <cstdlib>

#include "state/TextTable.h"
#include "state/Util.h"

namespace {

constexpr int kTenThousand = 10000;
constexpr int kDaysOfWeek = 7;
constexpr int kStreakPerBonus = 5;  // one bonus wing for every five repayments in a row

constexpr int kTextDays = 2;
constexpr int kTextManYen = 3;
constexpr int kTextYen = 4;

// Gap thresholds of the money count and the step each allows, largest first.
struct CountStep {
    int above;  // the gap must exceed this
    int step;   // yen per step
};
constexpr CountStep kCountSteps[] = {{10000, 1000}, {1000, 100}, {100, 10}, {10, 5}};

}  // namespace

int BarRules::buttonStyle(int level) {
    if (level == 1 || level == 2) return 3;
    if (level >= 3 && level <= 5) return 2;
    if (level >= 6 && level <= 8) return 4;
    if (level == 9 || level == 10) return 1;
    return 2;
}

std::string BarRules::repaymentText(const TextTable& texts, int monthly, int debt) {
    const int amount = debt < monthly ? debt : monthly;
    // Exactly 10,000 stays in yen. Above it the division drops the remainder: monthly 30,000 with
    // a debt of 25,000 gives 2.
    const bool inManYen = amount > kTenThousand;
    const std::string format = Util::formatText(
        "%s/%s", texts.get(inManYen ? kTextManYen : kTextYen), texts.get(kTextDays));
    return Util::formatText(format, inManYen ? amount / kTenThousand : amount, kDaysOfWeek);
}

int BarRules::countingStep(int shown, int target) {
    // Widened before subtracting, so values far apart do not overflow int.
    const long long gap = std::llabs(static_cast<long long>(target) - shown);
    long long step = 1;
    for (const CountStep& s : kCountSteps) {
        // The first threshold exceeded wins, hence the largest-first order: a gap of 12,345 steps
        // by 1000, 11 by 5 and 10 by 1.
        if (gap > s.above) {
            step = s.step;
            break;
        }
    }
    // Matters at gap 0, where the step of 1 becomes 0 and the count rests.
    if (step > gap) step = gap;
    return static_cast<int>(target > shown ? step : -step);
}

int BarRules::streakBonusWings(int streak, int bonusCount) {
    if (streak <= 0) return 0;
    const int due = streak / kStreakPerBonus;
    // Returns all full fives, not the difference: a streak of 12 gives 2 with one bonus given and
    // 0 with two.
    return bonusCount < due ? due : 0;
}

long long BarRules::leadingInteger(const std::string& text) {
    // Stops at the first character that is not a digit, so "12abc" gives 12; values out of range
    // are clamped to the limits of long long.
    return std::strtoll(text.c_str(), nullptr, 10);
}
