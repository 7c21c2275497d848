/*
 * Pure arithmetic and text building for a shift, without any state of its own.
 */
#include "economy/WorkRules.h"

#include <algorithm>
#include <cmath>

#include "economy/WorkKeys.h"
#include "state/Util.h"

namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr float kMinimumBarWidth = 1;
}  // namespace

int WorkRules::pay(int level, bool itemUsed) {
    int pay = Util::getReturnMoneyOfMonth(level) / kPayShareOfRepayment;
    // Cutting to hundreds comes before doubling: a repayment of 12350 gives 1543, then 1500, and
    // 3000 with the item.
    pay -= pay % kPayStep;
    return itemUsed ? pay * kItemPayFactor : pay;
}

int WorkRules::quickEndCost(int remainingSeconds) {
    // The divisor is a double, so ceil sees the fraction: 300 seconds cost 1 wing, 301 cost 2, and
    // 0 still costs 1.
    return std::max(1, int(std::ceil(remainingSeconds / kSecondsPerWing)));
}

std::string WorkRules::remainString(const TextTable& texts, int seconds) {
    const int hours = seconds / kSecondsPerHour;
    const int minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    std::string text;
    if (hours > 0) text += Util::formatText(texts.get(WorkTextKey::kHours), hours);
    // 3605 seconds keep a zero minutes part between 1 hour and 5 seconds.
    if (minutes > 0 || hours > 0)
        text += Util::formatText(texts.get(WorkTextKey::kMinutes), minutes);
    text += Util::formatText(texts.get(WorkTextKey::kSeconds), seconds % kSecondsPerMinute);
    return text;
}

float WorkRules::gaugeWidth(float frameWidth, int totalSeconds, int remainingSeconds) {
    if (totalSeconds <= 0) return kMinimumBarWidth;
    const float served = float(totalSeconds - remainingSeconds) / float(totalSeconds);
    // A frame 206 wide with 225 of 300 seconds served gives (206 - 6) * 0.75 = 150.
    return std::max(kMinimumBarWidth, (frameWidth - 2 * kGaugeInset) * served);
}
