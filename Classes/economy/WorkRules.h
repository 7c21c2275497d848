// The rules of a work shift, apart from drawing: the pay of a life level, the gold wings a
// quick end costs, the remaining-time text and the gauge's fill.
#pragma once

#include <string>

#include "state/TextTable.h"

namespace WorkRules {

inline constexpr int kPayShareOfRepayment = 8;  // the pay is an eighth of the period's repayment
inline constexpr int kPayStep = 100;            // cut down to a multiple of this
inline constexpr int kItemPayFactor = 2;        // item 5 doubles the pay
inline constexpr double kSecondsPerWing = 300;  // one gold wing per started five minutes
inline constexpr int kForcedWorkSeconds = 300;  // the length of forced work
inline constexpr int kSecondsPerTap = 1;        // a tap on the wife brings the end this much closer
inline constexpr float kGaugeInset = 3;         // the bar's left edge inside the frame

int pay(int level, bool itemUsed);
int quickEndCost(int remainingSeconds);
// Hours (text 5) when above 0, minutes (text 6) when they or the hours are, seconds always.
std::string remainString(const TextTable& texts, int seconds);
// The bar's width in a frame of that width: the share of the total already served, at least 1.
float gaugeWidth(float frameWidth, int totalSeconds, int remainingSeconds);

}  // namespace WorkRules
